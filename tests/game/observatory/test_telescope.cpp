// The dome: its four colour states, the two transitions it makes itself on entry, the busy
// flag that holds every tap while any of them runs, the look-at cycles and the ways out.
#include "ObservatoryRig.h"
#include "screens/ingamescreens/observatory/Telescope.h"

namespace {

using obstest::ObservatoryGame;

// Each test enters the dome on a chosen set of records, moves the clock by hand and reads the
// plates, the busy flag and the stored records. The scene is looked up afresh through dome() at
// each use, so no reference is held across a revisit or a resume.
class TelescopeGame : public ObservatoryGame {
  protected:
    Telescope& dome() { return scene<Telescope>(); }
    // A null argument leaves its record out altogether, which is a different start from a stored
    // "no"; the first two cases of the settled-state test cover both.
    static eng::Json records(const char* solved, const char* red, const char* tube) {
        eng::Json r = eng::Json::object();
        if (solved) r["FourDisc"] = {{"Solved", solved}};
        if (red) r["Telescope"] = {{"Red", red}};
        if (tube) r["Quantum"] = {{"PowerTubed", tube}};
        return r;
    }
    // Which plate the player sees: the topmost one shown.
    std::string colour() {
        Telescope& t = dome();
        // The order of the checks matters, because a lower plate may still be opaque under the one
        // that covers it. Green and yellow count only at full alpha, so a plate still fading in
        // reads as the one beneath; blue counts until its alpha reaches 0.
        if (t.bg_green->alpha() == 1) return "green";
        if (t.bg_yellow->alpha() == 1) return "yellow";
        if (t.bg_blue->visible() && t.bg_blue->alpha() > 0) return "blue";
        return "red";
    }
};

TEST_F(TelescopeGame, ColourStatesOnceSettled) {
    struct Case {
        const char *solved, *red, *tube;
        const char* colour;
        bool screen;
    } const cases[] = {
        {nullptr, nullptr, nullptr, "blue", false}, {"no", nullptr, nullptr, "blue", false},
        {"yes", "yes", nullptr, "red", false},      {"yes", "yes", "PickedUp", "red", false},
        {"yes", "yes", "green", "green", true},     {"yes", "yes", "attached", "green", true},
        {"yes", nullptr, nullptr, "red", false},    {"yes", nullptr, "attached", "green", true},
        {"yes", "yes", "ON", "red", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.solved ? c.solved : "-") + " " + (c.red ? c.red : "-") + " " +
                     (c.tube ? c.tube : "-"));
        enterAt("Telescope", records(c.solved, c.red, c.tube));
        // Longer than the slowest entry, the double transition that is busy for 3.5 s, so every
        // case is read at rest.
        d->advance(4);
        EXPECT_EQ(colour(), c.colour);
        EXPECT_EQ(dome().screen->alpha() == 1, c.screen);
        EXPECT_FALSE(dome().Animating());
    }
}

TEST_F(TelescopeGame, TurningRedHoldsEveryTapUntilTheFadeEnds) {
    enterJustBuilt("Telescope", records("yes", nullptr, nullptr));
    EXPECT_EQ(playedSinceEntry("EnergyPulse"), 1);
    EXPECT_EQ(colour(), "blue");
    // The two advances bracket the write of the record: still absent at 0.95 s, there at 1.05 s.
    d->advance(0.95);
    EXPECT_FALSE(hasSub("Telescope", "Red"));
    d->advance(0.1);
    EXPECT_EQ(sub("Telescope", "Red"), "yes");
    d->advance(1.0);  // the black-out has gone; the dome still takes no tap
    goBack();
    tap("hit_Dome");
    EXPECT_EQ(d->sceneClass(), "Telescope");
    EXPECT_FALSE(d->host()->previous());
    EXPECT_EQ(readout(), "");
    EXPECT_TRUE(dome().Animating());
    // The advances now add up to 2.9 s and the next one brings them to 3.0 s, so the end of the
    // busy time is pinned to that last tenth.
    d->advance(0.85);
    EXPECT_TRUE(dome().Animating());
    d->advance(0.1);
    EXPECT_FALSE(dome().Animating());
    EXPECT_EQ(colour(), "red");
    tap("hit_Dome");
    EXPECT_EQ(readout(), "The dome of the observatory.");
}

TEST_F(TelescopeGame, PowerUpOnEntryWritesGreenAndLightsTheScreen) {
    enterJustBuilt("Telescope", records("yes", "yes", "attached"));
    EXPECT_EQ(playedSinceEntry("PowerUp"), 1);
    EXPECT_EQ(colour(), "yellow");
    d->advance(1.45);
    // The record keeps its old value at 1.45 s and has the new one at 1.55 s. The screen is still
    // dark then and lights later, within the busy time.
    EXPECT_EQ(sub("Quantum", "PowerTubed"), "attached");
    d->advance(0.1);
    EXPECT_EQ(sub("Quantum", "PowerTubed"), "green");
    EXPECT_EQ(playedSinceEntry("EnergyPulse"), 1);
    EXPECT_EQ(playedSinceEntry("ComputerBeepsTwo"), 1);
    EXPECT_EQ(dome().screen->alpha(), 0);
    EXPECT_TRUE(dome().Animating());
    d->advance(2.1);
    EXPECT_FALSE(dome().Animating());
    EXPECT_EQ(dome().screen->alpha(), 1);
    // With "green" now stored, a second entry shows the settled state at once instead of powering
    // up again.
    revisit();
    EXPECT_EQ(colour(), "green");
    EXPECT_FALSE(dome().Animating());
}

