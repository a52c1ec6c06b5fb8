// The star chart and its catalogue: the catalogue's contents and picture order, the drawing
// that places every star, the dark chart, slides by arrow and by swipe, star taps (the
// target star, the Taurus rectangles), and what a later visit shows.
#include <algorithm>
#include <set>

#include "Clues.h"
#include "ObservatoryRig.h"
#include "screens/ingamescreens/observatory/StarCatalogue.h"
#include "screens/ingamescreens/observatory/StarWheel.h"

namespace {

using obstest::ObservatoryGame;

// ---- the catalogue -------------------------------------------------------------------------

TEST(StarCatalogue, Counts) {
    int named = 0, lesser = 0;
    std::set<std::string> fields;
    for (const auto& c : stars::catalogue()) {
        named += int(c.named.size());
        lesser += int(c.lesserColours.size());
        // A field name must be unique across all constellations, not just within one, because it
        // is also the key under which the drawing stores the star's picture and, with hit_ in
        // front, its outline. The insert reports false on a repeat.
        for (const auto& p : stars::pictureOrder(c))
            EXPECT_TRUE(fields.insert(p.field).second) << p.field;
    }
    EXPECT_EQ(named, 77);
    EXPECT_EQ(lesser, 53);
    struct Case {
        const char* name;
        std::size_t named, lesser;
    } const cases[] = {
        {"Aries", 4, 0}, {"Cancer", 5, 0}, {"Sagittarius", 9, 13}, {"Scorpius", 7, 10}};
    for (const Case& c : cases) {
        const auto* k = stars::find(c.name);
        // The lookup gives null for a name that is not in the catalogue, as Ophiuchus shows below,
        // so it is checked before the counts are read.
        ASSERT_TRUE(k) << c.name;
        EXPECT_EQ(k->named.size(), c.named) << c.name;
        EXPECT_EQ(k->lesserColours.size(), c.lesser) << c.name;
    }
    EXPECT_FALSE(stars::find("Ophiuchus"));
    const auto* leo = stars::find("Leo");
    std::vector<std::string> order;
    for (const auto& s : leo->named) order.push_back(s.field);
    EXPECT_EQ(order, (std::vector<std::string>{"Denebola", "Zosma", "Algieba", "Vethara",
                                               "Adhafera", "Ras_Elased"}));
    // The target star is tied to the catalogue by position as well as by name: index 3 in Leo's
    // list, after Denebola, Zosma and Algieba.
    EXPECT_EQ(std::string(leo->named[3].field), clues::kTargetStar);
    EXPECT_EQ(std::string(leo->named[3].colour), "blue");
}

// Underscores become spaces, and Situla is the special case that gains a letter. The displayed
// form is also what gets saved as currentStar, so changing a text here changes which saved stars
// are still recognised.
TEST(StarCatalogue, DisplayTexts) {
    struct Case {
        const char *field, *text;
    } const cases[] = {{"Situla", "Situlai"},
                       {"Zuben_Elakrab", "Zuben Elakrab"},
                       {"Ras_Elased", "Ras Elased"},
                       {"Kaus_Austrailis", "Kaus Austrailis"},
                       {"Rijl_Alawwa", "Rijl Alawwa"},
                       {"Vethara", "Vethara"},
                       {"Epsilon_Geminorum", "Epsilon Geminorum"}};
    for (const Case& c : cases) EXPECT_EQ(stars::displayText(c.field), c.text);
    // The check accepts the displayed form and refuses the raw field: Situlai passes, while Situla
    // and Rijl_Alawwa do not.
    EXPECT_TRUE(stars::isDisplayText("Situlai"));
    EXPECT_FALSE(stars::isDisplayText("Situla"));
    EXPECT_FALSE(stars::isDisplayText("Rijl_Alawwa"));
}

// The order pictures go into a constellation's container, with its two exceptions.
TEST(StarCatalogue, PictureOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> first;  // the first pictures
        std::vector<std::string> last;   // the last ones
    } const cases[] = {
        {"Capricornus",
         {"Deneb_Algiedi", "Nashira"},
         {"Algiedi", "capricornus_lesser_01", "capricornus_lesser_02"}},
        {"Aquarius",
         {"Scheat"},
         {"Albali", "aquarius_lessor_01", "aquarius_lessor_02", "aquarius_lessor_03",
          "aquarius_lessor_04", "aquarius_lessor_05", "aquarius_lessor_06"}},
        {"Pisces", {"Anunitum"}, {"pisces_lessor_07", "pisces_lessor_08"}},
        {"Gemini", {"Pollux"}, {"gemini_lessor_01", "gemini_lessor_02"}},
        {"Aries", {"Bharani", "Hamal", "Sheratan", "Mesarthim"}, {"Mesarthim"}},
        {"Scorpius",
         {"scorpius_lesser_03", "Sargas"},
         {"scorpius_lesser_02", "scorpius_lesser_04", "scorpius_lesser_05", "scorpius_lesser_06",
          "scorpius_lesser_07", "scorpius_lesser_08", "scorpius_lesser_09", "scorpius_lesser_10"}},
        {"Sagittarius",
         {"Alnasl", "Kaus_Austrailis", "Kaus_Borealis", "Polis", "Ascella", "Albaldah", "Nunki",
          "Rukbat", "Arkab", "sagittarius_lesser_01"},
         {"sagittarius_lesser_13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> order;
        for (const auto& p : stars::pictureOrder(*stars::find(c.name))) order.push_back(p.field);
        // Keeps the slice below within the list; an order shorter than the expected start would
        // otherwise move the iterator past its end.
        ASSERT_GE(order.size(), c.first.size());
        EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + long(c.first.size())),
                  c.first);
        EXPECT_EQ(std::vector<std::string>(order.end() - long(c.last.size()), order.end()), c.last);
        // Nunki must be drawn exactly once in Sagittarius, and must not turn up in the other six
        // constellations listed here.
        EXPECT_EQ(std::count(order.begin(), order.end(), "Nunki"),
                  c.name == std::string("Sagittarius") ? 1 : 0);
    }
    // Named stars normally come first and lesser ones after them, but Scorpius starts with
    // scorpius_lesser_03 ahead of Sargas. That is why its expected tail jumps from lesser_02 to
    // lesser_04: the moved picture must not appear a second time.
    const auto scorpius = stars::pictureOrder(*stars::find("Scorpius"));
    // The picture that was moved to the front has to keep its own lesser flag and colour rather
    // than take on those of a named star.
    EXPECT_TRUE(scorpius[0].lesser);
    EXPECT_EQ(std::string(scorpius[0].colour), "blue");
}

