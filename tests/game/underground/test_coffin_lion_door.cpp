// The two close-ups of the basement: the sarcophagus opened with the crowbar and its two
// coins; the lion door with its remark cycle, the gem, the glow and the return by itself.
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/SceneTest.h"
#include "screens/inventory/Inventory.h"

using Strings = std::vector<std::string>;

namespace {

// Follows the basement's two close-ups, and the tunnel as well, from a stored record through taps
// to the record they leave behind. In the coffin, the lid's entry decides whether the body and the
// coins can be reached, and each coin has an entry of its own beside it. At the lion door the gem
// is stored as the solution at once, while the glow and the return run on the clock afterwards, so
// the order of taps and advances matters there. Sounds are cleared by reading them, and some reads
// serve only that purpose.
class CoffinScene : public kit::SceneTest {};

const char* kLidOpen = "element_coffin_lid_v001a002";
const char* kSword = "element_coin_sword_item_v001a001";
const char* kSkull = "element_coin_skull_item_v001a001";
const char* kBody = "A mummified body. I'll let her rest in peace.";
const char* kTooHeavy = "It's too heavy to lift. I can't put it back on.";

TEST_F(CoffinScene, TheClosedLidWantsALever) {
    struct Case {
        const char* armed;  // "" nothing
        const char* remark;
    };
    for (const Case& c :
         {Case{"", "It's a large stone sarcophagus. I can't open it without a lever."},
          Case{"item_Gem",
               "That item doesn't help. I need to use something that will leverage my force."}}) {
        SCOPED_TRACE(c.armed);
        ASSERT_TRUE(resume("Coffin"));
        // An empty string arms nothing, so the first row taps the lid with a bare hand.
        if (*c.armed) arm(c.armed);
        tap("hit_Lid");
        EXPECT_EQ(d->readoutText(), c.remark);
        EXPECT_TRUE(newSounds().empty());
        EXPECT_TRUE(stored("Coffin").is_null());
        EXPECT_FALSE(regionAnswers("hit_mummy"));
    }
    // The last refusal is still on screen, so this tap may do no more than hide it. After the
    // pause the second tap meets an empty bar and its remark can be checked.
    tap("hit_glyphs");
    d->advance(2.8);
    tap("hit_glyphs");
    EXPECT_EQ(d->readoutText(), "Ancient Egytian Hieroglyphics...");
}

TEST_F(CoffinScene, TheCrowbarOpensItForGoodAndTheBasementShowsIt) {
    ASSERT_TRUE(resume("Coffin"));
    arm("item_CrowBar");
    tap("hit_Lid");
    EXPECT_EQ(newSounds(), (Strings{"SuccessLow", "StoneDrag"}));
    EXPECT_EQ(d->armedItem(), "");
    // The used crowbar must be gone from three places: the armed slot, the inventory's own view
    // and the stored list.
    EXPECT_FALSE(inv().isArmed("item_CrowBar"));
    EXPECT_TRUE(stored("Inventory").empty());
    EXPECT_EQ(alphaOf(kLidOpen), 1);
    EXPECT_EQ(alphaOf(kSword), 1);
    EXPECT_EQ(alphaOf(kSkull), 1);
    EXPECT_EQ(stored("Coffin"), (eng::Json{{"Lid", "open"}}));
    // The lid's region moves to its open shape. The closed shape overlaps the body and both coins,
    // so if the region stayed there it would lie over what the opening is meant to reveal.
    EXPECT_TRUE(regionCovers("hit_Lid", "hit_Lid_open"));
    EXPECT_FALSE(regionCovers("hit_Lid", "hit_mummy"));
    // the lid never goes back, whatever is armed
    tap("hit_Lid");
    EXPECT_EQ(d->readoutText(), kTooHeavy);
    d->advance(2.8);
    arm("item_Gem");
    tap("hit_Lid");
    EXPECT_EQ(d->readoutText(), kTooHeavy);
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"Powm"});
    ASSERT_TRUE(arrive("Basement"));
    // The basement has its own picture of the open lid under another name and draws it from the
    // coffin's record.
    EXPECT_EQ(alphaOf("element_coffin_lid_open_v001a002"), 1);
}

