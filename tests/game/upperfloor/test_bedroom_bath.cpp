// The bedroom's and the bathroom's close-ups: the bedside book's overlay (its own fades
// only, a resume on the stored page), the vanity's lock, the paintings one at a time, the
// bathroom drawn from its cabinets' records, the doors that answer over the tub's corner,
// and the water runs.
#include <gtest/gtest.h>

#include "Game.h"
#include "engine/platform.h"
#include "kit/SceneTest.h"
#include "screens/ingamescreens/upperfloor/BathTub.h"
#include "screens/ingamescreens/upperfloor/BedroomPaintings.h"
#include "screens/ingamescreens/upperfloor/Mirror.h"
#include "screens/ingamescreens/upperfloor/NightStand.h"
#include "screens/inventory/Inventory.h"

using Strings = std::vector<std::string>;

namespace {

// Covers the close-ups of two upstairs rooms, reading the public state of the scene objects as
// well as pictures, sounds and the stored record. Most cases begin by resuming from a record,
// which fixes the book's page, the doors and the items at once. The scene object is fetched anew
// after each resume, since a reference to the earlier one no longer stands for the current scene.
// Where fades or water are involved, the clock is advanced in parts, so that a tap can fall in the
// middle of the run.
class BedAndBath : public kit::SceneTest {
  protected:
    // Counts direct children of the current scene by name. A reopened book can briefly have two,
    // the old one fading out and the new one coming in.
    int overlays() const {
        int n = 0;
        for (int i = 0; i < current().numChildren(); ++i)
            if (current().getChildAt(i)->name() == "pageOverlay") ++n;
        return n;
    }
};

TEST_F(BedAndBath, TheBookResumesOnItsStoredPage) {
    // The last three rows have no usable page: 5 is out of range, "2" is a string and null leaves
    // the entry out. All of them fall back to the cover, page 0. Page 2 is the one with the key.
    const struct {
        eng::Json page;
        int shown;
        bool keyTaken;
    } cases[] = {{0, 0, false}, {1, 1, false},   {2, 2, false},      {2, 2, true},
                 {5, 0, false}, {"2", 0, false}, {nullptr, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.dump() + (c.keyTaken ? " key taken" : ""));
        eng::Json rec = {{"Book", "open"}};
        if (!c.page.is_null()) rec["BookPage"] = c.page;
        if (c.keyTaken) rec["SilverKey"] = "PickedUp";
        ASSERT_TRUE(resume("NightStand", {{"NightStand", rec}}));
        auto& ns = dynamic_cast<NightStand&>(current());
        EXPECT_TRUE(ns.BookisOpen);
        EXPECT_EQ(ns.currentPage(), c.shown);
        EXPECT_EQ(ns.openBook()->layer()->alpha(), 1.f);
        // The key's region answers on page 2 even when the key is taken; only its picture goes. On
        // the other pages the pointer may be null, so it is tested before the alpha.
        EXPECT_EQ(regionAnswers("hit_SilverKey"), c.shown == 2);
        EXPECT_EQ(ns.SilverKey && ns.SilverKey->alpha() > 0, c.shown == 2 && !c.keyTaken);
    }
}

TEST_F(BedAndBath, OpeningTheBookStoresTheCoverAndClosingStopsOnlyItsOwnFade) {
    ASSERT_TRUE(resume("NightStand", {{"NightStand", {{"BookPage", 2}}}}));
    auto& ns = dynamic_cast<NightStand&>(current());
    bool ran = false;
    // A call on the shared clock that has nothing to do with the book. If closing the book stopped
    // more than its own fade, this would never run; the advances below add up to 1.2 s, enough for
    // it to come due.
    eng::platform().clock().delayedCall(eng::kNoOwner, 1.0, [&] { ran = true; });
    tap("hit_Book");
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    // The stored page was 2: opening by a tap begins at the cover and overwrites it, unlike a
    // resume with the book already open.
    EXPECT_EQ(stored("NightStand"), (eng::Json{{"Book", "open"}, {"BookPage", 0}}));
    EXPECT_EQ(ns.currentPage(), 0);
    d->advance(0.2);
    const float reached = ns.openBook()->layer()->alpha();
    EXPECT_GT(reached, 0.f);
    EXPECT_LT(reached, 1.f);
    ASSERT_TRUE(d->tapGoBack());  // closes the book during its fade-in
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    EXPECT_EQ(stored("NightStand", "Book"), "closed");
    EXPECT_FALSE(ns.BookisOpen);
    EXPECT_EQ(d->sceneClass(), "NightStand");
    tap("hit_Book");  // at once again: the fading one goes, the new one stays
    d->advance(1.0);
    // By now both fades have had time to end, so one overlay means that the old one was removed
    // and the new one wasn't taken along with it.
    EXPECT_EQ(overlays(), 1);
    EXPECT_TRUE(ran);
}

TEST_F(BedAndBath, TheVanityDrawerOpensOnlyWithTheSilverKeyAndThenFreely) {
    const struct {
        const char* armed;
        const char* remark;
    } refusals[] = {{"", "The drawer is locked."},
                    {"item_Rope", "That item doesn't unlock the drawer."}};
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.armed);
        ASSERT_TRUE(resume("Vanity"));
        if (*c.armed) arm(c.armed);
        tap("hit_Drawer");
        EXPECT_EQ(newSounds(), Strings{"LockedDoor"});
        EXPECT_EQ(d->readoutText(), c.remark);
        // A refusal leaves no trace in the record, whether the hand was empty or held the wrong
        // item.
        EXPECT_TRUE(stored("Vanity").is_null());
    }
    // The drawer is open and one of its two items gone, so what remains can be followed through a
    // close and a reopening without any key.
    ASSERT_TRUE(resume("Vanity", {{"Vanity", {{"Drawer", "open"}, {"ClockHand", "PickedUp"}}}}));
    EXPECT_TRUE(shows("element_drawer_open_v001a001"));
    EXPECT_FALSE(shows("element_Clocl_hourhand_v001a001"));
    EXPECT_TRUE(shows("element_coin_rinf_v001a001"));
    tap("hit_ClockHand");  // taken already: nothing
    EXPECT_TRUE(newSounds().empty());
    tap("hit_Drawer");
    EXPECT_EQ(newSounds(), Strings{"DrawerClose"});
    EXPECT_FALSE(shows("element_coin_rinf_v001a001"));
    EXPECT_FALSE(regionAnswers("hit_Coin"));
    tap("hit_Drawer");
    EXPECT_EQ(newSounds(), Strings{"DrawerOpen"});
    EXPECT_TRUE(shows("element_coin_rinf_v001a001"));
    EXPECT_EQ(stored("Vanity", "Drawer"), "open");
}

