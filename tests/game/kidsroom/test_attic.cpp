// The attic, the chest and its lock: the cabinet's delayed opening and the statuette, the
// reduced theme on the way down, the chest's lock tools, its delayed opening and lid, and
// the lock pick's geometry and its looping rasp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/SceneTest.h"
#include "screens/MainMenu.h"
#include "screens/Scene.h"
#include "screens/ingamescreens/kidsroom/Chest.h"
#include "screens/ingamescreens/kidsroom/LockPick.h"
#include "screens/inventory/Inventory.h"

using Strings = std::vector<std::string>;

namespace {

class AtticTest : public kit::SceneTest {};

TEST(LockPickGeometry, ScrewDriverFramesByX) {
    // The frame falls by one for about 18.9 of x: 120 gives 35, 138.9 gives 34, and 35 such steps
    // from the start 781.12 gives 0.
    const std::pair<float, int> cases[] = {
        {120, 35}, {138.9f, 34}, {157.78f, 33}, {781.12f, 0}, {800, 1}};
    for (const auto& [x, frame] : cases) EXPECT_EQ(LockPick::screwDriverFrame(x), frame) << x;
    // About 1.4 degrees a frame, in whole degrees: 18 * 1.4 = 25.2 gives 25.
    const std::pair<int, int> turns[] = {{0, 0}, {18, 25}, {28, 39}, {35, 49}};
    for (const auto& [frame, deg] : turns) EXPECT_EQ(LockPick::cylinderDegrees(frame), deg);
}

// The two touch angles give only the direction: a step is 3 degrees, whether they lie 10 or 20
// apart. Below 0 the pin stays at 0. Past 140 it goes back instead: from 138, 141 is too far and
// the result is 135.
TEST(LockPickGeometry, PinStepsClampAndSpringBack) {
    struct Case {
        int pin;
        double prev, cur;
        int next;
    };
    const Case cases[] = {
        {0, 0, 10, 3},       // first step after entry: clockwise
        {0, 20, 10, 0},      // anticlockwise at 0 stays
        {138, 10, 20, 135},  // past 140 springs back
        {60, 30, 30, 63},    // equal angles: clockwise
        {60, 40, 30, 57},
    };
    for (const Case& c : cases) EXPECT_EQ(LockPick::nextPinAngle(c.pin, c.prev, c.cur), c.next);
    // angles about (230, 415), 0 to 360, clockwise
    EXPECT_NEAR(LockPick::pinTouchAngle({430, 415}), 180, 1e-9);
    // Zero points left and y grows downwards, so right of the centre is 180 and below it 270.
    EXPECT_NEAR(LockPick::pinTouchAngle({230, 615}), 270, 1e-9);
}

TEST_F(AtticTest, TheSolvedRingOpensTheCabinetOnceAfterTwoSeconds) {
    ASSERT_TRUE(resume("Attic", {{"LifeDisc", {{"Solved", "yes"}}}}));
    EXPECT_TRUE(shows("element_lifedisc_door_closed_v001a004"));
    // While the opening is due both regions hold still: the painting gives no remark, and the
    // ring's region doesn't lead to its scene.
    tap("hit_painting");
    EXPECT_FALSE(d->readoutShown());
    tap("hit_LifeDisc");
    d->advance(0.2);
    EXPECT_EQ(d->sceneClass(), "Attic");
    EXPECT_TRUE(newSounds().empty());
    d->advance(1);
    EXPECT_EQ(newSounds(), Strings{"CreakyDoorThree"});
    EXPECT_EQ(stored("Attic", "LifeDisc"), "open");
    EXPECT_TRUE(shows("element_statuette_v001a001"));
    tap("hit_Statuette");
    EXPECT_EQ(newSounds().front(), "ItemPickUp");
    EXPECT_EQ(stored("Attic", "Statuette"), "PickedUp");
    ASSERT_TRUE(d->closeCloseUp());
    // later visits: open at once, silently; the way down starts the theme once
    ASSERT_TRUE(resume("Attic", {{"LifeDisc", {{"Solved", "yes"}}},
                                 {"Attic", {{"LifeDisc", "open"}, {"Statuette", "PickedUp"}}}}));
    // Longer than the two-second delay, so a second opening would be heard.
    d->advance(2.5);
    EXPECT_TRUE(newSounds().empty());
    EXPECT_FALSE(shows("element_statuette_v001a001"));
    tap("hit_SecondFloor");
    EXPECT_EQ(newSounds(), Strings{"Ladder"});
    // Stored as a boolean, unlike the "yes" and "open" strings of the other entries.
    EXPECT_EQ(stored("MusicQues", "Attic_01"), true);
}

TEST_F(AtticTest, LeavingBeforeTheRevealLeavesItForTheNextVisit) {
    ASSERT_TRUE(resume("Attic", {{"LifeDisc", {{"Solved", "yes"}}}}));
    tap("hit_Chest");
    ASSERT_TRUE(arrive("Chest"));
    // Nothing is stored until the door opens, so leaving early loses only the wait: the next visit
    // starts a full delay of its own.
    EXPECT_TRUE(stored("Attic").is_null());
    ASSERT_TRUE(d->tapGoBack());
    ASSERT_TRUE(arrive("Attic"));
    d->advance(2.2);
    EXPECT_EQ(stored("Attic", "LifeDisc"), "open");
}

// The same two regions as with the solved ring, now with their ordinary answers: a remark, and the
// way to the ring.
TEST_F(AtticTest, TheUnsolvedCabinetLeadsToTheRing) {
    ASSERT_TRUE(resume("Attic"));
    EXPECT_TRUE(shows("element_crowbar_v001a001"));
    tap("hit_painting");
    EXPECT_EQ(d->readoutText(), "A nice painting and a period vase.");
    tap("hit_LifeDisc");
    ASSERT_TRUE(arrive("LifeDisc"));
}

TEST_F(AtticTest, TheChestTakesOnlyALockToolAndHandsOverToTheLockPick) {
    ASSERT_TRUE(resume("Chest"));
    tap("hit_Lid");
    EXPECT_EQ(newSounds(), Strings{"LockedDoorTwo"});
    EXPECT_EQ(d->readoutText(), "It's locked.");
    // The last remark has to be gone first, because a new one sent to a shown bar would hide it
    // instead of replacing the text.
    d->advance(3);
    tap("hit_CrowBar");
    EXPECT_EQ(stored("Chest"), (eng::Json{{"CrowBar", "PickedUp"}}));
    ASSERT_TRUE(d->closeCloseUp());
    d->advance(3);
    // Called only to drop the sounds so far, so that the next check starts from here.
    newSounds();
    tap("hit_Lid");  // the crowbar is armed
    EXPECT_EQ(d->readoutText(), "The crowbar isn't working. I'll have to open the lock.");
    EXPECT_TRUE(inv().holds("item_CrowBar"));
    d->advance(3);
    arm("item_HairPin");
    // Arming the second tool replaces the first, so the screwdriver goes into the lock and the
    // hairpin stays held.
    arm("item_ScrewDriver");
    tap("hit_Lid");
    EXPECT_EQ(newSounds(), (Strings{"ItemPlace", "SuccessLow"}));
    EXPECT_EQ(stored("Chest", "LockPick"), "access");
    EXPECT_EQ(stored("LockPick"), (eng::Json{{"ScrewDriver", "attached"}}));
    EXPECT_TRUE(inv().holds("item_HairPin"));
    ASSERT_TRUE(arrive("LockPick"));
}

TEST_F(AtticTest, ThePickedLockOpensTheChestAfterTwoSeconds) {
    ASSERT_TRUE(
        resume("Chest", {{"Chest", {{"LockPick", "access"}}}, {"LockPick", {{"Solved", "yes"}}}}));
    // The cast to a reference throws if another scene is current, which fails the test here.
    auto& chest = dynamic_cast<Chest&>(current());
    EXPECT_TRUE(chest.OpeningChest);
    tap("hit_Lid");  // nothing while the opening is due
    d->advance(0.1);
    EXPECT_EQ(d->sceneClass(), "Chest");
    d->advance(2);
    EXPECT_EQ(newSounds(), (Strings{"ChestOpen", "SuccessLow"}));
    EXPECT_EQ(stored("Chest", "Lid"), "open");
    EXPECT_EQ(stored("Chest", "LockPick"), "open");
    EXPECT_TRUE(shows("element_Gem_v001a002"));
    tap("hit_Lid");
    EXPECT_EQ(stored("Chest", "Lid"), "closed");
    EXPECT_FALSE(shows("element_Gem_v001a002"));
    // With the lid closed the gem must be out of reach as well as out of sight.
    EXPECT_FALSE(regionAnswers("hit_Gem"));
    tap("hit_Lid");
    // One sound for each of the last two taps: closing the lid plays ChestOpen just as opening it
    // does.
    EXPECT_EQ(newSounds(), (Strings{"ChestOpen", "ChestOpen"}));
    tap("hit_Gem");
    EXPECT_EQ(stored("Chest", "Gem"), "PickedUp");
}

TEST_F(AtticTest, LeavingDuringTheOpeningDropsItAndKeepsTheDeparture) {
    ASSERT_TRUE(
        resume("Chest", {{"Chest", {{"LockPick", "access"}}}, {"LockPick", {{"Solved", "yes"}}}}));
    d->advance(0.4);
    ASSERT_TRUE(d->tapGoBack());
    d->advance(1);  // the opening was due now, during the cross-fade
    // The state is still access and not open, so the opening remains due for the next visit.
    EXPECT_EQ(stored("Chest", "LockPick"), "access");
    ASSERT_TRUE(arrive("Attic"));
    EXPECT_FALSE(newSounds().empty());
}

// Play left through the menu button while the opening is due: the menu comes, and the
// resumed chest opens by itself 2 s after its build (or shows open, when it had opened
// before the tap).
TEST_F(AtticTest, TheMenuButtonWhileTheOpeningIsDueLeadsToTheMenuAndTheChestOpensOnResume) {
    const eng::Json due = {{"Chest", {{"LockPick", "access"}}}, {"LockPick", {{"Solved", "yes"}}}};
    // Eleven runs move the wait before the menu tap from 1.0 to 2.0 s, up to the moment of the
    // opening. Either outcome is accepted, as long as sounds and store agree with it.
    for (int tenths = 10; tenths <= 20; ++tenths) {
        SCOPED_TRACE(std::to_string(tenths) + " tenths of a second after the build");
        ASSERT_TRUE(resume("Chest", due, 0));
        d->advance(tenths / 10.0);
        // the resume's black-out takes taps until it has left the stage
        ASSERT_TRUE(d->advanceUntil([&] { return !d->host()->BlackOutRect->parent(); }, 1));
        ASSERT_TRUE(tapMenuButton());
        ASSERT_TRUE(d->advanceUntil(
            [&] { return d->menu() && d->menu()->MenuLoaded && !d->game().BlackOutRect->parent(); },
            3));
        // Read in the menu, before play starts again, because the resumed chest goes on to change
        // this value.
        const bool stillDue = stored("Chest", "LockPick") == "access";
        ASSERT_TRUE(d->startPlay());
        ASSERT_EQ(d->sceneClass(), "Chest");
        mark();
        d->advance(2.1);
        // An opening that was still due is heard now; one that had already happened must stay
        // silent.
        EXPECT_EQ(newSounds(), (stillDue ? Strings{"ChestOpen", "SuccessLow"} : Strings{}));
        EXPECT_EQ(stored("Chest", "LockPick"), "open");
        EXPECT_EQ(stored("Chest", "Lid"), "open");
        EXPECT_TRUE(shows("element_Gem_v001a002"));
    }
}

TEST_F(AtticTest, TheLockOpensWithThePinTurnedAndTheScrewDriverAtItsEnd) {
    ASSERT_TRUE(resume("LockPick", {{"LockPick", {{"ScrewDriver", "attached"}}}}));
    auto& lock = dynamic_cast<LockPick&>(current());
    arm("item_HairPin");
    tap("hit_Face");
    EXPECT_EQ(stored("LockPick", "HairPin"), "attached");
    EXPECT_TRUE(lock.HairPinAttached);
    // turn the pin: moves going clockwise about (230, 415)
    // each move on the pin where it shows now: the pin turns clockwise about the drag centre
    eng::Point pin = *d->regionPoint("hit_HairPin");
    d->press(pin.x, pin.y);
    // Each move turns the pin by 3 degrees: 46 * 3 = 138, the last step within 140. One more would
    // spring back to 135. The point is read anew each time because the pin has turned away from
    // the old one.
    for (int i = 0; i < 46; ++i) {
        pin = *d->regionPoint("hit_HairPin");
        d->move(pin.x, pin.y);
    }
    EXPECT_TRUE(lock.soundPlaying);
    d->release(pin.x, pin.y);
    // The rasp loops during the drag, so the release has to stop it.
    EXPECT_FALSE(lock.soundPlaying);
    EXPECT_EQ(lock.pinAngle(), 138);
    newSounds();
    // Moving left raises the frame towards 35, its value at x 120, which is the screwdriver's end.
    // The pin must have been turned before this, and it keeps its angle after the release.
    d->drag({{560, 430}, {400, 430}, {150, 430}, {130, 430}});
    EXPECT_EQ(stored("LockPick", "Solved"), "yes");
    EXPECT_EQ(newSounds(), (Strings{"LockPick", "Unlock"}));
    ASSERT_TRUE(arrive("Chest"));
}

TEST_F(AtticTest, LeavingPlayMidDragStopsTheRasp) {
    ASSERT_TRUE(resume("LockPick", {{"LockPick", {{"ScrewDriver", "attached"}}}}));
    // The log is searched from this index on, so that only sounds of this drag count.
    const std::size_t mark = d->sounds().size();
    d->press(560, 430);
    d->move(500, 430);
    EXPECT_TRUE(dynamic_cast<LockPick&>(current()).soundPlaying);
    // The finger is never lifted, so the stop has to come from leaving play and not from a
    // release.
    ASSERT_TRUE(toMenu());
    bool stopped = false;
    for (std::size_t i = mark; i < d->sounds().size(); ++i)
        stopped |= d->sounds()[i].id == "LockPick" && d->sounds()[i].what == "stop";
    EXPECT_TRUE(stopped);
}

}  // namespace
