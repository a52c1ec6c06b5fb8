// The coffee-table close-up: the bull mask, the planet book's two pages, what a revisit and
// a resume show, and the book's record that the sphere and the solar poster read.
#include "PuzzleCloseUpRig.h"
#include "screens/ingamescreens/groundfloor/CoffeeTableCloseUp.h"

namespace {

// The index in this array is also the page number kept in the record: BookCurrentPage 0 is page
// one and 1 is page two. Keep the order, because pageShown() returns the index and the tests
// compare it with the saved value.
const char* const kPages[] = {"plate_planetBook_page_one_v001a002",
                              "plate_planetBook_page_two_v001a002"};

// Counts direct children only. A book that is fading out stays a child until its fade has ended,
// so the count can be 2 for a moment, when the book is reopened early.
int overlaysOn(const Scene& s) {
    int n = 0;
    for (const auto& c : s.children()) n += c->name() == "pageOverlay" ? 1 : 0;
    return n;
}

}  // namespace

class CoffeeTableCloseUpGame : public gftest::CloseUpGame {
  protected:
    CoffeeTableCloseUp& top() { return scene<CoffeeTableCloseUp>(); }
    // Finds the page by comparing the texture on show with the two page textures. No picture, or a
    // texture that is neither, gives -1, which no expected page equals, so the check then fails.
    int pageShown() {
        const auto& pic = top().book()->pagePicture();
        for (int i = 0; i < 2; ++i)
            if (pic && pic->texture() == d->game().assets->getTexture(kPages[i])) return i;
        return -1;
    }
    // Leaves the book open with its fade over. Tests that look at the fade itself tap hit_book
    // directly and advance the clock in smaller steps.
    void openBook() {
        tap("hit_book");
        d->advance(0.6);  // the pages answer once the fade has ended
    }
};

TEST_F(CoffeeTableCloseUpGame, TheMaskIsTakenOnce) {
    enter("CoffeeTableCloseUp");
    tap("hit_Mask");
    EXPECT_EQ(sub("CoffeeTableCloseUp", "Mask"), "PickedUp");
    EXPECT_TRUE(inv().isArmed("item_Mask"));
    EXPECT_EQ(top().Mask->alpha(), 0);
    closeTheCloseUp();
    revisit();
    // The scene is built anew here, so the mask can only be hidden because the record says
    // PickedUp.
    EXPECT_EQ(top().Mask->alpha(), 0);
    tap("hit_Mask");
    EXPECT_EQ(playedInOrder(), std::vector<std::string>{});
}

TEST_F(CoffeeTableCloseUpGame, TheOpenBookKeepsTheMaskOutOfReach) {
    enter("CoffeeTableCloseUp");
    openBook();
    tap("hit_Mask");  // under the open pages: only the pages answer
    // Asks for the absence of the key instead of comparing a value: the blocked tap must write
    // nothing at all about the mask.
    EXPECT_FALSE(hasSub("CoffeeTableCloseUp", "Mask"));
    EXPECT_EQ(top().Mask->alpha(), 1);
}