TEST_F(BedAndBath, OnePaintingIsLiftedAtATimeAndTheGoBackHangsBoth) {
    ASSERT_TRUE(resume("BedroomPaintings"));
    auto& p = dynamic_cast<BedroomPaintings&>(current());
    // The visit alone is recorded, before anything is touched.
    EXPECT_EQ(stored("BedroomPaintings"), (eng::Json{{"HasBeenScene", "yes"}}));
    tap("hit_FlowerPainting");
    tap("hit_SeaPainting");
    // Two taps give two sounds: the flower painting goes back by itself when the sea painting is
    // lifted, without a Thump of its own.
    EXPECT_EQ(newSounds(), (Strings{"Thump", "Thump"}));
    EXPECT_TRUE(p.FlowerPaintingClosed);
    EXPECT_FALSE(p.SeaPaintingClosed);
    EXPECT_EQ(p.SeaPainting->texture()->name, "element_sea_painting_off_v00a002");
    ASSERT_TRUE(d->tapGoBack());
    // Read before the arrival, because the reference belongs to the scene that is being left.
    EXPECT_EQ(p.SeaPainting->texture()->name, "element_sea_painting_v00a002");
    EXPECT_TRUE(arrive("BedRoom"));
}

TEST_F(BedAndBath, TheBathroomDrawsItsCabinetsFromTheirRecords) {
    struct Case {
        eng::Json progress;
        const char* mirror;
        const char* cabinet;
        bool bucket;
    };
    // Without a record both doors are drawn closed. The bucket is missing only in the third row,
    // where the cabinet is open and the bucket taken; with the cabinet closed it is drawn even
    // though it is recorded as taken. These doors store "close", while the bedside book stores
    // "closed".
    const Case cases[] = {
        {eng::Json::object(), "element_mirror_closed_v002a001", "element_cabinet_closed_v001a001",
         true},
        {{{"Mirror", {{"Door", "open"}}}, {"BathRoomCabinet", {{"Cabinet", "open"}}}},
         "element_mirror_open_v002a001",
         "element_cabinet_open_v001a001",
         true},
        {{{"Mirror", {{"Door", "close"}}},
          {"BathRoomCabinet", {{"Cabinet", "open"}, {"Bucket", "PickedUp"}}}},
         "element_mirror_closed_v002a001",
         "element_cabinet_open_v001a001",
         false},
        {{{"BathRoomCabinet", {{"Cabinet", "close"}, {"Bucket", "PickedUp"}}}},
         "element_mirror_closed_v002a001",
         "element_cabinet_closed_v001a001",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress.dump());
        ASSERT_TRUE(resume("BathRoom", c.progress));
        EXPECT_TRUE(shows(c.mirror));
        EXPECT_TRUE(shows(c.cabinet));
        EXPECT_EQ(shows("bucket_v001a001"), c.bucket);
    }
}