TEST_F(CoffinScene, EachCoinIsTakenOnceInEitherOrderAndThenTheBodyAnswers) {
    struct Order {
        const char* first;
        const char* second;
    };
    for (const Order& o : {Order{"CoinSword", "CoinSkull"}, Order{"CoinSkull", "CoinSword"}}) {
        SCOPED_TRACE(o.first);
        ASSERT_TRUE(resume("Coffin", {{"Coffin", {{"Lid", "open"}}}}));
        EXPECT_EQ(alphaOf(kSword), 1);
        EXPECT_EQ(alphaOf(kSkull), 1);
        for (const char* coin : {o.first, o.second}) {
            tap(std::string("hit_") + coin);
            // Only the first sound is fixed, since taking an item also opens its close-up. That
            // has to be closed before the next tap, and what it played is thrown away.
            EXPECT_EQ(newSounds().at(0), "ItemPickUp");
            EXPECT_EQ(d->armedItem(), std::string("item_") + coin);
            EXPECT_EQ(stored("Coffin", coin), "PickedUp");
            ASSERT_TRUE(d->closeCloseUp());
            newSounds();
        }
        EXPECT_EQ(alphaOf(kSword), 0);
        EXPECT_EQ(alphaOf(kSkull), 0);
        d->advance(2.8);
        // The body's shape overlaps the coins' shapes, so the place of a taken coin now belongs to
        // the body; the count below shows that nothing is taken twice.
        tap(std::string("hit_") + o.first);
        EXPECT_EQ(d->readoutText(), kBody);
        EXPECT_EQ(stored("Inventory").size(), 2u);
    }
    d->advance(2.8);
    tap("hit_mummy");
    EXPECT_EQ(d->readoutText(), kBody);
}

TEST_F(CoffinScene, ReEntryShowsExactlyTheCoinsNotTaken) {
    // An item without an entry counts as not taken: only the skull is recorded, so the sword still
    // shows.
    ASSERT_TRUE(resume("Coffin", {{"Coffin", {{"Lid", "open"}, {"CoinSkull", "PickedUp"}}}}));
    EXPECT_EQ(alphaOf(kLidOpen), 1);
    EXPECT_EQ(alphaOf(kSword), 1);
    EXPECT_EQ(alphaOf(kSkull), 0);
}

class LionDoorScene : public kit::SceneTest {};

TEST_F(LionDoorScene, TheFaceCyclesItsRemarksAndAToggledTapSkipsOne) {
    ASSERT_TRUE(resume("LionDoor"));
    const Strings expected = {"I think it's some sort of lock.", "It looks like a gemstone.",
                              "There's an eye missing.", "I think it's some sort of lock."};
    for (const std::string& text : expected) {
        tap("hit_Face");
        EXPECT_EQ(d->readoutText(), text);
        d->advance(2.8);
    }
    // shown now: "It looks like..."; a second tap only hides the bar, and moves on
    tap("hit_Face");
    // Three remarks in a ring, and the four taps above ended on the first. The next tap shows the
    // second, this one hides the bar but uses up the third, and so the tap after the pauses shows
    // the first again.
    tap("hit_Face");
    d->advance(0.3);
    EXPECT_FALSE(d->readoutShown());
    d->advance(0.2);
    tap("hit_Face");
    EXPECT_EQ(d->readoutText(), "I think it's some sort of lock.");
    EXPECT_TRUE(newSounds().empty());
    d->advance(2.8);
    arm("item_CrowBar");
    tap("hit_Face");
    EXPECT_EQ(d->readoutText(), "That item doesn't work.");
    EXPECT_EQ(d->armedItem(), "item_CrowBar");
    EXPECT_TRUE(stored("LionDoor").is_null());
}

