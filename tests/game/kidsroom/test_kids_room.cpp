// The child's room and its close-ups: the room drawn from its close-ups' records, the
// history book's three pages, the reduced theme on the way out, the pillow and the box,
// the coin under the bed, the temple model and its wires, the wheel notes and the poster.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clues.h"
#include "kit/SceneTest.h"
#include "screens/Scene.h"
#include "screens/ingamescreens/kidsroom/KidsDesk.h"
#include "screens/ingamescreens/kidsroom/KidsRoom.h"
#include "screens/ingamescreens/kidsroom/SolarPoster.h"
#include "screens/inventory/Inventory.h"

using Strings = std::vector<std::string>;

namespace {

// The tests tap named regions, let time pass and read back stored records, pictures, sounds and
// readout. The sounds that newSounds() returns are those made since its last call, so a bare call
// throws away what earlier steps played.
class KidsRoomTest : public kit::SceneTest {
  protected:
    // The cast is to a reference, so it throws when the running scene is not the room. Call it
    // only after a resume or an arrival has been asserted, and fetch it again after each resume
    // instead of keeping the reference.
    KidsRoom& room() { return dynamic_cast<KidsRoom&>(current()); }
};

// One row holds a saved game and the four pictures it must give. The plain pillow has no field of
// its own, because it is expected exactly when pillowOff is false.
struct RoomPictures {
    const char* name;
    eng::Json progress;
    bool box, pillowOff, templeOpen, templeHouse;
};

// The room has to work out its pictures from records that the close-ups wrote, without those
// scenes having run. The open box needs two records to agree: KidsBox with its lid open and
// KidsBed with the pillow off. With the pillow on, the same open lid stays hidden.
TEST_F(KidsRoomTest, TheRoomDrawsWhatItsCloseUpsLeft) {
    // The last row gives a number and a boolean where the records hold words. Neither may throw or
    // count as a state, so the room looks as it does with no record at all.
    const RoomPictures cases[] = {
        {"nothing yet", eng::Json::object(), false, false, false, false},
        {"pillow aside, box open",
         {{"KidsBed", {{"pillow", "off"}}}, {"KidsBox", {{"Lid", "open"}}}},
         true,
         true,
         false,
         false},
        {"pillow on, box open",
         {{"KidsBed", {{"pillow", "on"}}}, {"KidsBox", {{"Lid", "open"}}}},
         false,
         false,
         false,
         false},
        {"house on the temple",
         {{"KidsDesk", {{"LittleHouse", "attached"}}}},
         false,
         false,
         false,
         true},
        {"temple open, whatever the house",
         {{"KidsDesk", {{"Lid", "open"}}}},
         false,
         false,
         true,
         false},
        {"unknown words",
         {{"KidsBed", {{"pillow", 3}}}, {"KidsDesk", {{"Lid", true}}}},
         false,
         false,
         false,
         false},
    };
    // Every case starts the scene afresh from its own progress, so no picture carries over from
    // the row before. A failed resume ends the whole test, and the trace names the row it stopped
    // at.
    for (const RoomPictures& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(resume("KidsRoom", c.progress));
        EXPECT_EQ(shows("element_KidsBox_lidopen_v001a001"), c.box);
        EXPECT_EQ(shows("element_pillow_off_v001a001"), c.pillowOff);
        // Checking the negation here proves that one pillow picture is always up, never both and
        // never none.
        EXPECT_EQ(shows("element_pillow_v001a001"), !c.pillowOff);
        EXPECT_EQ(shows("element_Maya_lidopen_v001a001"), c.templeOpen);
        EXPECT_EQ(shows("element_Maya_house_v001a001"), c.templeHouse);
    }
}

TEST_F(KidsRoomTest, TheBookOpensOnTheVisitsPageAndTurnsBothWays) {
    ASSERT_TRUE(resume("KidsRoom"));
    tap("hit_Book");
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    // The whole record is compared, which shows that opening writes the Book key alone. No page is
    // stored until one is turned.
    EXPECT_EQ(stored("KidsRoom"), (eng::Json{{"Book", "open"}}));
    EXPECT_TRUE(room().BookIsOpen());
    // Pages count from 0, so going back from 0 wraps to 2, and going on from 2 wraps to 0. Each
    // turn is written to the record at once.
    tap("hit_openBookBack");  // page one back to page three
    EXPECT_EQ(room().openBookcurrentPage(), 2);
    EXPECT_EQ(stored("KidsRoom", "BookCurrentPage"), 2);
    tap("hit_openBookNext");  // three to one
    EXPECT_EQ(room().openBookcurrentPage(), 0);
    EXPECT_EQ(stored("KidsRoom", "BookCurrentPage"), 0);
    // Two turns lead from 0 through 1 to 2, so the middle page is passed going forward as well.
    tap("hit_openBookNext");
    tap("hit_openBookNext");
    EXPECT_EQ(stored("KidsRoom", "BookCurrentPage"), 2);
    // The page turns above made sounds of their own. They are dropped here so that the empty list
    // checked after the telescope tap speaks for that tap alone.
    newSounds();
    // while open, the room's regions are not tested and the go-back closes the book
    tap("hit_telescope");
    EXPECT_FALSE(d->readoutShown());
    EXPECT_TRUE(newSounds().empty());
    // The go-back is accepted but used up by the book: it writes "closed" and plays a page turn,
    // and the scene does not change.
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    EXPECT_EQ(stored("KidsRoom", "Book"), "closed");
    EXPECT_FALSE(room().BookIsOpen());
    // The wait gives a scene change time to show itself if the go-back had started one. Only after
    // it does the unchanged scene name prove anything.
    d->advance(0.6);
    EXPECT_EQ(d->sceneClass(), "KidsRoom");
    EXPECT_FALSE(regionAnswers("hit_openBookBack"));
}

// A saved page counts only if it is a number that names one of the three pages. Thus 2 and 1 are
// kept, while 7, -1 and the text "x" all fall back to page 0 and the book still opens.
TEST_F(KidsRoomTest, ABookLeftOpenShowsAtOnceOnItsSavedPage) {
    const std::pair<eng::Json, int> cases[] = {{2, 2}, {1, 1}, {7, 0}, {"x", 0}, {-1, 0}};
    for (const auto& [saved, page] : cases) {
        SCOPED_TRACE(saved.dump());
        ASSERT_TRUE(
            resume("KidsRoom", {{"KidsRoom", {{"Book", "open"}, {"BookCurrentPage", saved}}}}));
        // The book is restored here, not opened by a tap, so no page turn is heard.
        EXPECT_TRUE(newSounds().empty());
        EXPECT_TRUE(room().BookIsOpen());
        EXPECT_EQ(room().openBookcurrentPage(), page);
        // This check must stop the test before the next line uses the pointer. No time has passed
        // since the resume, so an alpha of 1 means the layer is there at full strength without
        // fading in.
        ASSERT_NE(room().book()->layer(), nullptr);
        EXPECT_EQ(room().book()->layer()->alpha(), 1);
    }
}

// The saved page matters only while the record says the book is open. Here it says closed with
// page 2, so a tap opens page 0, and the stored 2 stays until a page is turned and overwrites it.
TEST_F(KidsRoomTest, ReopeningAfterALeaveStartsOnPageOne) {
    ASSERT_TRUE(resume("KidsRoom", {{"KidsRoom", {{"Book", "closed"}, {"BookCurrentPage", 2}}}}));
    tap("hit_Book");
    EXPECT_EQ(room().openBookcurrentPage(), 0);
    EXPECT_EQ(stored("KidsRoom", "BookCurrentPage"), 2);
}

// The same way out is taken twice, first without and then with the wires picked up. Only the
// second may write the music record, so the first half guards against the theme changing too
// early.
TEST_F(KidsRoomTest, TheWayOutStartsTheReducedThemeOnceAfterTheWires) {
    ASSERT_TRUE(resume("KidsRoom"));
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"Powm"});
    EXPECT_TRUE(stored("MusicQues").is_null());
    ASSERT_TRUE(arrive("SecondFloor"));

    ASSERT_TRUE(resume("KidsRoom", {{"KidsDesk", {{"Wires", "PickedUp"}}}}));
    ASSERT_TRUE(d->tapGoBack());
    // The flag is already stored when the go-back is tapped, before the next floor is reached. The
    // music itself is checked only after the arrival.
    EXPECT_EQ(stored("MusicQues", "KidsRoom_01"), true);
    ASSERT_TRUE(arrive("SecondFloor"));
    EXPECT_EQ(d->music(), "MainThemeReduced");
}

