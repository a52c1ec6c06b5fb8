// The front door: the bells of the first entry, the locked door and its remarks, the key,
// the way in (barred while the bird-house lid is open) and the newspaper overlay.
#include <gtest/gtest.h>

#include "Game.h"
#include "kit/SceneTest.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneHelpers.h"
#include "screens/hud/GoBackButton.h"
#include "screens/ingamescreens/groundfloor/FrontDoor.h"
#include "screens/inventory/Inventory.h"
#include "screens/sounds/Music.h"

using Strings = std::vector<std::string>;

namespace {

// The tests resume a saved game, tap regions by name and read back the sounds, the readout and the
// stored records. This fixture adds typed access to the scene and a count of music starts taken
// from a mark, because the sound log is read from its beginning at each call.
class FrontDoorScene : public kit::SceneTest {
  protected:
    // The reference cast throws std::bad_cast when another scene is current, so call this only
    // while the player stands at the front door.
    FrontDoor& frontDoor() { return dynamic_cast<FrontDoor&>(current()); }
    // How often a piece of music was started since the test began.
    int musicStarts(const std::string& id) const {
        int n = 0;
        for (const auto& e : d->sounds())
            if (e.registry == "music" && e.id == id && e.what == "play") ++n;
        // The baseline counts KidsBells, so after markMusic the difference has a meaning for that
        // id alone. With 3 starts in the log and a baseline of 2, the result is 1.
        return n - startsBefore_;
    }
    void markMusic() {
        // The old baseline must go first, since musicStarts subtracts it. With 3 starts logged and
        // an old baseline of 2, marking without this reset would store 1, and the next count would
        // be 2 instead of 0.
        startsBefore_ = 0;
        startsBefore_ = musicStarts("KidsBells");
    }
    const char* kNewspaper =
        "There seems to be a lot of concern for the whereabouts of Dr. Ilvana Von Brackwell.";
    int startsBefore_ = 0;
};

struct BellsCase {
    const char* name;
    // True puts the used-up cue into the progress; false leaves the MusicQues record out
    // altogether.
    bool cueSet;
    const char* otherMusic;  // playing when the front door is entered; "" none
    bool bellsStart;
};

// The front door is entered from the bird house, so the case decides what plays then.
TEST_F(FrontDoorScene, TheFirstEntryOfAGameRingsTheBellsWhateverPlays) {
    const BellsCase cases[] = {
        {"first entry, silence", false, "", true},
        {"first entry, the drums play", false, "DeepDrums", true},
        {"cue used up, silence", true, "", false},
    };
    for (const BellsCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Json progress = eng::Json::object();
        if (c.cueSet) progress["MusicQues"] = {{"FrontDoor_01", true}};
        ASSERT_TRUE(resume("BirdHouse", progress));
        if (*c.otherMusic) d->game().MusicObj->LoadDeepDrums(true, 3, 0);
        d->advance(0.2);
        // Marked after the drums have started and the bird house has settled, so the count covers
        // only what the walk to the front door starts.
        markMusic();
        ASSERT_TRUE(d->tapGoBack());
        ASSERT_TRUE(arrive("FrontDoor"));
        EXPECT_EQ(musicStarts("KidsBells"), c.bellsStart ? 1 : 0);
        // Holds in all three cases: the entry sets the cue in the first two, and the third keeps
        // the value it was resumed with.
        EXPECT_EQ(stored("MusicQues", "FrontDoor_01"), true);
    }
}

TEST_F(FrontDoorScene, ResumingAtTheFrontDoorDoesNotRingAgain) {
    ASSERT_TRUE(resume("FrontDoor", {{"MusicQues", {{"FrontDoor_01", true}}}}));
    EXPECT_FALSE(d->music().has_value());
    // The same scene without the cue in its progress does play the bells, which ties the silence
    // above to the cue and not to resuming as such.
    ASSERT_TRUE(resume("FrontDoor"));
    EXPECT_EQ(d->music().value_or(""), "KidsBells");
}

struct LockedCase {
    const char* name;
    eng::Json birdHouse;  // null: no record
    const char* armed;
    const char* remark;
};

// The remark follows the bird-house record: no record sends the player to find a key, a record
// without the key says to look around, and a picked-up key says to use it. Neither the lid's state
// nor another armed item changes the answer.
TEST_F(FrontDoorScene, TheLockedDoorPointsTheWayToTheKey) {
    const LockedCase cases[] = {
        {"bird house never opened", nullptr, "", "Hmm... maybe I can find a key."},
        {"bird house opened, key inside", {{"cover", "closed"}}, "", "I should look around more."},
        {"lid left open, key inside", {{"cover", "open"}}, "", "I should look around more."},
        {"key taken, not armed",
         {{"cover", "closed"}, {"key", "PickedUp"}},
         "",
         "I should use the key use the key I found."},
        {"key taken, another item armed",
         {{"cover", "closed"}, {"key", "PickedUp"}},
         "item_Rope",
         "I should use the key use the key I found."},
        {"no record, another item armed", nullptr, "item_Rope", "Hmm... maybe I can find a key."},
    };
    for (const LockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Json progress = {{"MusicQues", {{"FrontDoor_01", true}}}};
        // A null case must stay out of the progress, so that the scene finds no bird-house record
        // instead of one holding null.
        if (!c.birdHouse.is_null()) progress["BirdHouse"] = c.birdHouse;
        ASSERT_TRUE(resume("FrontDoor", progress));
        if (*c.armed) arm(c.armed);
        tap("hit_door");
        EXPECT_EQ(newSounds(), Strings{"LockedDoor"});
        EXPECT_EQ(d->readoutText(), c.remark);
        EXPECT_FALSE(frontDoor().DoorOpen);
        // A refused tap writes nothing, so even the record itself is still absent.
        EXPECT_TRUE(stored("FrontDoor").is_null());
    }
}

TEST_F(FrontDoorScene, TheKeyUnlocksWithoutEnteringAndTheNextTapGoesIn) {
    ASSERT_TRUE(resume("FrontDoor", {{"BirdHouse", {{"cover", "closed"}, {"key", "PickedUp"}}},
                                     {"MusicQues", {{"FrontDoor_01", true}}}}));
    // The used-up cue keeps the entry from ringing, so the bells are started by hand; the end of
    // the test needs them playing to see them fade.
    d->game().MusicObj->LoadKidsBells(true, 3, 0);
    arm("item_FrontDoorKey");
    tap("hit_door");
    EXPECT_EQ(newSounds(), (Strings{"SuccessLow", "CreakyDoor"}));
    EXPECT_TRUE(shows("element_front_door_open_v002a002"));
    EXPECT_FALSE(inv().holds("item_FrontDoorKey"));
    EXPECT_EQ(d->armedItem(), "");
    EXPECT_EQ(stored("FrontDoor", "Door"), "open");
    // Long enough to show that unlocking sets off no delayed change of scene.
    d->advance(1.2);
    EXPECT_EQ(d->sceneClass(), "FrontDoor");

    tap("hit_door");
    EXPECT_TRUE(newSounds().empty());
    EXPECT_TRUE(d->game().BlackOutRect->parent() != nullptr);
    d->advance(1.6);
    EXPECT_EQ(d->music().value_or(""), "MainThemeReduced");
    // the bells fade out rather than stop
    const auto* bells = d->game().MusicObj->soundManager.currPlayingSound("KidsBells");
    // The sound has to be found before its volume means anything: still playing, yet below 0.05,
    // is what tells a fade from a stop.
    ASSERT_NE(bells, nullptr);
    EXPECT_LT(d->game().MusicObj->soundManager.getSoundVolume("KidsBells"), 0.05f);
    EXPECT_TRUE(arrive("Foyer"));
    EXPECT_FALSE(d->tapGoBack());
}

// Both doors to the story are open here, the house door and the bird-house lid, and the lid wins:
// the tap gives a remark, and the wait shows that no way in was started behind it.
TEST_F(FrontDoorScene, AnOpenDoorWithTheLidOpenKeepsThePlayerOutside) {
    ASSERT_TRUE(resume("FrontDoor", {{"FrontDoor", {{"Door", "open"}}},
                                     {"BirdHouse", {{"cover", "open"}, {"key", "PickedUp"}}},
                                     {"MusicQues", {{"FrontDoor_01", true}}}}));
    EXPECT_TRUE(shows("element_birdhouse_open_v001a002"));
    EXPECT_TRUE(shows("element_front_door_open_v002a002"));
    tap("hit_door");
    EXPECT_EQ(d->readoutText(), "Errr... I should close the birdhouse before going inside...");
    d->advance(1.6);
    EXPECT_EQ(d->sceneClass(), "FrontDoor");
}

struct RemarkCase {
    const char* region;
    const char* remark;
};

TEST_F(FrontDoorScene, EveryRegionAnswersOnlyInsideItsOutline) {
    const RemarkCase cases[] = {
        {"hit_bushes", "Some very thorny bushes."},
        {"hit_house", "The house is quite old, but has been well cared for."},
        {"hit_window", "I see a chair and a fire place though the window."},
    };
    ASSERT_TRUE(resume("FrontDoor", {{"MusicQues", {{"FrontDoor_01", true}}}}));
    for (const RemarkCase& c : cases) {
        SCOPED_TRACE(c.region);
        tap(c.region);
        EXPECT_EQ(d->readoutText(), c.remark);
        // A second tap puts the remark away, and 0.6 s lets it vanish, so the next region starts
        // with no readout showing.
        tap(c.region);
        d->advance(0.6);
        EXPECT_FALSE(d->readoutShown());
    }
    // just outside the window's outline: nothing
    d->tap(548, 150);
    d->advance(0.1);
    EXPECT_FALSE(d->readoutShown());
}

TEST_F(FrontDoorScene, TheNewspaperOpensAndClosesWithItsFades) {
    ASSERT_TRUE(resume("FrontDoor", {{"MusicQues", {{"FrontDoor_01", true}}}}));
    tap("hit_house");  // a remark that opening the newspaper hides
    tap("hit_letter");
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    EXPECT_EQ(stored("FrontDoor", "Letter"), "open");
    // The flag and the stored record change with the tap itself, while Animating covers the fade
    // that follows. A game left in mid-fade is therefore already saved with the page open.
    EXPECT_TRUE(frontDoor().LetterIsOpen);
    EXPECT_TRUE(frontDoor().Animating());
    d->advance(0.1);
    EXPECT_FALSE(d->readoutShown());
    // taps during the fade do nothing, not even on the page or the go-back
    d->tap(400, 240);
    // The go-back can be found and tapped at this point, but the tap must have no effect: no
    // sound, and the page goes on opening.
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_TRUE(newSounds().empty());
    EXPECT_FALSE(regionAnswers("hit_openLetter"));
    // With the 0.1 s above this makes at least 0.6 s since the opening tap, which is past the end
    // of the fade.
    d->advance(0.5);
    EXPECT_FALSE(frontDoor().Animating());
    ASSERT_TRUE(regionAnswers("hit_openLetter"));

    // open: the page answers, nothing else of the scene does
    tap("hit_openLetter");
    EXPECT_EQ(d->readoutText(), kNewspaper);
    d->advance(2.6);
    d->tap(720, 300);  // beside the page, below the go-back
    tap("hit_door");   // the door lies under the page: the page's remark again
    EXPECT_EQ(d->readoutText(), kNewspaper);
    // No LockedDoor sound proves that the tap on hit_door stopped at the page and never reached
    // the door.
    EXPECT_TRUE(newSounds().empty());

    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    EXPECT_FALSE(frontDoor().LetterIsOpen);
    EXPECT_EQ(stored("FrontDoor", "Letter"), "closed");
    d->advance(0.1);
    EXPECT_FALSE(d->readoutShown());
    tap("hit_bushes");  // during the closing fade: nothing
    EXPECT_FALSE(d->readoutShown());
    d->advance(0.5);
    EXPECT_EQ(frontDoor().goback->parent(), nullptr);
    tap("hit_bushes");
    EXPECT_EQ(d->readoutText(), "Some very thorny bushes.");
    EXPECT_EQ(d->sceneClass(), "FrontDoor");
}

TEST_F(FrontDoorScene, ANewspaperLeftOpenIsOpenAtOnceOnTheNextEntry) {
    ASSERT_TRUE(resume("FrontDoor", {{"FrontDoor", {{"Letter", "open"}}},
                                     {"MusicQues", {{"FrontDoor_01", true}}}}));
    EXPECT_TRUE(frontDoor().LetterIsOpen);
    EXPECT_FALSE(frontDoor().Animating());
    ASSERT_TRUE(frontDoor().newspaper()->layer());
    EXPECT_EQ(frontDoor().newspaper()->layer()->alpha(), 1);
    EXPECT_EQ(frontDoor().goback->alpha(), 1);
    EXPECT_TRUE(regionAnswers("hit_openLetter"));
    tap("hit_bushes");  // under the dimmed layer: nothing
    EXPECT_FALSE(d->readoutShown());
    // Without the overlay this region leads to the bird house, so the wait checks that no change
    // of scene was started underneath.
    tap("hit_birdhouse");
    d->advance(1.6);
    EXPECT_EQ(d->sceneClass(), "FrontDoor");
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});  // not the go-back's "Powm"
    EXPECT_EQ(stored("FrontDoor", "Letter"), "closed");
}

// Fault mended: an outline of the page that reached under the go-back would keep the
// overlay open for good, since the page is tested first and it is saved open.
TEST_F(FrontDoorScene, ThePageRegionLeavesTheGoBackFree) {
    ASSERT_TRUE(resume("FrontDoor", {{"FrontDoor", {{"Letter", "open"}}},
                                     {"MusicQues", {{"FrontDoor_01", true}}}}));
    const eng::Rect r = frontDoor().goback->SourceImage->boundsIn(nullptr);
    auto page = current().regionNamed("hit_openLetter");
    ASSERT_TRUE(page);
    // Samples the go-back's rectangle every 4 units, near edges included: a width of 40 gives 11
    // columns, from r.x to r.x + 40. One point shared with the page is enough to fail.
    for (float x = r.x; x <= r.x + r.w; x += 4)
        for (float y = r.y; y <= r.y + r.h; y += 4)
            EXPECT_FALSE(page->containsStagePoint({x, y})) << x << "," << y;
}

}  // namespace