// True steps forward and false steps back, so Sagittarius forward and Capricornus back meet across
// the seam between the last and the first.
TEST(StarCatalogue, TheCycleWraps) {
    EXPECT_EQ(stars::neighbour("Sagittarius", true), "Capricornus");
    EXPECT_EQ(stars::neighbour("Capricornus", false), "Sagittarius");
    EXPECT_EQ(stars::neighbour("Leo", true), "Virgo");
    std::string c = "Capricornus";
    // Each result is fed into the next call, so twelve forward steps have to end where they began.
    for (int i = 0; i < 12; ++i) c = stars::neighbour(c, true);
    EXPECT_EQ(c, "Capricornus");
}

// Every star stands in the drawing inside the viewing window; named stars have outlines of
// seven or eight corners around them, apart from each other within their constellation.
TEST(StarWheelDrawing, EveryStarPlacedInsideTheWindow) {
    const SceneLayout l = gftest::drawingOf("StarWheel");
    const auto window = l.region("hit_Constel");
    // The viewing window is a polygon of 16 corners, not a rectangle, so stars near its rim need
    // the polygon test below; comparing with its bounds would let the corners through.
    ASSERT_EQ(window.size(), 16u);
    for (const auto& c : stars::catalogue()) {
        std::vector<std::string> hits;
        for (const auto& p : stars::pictureOrder(c)) {
            const auto place = l.picture(p.field);
            ASSERT_TRUE(place) << p.field;
            // The drawing stores a picture's top left corner and size, so half the size is added
            // to get the star's middle.
            const eng::Point centre{place->x + place->w / 2, place->y + place->h / 2};
            EXPECT_TRUE(eng::polygonContains(window, centre)) << p.field;
            // Lesser stars are drawn but cannot be tapped, so they have no outline to look up.
            if (p.lesser) continue;
            const auto outline = l.region("hit_" + p.field);
            EXPECT_TRUE(outline.size() == 7 || outline.size() == 8) << p.field;
            EXPECT_TRUE(eng::polygonContains(outline, centre)) << p.field;
            hits.push_back("hit_" + p.field);
        }
        // Compares each pair of outlines once. Only stars of the same constellation are paired,
        // since a slide removes the old constellation and outlines of different ones may share the
        // same place.
        for (std::size_t i = 0; i < hits.size(); ++i)
            for (std::size_t j = i + 1; j < hits.size(); ++j)
                EXPECT_EQ(gftest::sharedPoints(l, hits[i], hits[j]), 0)
                    << hits[i] << " " << hits[j];
    }
    gftest::expectRegionsApart(l, {"hit_Constel", "hit_lcd", "hit_buttonLeft", "hit_buttonRight"});
}