// The trip is made both ways, so each close-up must also lead back to the room. The room is
// resumed anew for every region, which keeps one trip from affecting the next.
TEST_F(KidsRoomTest, EachCloseUpIsACrossFadeAway) {
    const std::pair<const char*, const char*> ways[] = {{"hit_Bed", "KidsBed"},
                                                        {"hit_Desk", "KidsDesk"},
                                                        {"hit_UnderBed", "KidsRoomUnderBed"},
                                                        {"hit_SolarPoster", "SolarPoster"}};
    for (const auto& [region, next] : ways) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(resume("KidsRoom"));
        tap(region);
        EXPECT_TRUE(newSounds().empty());
        ASSERT_TRUE(arrive(next));
        ASSERT_TRUE(d->tapGoBack());
        ASSERT_TRUE(arrive("KidsRoom"));
    }
}

TEST_F(KidsRoomTest, RemarksOfTheRoom) {
    ASSERT_TRUE(resume("KidsRoom"));
    const std::pair<const char*, const char*> remarks[] = {
        {"hit_rockingHorse", "An old rocking horse."},
        {"hit_shelf", "A growing library of knowledge."},
        {"hit_telescope", "Astronomy is a fantastic pursuit."}};
    for (const auto& [region, text] : remarks) {
        tap(region);
        EXPECT_EQ(d->readoutText(), text);
        d->advance(3);
    }
}