// Both transitions at one entry, or one transition beside a state that shows at once: the
// dome stays busy until the last of them has ended.
TEST_F(TelescopeGame, BusyWhileAnyTransitionRuns) {
    struct Case {
        const char* tube;
        // The later end counts, not the sum: turning red takes 3 s and powering up 3.5 s, so
        // "attached", which starts both, is busy for 3.5 s.
        double busyUntil;  // seconds after the build
    } const cases[] = {{"green", 3}, {"PickedUp", 3}, {"attached", 3.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tube);
        // Red is left out in every case, so the turn to red always runs, whatever the tube adds to
        // it.
        enterJustBuilt("Telescope", records("yes", nullptr, c.tube));
        d->advance(c.busyUntil - 0.1);
        EXPECT_TRUE(dome().Animating());
        tap("hit_Telescope");
        EXPECT_EQ(readout(), "");
        d->advance(0.2);
        EXPECT_FALSE(dome().Animating());
        EXPECT_EQ(sub("Telescope", "Red"), "yes");
    }
}

// Play left through the menu while the dome turns: nothing of it runs on, and the next
// entry makes the transition whose record was not written yet.
TEST_F(TelescopeGame, LeavingPlayMidTransitionDropsItAndTheNextEntryRepeatsIt) {
    enterJustBuilt("Telescope", records("yes", "yes", "attached"));
    leavePlay();
    // Well past the 1.5 s or so at which the record would have been written, so the unchanged
    // value shows that the transition did not run on behind the menu.
    d->advance(3);
    EXPECT_EQ(sub("Quantum", "PowerTubed"), "attached");
    resumePlay();
    ASSERT_EQ(d->sceneClass(), "Telescope");
    EXPECT_EQ(colour(), "yellow");
    d->advance(1.6);
    EXPECT_EQ(sub("Quantum", "PowerTubed"), "green");
}

TEST_F(TelescopeGame, LookAtCyclesWrapAndStartOverOnEveryEntry) {
    enterAt("Telescope", eng::Json::object());
    // This local hides the fixture's dome() for the rest of the test.
    const std::vector<std::string> dome = {
        "The dome of the observatory.",
        "The dome is composed of interlocking geodesic triangles.",
        "The observatory walls are made of cold metal.",
        "The dome of the observatory.",
    };
    for (const auto& want : dome) {
        tap("hit_Dome");
        EXPECT_EQ(readout(), want);
        // Lets the text bar go before the next tap; a tap while it is up would hide it instead of
        // showing the next line.
        d->advance(2.8);
    }
    // The telescope begins at its own first line after four taps on the dome, so each region keeps
    // its own count.
    tap("hit_Telescope");
    EXPECT_EQ(readout(), "That is a large telescope.");
    tap("hit_Telescope");  // hides the bar, and still counts
    d->advance(0.4);
    tap("hit_Telescope");
    EXPECT_EQ(readout(), "The end of the telescope protrudes from the opening in the dome.");
    revisit();
    // Had the count survived the revisit, this fifth tap on a cycle of three would give the second
    // line.
    tap("hit_Dome");
    EXPECT_EQ(readout(), "The dome of the observatory.");
}

TEST_F(TelescopeGame, WaysOut) {
    struct Case {
        const char* region;  // "" for the go-back
        const char* to;
        bool powm;
    } const cases[] = {
        {"", "Hall", true},
        {"hit_StarWheel", "StarWheel", false},
        {"hit_FourDisc", "FourDisc", false},
        {"hit_Quantum", "Quantum", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        enterAt("Telescope", eng::Json::object());
        // An empty name, not a null one, selects the go-back, since the first character is read
        // here.
        if (*c.region)
            tap(c.region);
        else
            goBack();
        EXPECT_EQ(playedSinceEntry("Powm"), c.powm ? 1 : 0);
        EXPECT_TRUE(leftFor(c.to));
    }
}

TEST_F(TelescopeGame, ATapBesideEveryRegionDoesNothing) {
    enterAt("Telescope", eng::Json::object());
    // A bare stage position instead of a region name; it must stay outside all the regions if the
    // layout changes.
    d->tap(40, 300);
    d->frame();
    EXPECT_EQ(readout(), "");
    EXPECT_EQ(d->sceneClass(), "Telescope");
    EXPECT_FALSE(d->host()->previous());
}

TEST(TelescopeDrawing, RegionsApartAndClearOfTheGoBack) {
    // Needs no running game, only the drawing. A region added to the dome must be added to this
    // list to be checked.
    gftest::expectRegionsApart(
        gftest::drawingOf("Telescope"),
        {"hit_Dome", "hit_Telescope", "hit_StarWheel", "hit_FourDisc", "hit_Quantum"});
}

}  // namespace