TEST_F(CoffeeTableCloseUpGame, OpeningPagingAndClosing) {
    enter("CoffeeTableCloseUp");
    tap("hit_book");
    EXPECT_EQ(playedInOrder(), std::vector<std::string>{"PageTurn"});
    // The whole record is compared. Opening writes Book alone, and BookCurrentPage first appears
    // with a page turn, which is why an open book with no saved page is a case of its own in the
    // entry test.
    EXPECT_EQ(record("CoffeeTableCloseUp"), (eng::Json{{"Book", "open"}}));
    EXPECT_TRUE(top().BookIsOpen());
    EXPECT_FALSE(regionAnswers("hit_openBook"));  // not before the fade has ended
    // Tapped by position, since the page region does not answer yet. The page must still be the
    // first one afterwards.
    d->tap(300, 240);
    EXPECT_EQ(pageShown(), 0);
    d->advance(0.6);
    EXPECT_EQ(top().book()->layer()->alpha(), 1);
    struct Turn {
        int page;
    } const turns[] = {{1}, {0}, {1}};
    // With two pages each turn flips between 0 and 1. The odd number of turns ends on page two, so
    // the reopening further down can tell "last seen" from "page one".
    for (const Turn& t : turns) {
        tap("hit_openBook");
        EXPECT_EQ(pageShown(), t.page);
        EXPECT_EQ(sub("CoffeeTableCloseUp", "BookCurrentPage"), t.page);
    }
    // The opening and the turns come before the mark, so the single PageTurn below belongs to the
    // close.
    mark();
    goBack();
    EXPECT_EQ(playedInOrder(), std::vector<std::string>{"PageTurn"});
    EXPECT_EQ(sub("CoffeeTableCloseUp", "Book"), "closed");
    EXPECT_FALSE(top().BookIsOpen());
    d->advance(0.6);
    EXPECT_EQ(d->sceneClass(), "CoffeeTableCloseUp");
    EXPECT_EQ(overlaysOn(top()), 0);
    openBook();
    EXPECT_EQ(pageShown(), 1);  // the page last seen in this visit
    goBack();
    d->advance(0.6);
    revisit();
    openBook();
    EXPECT_EQ(pageShown(), 0);  // a new visit with the book closed starts at page one
    // Turning once from page one must save 1. That shows the page counter itself was reset, not
    // just the picture.
    tap("hit_openBook");
    EXPECT_EQ(sub("CoffeeTableCloseUp", "BookCurrentPage"), 1);
}