// ---- the bed, the box, the floor under the bed ---------------------------------------

TEST_F(KidsRoomTest, ThePillowUncoversTheBoxAndTheBoxLeadsOnOnlyThen) {
    ASSERT_TRUE(resume("KidsBed"));
    // With no record the pillow lies on the box, so the box's region must not answer. Otherwise
    // the player could enter the box without finding it.
    EXPECT_FALSE(regionAnswers("hit_Box"));
    // the box's place, under the pillow, moves the pillow
    tap("hit_Pillow");
    EXPECT_EQ(newSounds(), Strings{"Thump"});
    EXPECT_EQ(stored("KidsBed"), (eng::Json{{"pillow", "off"}}));
    EXPECT_TRUE(shows("element_pillow_off_v001a002"));
    EXPECT_TRUE(regionAnswers("hit_Box"));
    // The pillow is a toggle: a second tap puts it back, stores "on" and covers the box again.
    // That is why a third tap is needed below before the box can be entered.
    tap("hit_Pillow");
    EXPECT_EQ(stored("KidsBed", "pillow"), "on");
    EXPECT_FALSE(regionAnswers("hit_Box"));
    tap("hit_Pillow");
    tap("hit_Box");
    ASSERT_TRUE(arrive("KidsBox"));
    ASSERT_TRUE(d->tapGoBack());
    ASSERT_TRUE(arrive("KidsBed"));
}

// The dragonfly and the open lid are never shown together, as the dragonfly sits on the closed
// lid. What matters is that a bed record exists, not that the pillow is off: the third row has the
// pillow on and still expects the open lid, while the last row has the same box but no bed record
// and expects neither picture.
TEST_F(KidsRoomTest, TheBedShowsTheBoxAsTheBoxLeftIt) {
    const std::tuple<eng::Json, bool, bool> cases[] = {
        {{{"KidsBed", {{"pillow", "off"}}}}, false, false},
        {{{"KidsBed", {{"pillow", "off"}}}, {"KidsBox", {{"DragonFly", "attached"}}}}, true, false},
        {{{"KidsBed", {{"pillow", "on"}}},
          {"KidsBox", {{"DragonFly", "attached"}, {"Lid", "open"}}}},
         false,
         true},
        // no bed record: the plain box under the pillow
        {{{"KidsBox", {{"DragonFly", "attached"}, {"Lid", "open"}}}}, false, false},
    };
    for (const auto& [progress, bug, open] : cases) {
        SCOPED_TRACE(progress.dump());
        ASSERT_TRUE(resume("KidsBed", progress));
        EXPECT_EQ(shows("element_bug_v001"), bug);
        EXPECT_EQ(shows("element_lidOpen_v001a002"), open);
    }
}