TEST_F(LionDoorScene, TheDoorHalvesAreLockedWhateverHappens) {
    // Even the solved record doesn't unlock the halves; they give the same sound and remark.
    ASSERT_TRUE(resume("LionDoor", {{"LionDoor", {{"Solved", "yes"}}}}));
    for (const char* half : {"hit_doorLeft", "hit_doorRight"}) {
        tap(half);
        EXPECT_EQ(newSounds(), Strings{"LockedDoor"});
        EXPECT_EQ(d->readoutText(), "The door is locked.");
        d->advance(0.3);
        tap(half);  // the bar toggles away
        newSounds();
        d->advance(0.3);
    }
}

TEST_F(LionDoorScene, TheGemGlowsAndTheSceneReturnsByItself) {
    ASSERT_TRUE(resume("LionDoor"));
    arm("item_Gem");
    tap("hit_Face");
    EXPECT_EQ(newSounds(), Strings{"ItemPlace"});
    EXPECT_EQ(d->armedItem(), "");
    EXPECT_TRUE(stored("Inventory").empty());
    // Stored as soon as the gem is in, before the glow starts. Leaving during the glow therefore
    // doesn't lose the gem's effect, although the item itself is already used up.
    EXPECT_EQ(stored("LionDoor"), (eng::Json{{"Solved", "yes"}}));
    EXPECT_EQ(alphaOf("element_rightEye_off_v001a001"), 1);
    ASSERT_TRUE(d->tapGoBack());  // does nothing while the eyes glow
    EXPECT_TRUE(newSounds().empty());
    d->advance(1.55);
    EXPECT_EQ(newSounds(), Strings{"Ohm"});
    // 1.55 + 0.75 = 2.3 s after the gem the glow is about half way, hence the loose bounds; 1.4 s
    // more, at 3.7 s, it is full and the scene hasn't left yet.
    d->advance(0.75);
    EXPECT_GT(alphaOf("element_glowingEyes_2"), 0.3f);
    EXPECT_LT(alphaOf("element_glowingEyes_2"), 0.7f);
    d->advance(1.4);
    EXPECT_EQ(alphaOf("element_glowingEyes_2"), 1);
    EXPECT_EQ(d->sceneClass(), "LionDoor");
    ASSERT_TRUE(arrive("Basement"));
    // The go-back would have played Powm; the return by itself is silent.
    EXPECT_TRUE(newSounds().empty());
    EXPECT_EQ(stored("Basement", "LionDoor"), "open");
}

// Left through the menu during the glow: nothing of it reaches the released scene, and
// the game resumes here and plays it all again.
TEST_F(LionDoorScene, LeftDuringTheGlowItPlaysAgainOnResume) {
    ASSERT_TRUE(resume("LionDoor"));
    arm("item_Gem");
    tap("hit_Face");
    // Past the Ohm, which is heard within 1.55 s, but before the glow is full.
    d->advance(2);
    tapMenuButton();
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    // Throws away the Ohm of the first glow, so that the one looked for at the end can only come
    // from the replay.
    newSounds();
    EXPECT_EQ(d->sceneClass(), "LionDoor");
    EXPECT_EQ(alphaOf("element_rightEye_off_v001a001"), 1);
    ASSERT_TRUE(arrive("Basement", 10));  // the whole glow again, then the way back
    const Strings s = newSounds();
    EXPECT_NE(std::find(s.begin(), s.end(), "Ohm"), s.end());
}

class TunnelScene : public kit::SceneTest {};

TEST_F(TunnelScene, TheFarEndLeadsToTheHangarAndTheGoBackToTheCave) {
    ASSERT_TRUE(resume("Tunnel"));
    arm("item_Gem");
    // A point away from the way out: neither the tap nor the armed gem may start a scene change in
    // the time that follows.
    d->tap(150, 200);
    d->advance(1.6);
    EXPECT_EQ(d->sceneClass(), "Tunnel");
    EXPECT_TRUE(newSounds().empty());
    tap("hit_Hanger");
    EXPECT_TRUE(newSounds().empty());
    EXPECT_TRUE(arrive("Hanger"));

    ASSERT_TRUE(resume("Tunnel"));
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"Powm"});
    EXPECT_TRUE(arrive("Cave"));
}

}  // namespace