TEST_F(CoffeeTableCloseUpGame, AnOpenBookComesBackAtOnceOnEntry) {
    struct Case {
        const char* what;
        eng::Json record;
        bool open;
        int page;
    };
    // A page counts when it names an existing one, as a number or as a digit in a string: "1"
    // gives 1, while 7 falls back to 0. A closed book ignores its saved page, so that case expects
    // 0 although 1 is stored.
    const Case cases[] = {
        {"at page two", {{"Book", "open"}, {"BookCurrentPage", 1}}, true, 1},
        {"page in a digit", {{"Book", "open"}, {"BookCurrentPage", "1"}}, true, 1},
        {"at page one", {{"Book", "open"}, {"BookCurrentPage", 0}}, true, 0},
        {"no such page", {{"Book", "open"}, {"BookCurrentPage", 7}}, true, 0},
        {"no page saved", {{"Book", "open"}}, true, 0},
        {"closed", {{"Book", "closed"}, {"BookCurrentPage", 1}}, false, 0},
        {"only the mask taken", {{"Mask", "PickedUp"}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter("CoffeeTableCloseUp", {{"CoffeeTableCloseUp", c.record}});
        EXPECT_EQ(top().BookIsOpen(), c.open);
        // The book is put back as it was left, without the PageTurn that a tap on it plays.
        EXPECT_EQ(playedInOrder(), std::vector<std::string>{});
        if (c.open) {
            EXPECT_EQ(pageShown(), c.page);
            EXPECT_EQ(top().book()->layer()->alpha(), 1);
            EXPECT_TRUE(regionAnswers("hit_openBook"));
            // The go-back has to be the last child, above the book's overlay, because it is also
            // what closes the book.
            EXPECT_EQ(top().getChildIndex(top().goback.get()), top().numChildren() - 1);
            goBack();  // closes rather than leaves
            EXPECT_EQ(sub("CoffeeTableCloseUp", "Book"), "closed");
            // Longer than the 0.6 that a fade gets elsewhere in these tests, so that a go-back
            // which also left the scene would have time to show.
            d->advance(1.6);
            EXPECT_EQ(d->sceneClass(), "CoffeeTableCloseUp");
        } else {
            openBook();
            EXPECT_EQ(pageShown(), 0);
        }
    }
}

TEST_F(CoffeeTableCloseUpGame, ReopeningDuringTheClosingFadeLeavesOneBook) {
    enter("CoffeeTableCloseUp");
    openBook();
    goBack();
    // Partway through the closing fade: the old overlay is still a child when the second opening
    // adds its own, which makes two.
    d->advance(0.2);
    tap("hit_book");
    EXPECT_TRUE(top().BookIsOpen());
    EXPECT_EQ(overlaysOn(top()), 2);
    d->advance(0.6);
    EXPECT_EQ(overlaysOn(top()), 1);
    // The end of the old fade must remove the old overlay only. If it also took the page region,
    // the new book would be open but could not be turned.
    EXPECT_TRUE(regionAnswers("hit_openBook"));
}

TEST_F(CoffeeTableCloseUpGame, AGoBackDuringTheOpeningFadeClosesFromWhereItWas) {
    enter("CoffeeTableCloseUp");
    tap("hit_book");
    d->advance(0.2);
    // Strictly between 0 and 1 proves that the go-back below really comes in the middle of the
    // opening fade.
    const float reached = top().book()->layer()->alpha();
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 1);
    goBack();
    // Runs past the moment when the opening fade would have ended. Had its ending step stayed on
    // the clock, it would bring in the page region for a book that is already closed.
    d->advance(1.0);
    EXPECT_FALSE(regionAnswers("hit_openBook"));  // no page region for that opening
    EXPECT_EQ(overlaysOn(top()), 0);
    EXPECT_EQ(sub("CoffeeTableCloseUp", "Book"), "closed");
}

// The book's close clears only what the close-up has on the clock: a remark on show keeps
// showing through it and hides itself in its time.
TEST_F(CoffeeTableCloseUpGame, ARemarkKeepsItsOwnHideThroughTheBooksClose) {
    enter("CoffeeTableCloseUp");
    const std::string remark = "A remark still on show.";
    // Put on show through the host, without a tap on the close-up, so the remark's hide timer is
    // not one of the close-up's own.
    d->host()->ReadOutObj->ToggleReadOut(remark);
    d->advance(0.5);
    tap("hit_book");
    goBack();
    EXPECT_EQ(readout(), remark);
    // If the close had cleared every timer, the remark would still be showing after this wait.
    d->advance(4.0);
    EXPECT_EQ(readout(), "");
}

TEST_F(CoffeeTableCloseUpGame, ExitReleasesItsFilesAndTags) {
    enter("CoffeeTableCloseUp");
    goBack();
    EXPECT_EQ(played("Powm"), 1);
    // Stops the test if the scene was not left, because the release checks below would then say
    // nothing useful.
    ASSERT_TRUE(leftFor("CoffeeTable"));
    for (const char* tag :
         {"coffeeTableCloseUp_01", "coffeeTableCloseUp_02", "coffeeTableCloseUp_03"})
        EXPECT_FALSE(d->game().CheckAsset(tag)) << tag;
    EXPECT_FALSE(d->game().assets->hasTexture("plate_coffeeTableCloseUp_v001a002"));
    EXPECT_FALSE(d->game().assets->getTextureAtlas("CoffeeTableCloseUp_SpriteSheet_v001"));
}

TEST(CoffeeTableCloseUpDrawing, RegionsOverTheirThings) {
    const SceneLayout l = gftest::drawingOf("CoffeeTableCloseUp");
    gftest::expectRegionsApart(l, {"hit_Mask", "hit_book"});
    // Checked in a call of its own, because the open pages lie over the mask's region and would
    // count as an overlap in the first list. The two sets never need to answer together.
    gftest::expectRegionsApart(l, {"hit_openBook"});
    const auto mask = l.picture("element_mask_v002a001");
    ASSERT_TRUE(mask);
    EXPECT_TRUE(
        eng::polygonContains(l.region("hit_Mask"), {mask->x + mask->w / 2, mask->y + mask->h / 2}));
    // The open pages cover most of the stage.
    EXPECT_GT(gftest::sharedPoints(l, "hit_openBook", "hit_openBook"), 200 * 120 / 2);
}
