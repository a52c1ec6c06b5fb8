// Start-up, preloader, main menu, options page and reset dialogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ShellFixture.h"
#include "screens/MenuResetDialogue.h"
#include "screens/PreLoader.h"
#include "screens/StartUpScreen.h"
#include "screens/ingamescreens/ArmSphereEmbedded.h"
#include "screens/ingamescreens/FourDiscEmbedded.h"
#include "screens/ingamescreens/StarWheelEmbedded.h"
#include "screens/ingamescreens/WheelLockEmbedded.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"
#include "screens/sounds/VolSlider.h"

using namespace shelltest;

namespace {

// Seconds from now until `id` of the music registry stops.
double secondsUntilMusicStops(PlayDriver& d, const std::string& id, double max) {
    // The log length is taken once at entry, so a stop recorded before the call cannot be mistaken
    // for the awaited one.
    const std::size_t from = d.sounds().size();
    double t = 0;
    // Each pass looks through the new log entries before it runs a frame, so a stop logged by the
    // third frame returns three times kFrame.
    for (; t < max; t += PlayDriver::kFrame) {
        for (std::size_t i = from; i < d.sounds().size(); ++i)
            if (d.sounds()[i].registry == "music" && d.sounds()[i].id == id &&
                d.sounds()[i].what == "stop")
                return t;
        d.frame();
    }
    // No stop within the limit gives -1, which StartPaths turns into a total close to zero, far
    // from either expected time.
    return -1;
}

TEST(StartUp, BarGrowsStepByStepAndTheMenuWaitsForEveryHolder) {
    PlayDriver d;
    std::vector<float> widths;
    bool menuEarly = false;
    // The predicate is also the probe: it samples the bar and the menu each time it is asked, and
    // ends the wait once the menu exists.
    d.advanceUntil([&] {
        Game& g = d.game();
        if (g.PreLoaderObj && g.PreLoaderObj->LoadBar) {
            const float w = g.PreLoaderObj->barWidth();
            // A width is kept only when it differs from the last one, so the list shows the steps
            // and not how many frames each took.
            if (widths.empty() || widths.back() != w) widths.push_back(w);
        }
        // The wait ends as soon as the menu is seen, so this judges that very moment: the star
        // wheel holder must exist and have done exactly one step.
        if (g.mainMenu() && !(g.StarWheelImages && g.StarWheelImages->stepsDone() == 1))
            menuEarly = true;
        return g.mainMenu() != nullptr;
    });
    // Frame by frame, after each step (the star chart's 330 and the full bar come in one).
    EXPECT_EQ(widths, (std::vector<float>{50, 90, 130, 170, 210, 250, 290, 410}));
    EXPECT_FALSE(menuEarly);
    Game& g = d.game();
    ASSERT_TRUE(g.WheelLockImages && g.FourDiscImages && g.ArmSphereImages && g.StarWheelImages);
    EXPECT_TRUE(g.WheelLockImages->Loaded);
    EXPECT_TRUE(g.FourDiscImages->Loaded);
    EXPECT_TRUE(g.ArmSphereImages->Loaded);
    // The star wheel is the exception: one step brings its first sheet in, checked below, but the
    // holder as a whole is not loaded yet.
    EXPECT_FALSE(g.StarWheelImages->Loaded);
    // The plate's texture is gone; the seven preloaded atlases stay.
    EXPECT_FALSE(g.assets->hasTexture(StartUpScreen::kTexture));
    for (const char* atlas :
         {"LargeWheelPart_01_Sprite", "LargeWheelPart_02_Sprite", "MidWheelPart_01_Sprite",
          "FourDisc_SpriteSheet_01", "FourDisc_SpriteSheet_02", "ArmSphere_Sprite01",
          "ArmSphere_Sprite02", "StarWheel_SpriteSheet_01"})
        EXPECT_TRUE(g.assets->getTextureAtlas(atlas)) << atlas;
    EXPECT_FALSE(g.screenStartUp);
    EXPECT_FALSE(g.PreLoaderObj);
    EXPECT_EQ(g.getChildIndex(g.mainMenu().get()), 0);
}

// The main theme is registered after the menu's own files: the menu is built all the
// same and the theme starts as soon as it is in.
TEST(Menu, ThemeStartsOnceItIsRegistered) {
    PlayDriver d;
    ASSERT_TRUE(d.advanceUntil([&] { return d.menu() && d.menu()->bg; }));
    // The theme may come later than the backdrop, so it is polled for with a limit of its own
    // instead of being expected at once.
    EXPECT_TRUE(d.advanceUntil(
        [&] { return d.game().MusicObj->soundManager.soundIsPlaying("MainTheme"); }, 5));
    EXPECT_EQ(d.music(), std::string("MainTheme"));
}

TEST(Menu, TitlePathTapDuringFadeInDoesNothing) {
    PlayDriver d;
    ASSERT_TRUE(d.advanceUntil([&] { return d.menu() && d.menu()->title; }));
    MainMenu& m = *d.menu();
    EXPECT_FLOAT_EQ(m.y(), MainMenu::kTitleY);
    // One second in, titleLoaded is still false, so this tap falls into the fade-in. The wait that
    // follows shows that the tap neither stopped the fade nor started the way to the menu page.
    d.advance(1);
    d.tap(400, 240);
    EXPECT_FALSE(m.titleLoaded);
    ASSERT_TRUE(d.advanceUntil([&] { return m.titleLoaded; }, 1.5));
    EXPECT_TRUE(m.title);
    d.advance(0.5);
    d.tap(400, 240);
    EXPECT_FALSE(m.titleLoaded);
    // The tap region goes as soon as the tap is accepted, so a second tap has nothing left to hit
    // while the title leaves.
    EXPECT_FALSE(m.hit_generalHit);
    // Title out (1 s), roll-down (2 s), the two drops (1 s each), then the menu page.
    d.advance(1.1);
    EXPECT_FALSE(m.title);
    // The four moves add up to 5 s after the tap, of which 1.1 s have passed. About 3.9 s remain,
    // so the limit leaves roughly a second to spare.
    ASSERT_TRUE(d.advanceUntil([&] { return m.MenuLoaded; }, 5));
    EXPECT_FLOAT_EQ(m.y(), MainMenu::kMenuY);
    EXPECT_FLOAT_EQ(m.startButton->y(), 950);
    EXPECT_FLOAT_EQ(m.Options->y(), 1065);
    EXPECT_FALSE(m.showsResume());  // no saved game: the start picture
    EXPECT_FLOAT_EQ(m.startButton->x(), 40);
}

// While only the prompt pulses, the backdrop, title and notice are one still picture; the
// page looks as drawn part by part, and the tap gives the parts back.
TEST(Menu, TitlePageHeldStillLooksTheSame) {
    PlayDriver d;
    ASSERT_TRUE(d.advanceUntil([&] { return d.menu() && d.menu()->titleLoaded; }, 40));
    MainMenu& m = *d.menu();
    // Looks the picture up by name among the menu's children and gives null when there is none.
    // The pointer does not own the child, so after the tap the lookup is done afresh instead of
    // using the old pointer.
    auto stillPicture = [&]() -> eng::DisplayObject* {
        for (int i = 0; i < m.numChildren(); ++i)
            if (m.getChildAt(i)->name() == "stillTitle") return m.getChildAt(i).get();
        return nullptr;
    };
    EXPECT_FALSE(stillPicture());  // the notice is still fading in
    d.advance(2.1);
    eng::DisplayObject* still = stillPicture();
    ASSERT_TRUE(still);
    EXPECT_FALSE(m.bg->visible() || m.title->visible() || m.notice->visible());
    EXPECT_TRUE(m.TapToStart->visible());
    // Draws the stage without running a game frame, so the pulsing prompt stands at the same point
    // in both pictures. The surface is read before the frame ends, and the caller must free it.
    auto draw = [&] {
        eng::Renderer& r = d.app().renderer();
        r.beginFrame(0x000000);
        d.app().stage().render(r, eng::Matrix{}, 1.0f);
        SDL_Surface* s = r.readStage();
        r.endFrame();
        return s;
    };
    SDL_Surface* held = draw();
    still->setVisible(false);
    for (const auto& p : {m.bg, m.title, m.notice}) p->setVisible(true);
    SDL_Surface* parts = draw();
    ASSERT_TRUE(held && parts);
    // The loop below indexes both surfaces with the size of the first, so the sizes must agree
    // before any byte is compared.
    ASSERT_EQ(held->h * held->pitch, parts->h * parts->pitch);
    int worst = 0;
    const auto* a = static_cast<const Uint8*>(held->pixels);
    const auto* b = static_cast<const Uint8*>(parts->pixels);
    for (int i = 0; i < held->h * held->pitch; ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    // The largest difference of any single byte counts: 200 against 198 passes, 200 against 197
    // fails. One bad pixel is therefore enough to fail, however large the page.
    EXPECT_LE(worst, 2);
    SDL_FreeSurface(held);
    SDL_FreeSurface(parts);
    // Puts back the state the menu itself had set, so that the checks after the tap show the
    // menu's work and not this test's.
    still->setVisible(true);
    for (const auto& p : {m.bg, m.title, m.notice}) p->setVisible(false);
    d.tap(400, 240);
    EXPECT_FALSE(stillPicture());
    EXPECT_TRUE(m.bg->visible() && m.title->visible() && m.notice->visible());
}

TEST(Menu, SavedGameShowsTheResumePicture) {
    auto d = launch(savedGameAt("Foyer"));
    ASSERT_TRUE(d->toMenu());
    EXPECT_TRUE(d->menu()->showsResume());
    // The resume picture sits at x 70 and the start picture at 40, so the position tells the two
    // apart as well as showsResume() does.
    EXPECT_FLOAT_EQ(d->menu()->startButton->x(), 70);
}

// No saved game: roll up 480 points, then the 1 s black-out; the theme stops 3 s after
// the tap. With a saved game: no roll-up; it stops 2 s after the tap.
TEST(Menu, StartPaths) {
    struct Case {
        eng::Json progress;
        bool rollUp;
        double stopsAfter;
    };
    const Case cases[] = {{eng::Json(), true, 3.0}, {savedGameAt("Foyer"), false, 2.0}};
    for (const Case& c : cases) {
        // Declared ahead of the driver and inside the loop, so each case gets its own and it is
        // destroyed only after that case's driver.
        StandInOverride foyer("Foyer");
        auto d = launch(c.progress);
        ASSERT_TRUE(d->toMenu());
        MainMenu* m = d->menu();
        const std::size_t before = d->sounds().size();
        ASSERT_TRUE(d->tapRegion("hit_start"));
        EXPECT_FALSE(m->MenuLoaded);
        bool powm = false;
        for (std::size_t i = before; i < d->sounds().size(); ++i)
            powm |= d->sounds()[i].id == "PowmThree";
        EXPECT_TRUE(powm);
        // A second tap does nothing.
        auto powms = [&] {
            // Counts play entries over the whole log, each match adding one. Comparing two counts
            // shows whether the second tap played anything.
            int n = 0;
            for (const auto& e : d->sounds()) n += e.id == "PowmThree" && e.what == "play";
            return n;
        };
        const int once = powms();
        // The region must still be found here: the second tap does reach it and is ignored, which
        // the unchanged count then shows.
        ASSERT_TRUE(d->tapRegion("hit_start"));
        EXPECT_EQ(powms(), once);
        d->advance(0.9 - 2 * PlayDriver::kFrame);
        if (c.rollUp) {
            // About 0.9 s after the tap the roll-up is near its end but may still be moving, hence
            // the margin of 30 points out of 480.
            EXPECT_NEAR(m->y(), MainMenu::kBetweenY, 30);
        } else {
            EXPECT_FLOAT_EQ(m->y(), MainMenu::kMenuY);
        }
        // The helper counts only from here, so the time already passed is added back below. With
        // the roll-up it should return about 2.1 s, without it about 1.1 s.
        const double stop = secondsUntilMusicStops(*d, "MainTheme", 5);
        EXPECT_NEAR(0.9 + 2 * PlayDriver::kFrame + stop, c.stopsAfter, 0.15) << c.progress.dump();
        EXPECT_EQ(d->screen(), "play");
    }
}

TEST(Menu, PanelSlidesInAndBack) {
    PlayDriver d;
    ASSERT_TRUE(d.toMenu());
    MainMenu& m = *d.menu();
    ASSERT_TRUE(d.tapRegion("hit_MoreGames"));
    // The page is marked as moving from the tap on; the panel counts as loaded only when the slide
    // is over, which 1.1 s covers.
    EXPECT_TRUE(m.animating);
    d.advance(1.1);
    EXPECT_TRUE(m.TarnquillLoaded);
    // The menu itself moves left to bring the panel in, so the way back is checked as its return
    // to x 0.
    EXPECT_FLOAT_EQ(m.x(), -800);
    // The title, the icon and the badge take no taps.
    const eng::Rect icon = m.TarnquillIcon->boundsIn(nullptr);
    d.tap(icon.x + icon.w / 2, icon.y + icon.h / 2);
    EXPECT_TRUE(m.TarnquillLoaded);
    ASSERT_TRUE(d.tapRegion("hit_back"));
    // The flag falls with the tap, before the slide back has run, while MenuLoaded is expected
    // only after it.
    EXPECT_FALSE(m.TarnquillLoaded);
    d.advance(1.1);
    EXPECT_TRUE(m.MenuLoaded);
    EXPECT_FLOAT_EQ(m.x(), 0);
}

// ---- the options page ----------------------------------------------------------------

class Options : public ::testing::Test {
  protected:
    // Every test of this fixture starts on the fully loaded options page of a game launched with
    // no saved volumes or hints.
    void SetUp() override {
        d = launch();
        ASSERT_TRUE(d->toMenu());
        ASSERT_TRUE(d->tapRegion("hit_options"));
        ASSERT_TRUE(d->advanceUntil([&] { return menu().OptionsLoaded; }, 2));
    }
    MainMenu& menu() { return *d->menu(); }
    // Gives the knob's centre in the coordinates the driver presses at. It moves with the knob, so
    // it must be worked out before each grab.
    eng::Point knob(VolSlider& s) {
        const eng::Rect r = s.slider->boundsIn(nullptr);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    std::unique_ptr<PlayDriver> d;
};

// The knob follows the finger within 13..413; the volume moves in whole 4-point steps.
TEST_F(Options, SliderArithmetic) {
    struct Case {
        float d, knob;
        double volume;
    };
    // The expected volumes follow from the knob: take off 13, divide by 4, drop the fraction and
    // count hundredths. 20.5 gives 7.5 / 4 = 1.875, so 0.01; 412 gives 99.75, so 0.99; only 413
    // reaches 100 and full volume.
    const Case cases[] = {{-50, 13, 0},   {0, 13, 0},           {13, 13, 0},     {16, 16, 0},
                          {17, 17, 0.01}, {20.5f, 20.5f, 0.01}, {213, 213, 0.5}, {412, 412, 0.99},
                          {413, 413, 1},  {600, 413, 1}};
    VolSlider& music = *menu().MusicVolSliderObj;
    const eng::Point start = knob(music);
    // One press holds for the whole table, so each case is a further move of the same drag and
    // starts where the one before it ended.
    d->press(start.x, start.y);
    d->frame();
    EXPECT_TRUE(menu().MusicVolActive);
    for (const Case& c : cases) {
        // Far above the slider: only the finger's x counts.
        d->move(MainMenu::kSliderX + c.d, 20);
        d->frame();
        EXPECT_FLOAT_EQ(music.sliderHolder->x(), c.knob) << c.d;
        // Each move must reach three places at once: the stored value, the registry's overall
        // volume and the theme that is already playing.
        EXPECT_NEAR(d->store(Save::kSoundStore)["MusicVol"].get<double>(), c.volume, 1e-9) << c.d;
        EXPECT_NEAR(d->game().MusicObj->globalVol, c.volume, 1e-6) << c.d;
        EXPECT_NEAR(d->game().MusicObj->soundManager.getSoundVolume("MainTheme"), c.volume, 1e-6)
            << c.d;
    }
    d->release(MainMenu::kSliderX + 600, 20);
    d->frame();
    EXPECT_FALSE(menu().MusicVolActive);
    // The finger left at 600, past the right end, so the value on disk is the clamped full volume.
    EXPECT_EQ(d->storeOnDisk(Save::kSoundStore)["MusicVol"], 1.0);
}

TEST_F(Options, EffectsSliderSetsLaterEffects) {
    VolSlider& fx = *menu().SoundFXVolSliderObj;
    const eng::Point start = knob(fx);
    // 113 less 13 is 100 points, or 25 steps of 4, hence the volume of 0.25.
    d->drag({start, {MainMenu::kSliderX + 113, start.y}});
    EXPECT_NEAR(d->store(Save::kSoundStore)["SoundFXVol"].get<double>(), 0.25, 1e-9);
    EXPECT_NEAR(d->game().SoundFXObj->globalVol, 0.25, 1e-6);
    // The fixture starts without a sound store, so this key could only appear if the effects drag
    // had moved the music slider too.
    EXPECT_FALSE(d->store(Save::kSoundStore).contains("MusicVol"));
}

TEST_F(Options, PressBesideAKnobMovesNothing) {
    VolSlider& music = *menu().MusicVolSliderObj;
    const float before = music.sliderHolder->x();
    // The press lands off the knob, so the finger must not catch it later on its way along the
    // track from 380 to 50.
    d->drag({{MainMenu::kSliderX + 380, 60}, {MainMenu::kSliderX + 50, 60}});
    EXPECT_FLOAT_EQ(music.sliderHolder->x(), before);
    EXPECT_FALSE(d->store(Save::kSoundStore).contains("MusicVol"));
}

TEST_F(Options, HintsSwitch) {
    MainMenu& m = menu();
    EXPECT_FLOAT_EQ(m.HintsButton->x(), 500);
    EXPECT_FLOAT_EQ(m.HintsButton->width(), 230);
    ASSERT_TRUE(d->tapRegion("hit_Hints"));
    EXPECT_EQ(d->storeOnDisk(Save::kHintStore)["Enabled"], true);
    // Both pictures share one centre: 500 + 230 / 2 and 512 + 206 / 2 are each 615. A change of
    // width therefore needs the matching change of x.
    EXPECT_FLOAT_EQ(m.HintsButton->x(), 512);
    EXPECT_FLOAT_EQ(m.HintsButton->width(), 206);
    ASSERT_TRUE(d->tapRegion("hit_Hints"));
    // Switching off stores an explicit false; the key is not removed.
    EXPECT_EQ(d->storeOnDisk(Save::kHintStore)["Enabled"], false);
    EXPECT_FLOAT_EQ(m.HintsButton->x(), 500);
}

TEST_F(Options, ReturnLeadsBackToTheMenuPage) {
    ASSERT_TRUE(d->tapRegion("hit_return"));
    EXPECT_FALSE(menu().OptionsLoaded);
    // The reset region goes with the tap, before the page has left, so the dialogue cannot be
    // opened during the slide.
    EXPECT_FALSE(menu().hit_reset);
    d->advance(1.1);
    EXPECT_TRUE(menu().MenuLoaded);
    EXPECT_FLOAT_EQ(menu().y(), MainMenu::kMenuY);
}

TEST_F(Options, ResetThenNoChangesNothing) {
    d->game().SavedGame->SaveMusicVol(0.3);
    // A copy, not a reference, so the comparison below is with the store as it stood before the
    // dialogue opened.
    const eng::Json before = d->store(Save::kProgressStore);
    ASSERT_TRUE(d->tapRegion("hit_reset"));
    EXPECT_TRUE(menu().animating);
    d->tap(400, 240);  // during the fade-in: nothing
    d->advance(1.1);
    // Also shows that the early tap did not close the dialogue while it was fading in.
    ASSERT_TRUE(menu().ResetLoaded);
    ASSERT_TRUE(d->tapRegion("hit_no"));
    d->advance(1.1);
    EXPECT_FALSE(menu().ResetLoaded);
    EXPECT_FALSE(menu().ResetDialogue);
    EXPECT_EQ(d->store(Save::kProgressStore), before);
    EXPECT_TRUE(menu().OptionsLoaded);
}

// Reset, then yes: the progress store is emptied on disk at once, the volumes and hints
// stay, the menu page shows the start picture and the next start begins a new game.
TEST(Reset, YesEmptiesTheSavedGame) {
    StandInOverride foyer("Foyer");
    auto d =
        launch(savedGameAt("Foyer"), {{"MusicVol", 0.2}, {"SoundFXVol", 0.9}}, {{"Enabled", true}});
    ASSERT_TRUE(d->toMenu());
    MainMenu& m = *d->menu();
    ASSERT_TRUE(m.showsResume());
    ASSERT_TRUE(d->tapRegion("hit_options"));
    ASSERT_TRUE(d->advanceUntil([&] { return m.OptionsLoaded; }, 2));
    ASSERT_TRUE(d->tapRegion("hit_reset"));
    d->advance(1.1);
    // While the dialogue is up, the page's own regions take no taps.
    ASSERT_TRUE(d->tapRegion("hit_Hints"));
    // The region is found, yet the value is still true; had the tap counted, the switch would have
    // turned it to false.
    EXPECT_EQ(d->storeOnDisk(Save::kHintStore)["Enabled"], true);
    ASSERT_TRUE(d->tapRegion("hit_yes"));
    EXPECT_TRUE(m.ResetComplete);
    EXPECT_FLOAT_EQ(m.ResetDialogue->confirm->alpha(), 1);
    EXPECT_FLOAT_EQ(m.ResetDialogue->dialog->alpha(), 0);
    // In memory the store is left without even DeclareSave, and on disk it reads as null, not as
    // an empty map.
    EXPECT_TRUE(d->store(Save::kProgressStore).empty());
    EXPECT_TRUE(d->storeOnDisk(Save::kProgressStore).is_null());
    EXPECT_EQ(d->storeOnDisk(Save::kSoundStore)["MusicVol"], 0.2);
    EXPECT_EQ(d->storeOnDisk(Save::kHintStore)["Enabled"], true);
    // The button changes to the start picture at its own place while the options page is still
    // showing, not on the return to the menu.
    EXPECT_FALSE(m.showsResume());
    EXPECT_FLOAT_EQ(m.startButton->x(), 40);
    EXPECT_FLOAT_EQ(m.startButton->y(), 950);
    // A tap anywhere closes the confirmation.
    d->tap(30, 30);
    d->advance(1.1);
    EXPECT_FALSE(m.ResetLoaded);
    EXPECT_FALSE(m.ResetComplete);
    ASSERT_TRUE(d->tapRegion("hit_return"));
    d->advance(1.1);
    ASSERT_TRUE(m.MenuLoaded);
    ASSERT_TRUE(d->tapRegion("hit_start"));
    d->advance(0.9);
    EXPECT_NEAR(m.y(), MainMenu::kBetweenY, 30);  // the roll-up of a new game
    ASSERT_TRUE(d->advanceUntil([&] { return d->scene() && d->scene()->built(); }, 5));
    // The saved room was the Foyer, so reaching the introduction shows that the start no longer
    // follows the old game.
    EXPECT_EQ(d->sceneClass(), "IntroSequence");
    // Closed before anything else is saved: the next start finds no game.
    d->restart();
    EXPECT_EQ(d->store(Save::kProgressStore), eng::Json({{"DeclareSave", false}}));
    EXPECT_EQ(d->store(Save::kSoundStore)["SoundFXVol"], 0.9);
}

TEST(Menu, UnsavedVolumesRunAtOneHalf) {
    PlayDriver d;
    ASSERT_TRUE(d.toMenu());
    EXPECT_FLOAT_EQ(d.game().MusicObj->globalVol, 0.5f);
    EXPECT_FLOAT_EQ(d.game().SoundFXObj->globalVol, 0.5f);
    // The theme is checked as well as the two settings, so the default must reach a sound that is
    // really playing.
    EXPECT_NEAR(d.game().MusicObj->soundManager.getSoundVolume("MainTheme"), 0.5, 1e-6);
}

TEST(Menu, SavedVolumesApplyAtTheMenu) {
    auto d = launch(eng::Json(), {{"MusicVol", 0.0}, {"SoundFXVol", 7}});
    ASSERT_TRUE(d->toMenu());
    // A stored zero is a real choice and must not be taken for a missing value, which would give
    // one half.
    EXPECT_FLOAT_EQ(d->game().MusicObj->globalVol, 0);
    EXPECT_FLOAT_EQ(d->game().SoundFXObj->globalVol, 1);  // clamped
}

}  // namespace