TEST_F(KidsRoomTest, TheBoxTakesOnlyTheDragonflyThenOpensAndCloses) {
    ASSERT_TRUE(resume("KidsBox"));
    // A wrong item must change nothing. The lid answers with its remark, no sound is played and no
    // record is created, not even an empty one.
    arm("item_Rope");
    d->advance(3);
    tap("hit_Lid");
    EXPECT_EQ(d->readoutText(), "The orante box has a depression in the shape of a dragonfly.");
    EXPECT_TRUE(newSounds().empty());
    EXPECT_TRUE(stored("KidsBox").is_null());
    arm("item_DragonFly");
    d->advance(3);
    tap("hit_Lid");
    EXPECT_EQ(newSounds(), Strings{"ItemPlace"});
    // The dragonfly is used up and also disarmed. If it stayed armed, the next tap on the lid
    // would still carry an item the player no longer holds.
    EXPECT_FALSE(inv().holds("item_DragonFly"));
    EXPECT_FALSE(inv().armedItem);
    EXPECT_EQ(stored("KidsBox"), (eng::Json{{"DragonFly", "attached"}}));
    EXPECT_TRUE(shows("element_bug_v001a001"));
    // The same region first takes the dragonfly, then opens the box, then shuts it. The success
    // sound comes with this first opening, and the opening at the end, with the key gone, plays
    // BoxOpen alone.
    tap("hit_Lid");
    EXPECT_EQ(newSounds(), (Strings{"BoxOpen", "SuccessLow"}));
    EXPECT_TRUE(shows("element_MomsKey_v001a002"));
    // The dragonfly is fixed to the closed lid, so both pictures must go when the lid is raised.
    // It comes back when the lid is shut.
    EXPECT_FALSE(shows("element_bug_v001a001"));
    EXPECT_FALSE(shows("element_lid_closed_v001a001"));
    tap("hit_Key");
    // Only the first sound is compared, which leaves room for others that the pick-up may add.
    EXPECT_EQ(newSounds().front(), "ItemPickUp");
    EXPECT_EQ(stored("KidsBox", "Key"), "PickedUp");
    EXPECT_TRUE(inv().holds("item_MomsKey"));
    // The pick-up puts a close-up over the scene. It has to be shut before the scene is tapped
    // again, or the next checks would not be about the box.
    ASSERT_TRUE(d->closeCloseUp());
    newSounds();
    tap("hit_Key");  // taken: nothing
    EXPECT_TRUE(newSounds().empty());
    tap("hit_Lid");  // the raised lid
    EXPECT_EQ(newSounds(), Strings{"BoxClose"});
    EXPECT_EQ(stored("KidsBox", "Lid"), "closed");
    EXPECT_TRUE(shows("element_bug_v001a001"));
    EXPECT_FALSE(regionAnswers("hit_Key"));
    tap("hit_Lid");
    EXPECT_EQ(newSounds(), Strings{"BoxOpen"});
    // The key's picture follows the stored pick-up, so opening the box again does not bring the
    // key back.
    EXPECT_FALSE(shows("element_MomsKey_v001a002"));
}