TEST_F(BedAndBath, CabinetAndMirrorDoorsOpenWithoutTakingWhatLiesBehind) {
    const struct {
        const char* room;
        const char* sub;
        const char* item;
    } cases[] = {{"BathRoomCabinet", "Cabinet", "hit_Bucket"}, {"Mirror", "Door", "hit_HairPin"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        ASSERT_TRUE(resume(c.room));
        EXPECT_FALSE(regionAnswers(c.item));
        // The room is compared as a string, since two character pointers would be compared by
        // address. The cabinet's door goes by the name of a lid.
        tap(c.room == std::string("Mirror") ? "hit_Door" : "hit_Lid");
        EXPECT_EQ(newSounds(), Strings{"Thump"});
        EXPECT_EQ(stored(c.room), (eng::Json{{c.sub, "open"}}));
        EXPECT_TRUE(regionAnswers(c.item));
        // The item's region answers from now on, but the tap that opened the door must not have
        // reached through to it.
        EXPECT_FALSE(inv().armedItem);
    }
}

TEST_F(BedAndBath, TheOpenMirrorDoorAnswersOverTheTubsCorner) {
    const eng::Point corner{700, 250};  // in the open door's reach and on the tub's corner
    ASSERT_TRUE(resume("Mirror", {{"Mirror", {{"Door", "open"}}}}));
    auto& m = dynamic_cast<Mirror&>(current());
    ASSERT_TRUE(m.doorOpen());
    d->tap(corner.x, corner.y);
    EXPECT_EQ(newSounds(), Strings{"Thump"});
    EXPECT_FALSE(m.doorOpen());
    EXPECT_FALSE(d->readoutShown());
    // The same point again: with the door closed it no longer covers the corner, so the tap falls
    // through to the curtain.
    d->tap(corner.x, corner.y);
    EXPECT_TRUE(newSounds().empty());
    EXPECT_EQ(d->readoutText(), "A shower curtain.");
    EXPECT_EQ(stored("Mirror", "Door"), "close");
}

TEST_F(BedAndBath, ABasinRunLastsThreeSecondsAndRefusesThePotMeanwhile) {
    ASSERT_TRUE(resume("Mirror"));
    auto& m = dynamic_cast<Mirror&>(current());
    tap("hit_Sink");
    EXPECT_EQ(newSounds(), Strings{"WaterFlow"});
    d->advance(1.0);
    // A tap during the run neither restarts it nor plays the sound again. With the pot armed the
    // remark still comes, and the water keeps running behind it.
    tap("hit_Sink");
    EXPECT_TRUE(newSounds().empty());
    arm("item_Pot");
    tap("hit_Sink");
    EXPECT_EQ(d->readoutText(), "The pot is too large for the sink.");
    EXPECT_TRUE(m.waterAnimating);
    d->advance(1.6);
    EXPECT_FALSE(m.waterAnimating);
    EXPECT_EQ(m.water->alpha(), 0.f);
}

TEST_F(BedAndBath, ARunFillsThePotOnlyIfItStillStandsInTheTub) {
    ASSERT_TRUE(resume("BathTub", {{"BathTub", {{"Pot", "attached"}}}}));
    auto& t = dynamic_cast<BathTub&>(current());
    tap("hit_Sink");
    EXPECT_EQ(t.water->texture()->name, "element_waterFlow_withPot_v001a002");
    // The pot is filled part of the way through, while the water still runs; the second 1.6 s
    // bring the run to its end.
    d->advance(1.6);
    EXPECT_EQ(stored("BathTub", "Pot"), "filled");
    EXPECT_EQ(t.Pot->texture()->name, "element_FilledPot_v001a002");
    d->advance(1.6);
    EXPECT_FALSE(t.waterAnimating);
    // taken out while the next run pours: it stays taken
    tap("hit_Tub");
    EXPECT_TRUE(inv().holds("item_PotFilled"));
    ASSERT_TRUE(d->closeCloseUp());
    ASSERT_TRUE(resume("BathTub", {{"BathTub", {{"Pot", "attached"}}}}));
    tap("hit_Sink");
    // Only 0.5 s into the run, so the pot comes out empty. The 3 s that follow go past the moment
    // of filling, which must find the pot gone and leave PickedUp in the record instead of writing
    // filled over it.
    d->advance(0.5);
    tap("hit_Tub");
    EXPECT_TRUE(inv().holds("item_Pot"));
    d->advance(3);
    EXPECT_EQ(stored("BathTub", "Pot"), "PickedUp");
    EXPECT_FALSE(shows("element_emptyPot_v001a002"));
}

}  // namespace