// ---- the chart -----------------------------------------------------------------------------

class StarWheelGame : public ObservatoryGame {
  protected:
    StarWheel& chart() { return scene<StarWheel>(); }
    // Without an argument there is no StarWheel record at all, as on a first visit; the chart is
    // lit by the Quantum record alone.
    static eng::Json powered(eng::Json starWheel = nullptr) {
        eng::Json r = {{"Quantum", {{"PowerTubed", "green"}}}};
        if (!starWheel.is_null()) r["StarWheel"] = starWheel;
        return r;
    }
    // Where a star stands on the stage with its constellation at rest.
    eng::Point starAt(const std::string& field) {
        // The place comes from the drawing, not from the scene, so it holds only while no slide is
        // running. A missing picture fails the expectation and yields the origin, because the
        // value is returned and the fatal kind of check needs a void function.
        const auto place = gftest::drawingOf("StarWheel").picture(field);
        EXPECT_TRUE(place) << field;
        return place ? eng::Point{place->x + place->w / 2, place->y + place->h / 2} : eng::Point{};
    }
    void press(eng::Point p) { d->press(p.x, p.y); }
    // Only the release runs a frame; a press on its own leaves the game waiting, which lets the
    // swipe tests choose the two points freely.
    void release(eng::Point p) {
        d->release(p.x, p.y);
        d->frame();
    }
    void tapAt(eng::Point p) {
        press(p);
        release(p);
    }
    // Waits long enough for the slide to end. Taps on the arrows during a slide are dropped, so
    // repeated slides need this pause.
    void slideWith(const char* arrow) {
        tap(arrow);
        d->advance(0.8);
    }
    // Gives the display in a fixed order: constellation, star, then guidance.
    std::vector<std::string> lines() {
        return {chart().ConstelText->text(), chart().StarText->text(), chart().SyncText->text()};
    }
};

TEST_F(StarWheelGame, DarkWithoutPower) {
    // The empty entry stands for no Quantum record, and GREEN shows that the comparison minds
    // upper and lower case: only the exact word green lights the chart.
    for (const char* tube : {"attached", "PickedUp", "", "GREEN"}) {
        SCOPED_TRACE(tube);
        eng::Json r = eng::Json::object();
        if (*tube) r["Quantum"] = {{"PowerTubed", tube}};
        enterAt("StarWheel", r);
        EXPECT_FALSE(chart().ConstelActive);
        EXPECT_FALSE(chart().ConstelText->visible());
        EXPECT_FALSE(chart().SyncText->visible());
        // A dark chart builds no constellation at all, rather than building one and hiding it.
        EXPECT_EQ(chart().constelHolder->numChildren(), 0);
        tap("hit_Constel");
        EXPECT_EQ(readout(), "A viewing panel... Doesn't seem to be working.");
        d->advance(2.8);
        tap("hit_lcd");
        EXPECT_EQ(readout(), "A small LCD screen. No Output.");
        tap("hit_buttonRight");
        tap("hit_buttonLeft");
        // The arrows must start no slide, play no click and save nothing while the chart is dark.
        EXPECT_FALSE(chart().Animating);
        EXPECT_EQ(played("ClickTiny"), 0);
        EXPECT_TRUE(record("StarWheel").is_null());
    }
    // Leaving has to work without power too; this uses the scene left by the last case.
    goBack();
    EXPECT_EQ(played("Powm"), 1);
    EXPECT_TRUE(leftFor("Telescope"));
}

