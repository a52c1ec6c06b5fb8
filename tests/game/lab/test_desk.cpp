// The lab desk and its desk top: the case's lid, the heat sink in and out of the socket,
// the power-on fade to the login or the desktop, the tubes taken, and the lab note that
// stays open across visits.
#include <gtest/gtest.h>

#include "Game.h"
#include "kit/SceneTest.h"
#include "screens/ingamescreens/lab/Desk.h"
#include "screens/ingamescreens/lab/DeskDetail.h"

namespace {

using Strings = std::vector<std::string>;

class LabDesk : public kit::SceneTest {
  protected:
    Desk& desk() { return scene<Desk>(); }
};

TEST_F(LabDesk, TheLidOpensSilentlyTheFirstTimeAndThumpsAfter) {
    ASSERT_TRUE(resume("Desk"));
    tap("hit_Lid");
    EXPECT_TRUE(newSounds().empty());
    EXPECT_EQ(stored("Desk"), (eng::Json{{"Lid", "open"}}));
    EXPECT_EQ(textureOf(desk().lid), "computer_cover_off_v001a002");
    EXPECT_TRUE(regionAnswers("hit_MotherBoard"));
    tap("hit_Lid");  // now the outline over the panel lying at the left
    EXPECT_EQ(newSounds(), Strings{"Thump"});
    EXPECT_EQ(stored("Desk", "Lid"), "closed");
    EXPECT_EQ(textureOf(desk().lid), "computer_cover_v001a002");
    EXPECT_FALSE(regionAnswers("hit_MotherBoard"));
    tap("hit_Lid");
    EXPECT_EQ(newSounds(), Strings{"Thump"});
    EXPECT_EQ(stored("Desk", "Lid"), "open");
}

TEST_F(LabDesk, TheHeatSinkGoesInAndComesBackOut) {
    ASSERT_TRUE(resume("Desk", {{"Desk", {{"Lid", "open"}}}}));
    tap("hit_MotherBoard");
    EXPECT_EQ(d->readoutText(), "It looks like a piece is missing...");
    tap("hit_Computer");
    d->advance(3);
    arm("item_HeatSink");
    newSounds();
    tap("hit_MotherBoard");
    EXPECT_EQ(newSounds(), Strings{"ItemPlace"});
    EXPECT_FALSE(held("item_HeatSink"));
    EXPECT_TRUE(visible(desk().heatSink));
    EXPECT_EQ(stored("Desk", "HeatSink"), "attached");
    EXPECT_TRUE(stored("Desk", "Computer").is_null());  // still off
    // the lid closed: the heat sink seen through the panel, the board out of reach
    tap("hit_Lid");
    EXPECT_EQ(textureOf(desk().heatSink), "MotherBoard_case_on_heat_sink_v001a001");
    EXPECT_TRUE(visible(desk().heatSink));
    // on with the lid closed, then out with the lid open: the power goes off
    tap("hit_Computer");
    d->advance(2.2);
    EXPECT_EQ(desk().ScreenState, "login");
    tap("hit_Lid");
    tap("hit_MotherBoard");
    EXPECT_TRUE(held("item_HeatSink"));
    EXPECT_FALSE(visible(desk().heatSink) || visible(desk().screen));
    EXPECT_EQ(desk().ScreenState, "off");
    EXPECT_EQ(stored("Desk", "Computer"), "Off");
    EXPECT_EQ(stored("Desk", "HeatSink"), "PickedUp");
}

TEST_F(LabDesk, TheMonitorWithoutTheHeatSinkStaysDark) {
    for (const eng::Json& rec :
         {eng::Json(), eng::Json{{"Lid", "open"}, {"HeatSink", "PickedUp"}}}) {
        SCOPED_TRACE(rec.dump());
        eng::Json progress = eng::Json::object();
        if (!rec.is_null()) progress["Desk"] = rec;
        ASSERT_TRUE(resume("Desk", progress));
        tap("hit_Computer");
        EXPECT_EQ(d->readoutText(), "The computer doesn't turn on.");
        EXPECT_FALSE(visible(desk().screen));
    }
}

TEST_F(LabDesk, PowerOnFadesToTheLoginOrTheDesktop) {
    struct Case {
        bool solved;
        const char* screen;
        Strings sounds;
        const char* state;
    };
    for (const Case& c : {Case{false, "computer_screen_terminal_v001a002", {"SuccessLow"}, "login"},
                          Case{true, "computer_screen_desktop_v001a002", {}, "desktop"}}) {
        SCOPED_TRACE(c.state);
        eng::Json progress = {{"Desk", {{"HeatSink", "attached"}}}};
        if (c.solved) progress["Computer"] = {{"Solved", "yes"}};
        ASSERT_TRUE(resume("Desk", progress));
        tap("hit_Computer");
        EXPECT_TRUE(desk().animating);
        EXPECT_EQ(stored("Desk", "Computer"), "On");  // saved before the fade ends
        EXPECT_EQ(textureOf(desk().screen), "computer_screen_on_v001a002");
        // nothing answers during the fade, the go-back included
        EXPECT_TRUE(d->tapGoBack());
        tap("hit_Detail");
        tap("hit_Computer");
        d->advance(1.9);
        EXPECT_EQ(d->sceneClass(), "Desk");
        EXPECT_EQ(newSounds(), c.sounds);
        EXPECT_FALSE(desk().animating);
        EXPECT_EQ(textureOf(desk().screen), c.screen);
        EXPECT_EQ(desk().ScreenState, c.state);
        EXPECT_EQ(stored("Computer").is_null(), !c.solved);  // never written here
        tap("hit_Computer");
        EXPECT_TRUE(newSounds().empty());
        EXPECT_TRUE(arrive("Computer"));
    }
}

TEST_F(LabDesk, EntryShowsWhatTheRecordsSay) {
    ASSERT_TRUE(resume("Desk", {{"Desk", {{"HeatSink", "attached"}, {"Computer", "On"}}},
                                {"DeskDetail", {{"TubeRed", "PickedUp"}}}}));
    EXPECT_TRUE(newSounds().empty());
    EXPECT_EQ(desk().ScreenState, "login");
    EXPECT_TRUE(visible(desk().screen));
    EXPECT_EQ(textureOf(desk().heatSink), "MotherBoard_case_on_heat_sink_v001a001");
    EXPECT_FALSE(visible(desk().tubeRed));
    EXPECT_TRUE(visible(desk().tubeGreen));
    EXPECT_FALSE(regionAnswers("hit_MotherBoard"));
    tap("hit_Detail");
    EXPECT_TRUE(arrive("DeskDetail"));
}

class LabDeskTop : public kit::SceneTest {
  protected:
    DeskDetail& top() { return scene<DeskDetail>(); }
};

TEST_F(LabDeskTop, EachTubeIsTakenOnce) {
    struct Tube {
        const char* region;
        const char* sub;
        const char* item;
        std::shared_ptr<eng::Image> DeskDetail::*pic;
    };
    ASSERT_TRUE(resume("DeskDetail"));
    for (const Tube& t :
         {Tube{"hit_TubeGreen", "TubeGreen", "item_TubeGreen", &DeskDetail::tubeGreen},
          Tube{"hit_TubeRed", "TubeRed", "item_TubeRed", &DeskDetail::tubeRed}}) {
        SCOPED_TRACE(t.item);
        tap(t.region);
        EXPECT_FALSE(visible(top().*t.pic));
        EXPECT_EQ(stored("DeskDetail", t.sub), "PickedUp");
        EXPECT_EQ(d->armedItem(), t.item);
        EXPECT_EQ(newSounds().at(0), "ItemPickUp");  // the inventory's own
        ASSERT_TRUE(d->closeCloseUp());
        newSounds();
        tap(t.region);
        EXPECT_TRUE(newSounds().empty());
    }
    ASSERT_TRUE(d->tapGoBack());
    ASSERT_TRUE(arrive("Desk"));
    EXPECT_FALSE(visible(scene<Desk>().tubeGreen) || visible(scene<Desk>().tubeRed));
}

TEST_F(LabDeskTop, TheNoteOpensAndStaysOpenUntilItsGoBack) {
    ASSERT_TRUE(resume("DeskDetail"));
    tap("hit_letter");
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    EXPECT_EQ(stored("DeskDetail", "Letter"), "open");
    EXPECT_TRUE(top().LetterIsOpen());
    d->advance(0.6);
    tap("hit_openLetter");
    EXPECT_EQ(d->readoutText(), "Notes on a formula the doctor must have been working on.");
    tap("hit_TubeGreen");  // beside the page: nothing, the tubes do not answer
    EXPECT_EQ(stored("DeskDetail", "TubeGreen"), nullptr);
    // a restart finds it open at once; the go-back closes it, the next one leaves
    d->restart();
    ASSERT_TRUE(d->toMenu());
    ASSERT_TRUE(d->startPlay());
    d->advance(1.2);
    newSounds();
    EXPECT_TRUE(top().LetterIsOpen());
    EXPECT_TRUE(regionAnswers("hit_openLetter"));
    tap("hit_openLetter");
    ASSERT_TRUE(d->readoutShown());
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    EXPECT_EQ(stored("DeskDetail", "Letter"), "closed");
    EXPECT_FALSE(top().LetterIsOpen());
    EXPECT_EQ(d->sceneClass(), "DeskDetail");
    d->advance(0.6);
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_TRUE(arrive("Desk"));
}

// Taps during the note's fades leave the overlay, the open flag and the record agreeing.
TEST_F(LabDeskTop, TapsDuringTheFadesKeepTheNoteAndItsRecordTogether) {
    ASSERT_TRUE(resume("DeskDetail"));
    tap("hit_letter");
    d->advance(0.2);
    ASSERT_TRUE(d->tapGoBack());  // closed during its fade-in: no page region comes later
    d->advance(0.6);
    EXPECT_FALSE(top().LetterIsOpen());
    EXPECT_FALSE(regionAnswers("hit_openLetter"));
    EXPECT_EQ(stored("DeskDetail", "Letter"), "closed");
    tap("hit_letter");
    d->advance(0.6);
    ASSERT_TRUE(d->tapGoBack());
    d->advance(0.2);
    tap("hit_letter");  // reopened during its fade-out: a fresh overlay, fully shown
    d->advance(0.8);
    EXPECT_TRUE(top().LetterIsOpen());
    EXPECT_TRUE(regionAnswers("hit_openLetter"));
    EXPECT_NEAR(top().letter->layer()->alpha(), 1, 1e-4);
    EXPECT_EQ(stored("DeskDetail", "Letter"), "open");
}

}  // namespace
