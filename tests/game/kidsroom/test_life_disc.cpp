// The ring of coins: its geometry and frame maths as tables, and the puzzle played on the
// real game: coins placed, the ring swiped, coins dragged to the centre and the right disc,
// the record kept, the solve, stored values checked and the gears stopped with the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/SceneTest.h"
#include "screens/ingamescreens/kidsroom/LifeDisc.h"
#include "screens/ingamescreens/kidsroom/LifeDiscCoins.h"
#include "screens/inventory/Inventory.h"

using Strings = std::vector<std::string>;

namespace {

// On the stage: the disc is drawn at LifeDisc::kScale about LifeDisc::kCentre.
constexpr eng::Point kCentre = LifeDisc::kCentre;
// The offset is given in the disc's own units, so it is scaled before it is added to the stage
// centre. The right disc lies level with the centre.
constexpr eng::Point kRightDisc{kCentre.x + LifeDiscCoins::kRightDiscX * LifeDisc::kScale,
                                kCentre.y};

// Gives the stage point in the middle of a section. Section 0 is at the top and the numbers run
// clockwise, because y grows downwards: k = 2 gives 0 degrees, on the right, and k = 6 gives 180,
// on the left. The radius of 175 is in the disc's own units and is scaled for the stage.
eng::Point sectionPoint(int k) {
    const double a = (-90 + 45 * k) * 3.14159265358979323846 / 180;
    const double r = 175 * LifeDisc::kScale;
    return {float(kCentre.x + r * std::cos(a)), float(kCentre.y + r * std::sin(a))};
}

TEST(LifeDiscGeometry, SwipesTurnOnlyBeyondFifteenDegreesTheShortWayRound) {
    struct Case {
        const char* name;
        eng::Point press, release;
        double change;
    };
    const double r = 150 * LifeDisc::kScale;
    // Degrees here start at the left and grow clockwise, so 90 is the top and 180 the right. That
    // puts 45 on section 7 and 315 on section 5.
    auto at = [&](double deg) {
        const double a = (deg - 180) * 3.14159265358979323846 / 180;
        return eng::Point{float(kCentre.x + r * std::cos(a)), float(kCentre.y + r * std::sin(a))};
    };
    // The second row shows the wrap: 315 - 45 is 270, which becomes -90, the shorter way. Likewise
    // 2 to 358 is -4 and not 356. Only the measured angle is compared here, not whether the ring
    // turns.
    const Case cases[] = {
        {"exactly 15", at(100), at(115), 15},
        {"section 7 to section 5", at(45), at(315), -90},
        {"across the horizontal on section 6", at(2), at(358), -4},
        {"clockwise 45", at(270), at(315), 45},
    };
    // The points are rounded to float, so the angle that comes back is compared with a small
    // tolerance.
    for (const Case& c : cases)
        EXPECT_NEAR(LifeDisc::swipeChange(c.press, c.release), c.change, 1e-3) << c.name;
}

TEST(LifeDiscGeometry, TheCentreDiscTakesTheWayItsTableGives) {
    struct Case {
        int frame, section, way;
    };
    // The way is 1 for forward through the frames and -1 for backward. From frame 34 to section 2,
    // whose stop is 0, it runs forward over the end of the clip. A disc already on its stop, as in
    // the fourth row, still gets a way, namely -1.
    const Case cases[] = {{0, 3, -1}, {5, 4, -1}, {10, 6, 1}, {0, 2, -1}, {34, 2, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(LifeDisc::centreDirection(c.frame, LifeDisc::stopFrame(c.section)), c.way)
            << c.frame << " to section " << c.section;
    // Stops fall by five frames per section and wrap below 0, from 0 at section 2 to 34 at section
    // 3. Section 2 is therefore the one the disc faces when its clip starts.
    const int stops[8] = {10, 5, 0, 34, 29, 24, 19, 14};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(LifeDisc::stopFrame(k), stops[k]);
}

TEST(LifeDiscGeometry, SectionsAndPlacesOfTheTurnedLayer) {
    // The results fit the section minus the ring's turn, counted round eight: 1 - 3 is -2, which
    // becomes 6. With no turn a section is its own place.
    EXPECT_EQ(LifeDiscCoins::placeOf(1, 3), 6);
    EXPECT_EQ(LifeDiscCoins::placeOf(2, 4), 6);
    EXPECT_EQ(LifeDiscCoins::placeOf(5, 0), 5);
    EXPECT_FLOAT_EQ(LifeDiscCoins::placePoint(6).x, -175);
    EXPECT_FLOAT_EQ(LifeDiscCoins::placePoint(8).x, 0);
    // The texture name is not always the coin's name in lower case, as the Cane shows, so it
    // cannot be built from the name alone.
    EXPECT_EQ(LifeDiscCoins::coinTexture("Cane"), "cain_v001a0003");
    EXPECT_EQ(LifeDiscCoins::coinTexture("Diploma"), "diploma_v001a0003");
}

class LifeDiscTest : public kit::SceneTest {
  protected:
    LifeDisc& disc() { return dynamic_cast<LifeDisc&>(current()); }
    // The short step after the drag lets the game act on it, while a move that has just begun is
    // still running when the test looks.
    void drag(eng::Point a, eng::Point b) {
        d->drag({a, b});
        d->advance(0.05);
    }
    // Turns a list into a record keyed "0", "1" and so on. A short list leaves the later slots out
    // of the record: slots({"Sword"}) stores slot 0 only.
    eng::Json slots(std::vector<std::string> coins) {
        eng::Json rec = eng::Json::object();
        for (size_t i = 0; i < coins.size(); ++i) rec[std::to_string(i)] = coins[i];
        return rec;
    }
};

TEST_F(LifeDiscTest, StoredSlotsAreCheckedAndLaidOut) {
    ASSERT_TRUE(resume("LifeDisc"));
    // Slots 0 to 7 are the ring's sections, 8 is the centre and 9 the right disc.
    EXPECT_EQ(disc().CoinArr, std::vector<std::string>(10, "empty"));
    EXPECT_EQ(disc().display->CenterDisc_mc->currentFrame(), 0);
    EXPECT_EQ(disc().display->LargeDisc_mc->currentFrame(), 0);
    EXPECT_GE(disc().display->CenterDisc_mc->numFrames(), LifeDisc::kCentreFrames);
    EXPECT_GE(disc().display->LargeDisc_mc->numFrames(), LifeDisc::kRingFrames);

    // Each bad value falls back to "empty" by itself: "Gold" is no known coin, 7 is not text, and
    // the second Sun repeats one already laid, so the first is kept. The good Skull in slot 9 is
    // not lost with them.
    ASSERT_TRUE(resume(
        "LifeDisc",
        {{"LifeDisc", {{"0", "Sun"}, {"1", "Gold"}, {"2", 7}, {"3", "Sun"}, {"9", "Skull"}}}}));
    EXPECT_EQ(disc().CoinArr,
              (std::vector<std::string>{"Sun", "empty", "empty", "empty", "empty", "empty", "empty",
                                        "empty", "empty", "Skull"}));
    auto& coins = *disc().display->Coins;
    // A coin on the right disc hangs from a sprite of its own, not from the turning ring.
    EXPECT_EQ(coins.holder("Skull")->parent(), coins.rightSprite.get());
    EXPECT_FLOAT_EQ(coins.holder("Skull")->x(), 340);
    EXPECT_EQ(coins.picture("Skull")->alpha(), 1);
    EXPECT_EQ(coins.picture("Fetus")->alpha(), 0);
}

TEST_F(LifeDiscTest, ACoinIsPlacedOnlyOnAnEmptySectionWithACoinArmed) {
    ASSERT_TRUE(resume("LifeDisc", {{"LifeDisc", slots({"Horse"})}}));
    // The three taps part the conditions: a wrong item on an empty section, a coin on a filled
    // one, and a coin on an empty one. Only the last may play a sound and use up the coin.
    arm("item_Rope");
    tap("hit_03");
    EXPECT_TRUE(newSounds().empty());
    arm("item_CoinSun");
    tap("hit_00");  // occupied
    EXPECT_TRUE(newSounds().empty());
    tap("hit_03");
    EXPECT_EQ(newSounds(), Strings{"ItemPlace"});
    EXPECT_EQ(stored("LifeDisc", "3"), "Sun");
    EXPECT_FALSE(inv().holds("item_CoinSun"));
    EXPECT_EQ(disc().display->Coins->picture("Sun")->alpha(), 1);
}

TEST_F(LifeDiscTest, ASwipeTurnsTheRingOneSectionAndSavesAllEight) {
    ASSERT_TRUE(resume("LifeDisc", {{"LifeDisc", slots({"empty", "empty", "empty", "empty", "empty",
                                                        "empty", "empty", "Horse"})}}));
    // The swipe covers 90 degrees, yet the ring moves by one section only. The Horse goes from 7
    // to 6 and the relative position from 0 to 7, which is one step back round eight.
    drag(sectionPoint(7), sectionPoint(5));  // -90: anticlockwise
    EXPECT_EQ(newSounds(), Strings{"GearsOne"});
    EXPECT_TRUE(disc().animating);
    d->advance(0.5);
    EXPECT_FALSE(disc().animating);
    EXPECT_EQ(disc().CurrentRelativePos, 7);
    EXPECT_EQ(disc().CoinArr[6], "Horse");
    // All eight sections are written after a turn, including the empty ones that the starting
    // record already held.
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(stored("LifeDisc", std::to_string(k)).is_string());
    EXPECT_EQ(stored("LifeDisc", "7"), "empty");
    EXPECT_EQ(disc().display->LargeDisc_mc->currentFrame(), 0);
    // the coin stays upright on the screen
    const auto& coins = *disc().display->Coins;
    // The layer and the coin turn by opposite amounts, so their sum stays at zero.
    EXPECT_NEAR(coins.rotation() + coins.picture("Horse")->rotation(), 0, 1e-4);
}

TEST_F(LifeDiscTest, ACoinGoesToTheCentreAndOutToAnotherSection) {
    ASSERT_TRUE(resume("LifeDisc", {{"LifeDisc", slots({"Sword"})}}));
    // The mark is the length of the sound log before the drag, so the search below sees only what
    // came after it.
    const std::size_t mark = d->sounds().size();
    drag(sectionPoint(0), kCentre);
    EXPECT_EQ(newSounds().front(), "GearsTwo");
    d->advance(0.3);  // ten frames to face the top
    EXPECT_EQ(disc().display->CenterDisc_mc->currentFrame(), 10);
    // The coin has changed slots as soon as the centre faces section 0, while the rest of the move
    // still needs the wait below.
    EXPECT_EQ(disc().CoinArr[8], "Sword");
    EXPECT_EQ(stored("LifeDisc", "8"), "Sword");
    EXPECT_EQ(stored("LifeDisc", "0"), "empty");
    bool stopped = false;
    for (std::size_t i = mark; i < d->sounds().size(); ++i)
        stopped |= d->sounds()[i].id == "GearsTwo" && d->sounds()[i].what == "stop";
    EXPECT_TRUE(stopped);
    d->advance(1.1);
    EXPECT_FALSE(disc().animating);
    // from the centre out to section 4
    drag(kCentre, sectionPoint(4));
    d->advance(2);
    EXPECT_EQ(disc().CoinArr[4], "Sword");
    EXPECT_EQ(disc().CoinArr[8], "empty");
    EXPECT_EQ(disc().display->CenterDisc_mc->currentFrame(), 29);
}

TEST_F(LifeDiscTest, OnlySectionTwoTradesWithTheRightDisc) {
    ASSERT_TRUE(resume("LifeDisc", {{"LifeDisc", slots({"Ring", "empty", "Cane"})}}));
    // Section 0 holds a coin and the right disc is empty, so the refusal can only come from the
    // section.
    drag(sectionPoint(0), kRightDisc);
    EXPECT_FALSE(disc().animating);
    drag(sectionPoint(2), kRightDisc);
    EXPECT_TRUE(disc().animating);
    // The record is already changed while the move is still being shown, so leaving halfway would
    // not lose the coin.
    EXPECT_EQ(stored("LifeDisc", "9"), "Cane");
    EXPECT_EQ(stored("LifeDisc", "2"), "empty");
    d->advance(1.1);
    EXPECT_FALSE(disc().animating);
    drag(kRightDisc, sectionPoint(2));  // and back
    d->advance(1.1);
    EXPECT_EQ(disc().CoinArr[2], "Cane");
    EXPECT_EQ(disc().CoinArr[9], "empty");
}

TEST_F(LifeDiscTest, TheLastCoinInItsPlaceSolvesAndReturnsToTheAttic) {
    // Every coin but the Cane lies in its solving place, and section 6 is left free for it. Both
    // discs are empty.
    ASSERT_TRUE(
        resume("LifeDisc", {{"LifeDisc", slots({"Sun", "Fetus", "Horse", "Diploma", "Sword", "Ring",
                                                "empty", "Skull", "empty", "empty"})}}));
    arm("item_CoinCane");
    tap("hit_06");
    EXPECT_EQ(newSounds(), (Strings{"ItemPlace", "SuccessLow"}));
    EXPECT_EQ(stored("LifeDisc", "Solved"), "yes");
    EXPECT_TRUE(disc().animating);
    ASSERT_TRUE(d->tapGoBack());  // blocked while it returns
    // The go-back is accepted but has no effect, and a second later the disc is still up. The
    // arrival in the attic then comes from the solve itself.
    d->advance(1);
    EXPECT_EQ(d->sceneClass(), "LifeDisc");
    ASSERT_TRUE(arrive("Attic"));
}

// A centre clip drawn short of a stop frame never shows it: the move ends after one full
// cycle instead of keeping the disc busy for good.
TEST_F(LifeDiscTest, ACentreMoveEndsAfterOneCycleOfAShortClip) {
    ASSERT_TRUE(resume("LifeDisc", {{"LifeDisc", slots({"empty", "empty", "empty", "Sun"})}}));
    auto& shown = disc().display->CenterDisc_mc;
    // Ten copies of one texture give frames 0 to 9, so stop frame 34 can never come up.
    std::vector<eng::TexturePtr> frames(10, shown->texture());
    auto shortClip = std::make_shared<eng::MovieClip>(frames);
    disc().display->addChild(shortClip);
    disc().display->removeChild(shown, true);
    // The name is a reference to the pointer the scene itself uses, so this assignment makes the
    // scene play the short clip. It must come last, since the lines above still need the old clip
    // for its texture and its removal.
    shown = shortClip;
    const std::size_t mark = d->sounds().size();
    drag(sectionPoint(3), kCentre);  // stop frame 34
    EXPECT_TRUE(disc().animating);
    d->advance(0.5);
    EXPECT_FALSE(disc().animating);
    // A move that never reached its stop takes no coin along: the Sun stays in section 3.
    EXPECT_EQ(disc().CoinArr[3], "Sun");
    int stops = 0;
    for (std::size_t i = mark; i < d->sounds().size(); ++i)
        stops += d->sounds()[i].id == "GearsTwo" && d->sounds()[i].what == "stop";
    EXPECT_EQ(stops, 1);
}

TEST_F(LifeDiscTest, LeavingPlayWhileTheCentreTurnsStopsTheGears) {
    ASSERT_TRUE(resume("LifeDisc", {{"LifeDisc", slots({"Sun"})}}));
    const std::size_t mark = d->sounds().size();
    // Section 3 holds no coin here, yet the drag still sets the centre turning.
    drag(sectionPoint(3), kCentre);  // a long way round
    ASSERT_TRUE(disc().animating);
    ASSERT_TRUE(toMenu());
    int stops = 0;
    for (std::size_t i = mark; i < d->sounds().size(); ++i)
        stops += d->sounds()[i].id == "GearsTwo" && d->sounds()[i].what == "stop";
    // Exactly one stop is wanted: none would leave the gears sounding in the menu, and two would
    // mean the sound was ended twice.
    EXPECT_EQ(stops, 1);
}

}  // namespace