TEST_F(StarWheelGame, FirstPoweredVisit) {
    enterAt("StarWheel", powered());
    EXPECT_TRUE(chart().ConstelActive);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Capricornus", "-----", StarWheel::kNoSync}));
    ASSERT_TRUE(chart().shown("Capricornus"));
    // Nine pictures but seven regions: the two lesser stars of Capricornus are drawn and cannot be
    // tapped.
    EXPECT_EQ(chart().shown("Capricornus")->stars.size(), 9u);
    EXPECT_EQ(chart().shown("Capricornus")->hits.size(), 7u);
    EXPECT_EQ(chart().ConstelText->font(), "Fake Receipt");
    tap("hit_lcd");
    EXPECT_EQ(readout(), "The screen gives information on constellation and stars on view-panel.");
    // Capricornus and the dashes are only shown as defaults; looking at the chart and tapping the
    // display save nothing.
    EXPECT_TRUE(record("StarWheel").is_null());
}

TEST_F(StarWheelGame, ASlideHoldsTouchesAndClearsTheStar) {
    enterAt("StarWheel", powered({{"currentConstel", "Leo"}, {"currentStar", "Vethara"}}));
    EXPECT_EQ(lines(), (std::vector<std::string>{"Leo", "Vethara", StarWheel::kSync}));
    tap("hit_buttonRight");
    EXPECT_TRUE(chart().Animating);
    EXPECT_EQ(played("ClickTiny"), 1);
    // All three texts are cleared the moment the slide starts, and the third becomes empty instead
    // of reporting no sync.
    EXPECT_EQ(lines(), (std::vector<std::string>{"-----", "-----", ""}));
    EXPECT_EQ(sub("StarWheel", "currentStar"), "-----");
    // The record names the new constellation at the start of the slide, while the member still
    // holds the old one until the slide ends. Leaving halfway therefore resumes at Virgo with no
    // star chosen.
    EXPECT_EQ(sub("StarWheel", "currentConstel"), "Virgo");
    EXPECT_EQ(chart().currentConstel, "Leo");
    ASSERT_TRUE(chart().shown("Virgo"));
    EXPECT_TRUE(chart().shown("Virgo")->hits.empty());  // regions only once at rest
    EXPECT_EQ(chart().shown("Virgo")->stars.size(), 11u);
    // Both touches fall within the slide and must be dropped: no Powm is heard and the count of
    // ClickTiny stays at one.
    goBack();
    tap("hit_buttonRight");
    EXPECT_EQ(played("Powm"), 0);
    EXPECT_EQ(played("ClickTiny"), 1);
    d->advance(0.8);
    EXPECT_FALSE(chart().Animating);
    EXPECT_EQ(chart().currentConstel, "Virgo");
    // The old constellation is taken out only at the end, leaving a single child in the holder.
    // Were it kept, each slide would add another one.
    EXPECT_FALSE(chart().shown("Leo"));
    EXPECT_EQ(chart().constelHolder->numChildren(), 1);
    // The regions appear now that Virgo is at rest: seven for its eleven pictures, the other four
    // being lesser stars.
    EXPECT_EQ(chart().shown("Virgo")->hits.size(), 7u);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Virgo", "-----", StarWheel::kNoSync}));
}