// The coin's absence is tested twice: in the running scene after the pick-up, and in a scene
// resumed from the same record. The second catches a pick-up that is remembered only in memory.
TEST_F(KidsRoomTest, TheHorseCoinIsTakenOnce) {
    ASSERT_TRUE(resume("KidsRoomUnderBed"));
    tap("hit_CoinHorse");
    EXPECT_EQ(newSounds().front(), "ItemPickUp");
    EXPECT_EQ(stored("KidsRoomUnderBed"), (eng::Json{{"CoinHorse", "PickedUp"}}));
    EXPECT_FALSE(shows("element_Horse_coin_v001a001"));
    ASSERT_TRUE(d->closeCloseUp());
    newSounds();
    tap("hit_CoinHorse");
    EXPECT_TRUE(newSounds().empty());
    ASSERT_TRUE(resume("KidsRoomUnderBed", {{"KidsRoomUnderBed", {{"CoinHorse", "PickedUp"}}}}));
    EXPECT_FALSE(shows("element_Horse_coin_v001a001"));
}

// ---- the desk ------------------------------------------------------------------------

TEST_F(KidsRoomTest, TheTempleTakesTheLittleHouseThenGivesTheWires) {
    // The temple goes through the steps bare, house attached, open and wires taken, and the tap on
    // the lid means something else in each. The order below matters because every step relies on
    // the record left by the one before.
    ASSERT_TRUE(resume("KidsDesk"));
    tap("hit_Lid");
    EXPECT_EQ(d->readoutText(), "A model of Maya Temple. It looks still incomplete. ");
    d->advance(3);
    arm("item_Rope");
    d->advance(3);
    // An armed item that does not fit replaces the temple's own remark with a refusal. This
    // happens only while the house is missing.
    tap("hit_Lid");
    EXPECT_EQ(d->readoutText(), "That doesn't make sense.");
    d->advance(3);
    arm("item_LittleHouse");
    tap("hit_Lid");
    EXPECT_EQ(newSounds(), Strings{"ItemPlace"});
    EXPECT_EQ(stored("KidsDesk"), (eng::Json{{"LittleHouse", "attached"}}));
    EXPECT_TRUE(shows("element_temple_top_with_house_v001a002"));
    // Attaching the house does not open the temple, so the wires must stay out of reach until the
    // next tap on the lid.
    EXPECT_FALSE(regionAnswers("hit_Wires"));
    arm("item_GoldKey");  // with the house in place no item is refused
    tap("hit_Lid");
    EXPECT_EQ(newSounds(), (Strings{"BoxOpen", "SuccessLow"}));
    EXPECT_EQ(stored("KidsDesk", "Lid"), "open");
    EXPECT_TRUE(shows("element_temple_top_open_v001a002"));
    EXPECT_TRUE(shows("wires_v001a001"));
    tap("hit_Wires");
    EXPECT_EQ(newSounds().front(), "ItemPickUp");
    EXPECT_EQ(stored("KidsDesk", "Wires"), "PickedUp");
    EXPECT_FALSE(shows("wires_v001a001"));
    ASSERT_TRUE(d->closeCloseUp());
    newSounds();
    // the wires' spot, once empty, is the temple: it closes
    tap("hit_Wires");
    EXPECT_EQ(newSounds(), Strings{"BoxClose"});
    EXPECT_EQ(stored("KidsDesk", "Lid"), "closed");
    tap("hit_Lid");
    // With the wires already taken, opening the temple again gives no success sound.
    EXPECT_EQ(newSounds(), Strings{"BoxOpen"});
}

TEST_F(KidsRoomTest, TheWheelNotesOpenOnTheStoredPage) {
    ASSERT_TRUE(resume("KidsDesk", {{"KidsDesk", {{"Sheets", "open"}, {"currentPage", 1}}}}));
    // The reference may be kept for the whole test, because the desk scene is never left or
    // resumed again below.
    auto& desk = dynamic_cast<KidsDesk&>(current());
    EXPECT_TRUE(newSounds().empty());
    EXPECT_TRUE(desk.BookisOpen());
    EXPECT_EQ(desk.currentPage(), 1);
    // A tap on the open sheets turns them, here from page 1 to page 0, and the new page is stored
    // straight away.
    tap("hit_OpenSheets");
    EXPECT_EQ(stored("KidsDesk", "currentPage"), 0);
    tap("hit_globe");  // the desk's regions wait while the sheets are open
    EXPECT_FALSE(d->readoutShown());
    // As with the book in the room, the first go-back shuts the sheets and leaves the player at
    // the desk.
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(stored("KidsDesk", "Sheets"), "closed");
    EXPECT_FALSE(regionAnswers("hit_OpenSheets"));
    EXPECT_EQ(d->sceneClass(), "KidsDesk");
    tap("hit_Sheets");
    EXPECT_EQ(desk.currentPage(), 0);
    // Nothing has read the sounds since the resume, so this list covers three steps in order: the
    // turn, the closing and the reopening. The tap on the globe in between added none.
    EXPECT_EQ(newSounds(), (Strings{"PageTurn", "PageTurn", "PageTurn"}));
}

