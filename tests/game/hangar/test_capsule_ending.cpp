// The capsule and the ending: the doctor's pages with either answer, the HUD taken off,
// "Hatch" saved as the room, the question's music; the ending's timeline through the title
// and the credits back to the main menu with no music left; the resume on the platform.
#include <gtest/gtest.h>

#include <set>

#include "Game.h"
#include "Save.h"
#include "engine/texture.h"
#include "kit/SceneTest.h"
#include "screens/GamePlayHandler.h"
#include "screens/Scene.h"
#include "screens/hud/Menu.h"
#include "screens/hud/ReadOut.h"
#include "screens/ingamescreens/underground/Capsule.h"
#include "screens/ingamescreens/underground/Outtro.h"
#include "screens/inventory/Inventory.h"
#include "screens/sounds/Music.h"

using Strings = std::vector<std::string>;

namespace {

const eng::Json kHatchOpen = {{"HatchPuzzle", {{"Solved", "yes"}}}, {"Hatch", {{"Door", "open"}}}};

class CapsuleScene : public kit::SceneTest {
  protected:
    // From the open hatch into the capsule.
    void enterCapsule() {
        ASSERT_TRUE(resume("Hatch", kHatchOpen));
        tap("hit_HatchPuzzle");
        ASSERT_TRUE(arrive("Capsule"));
        d->advance(1.6);  // the HUD takes its leave
        newSounds();
    }
    Capsule& capsule() const { return dynamic_cast<Capsule&>(current()); }
    // The texture the page picture shows now.
    std::string pageShown() const {
        const auto& tex = capsule().textBlock->texture();
        return tex ? tex->name : "";
    }
    // Calls up the doctor and waits for the first page.
    void callDoctor() {
        tap("hit_vonBrackwell");
        EXPECT_EQ(newSounds(), (Strings{"Machine", "PowerUp"}));
        d->advance(2 + 0.5 + 0.1);
    }
    // Turns pages until the question, noting each page shown.
    Strings toQuestion() {
        Strings seen{pageShown()};
        while (capsule().currentPage < Capsule::kQuestionPage) {
            d->tap(400, 400);
            d->advance(1.1);
            seen.push_back(pageShown());
        }
        return seen;
    }
    // The ending has no menu button: it is played through to the main menu.
    bool finishEnding() {
        auto* o = dynamic_cast<Outtro*>(d->scene());
        if (!o) return false;
        if (!d->advanceUntil([&] { return o->TitleLoaded; }, 15)) return false;
        d->tap(400, 240);
        if (!d->advanceUntil([&] { return o->CreditsLoaded; }, 5)) return false;
        d->tap(400, 240);
        return d->advanceUntil([&] { return d->screen() == "menu"; }, 5) && d->toMenu();
    }
    bool hudPartShown(const eng::DisplayPtr& part) const {
        return part && part->parent() == d->host();
    }
};

TEST_F(CapsuleScene, EitherAnswerShowsItsLastPageAndLeadsToTheEnding) {
    for (const bool yesAnswer : {true, false}) {
        SCOPED_TRACE(yesAnswer ? "yes" : "no");
        enterCapsule();
        EXPECT_EQ(stored("CurrentRoomClass"), "Hatch");
        EXPECT_EQ(stored("CurrentRoomName"), "HatchObj");
        // before the doctor is called up only her seat answers
        d->tap(400, 60);
        d->advance(0.6);
        EXPECT_FALSE(shows("textBlock"));
        callDoctor();
        EXPECT_TRUE(shows("vonBrackwell_v001a002"));
        Strings seen = toQuestion();
        EXPECT_EQ(seen, (Strings{"text_part_1v003", "text_part_2v003", "text_part_3v003",
                                 "text_part_4v003"}));
        // on the question only the answers act
        d->tap(400, 400);
        d->advance(1.1);
        EXPECT_EQ(capsule().currentPage, Capsule::kQuestionPage);
        EXPECT_TRUE(shows("yes_v002a002"));
        newSounds();
        tap(yesAnswer ? "hit_yes" : "hit_no");
        EXPECT_EQ(newSounds(), Strings{"ClickTiny"});
        d->advance(1.1);
        EXPECT_FALSE(shows("yes_v002a002"));
        EXPECT_FALSE(shows("no_v002a002"));
        EXPECT_EQ(pageShown(), yesAnswer ? "text_part_6v003" : "text_part_5v003");
        // the last page: a tap anywhere leads to the ending by a black-out of 1 s
        d->tap(60, 240);
        EXPECT_EQ(d->sceneClass(), "Outtro");
        d->advance(0.9);
        EXPECT_TRUE(d->host()->BlackOutRect->alpha() > 0.8f);
        ASSERT_TRUE(finishEnding());
    }
}

TEST_F(CapsuleScene, TheHudLeavesAfterEntryAndTheMenuButtonStays) {
    enterCapsule();
    GamePlayHandler& h = *d->host();
    // 1.6 s past the change: the HUD has gone
    EXPECT_FALSE(hudPartShown(h.InventoryObj));
    EXPECT_FALSE(hudPartShown(h.ReadOutObj));
    EXPECT_TRUE(hudPartShown(h.MenuButtonObj));
    // taking it off again changes nothing
    h.removeInventory();
    EXPECT_TRUE(hudPartShown(h.MenuButtonObj));
    // leaving by the menu button and resuming lands on the platform with the whole HUD
    ASSERT_TRUE(toMenu());
    ASSERT_TRUE(d->startPlay());
    d->advance(1.2);
    EXPECT_EQ(d->sceneClass(), "Hatch");
    EXPECT_TRUE(hudPartShown(d->host()->InventoryObj));
    EXPECT_TRUE(hudPartShown(d->host()->ReadOutObj));
    EXPECT_TRUE(shows("element_hatch_open_v001a001"));
}

// The HUD's removal takes off what is there: a hint button added at the start of play
// goes, whatever the hint store says now.
TEST_F(CapsuleScene, RemovingTheHudTakesOffTheHintButtonThatIsThere) {
    ASSERT_TRUE(resume("Hatch", kHatchOpen));
    GamePlayHandler& h = *d->host();
    h.HintObj = std::make_shared<eng::Container>();
    h.addChildAt(h.HintObj, 1);
    ASSERT_FALSE(d->game().SavedGame->HintsEnabled());
    h.removeInventory();
    EXPECT_EQ(h.HintObj->parent(), nullptr);
    EXPECT_FALSE(hudPartShown(h.InventoryObj));
    h.removeInventory();
    h.HintObj.reset();
}

TEST_F(CapsuleScene, TheQuestionStartsTheThingOnlyWhenNoPieceIsCurrent) {
    struct Case {
        const char* name;
        bool pieceCurrent;
    };
    for (const Case c : {Case{"none current", false}, Case{"the hatch's piece", true}}) {
        SCOPED_TRACE(c.name);
        enterCapsule();
        Music& music = *d->game().MusicObj;
        if (c.pieceCurrent)
            music.LoadTheThing(true, 1, 2);
        else
            music.Null_CurrentSong();
        d->advance(0.1);
        callDoctor();
        const std::size_t mark = d->sounds().size();
        toQuestion();
        d->advance(0.6);
        int starts = 0;
        for (std::size_t i = mark; i < d->sounds().size(); ++i)
            if (d->sounds()[i].registry == "music" && d->sounds()[i].what == "play") ++starts;
        EXPECT_EQ(starts, c.pieceCurrent ? 0 : 1);
        EXPECT_EQ(d->music(), "TheThing");
        ASSERT_TRUE(toMenu());
    }
}

class EndingScene : public CapsuleScene {
  protected:
    Outtro& outtro() const { return dynamic_cast<Outtro&>(current()); }
    // Through the capsule (answering no) to the ending's first frame.
    void enterEnding() {
        enterCapsule();
        callDoctor();
        toQuestion();
        d->advance(0.6);
        tap("hit_no");
        d->advance(1.1);
        d->tap(400, 240);
        ASSERT_EQ(d->sceneClass(), "Outtro");
        newSounds();
    }
};

TEST_F(EndingScene, FromTheClipThroughTitleAndCreditsBackToTheMainMenu) {
    enterEnding();
    GamePlayHandler* h = d->host();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->MenuButtonObj->parent(), nullptr);  // no part of the HUD from now on
    Outtro& o = outtro();
    EXPECT_TRUE(o.built());
    // the capsule's black-out ends; the stage clears from full black
    d->advance(1.0);
    EXPECT_GT(h->BlackOutRect->alpha(), 0.9f);
    d->advance(2.05);
    EXPECT_EQ(h->BlackOutRect->parent(), nullptr);
    EXPECT_FALSE(h->BlackOutRect->touchable());
    EXPECT_EQ(newSounds(), Strings{"EnergyPulse"});  // t = 3: the clip starts
    EXPECT_TRUE(o.Animation->isPlaying());
    EXPECT_EQ(o.Animation->numFrames(), 16);
    // taps before the title has faded in do nothing
    for (double t : {1.0, 3.0, 3.5}) {
        d->tap(400, 240);
        d->advance(t);
        EXPECT_FALSE(o.CreditsLoaded);
    }
    EXPECT_TRUE(o.TitleLoaded);  // t = 10.5
    EXPECT_EQ(o.Title->alpha(), 1.0f);
    d->tap(400, 240);
    EXPECT_FALSE(o.TitleLoaded);
    d->advance(1.6);
    d->tap(400, 240);  // during the change to the credits: nothing
    d->advance(1.5);
    ASSERT_TRUE(o.CreditsLoaded);
    EXPECT_EQ(o.Title->texture()->name, "credits");
    EXPECT_EQ(o.Title->width(), 800.0f);
    d->tap(400, 240);
    EXPECT_FALSE(o.CreditsLoaded);
    d->tap(400, 240);  // only one tap on the credits acts
    ASSERT_TRUE(d->advanceUntil([&] { return d->screen() == "menu"; }, 3));
    EXPECT_EQ(d->host(), nullptr);
    // every piece has stopped; the menu's own theme is the only one that may start
    d->advance(0.1);
    for (const auto& piece : Music::pieces()) {
        if (std::string(piece.id) == "MainTheme") continue;
        EXPECT_FALSE(d->game().MusicObj->soundManager.soundIsPlaying(piece.id)) << piece.id;
    }
    // the ending's files and tags are released
    EXPECT_FALSE(d->game().CheckAsset("outtro_01"));
    EXPECT_FALSE(d->game().assets->hasTexture("credits"));
    EXPECT_FALSE(d->game().assets->hasTexture(Game::kOuttroTitlePicture));
    // finishing cleared nothing: a new start resumes on the platform with the hatch open
    EXPECT_EQ(stored("CurrentRoomClass"), "Hatch");
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    d->advance(1.2);
    EXPECT_EQ(d->sceneClass(), "Hatch");
    EXPECT_TRUE(shows("element_hatch_open_v001a001"));
}

TEST_F(EndingScene, TheClipHoldsOnlyTheFramesItShowsAndTheNext) {
    enterEnding();
    Outtro& o = outtro();
    d->advance(3.1);
    ASSERT_TRUE(o.Animation->isPlaying());
    const auto frames = d->game().assets->getTextures("anima_000");
    ASSERT_EQ(frames.size(), 16u);
    // More than a whole loop of the clip: each frame shown is drawn from its own pixels, and
    // no more than that frame and the next one hold theirs.
    std::set<int> shown;
    for (int step = 0; step < 24; ++step) {
        d->advance(0.1);
        const int current = o.Animation->currentFrame();
        shown.insert(current);
        int resident = 0;
        for (const auto& f : frames) resident += f->source->resident() ? 1 : 0;
        EXPECT_LE(resident, 2) << "at frame " << current;
        EXPECT_TRUE(frames[std::size_t(current)]->source->resident()) << "frame " << current;
    }
    EXPECT_EQ(shown.size(), 16u);
}

}  // namespace