TEST_F(StarWheelGame, ArrowsWrapAroundTheCycle) {
    struct Case {
        const char *from, *arrow, *to;
    } const cases[] = {{"Sagittarius", "hit_buttonRight", "Capricornus"},
                       {"Capricornus", "hit_buttonLeft", "Sagittarius"},
                       {"Taurus", "hit_buttonLeft", "Aries"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        enterAt("StarWheel", powered({{"currentConstel", c.from}}));
        slideWith(c.arrow);
        EXPECT_EQ(chart().currentConstel, c.to);
    }
    // No constellation is stored, so the round begins at the default, Capricornus. Twelve slides
    // must bring both the scene and the record back to it.
    enterAt("StarWheel", powered());
    for (int i = 0; i < 12; ++i) slideWith("hit_buttonRight");
    EXPECT_EQ(chart().currentConstel, "Capricornus");
    EXPECT_EQ(sub("StarWheel", "currentConstel"), "Capricornus");
}

// A swipe needs more than 50 pixels sideways: 50 still counts as a tap and 51 slides. Moving right
// brings the previous constellation, Cancer, and moving left the next one, Virgo. Vertical
// movement is ignored, so 60 pixels down with 10 across is a tap.
TEST_F(StarWheelGame, SwipesAndTaps) {
    struct Case {
        float dx, dy;
        const char* to;  // the constellation after it
        bool star;       // the star under the release was selected
    } const cases[] = {
        {50, 0, "Leo", true},     {-50, 0, "Leo", true}, {51, 0, "Cancer", false},
        {-51, 0, "Virgo", false}, {10, 60, "Leo", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        enterAt("StarWheel", powered({{"currentConstel", "Leo"}}));
        // The release is always on Zosma and the press is worked back from it, so whenever the
        // movement is no swipe that star has to be selected.
        const eng::Point end = starAt("Zosma");
        press({end.x - c.dx, end.y - c.dy});
        release(end);
        d->advance(0.8);
        EXPECT_EQ(chart().currentConstel, c.to);
        // A swipe ending on the star must not select it as well; it saves the dashes instead.
        EXPECT_EQ(sub("StarWheel", "currentStar"), c.star ? "Zosma" : "-----");
        EXPECT_EQ(played("Click"), c.star ? 1 : 0);
        // The press point is cleared after every touch that ends in the panel, swipe or tap.
        EXPECT_EQ(chart().MouseDownX, 0);
    }
}

// A press in the panel let go outside it leaves its point behind; the next touch counts as a
// swipe only when it, too, was pressed in the panel, so a touch pressed on the plate or the
// display and let go on the target star neither slides the chart nor withdraws the star.
TEST_F(StarWheelGame, ASwipeCountsOnlyFromAPressInThePanel) {
    const eng::Point target = starAt("Vethara");
    // Both points share the target star's height and differ only across: 400 is inside the panel
    // and 455 is just outside.
    const eng::Point inPanel{400, target.y}, offPanel{455, target.y};
    struct Case {
        const char* second;  // where the second touch was pressed
        eng::Point press;
        int clicks;  // a star tap
    } const cases[] = {
        {"the plate", {455, 400}, 0},
        {"the display", {500, 200}, 0},
        {"the panel", {target.x + 10, target.y}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        // The target star is already selected, so a stray slide or a withdrawn star would show in
        // both the lines and the record.
        enterAt("StarWheel", powered({{"currentConstel", "Leo"}, {"currentStar", "Vethara"}}));
        // Confirms the two points against the drawing first; if the panel's outline moved, the
        // case would no longer test what it says.
        ASSERT_TRUE(current().inRegion("hit_Constel", inPanel));
        ASSERT_FALSE(current().inRegion("hit_Constel", offPanel));
        press(inPanel);
        release(offPanel);
        // In the last case the press is 10 pixels to the right of the release, well inside the
        // limit of 50, so it counts as a tap on the star and gives the one Click.
        press(c.press);
        release(target);
        d->advance(0.8);
        EXPECT_EQ(chart().currentConstel, "Leo");
        EXPECT_EQ(played("ClickTiny"), 0);
        EXPECT_EQ(played("Click"), c.clicks);
        EXPECT_EQ(sub("StarWheel", "currentStar"), "Vethara");
        EXPECT_EQ(lines(), (std::vector<std::string>{"Leo", "Vethara", StarWheel::kSync}));
    }
}

TEST_F(StarWheelGame, TheTargetStarSyncsTheGuidance) {
    enterAt("StarWheel", powered({{"currentConstel", "Leo"}}));
    tapAt(starAt("Vethara"));
    EXPECT_EQ(played("Click"), 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Leo", "Vethara", StarWheel::kSync}));
    EXPECT_EQ(sub("StarWheel", "currentStar"), "Vethara");
    // Choosing another star replaces the target and loses the sync. The saved text has a space
    // where the field has an underscore.
    tapAt(starAt("Ras_Elased"));
    EXPECT_EQ(lines(), (std::vector<std::string>{"Leo", "Ras Elased", StarWheel::kNoSync}));
    EXPECT_EQ(sub("StarWheel", "currentStar"), "Ras Elased");
    // Beside every star: no sound, the line's text saved again.
    mark();
    d->advance(0.5);
    const eng::Point beside = {starAt("Denebola").x + 30, starAt("Denebola").y + 30};
    // Makes sure the chosen point, 30 pixels right of and below Denebola, is outside every outline
    // in Leo; otherwise the tap could select a star and the test would prove nothing.
    bool clear = true;
    for (const auto& s : stars::find("Leo")->named)
        if (chart().shown("Leo")->hits.at(s.field)->containsStagePoint(beside)) clear = false;
    ASSERT_TRUE(clear);
    // Overwrites the record on purpose. The display still shows Ras Elased, so finding that text
    // in the record afterwards proves the tap wrote it again.
    d->game().SavedGame->progress()["StarWheel"]["currentStar"] = "x";
    tapAt(beside);
    EXPECT_EQ(played("Click"), 0);
    EXPECT_EQ(sub("StarWheel", "currentStar"), "Ras Elased");
}

TEST_F(StarWheelGame, StarsOfOtherConstellations) {
    struct Case {
        const char *constel, *star, *shows;
    } const cases[] = {{"Aquarius", "Situla", "Situlai"},
                       {"Libre", "Zuben_Elakrab", "Zuben Elakrab"}};
    for (const Case& c : cases) {
        enterAt("StarWheel", powered({{"currentConstel", c.constel}}));
        tapAt(starAt(c.star));
        EXPECT_EQ(lines(), (std::vector<std::string>{c.constel, c.shows, StarWheel::kNoSync}));
        // What is saved is the displayed text, so tapping Situla stores Situlai.
        EXPECT_EQ(sub("StarWheel", "currentStar"), c.shows);
    }
}

// In Taurus a region answers anywhere in the rectangle around its outline; elsewhere only
// inside the outline.
TEST_F(StarWheelGame, TaurusAnswersInsideTheRectangles) {
    struct Case {
        const char *constel, *star;
        bool selects;
    } const cases[] = {
        {"Taurus", "Aldebaran", true}, {"Taurus", "Elthor", true}, {"Leo", "Algieba", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        enterAt("StarWheel", powered({{"currentConstel", c.constel}}));
        const auto& hit = chart().shown(c.constel)->hits.at(c.star);
        const eng::Rect box = hit->boundsIn(nullptr);
        // One pixel inside the top left corner of the surrounding rectangle, where a slanted
        // outline usually leaves a gap. If the outline does reach there, the opposite corner is
        // tried.
        eng::Point corner{box.x + 1, box.y + 1};
        if (hit->containsStagePoint(corner)) corner = {box.x + box.w - 1, box.y + box.h - 1};
        // The point must be in the rectangle but outside the outline, or Taurus and the others
        // would answer alike.
        ASSERT_FALSE(hit->containsStagePoint(corner));
        tapAt(corner);
        // The same kind of point picks the star in Taurus and leaves the dashes in Leo.
        EXPECT_EQ(chart().StarText->text(), c.selects ? stars::displayText(c.star) : "-----");
    }
}

TEST_F(StarWheelGame, ALaterVisitShowsWhatWasSaved) {
    enterAt("StarWheel", powered());
    // Saves a star with no constellation beside it; the next visit has to pair it with the
    // default, Capricornus, to which Nashira belongs.
    tapAt(starAt("Nashira"));  // before any slide: no constellation stored
    revisit();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Capricornus", "Nashira", StarWheel::kNoSync}));
    struct Case {
        eng::Json record;
        std::vector<std::string> lines;
    } const cases[] = {
        {{{"currentConstel", "Leo"}, {"currentStar", "Vethara"}},
         {"Leo", "Vethara", StarWheel::kSync}},
        {{{"currentConstel", "Ophiuchus"}}, {"Capricornus", "-----", StarWheel::kNoSync}},
        {{{"currentConstel", 7}, {"currentStar", 3}}, {"Capricornus", "-----", StarWheel::kNoSync}},
        {{{"currentConstel", "Virgo"}, {"currentStar", "Nobody"}},
         {"Virgo", "-----", StarWheel::kNoSync}},
    };
    // The two values are judged separately. An unknown or non-string constellation falls back to
    // Capricornus, while Virgo with the unknown star Nobody keeps Virgo and only loses the star.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.dump());
        enterAt("StarWheel", powered(c.record));
        EXPECT_EQ(lines(), c.lines);
        // Checks that the constellation itself was built, not just that its name is on the
        // display.
        EXPECT_TRUE(chart().shown(c.lines[0]));
    }
}

}  // namespace
