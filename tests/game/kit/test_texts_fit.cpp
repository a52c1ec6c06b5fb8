// Every text the game shows lies inside its box in the shipped faces: the scenes in each of
// the looks the contact sheets show them in (their first visit is checked with the rest of
// tests/game/kit/test_every_scene.cpp), every hint and solution of the hint dialogue, every
// description the read-out gives for an item, and the menu's pages. And the check finds a
// text that does not fit.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "../shell/ShellFixture.h"
#include "TextCheck.h"
#include "kit/SceneTest.h"
#include "screens/MainMenu.h"
#include "screens/hud/Hint.h"
#include "screens/hud/HintStages.h"
#include "screens/ingamescreens/observatory/StarCatalogue.h"

namespace {

using Strings = std::vector<std::string>;

// ---- the check finds what does not fit ----

TEST(TextCheck, APlantedOverflowIsFoundWhereverItLies) {
    const std::string face = PlayDriver::defaultMediaDir() + "/fonts/UnderwoodChampion.ttf";
    eng::registerFont("Check Face", face);
    auto root = std::make_shared<eng::Container>();
    root->setName("Probe");
    auto inner = std::make_shared<eng::Container>();
    inner->setName("panel");
    inner->setVisible(false);  // hidden now, shown later: checked all the same
    root->addChild(inner);
    auto fits = std::make_shared<eng::TextField>(300, 80, "Password >>", "Check Face", 24);
    fits->setName("fits");
    root->addChild(fits);
    EXPECT_EQ(textcheck::textsOutsideTheirBoxes(*root), Strings{});

    auto wide = std::make_shared<eng::TextField>(300, 80, "Password >>", "Check Face", 60);
    wide->setName("wide");  // wraps into a second line, lower than the box
    auto tall = std::make_shared<eng::TextField>(80, 30, "g", "Check Face", 72);
    tall->setName("tall");
    auto longer =
        std::make_shared<eng::TextField>(200, 40, std::string(1 << 20, 'x'), "Check Face", 24);
    longer->setName("longer");
    inner->addChild(wide);
    inner->addChild(tall);
    root->addChild(longer);
    const Strings found = textcheck::textsOutsideTheirBoxes(*root);
    ASSERT_EQ(found.size(), 3u) << ::testing::PrintToString(found);
    EXPECT_EQ(found[0].rfind("Probe/panel/wide: \"Password >>\"", 0), 0u) << found[0];
    EXPECT_EQ(found[1].rfind("Probe/panel/tall: \"g\"", 0), 0u) << found[1];
    EXPECT_NE(found[1].find("outside 80x30"), std::string::npos) << found[1];
    EXPECT_EQ(found[2].rfind("Probe/longer: ", 0), 0u) << found[2];
    EXPECT_NE(found[2].find("lines left out"), std::string::npos) << found[2];
}

// Each text set into the field that shows it; the misfits, one a text.
Strings misfitsOf(eng::TextField& field, const Strings& texts) {
    Strings out;
    const std::string kept = field.text();
    for (const std::string& t : texts) {
        field.setText(t);
        if (std::string m = textcheck::misfit(field, field.name()); !m.empty()) out.push_back(m);
    }
    field.setText(kept);
    return out;
}

// ---- the scenes in their looks ----

struct Look {
    std::string scene, name;
    eng::Json records, taps;
    double wait = 0.6;
};

void PrintTo(const Look& l, std::ostream* os) {
    *os << l.scene << " " << l.name;
}

std::vector<Look> contactLooks() {
    std::ifstream in(std::string(MARROWCREST_SOURCE_DIR) + "/tests/contact/looks.json");
    const eng::Json all = eng::Json::parse(in, nullptr, false);
    std::vector<Look> out;
    if (!all.is_object()) return out;
    for (auto it = all.begin(); it != all.end(); ++it)
        for (const eng::Json& l : it.value())
            out.push_back({it.key(), l.value("look", ""), l.value("records", eng::Json::object()),
                           l.value("taps", eng::Json::array()), l.value("wait", 0.6)});
    return out;
}

class EveryLook : public kit::SceneTest, public ::testing::WithParamInterface<Look> {};

TEST_P(EveryLook, ItsTextsLieInTheirBoxes) {
    const Look& look = GetParam();
    if (!d->host()) enter(SceneName::Foyer);
    enter(look.scene, look.records);
    for (const eng::Json& t : look.taps) ASSERT_TRUE(d->tapRegion(t.get<std::string>())) << t;
    d->advance(look.wait);
    EXPECT_EQ(textcheck::textsOutsideTheirBoxes(d->app().stage()), Strings{});
}

INSTANTIATE_TEST_SUITE_P(Contact, EveryLook, ::testing::ValuesIn(contactLooks()),
                         [](const auto& info) { return info.param.scene + "_" + info.param.name; });

// ---- a saved text of any length ----

// A screen or a wheel saved with a megabyte of text (a damaged or edited store) is entered
// at once: each field lays out no more than its box shows, drawn frame after frame, and the
// scene takes its taps.
class PuzzleTexts : public kit::SceneTest {};

TEST_F(PuzzleTexts, AFieldShowsWhatItsBoxHoldsAndThePuzzleGoesOn) {
    const std::string mb(1 << 20, '7');
    struct Case {
        const char* scene;
        eng::Json records;
        const char* field;
        const char* tap;
    } cases[] = {
        {SceneName::Calculator,
         {{"Calculator", {{"screenOne", mb}}}},
         "text_screenOne",
         "hit_down"},
        {SceneName::HatchPuzzle,
         {{"HatchPuzzle", {{"tBlock01", mb}}}, {"HangerSwitch", {{"Lever", "open"}}}},
         "tBlock01",
         "hit_tBlock01Up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        if (!d->host()) enter(SceneName::Foyer);
        enter(c.scene, c.records);
        d->advance(0.5);  // thirty frames drawn
        auto* field = dynamic_cast<const eng::TextField*>(findNamed(current(), c.field));
        ASSERT_TRUE(field);
        const eng::TextLayout l = field->layout();
        EXPECT_LE(l.examined, 1000u);
        EXPECT_LE(l.ink.y + l.ink.h, field->boxHeight());
        if (d->regionPoint(c.tap)) tap(c.tap);
        d->advance(0.2);
        EXPECT_EQ(d->sceneClass(), c.scene);
    }
}

// Each text a puzzle's field can come to show, set into that field: the login's letters,
// the calculator's widest entries and its words, the hatch wheels' letters, the star
// chart's constellations and stars.
TEST_F(PuzzleTexts, EveryTextAFieldCanShowFitsIt) {
    Strings letters = {"*"};
    for (char c = 'a'; c <= 'z'; ++c) letters.push_back(std::string(1, c));
    Strings constellations, starNames;
    for (const stars::Constellation& c : stars::catalogue()) {
        constellations.push_back(c.name);
        for (const stars::Star& s : c.named) starNames.push_back(stars::displayText(s.field));
    }
    const eng::Json powered = {{"Quantum", {{"PowerTubed", "green"}}},
                               {"FourDisc", {{"Solved", "yes"}}},
                               {"Telescope", {{"Red", "yes"}}}};
    struct Case {
        const char* scene;
        eng::Json records;
        const char* field;
        Strings texts;
    } cases[] = {
        {SceneName::Computer, eng::Json::object(), "textPos01", letters},
        {SceneName::Calculator,
         eng::Json::object(),
         "text_screenOne",
         {"88888888", "Infinity", "-Infinit", "NaN", "0.000099", "-9999999", "1.5+2", "5x3", "9/3",
          "Clear", "For", "Entry"}},
        {SceneName::HatchPuzzle, {{"HangerSwitch", {{"Lever", "open"}}}}, "tBlock01", letters},
        {SceneName::StarWheel, powered, "ConstelText", constellations},
        {SceneName::StarWheel, powered, "StarText", starNames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        if (!d->host()) enter(SceneName::Foyer);
        if (d->sceneClass() != c.scene) enter(c.scene, c.records);
        auto* field = const_cast<eng::TextField*>(
            dynamic_cast<const eng::TextField*>(findNamed(current(), c.field)));
        ASSERT_TRUE(field) << c.field;
        EXPECT_EQ(misfitsOf(*field, c.texts), Strings{});
    }
}

// ---- the HUD's texts and the menu ----

class HudTexts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        d = shelltest::launch(shelltest::savedGameAt(SceneName::Foyer), {}, {{"Enabled", true}})
                .release();
    }
    static void TearDownTestSuite() {
        delete d;
        d = nullptr;
    }
    static bool inPlay() {
        if (!d->host() && (!d->toMenu() || !d->startPlay())) return false;
        d->advance(1.2);
        return d->host() != nullptr;
    }
    static inline PlayDriver* d = nullptr;
};

TEST_F(HudTexts, EveryHintAndSolutionFitsTheDialogue) {
    ASSERT_TRUE(inPlay());
    auto* hint = dynamic_cast<Hint*>(d->host()->HintObj.get());
    ASSERT_TRUE(hint);
    Strings hintTexts = {hints::kNoHint, hint->HintText->text()};
    Strings solutions = {hints::kNoSolution, hints::kFrontDoorSolution};
    auto addRows = [&](const std::vector<hints::Row>& rows) {
        for (const hints::Row& r : rows) {
            hintTexts.push_back(r.text);
            if (!r.other.empty()) hintTexts.push_back(r.other);
        }
    };
    addRows(hints::frontDoorRows());
    for (const hints::Stage& s : hints::stages()) {
        addRows(s.rows);
        solutions.push_back(s.solution);
    }
    EXPECT_EQ(misfitsOf(*hint->HintText, hintTexts), Strings{});
    EXPECT_EQ(misfitsOf(*hint->SolutionText, solutions), Strings{});
    EXPECT_EQ(textcheck::misfit(*hint->HintTitle), "");
}

TEST_F(HudTexts, EveryItemDescriptionFitsTheReadOut) {
    ASSERT_TRUE(inPlay());
    Strings descriptions;
    for (const ItemInfo& item : itemCatalogue()) descriptions.push_back(item.description);
    ASSERT_FALSE(descriptions.empty());
    EXPECT_EQ(misfitsOf(*d->host()->ReadOutObj->textBlock, descriptions), Strings{});
}

TEST_F(HudTexts, TheMenuPagesFit) {
    if (d->host()) {
        ASSERT_TRUE(d->tapMenuButton());
        d->advanceUntil([&] { return d->menu() != nullptr; }, 10);
    }
    ASSERT_TRUE(d->toMenu());
    EXPECT_EQ(textcheck::textsOutsideTheirBoxes(d->app().stage()), Strings{});
    d->menu()->ShowOptions();
    d->advance(1.5);
    EXPECT_EQ(textcheck::textsOutsideTheirBoxes(d->app().stage()), Strings{});
    if (d->tapRegion("hit_reset")) {
        d->advance(1.0);
        EXPECT_EQ(textcheck::textsOutsideTheirBoxes(d->app().stage()), Strings{});
    }
}

}  // namespace
