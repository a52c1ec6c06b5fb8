// The reading chair: the dragonfly taken once per game; the torn letter's overlay, its
// pages, its saved state and its fades; what answers while it is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LivingSideFixture.h"
#include "screens/ingamescreens/groundfloor/VantrelChair.h"

namespace {

using livingside::kCrossFade;
using livingside::LivingSide;
using livingside::shown;

// The index is the page number as the chair counts it, from 0, so page one of the letter is
// kPages[0].
const char* const kPages[] = {"plate_TornLetter_PageOne_v001a002",
                              "plate_TornLetter_PageTwo_v001a002",
                              "plate_TornLetter_PageThree_v001a002"};

// Nothing is cached here: chair() and letter() look the scene up again on each call, so they still
// serve after the room has been left and entered anew. A reference kept by a test across such a
// change would not.
class ReadingChair : public LivingSide {
  protected:
    VantrelChair& chair() { return as<VantrelChair>(); }
    const PageOverlay& letter() { return *chair().letter(); }
    // The fade-in lasts about half a second, so after 0.6 s the letter stands at full alpha.
    void openLetter() {
        tap("hit_notepad");
        d->advance(0.6);
    }
    // The page picture of the open letter shows page n.
    void expectPage(int n) {
        // A failed ASSERT leaves this helper, not the test that called it; the test runs on.
        ASSERT_TRUE(letter().isOpen());
        // The counter, the texture and the place are checked apart, so a counter that moves on
        // without its picture is caught.
        EXPECT_EQ(chair().NotePadcurrentPage, n);
        EXPECT_TRUE(showing(letter().pagePicture(), kPages[n]));
        const auto place = layoutOf("VantrelChair").picture(kPages[n]);
        ASSERT_TRUE(place);
        EXPECT_FLOAT_EQ(letter().pagePicture()->x(), place->x);
        EXPECT_FLOAT_EQ(letter().pagePicture()->y(), place->y);
    }
    // Counts by name among the scene's direct children, so a layer still fading out counts beside
    // a newly opened one: 2 after a quick reopening, 0 once the last has been removed.
    int overlayLayers() {
        int n = 0;
        for (const auto& c : scene()->children())
            if (c->name() == "pageOverlay") ++n;
        return n;
    }
};

// ---- the dragonfly ---------------------------------------------------------------------

TEST_F(ReadingChair, VantrelChairDragonflyIsTakenOncePerGame) {
    enter("VantrelChair");
    ASSERT_TRUE(shown(chair().dragonfly));
    tap("hit_DragonFly");
    ASSERT_FALSE(sounds().empty());
    EXPECT_EQ(sounds().front(), "ItemPickUp");  // then the inventory's own clicks
    EXPECT_FALSE(shown(chair().dragonfly));
    // The whole record is compared: taking the dragonfly must write nothing about the letter.
    EXPECT_EQ(savedOnDisk("VantrelChair"), eng::Json::parse(R"({"DragonFly":"PickedUp"})"));
    EXPECT_TRUE(armed("item_DragonFly"));
    d->advance(0.6);
    tapAt(100, 200);  // the item close-up's backdrop
    d->advance(0.6);

    mark();
    tap("hit_DragonFly");  // its place is bare now
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(savedOnDisk("Inventory").size(), 1u);

    // After the restart the bare place has to come from the saved record.
    d->restart();
    enter("VantrelChair");
    EXPECT_FALSE(shown(chair().dragonfly));
    tap("hit_DragonFly");
    EXPECT_TRUE(sounds().empty());
    EXPECT_EQ(savedOnDisk("Inventory").size(), 1u);
}

TEST_F(ReadingChair, VantrelChairCandleAndQuillHaveTheirRemarks) {
    enter("VantrelChair");
    tap("hit_candle");
    EXPECT_EQ(readout(), "A candle.");
    d->advance(3.2);
    tap("hit_well");
    EXPECT_EQ(readout(), "A writing quill and ink well.");
    EXPECT_TRUE(sounds().empty());
}

// ---- the letter --------------------------------------------------------------------------

TEST_F(ReadingChair, VantrelChairLetterOpensFadesAndPagesInACircle) {
    enter("VantrelChair");
    tap("hit_candle");
    // Makes sure there is a remark to hide; without it the check after the opening could pass for
    // nothing.
    ASSERT_TRUE(d->readoutShown());
    mark();
    tap("hit_notepad");
    EXPECT_FALSE(d->readoutShown()) << "opening the letter hides the remark at once";
    EXPECT_EQ(sounds(), std::vector<std::string>{"PageTurn"});
    EXPECT_TRUE(chair().NotePadIsOpen);
    // Opening saves no page; that key first appears when a page is turned.
    EXPECT_EQ(savedOnDisk("VantrelChair"), eng::Json::parse(R"({"NotePad":"open"})"));
    EXPECT_LT(letter().layer()->alpha(), 0.1f);  // one frame into its fade
    EXPECT_FALSE(letter().layer()->touchable());
    // The go-back stays above the letter.
    EXPECT_EQ(scene()->getChildIndex(scene()->goback.get()), scene()->numChildren() - 1);
    // 0.2 s of the half-second fade is 0.4, and the frames run by the tap itself add a little,
    // hence the tolerance.
    d->advance(0.2);
    EXPECT_NEAR(letter().layer()->alpha(), 0.5f, 0.1f);
    // The pages turn already during the fade.
    tap("hit_openNotePad");
    expectPage(1);
    d->advance(0.3);
    EXPECT_FLOAT_EQ(letter().layer()->alpha(), 1);
    // The turn during the fade already led to page 1, so these three taps go on to 2, wrap round
    // to 0 and reach 1 again.
    const int expected[] = {2, 0, 1};
    for (int n : expected) {
        tap("hit_openNotePad");
        expectPage(n);
        EXPECT_EQ(savedOnDisk("VantrelChair")["NotePadcurrentPage"], n);
    }
    // One sound for the opening, one for the turn during the fade and three for the loop make
    // five.
    EXPECT_EQ(sounds(), std::vector<std::string>(5, "PageTurn"));
}

TEST_F(ReadingChair, VantrelChairOpenLetterOnlyPagesAndTheGoBackClosesIt) {
    enter("VantrelChair");
    openLetter();
    mark();
    const eng::Json before = savedOnDisk("VantrelChair");
    // What lies on the table is under the page now: the page region answers instead.
    for (const char* r : {"hit_candle", "hit_DragonFly", "hit_notepad"}) {
        SCOPED_TRACE(r);
        const auto p = d->regionPoint(r);
        ASSERT_TRUE(p);
        // Shows that these points lie on the page, which is why the tap on the dragonfly's place
        // further down turns a page instead of picking it up.
        ASSERT_TRUE(letter().hitsPage(*p));
    }
    // The quill lies beside the page, and keeps quiet too.
    ASSERT_FALSE(letter().hitsPage(*d->regionPoint("hit_well")));
    tap("hit_well");
    EXPECT_FALSE(d->readoutShown());
    EXPECT_EQ(chair().NotePadcurrentPage, 0);
    // This lands on the page: it goes from 0 to 1 and the dragonfly stays where it is.
    tap("hit_DragonFly");
    EXPECT_TRUE(shown(chair().dragonfly));
    EXPECT_FALSE(held("item_DragonFly"));
    EXPECT_FALSE(d->readoutShown());
    EXPECT_EQ(chair().NotePadcurrentPage, 1);

    mark();
    goBack();
    EXPECT_EQ(sounds(), std::vector<std::string>{"PageTurn"}) << "no go-back sound";
    EXPECT_FALSE(chair().NotePadIsOpen);
    EXPECT_EQ(chair().NotePadcurrentPage, 1) << "the go-back turns no page";
    EXPECT_EQ(savedOnDisk("VantrelChair")["NotePad"], "closed");
    // Time enough for a change of room, had the go-back started one, and for the layer to fade
    // out.
    d->advance(kCrossFade);
    EXPECT_EQ(d->sceneClass(), "VantrelChair");
    EXPECT_EQ(overlayLayers(), 0);
    // Closing empties the outline but leaves the region registered, so it is found and has no
    // points.
    EXPECT_TRUE(scene()->regionNamed("hit_openNotePad")->points().empty());
    // Closed again, the table answers, and the go-back leaves.
    tap("hit_candle");
    EXPECT_EQ(readout(), "A candle.");
    mark();
    goBack();
    EXPECT_EQ(sounds(), std::vector<std::string>{"Powm"});
    arrive("LivingRoom");
    for (const char* tag :
         {"vantrelChair_01", "vantrelChair_02", "vantrelChair_03", "vantrelChair_04"})
        EXPECT_FALSE(tagSet(tag)) << tag;
    EXPECT_FALSE(hasTexture(kPages[0]));
    EXPECT_FALSE(hasTexture("element_dragonfly_v001a002"));
    (void)before;
}

TEST_F(ReadingChair, VantrelChairPageRegionStaysClearOfTheGoBack) {
    enter("VantrelChair");
    // The letter has to be open first: a closed letter's region has no outline, and the loop would
    // then prove nothing.
    openLetter();
    const auto& page = *scene()->regionNamed("hit_openNotePad");
    const eng::Rect back = scene()->goback->SourceImage->boundsIn(nullptr);
    for (float x = back.x; x <= back.x + back.w; x += 4)
        for (float y = back.y; y <= back.y + back.h; y += 4)
            ASSERT_FALSE(page.containsStagePoint({x, y})) << x << "," << y;
}

// One saved record and what the chair must make of it. The name becomes part of the test's name,
// so it may hold no spaces; page is not looked at when open is false.
struct Resume {
    const char* name;
    const char* record;
    bool open;
    int page;
};

class ChairResume : public ReadingChair, public ::testing::WithParamInterface<Resume> {};

TEST_P(ChairResume, RestoresTheLetterWithoutAFade) {
    const Resume& c = GetParam();
    // Wraps the case's text as the chair's part of the progress, giving for example
    // {"VantrelChair":{"NotePad":"open"}}.
    enter("VantrelChair", eng::Json::parse(std::string(R"({"VantrelChair":)") + c.record + "}"));
    EXPECT_EQ(chair().NotePadIsOpen, c.open);
    if (!c.open) {
        EXPECT_EQ(overlayLayers(), 0);
        // Either form means closed: the region was never made, or it has no outline.
        EXPECT_TRUE(scene()->regionNamed("hit_openNotePad") == nullptr ||
                    scene()->regionNamed("hit_openNotePad")->points().empty());
        return;
    }
    EXPECT_FLOAT_EQ(letter().layer()->alpha(), 1);
    expectPage(c.page);
    EXPECT_EQ(scene()->getChildIndex(scene()->goback.get()), scene()->numChildren() - 1);
    EXPECT_TRUE(d->regionPoint("hit_openNotePad"));
}

// Pages run from 0 to 2. The text "1" is read as page 1, while 3 and 1.5 fall back to page 0 and
// leave the letter open. The state word is matched exactly, so "Open" counts as closed.
INSTANTIATE_TEST_SUITE_P(
    Records, ChairResume,
    ::testing::Values(
        Resume{"OpenAtPageThree", R"({"NotePad":"open","NotePadcurrentPage":2})", true, 2},
        Resume{"OpenWithoutAPage", R"({"NotePad":"open"})", true, 0},
        Resume{"OpenWithADigitText", R"({"NotePad":"open","NotePadcurrentPage":"1"})", true, 1},
        Resume{"OpenWithAPageOutOfRange", R"({"NotePad":"open","NotePadcurrentPage":3})", true, 0},
        Resume{"OpenWithAFractionalPage", R"({"NotePad":"open","NotePadcurrentPage":1.5})", true,
               0},
        Resume{"Closed", R"({"NotePad":"closed","NotePadcurrentPage":2})", false, 0},
        Resume{"OtherWord", R"({"NotePad":"Open"})", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadingChair, VantrelChairMenuButtonWithTheLetterOpenResumesAtThatPage) {
    enter("VantrelChair");
    openLetter();
    tap("hit_openNotePad");
    tap("hit_openNotePad");
    expectPage(2);
    // The letter was left open, so both its state and page 2 must come back from the save, with no
    // fade.
    leaveAndResume();
    EXPECT_FLOAT_EQ(letter().layer()->alpha(), 1);
    expectPage(2);
}

TEST_F(ReadingChair, VantrelChairPageIsKeptForTheVisitOnly) {
    enter("VantrelChair");
    openLetter();
    tap("hit_openNotePad");
    tap("hit_openNotePad");
    goBack();
    d->advance(0.6);
    openLetter();
    expectPage(2);  // the same visit: where it was left
    // With the letter open the first go-back merely closes it; the second one leaves the room.
    goBack();
    d->advance(0.6);
    goBack();
    arrive("LivingRoom");
    tap("hit_VantrelChair");
    arrive("VantrelChair");
    openLetter();
    expectPage(0);  // a new visit starts at page one
    tap("hit_openNotePad");
    // The turn counts from the new visit's page 0, so 1 replaces the 2 saved during the visit
    // before.
    EXPECT_EQ(savedOnDisk("VantrelChair")["NotePadcurrentPage"], 1);
}

TEST_F(ReadingChair, VantrelChairClosingDuringTheOpeningFadeRunsOnFromThere) {
    enter("VantrelChair");
    tap("hit_notepad");
    d->advance(0.2);
    const float reached = letter().layer()->alpha();
    // These bounds make sure the fade was caught midway; at 0 or 1 the checks below would say
    // little.
    ASSERT_GT(reached, 0.2f);
    ASSERT_LT(reached, 0.6f);
    // Holds on to this very layer, so that it can still be followed after the letter has closed.
    const auto closing = letter().layer();
    goBack();
    EXPECT_NEAR(closing->alpha(), reached, 0.04f) << "no jump: the fade goes on from there";
    d->advance(0.25);
    // The closing takes its full half second from whatever alpha it starts at: from 0.44, say, it
    // stands at 0.22 after 0.25 s.
    EXPECT_NEAR(closing->alpha(), reached / 2, 0.06f);
    d->advance(0.3);
    EXPECT_EQ(closing->parent(), nullptr) << "removed at the end of its fade";
    EXPECT_EQ(overlayLayers(), 0);
}

TEST_F(ReadingChair, VantrelChairReopenedDuringTheClosingFadeStaysOpen) {
    enter("VantrelChair");
    openLetter();
    goBack();
    d->advance(0.2);
    ASSERT_EQ(overlayLayers(), 1);
    tap("hit_notepad");  // the table's letter, under the fading page
    EXPECT_TRUE(chair().NotePadIsOpen);
    // Reopening makes a new layer and lets the old one finish, instead of turning its fade round.
    EXPECT_EQ(overlayLayers(), 2);
    // The old layer is now 0.55 s into its closing and gone; the new one, at 0.35 s, is still
    // fading in and needs the next 0.2 s.
    d->advance(0.35);
    EXPECT_EQ(overlayLayers(), 1) << "the closing one went at the end of its own fade";
    d->advance(0.2);
    EXPECT_FLOAT_EQ(letter().layer()->alpha(), 1);
    EXPECT_EQ(savedOnDisk("VantrelChair")["NotePad"], "open");
    // The end of the old layer's fade must not take the page region away from the letter now open.
    tap("hit_openNotePad");
    expectPage(1);
}

// Closing clears only what the chair has on the clock: the read-out bar keeps its own hide.
TEST_F(ReadingChair, VantrelChairClosingLeavesTheReadOutItsOwnHide) {
    enter("VantrelChair");
    openLetter();
    // Raised directly on the bar, since the table's own remarks keep quiet while the letter is
    // open.
    d->host()->ReadOutObj->ToggleReadOut("A remark from the inventory.");
    // The bar's hide is still pending when the letter closes; if closing cancelled it, the remark
    // would stay up for good.
    d->advance(0.5);
    goBack();
    EXPECT_TRUE(d->readoutShown()) << "closing hides nothing";
    d->advance(4);
    EXPECT_FALSE(d->readoutShown()) << "the bar hid itself in its time";
    EXPECT_EQ(overlayLayers(), 0);
}

TEST_F(ReadingChair, VantrelChairLetterLayerNeverTakesTheTouch) {
    enter("VantrelChair");
    openLetter();
    const eng::Point p = *d->regionPoint("hit_openNotePad");
    eng::DisplayObject* hit = d->app().stage().hitTest(p);
    ASSERT_NE(hit, nullptr);
    EXPECT_FALSE(letter().layer()->contains(hit));
    // With the page passed over, the finger finds the room's background, and the tap is left to
    // the scene's regions.
    EXPECT_EQ(hit, scene()->bg.get());
}

}  // namespace