// ---- the poster ----------------------------------------------------------------------

TEST(SolarPosterTexts, TheLongTextsGiveTheSpheresColoursInOrder) {
    // The position in the array is the body's number, with the Sun at 0 and Neptune at 8. The
    // short names below use the same order, so one index picks both texts.
    const char* longTexts[] = {
        "The Sun, who is at the center of our solar system.",
        "Mercury, closest to the Sun. It's symbol here is Red.",
        "Venus, 2nd planet from the Sun. It's symbol here is Yellow.",
        "Earth, 3rd from the Sun. It's symbol here is Blue.",
        "Mars, the 4th planet from the Sun. It's symbol here is Red.",
        "Jupiter, 5th from the Sun. It's symbol here is Red.",
        "Saturn, 6th from the Sun. It's symbol here is Yellow.",
        "Uranus, 7th from the Sun. It's symbol here is Green.",
        "Neptune, the farthest planet from the Sun. It's symbol here is Blue.",
    };
    const char* shortTexts[] = {"The Sun", "Mercury", "Venus",  "Earth",  "Mars",
                                "Juptier", "Saturn",  "Uranus", "Neptune"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(SolarPoster::bodyRemark(i, true), longTexts[i]);
        EXPECT_EQ(SolarPoster::bodyRemark(i, false), shortTexts[i]);
    }
    // the colours named, planets only, are the sphere's lights after the Sun's
    for (int i = 1; i < 9; ++i) {
        // The colour is copied into a string so that its first letter can be raised, as the table
        // holds lower-case words: "red" becomes "Red". The search then looks for "is Red." with
        // the full stop, which ties it to the end of the sentence. The Sun is left out because its
        // text names no colour.
        std::string word(clues::kSphereColours[size_t(i)]);
        word[0] = char(word[0] - 'a' + 'A');
        EXPECT_NE(SolarPoster::bodyRemark(i, true).find("is " + word + "."), std::string::npos);
    }
}

// The book counts as opened once its key holds "open" or "closed", since a book that was shut must
// have been open before. A table record without the key, or with a number in it, leaves the texts
// short.
TEST_F(KidsRoomTest, ThePosterSpeaksLongOnceThePlanetBookWasOpened) {
    const std::pair<eng::Json, bool> cases[] = {
        {eng::Json::object(), false},
        {{{"CoffeeTableCloseUp", {{"Mask", "PickedUp"}}}}, false},
        {{{"CoffeeTableCloseUp", {{"Book", "closed"}}}}, true},
        {{{"CoffeeTableCloseUp", {{"Book", "open"}}}}, true},
        {{{"CoffeeTableCloseUp", {{"Book", 1}}}}, false},
    };
    for (const auto& [progress, longText] : cases) {
        SCOPED_TRACE(progress.dump());
        ASSERT_TRUE(resume("SolarPoster", progress));
        // Merely showing the poster writes this record, before anything is tapped.
        EXPECT_EQ(stored("SolarPoster"), (eng::Json{{"HasBeenScene", "yes"}}));
        // Mars is body 4, counting from the Sun at 0, so the expected text is asked for with that
        // number.
        tap("hit_mars");
        EXPECT_EQ(d->readoutText(), SolarPoster::bodyRemark(4, longText));
        d->advance(3);
        d->tap(400, 440);  // the frame, outside every body
        EXPECT_EQ(d->readoutText(), "It is a chart of our solar system.");
        EXPECT_TRUE(newSounds().empty());
    }
}

}  // namespace
