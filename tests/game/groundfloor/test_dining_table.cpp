// The dining table: its remarks, the calculator, the mayor's letter and the three-page
// note pad, what a revisit and a resume show, and the clearing of the clock at the pad's
// close.
#include "PuzzleCloseUpRig.h"
#include "screens/ingamescreens/groundfloor/DiningTable.h"

namespace {

// The index is the number stored as NotePadcurrentPage, 0 to 2, so the order must match the pad's
// own.
const char* const kPages[] = {"plate_notepad_page_one_v001a002", "plate_notepad_page_two_v001a002",
                              "plate_notepad_page_three_v001a002"};
const char* const kLetterRemark =
    "Mayor Pumbleton is who made me a City Inspector explicity to find Dr. Von Brackwell.";

// The pad and the letter both use this overlay name, so the count covers either of them, including
// one that is still fading out.
int overlaysOn(const Scene& s) {
    int n = 0;
    for (const auto& c : s.children()) n += c->name() == "pageOverlay" ? 1 : 0;
    return n;
}

}  // namespace

class DiningTableGame : public gftest::CloseUpGame {
  protected:
    DiningTable& table() { return scene<DiningTable>(); }
    eng::TexturePtr tex(const char* name) { return d->game().assets->getTexture(name); }
    // Reads the pad's picture without a null check, so call it only once the pad has been opened,
    // by a tap or by the record. A texture that is none of the three gives -1.
    int notePadPageShown() {
        for (int i = 0; i < 3; ++i)
            if (table().notePad()->pagePicture()->texture() == tex(kPages[i])) return i;
        return -1;
    }
};

TEST_F(DiningTableGame, TapsOnTheTable) {
    // What one tap should do on a fresh table. An empty remark means that the bar stays empty, and
    // a null saved means that the tap writes no record.
    struct Case {
        const char* region;
        const char* remark;
        std::vector<std::string> sounds;
        const char* saved;  // the sub-key written, if any
    } const cases[] = {
        {"hit_fruit", "Ah, fresh fruit. I'm not hungry at the moment.", {}, nullptr},
        {"hit_wine", "A glass of wine.", {}, nullptr},
        {"hit_calculator", "A standard calculator.", {"ItemPickUp"}, "Calculator"},
        {"hit_letter", "", {"PageTurn"}, "Letter"},
        {"hit_notepad", "", {"PageTurn"}, "NotePad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        // Each case enters afresh, so the record checked below holds nothing from the tap before
        // it.
        enter("DiningTable");
        tap(c.region);
        EXPECT_EQ(readout(), c.remark);
        auto sounds = playedInOrder();
        // Compares only as many leading sounds as the case lists. The min keeps resize from
        // padding a short list with empty strings, so a missing sound still shows as a difference.
        sounds.resize(std::min(sounds.size(), c.sounds.size()));
        EXPECT_EQ(sounds, c.sounds);
        const eng::Json rec = record("DiningTable");
        // A table with no record yet counts as zero sub-keys. Otherwise the tap must have written
        // exactly one, and the next check names it.
        EXPECT_EQ(rec.is_null() ? 0 : int(rec.size()), c.saved ? 1 : 0);
        if (c.saved) {
            EXPECT_TRUE(hasSub("DiningTable", c.saved));
        }
        EXPECT_EQ(table().LetterIsOpen(), std::string(c.region) == "hit_letter");
        EXPECT_EQ(table().NotePadIsOpen(), std::string(c.region) == "hit_notepad");
        EXPECT_EQ(d->sceneClass(), "DiningTable");
    }
}

TEST_F(DiningTableGame, TheCalculatorIsTakenOnce) {
    enter("DiningTable");
    tap("hit_calculator");
    EXPECT_EQ(sub("DiningTable", "Calculator"), "PickedUp");
    EXPECT_TRUE(inv().isArmed("item_Calculator"));
    EXPECT_EQ(table().calculator->alpha(), 0);
    closeTheCloseUp();
    revisit();
    EXPECT_EQ(table().calculator->alpha(), 0);
    // The slot is noted before the second tap: a calculator given twice could turn up in another
    // slot even if no sound was played.
    const int slot = inv().slotOf("item_Calculator");
    tap("hit_calculator");
    EXPECT_EQ(playedInOrder(), std::vector<std::string>{});
    EXPECT_EQ(inv().slotOf("item_Calculator"), slot);
}

TEST_F(DiningTableGame, TheStripWhereCalculatorAndLetterMeetDoesBoth) {
    enter("DiningTable");
    // This point lies in both regions, as the two asserts confirm. One tap there has to reach both
    // handlers, so neither may stop the other from answering.
    const eng::Point strip{355, 250};
    ASSERT_TRUE(table().regionNamed("hit_calculator")->containsStagePoint(strip));
    ASSERT_TRUE(table().regionNamed("hit_letter")->containsStagePoint(strip));
    d->tap(strip.x, strip.y);
    EXPECT_EQ(sub("DiningTable", "Calculator"), "PickedUp");
    EXPECT_EQ(sub("DiningTable", "Letter"), "open");
    EXPECT_TRUE(table().LetterIsOpen());
}

TEST_F(DiningTableGame, NotePadPagesWithinAndAcrossVisits) {
    enter("DiningTable");
    tap("hit_notepad");
    EXPECT_EQ(notePadPageShown(), 0);
    tap("hit_openNotePad");  // pages answer during the fade
    tap("hit_openNotePad");
    EXPECT_EQ(notePadPageShown(), 2);
    EXPECT_EQ(sub("DiningTable", "NotePadcurrentPage"), 2);
    // One for the opening and one for each of the two turns.
    EXPECT_EQ(played("PageTurn"), 3);
    tap("hit_openNotePad");  // three turns back to one
    // From page three, number 2, the next turn wraps round to 0.
    EXPECT_EQ(sub("DiningTable", "NotePadcurrentPage"), 0);
    // Back to page three before closing, so that the reopening below can tell the last page from
    // the first.
    tap("hit_openNotePad");
    tap("hit_openNotePad");
    d->advance(0.6);
    goBack();  // closes the pad; the player stays
    EXPECT_EQ(sub("DiningTable", "NotePad"), "closed");
    EXPECT_FALSE(table().NotePadIsOpen());
    d->advance(0.6);
    EXPECT_EQ(d->sceneClass(), "DiningTable");
    tap("hit_notepad");
    EXPECT_EQ(notePadPageShown(), 2);  // the page last shown in this visit
    d->advance(0.6);
    goBack();
    d->advance(0.6);
    revisit();
    tap("hit_notepad");
    EXPECT_EQ(notePadPageShown(), 0);  // a new visit with the pad closed starts at page one
    // The saved page becomes 1, not 0 as a turn from the old page three would give, so the new
    // visit counts from page one.
    tap("hit_openNotePad");
    EXPECT_EQ(sub("DiningTable", "NotePadcurrentPage"), 1);
}

TEST_F(DiningTableGame, AnOpenPageComesBackAtOnceOnEntry) {
    struct Case {
        const char* what;
        eng::Json record;
        bool pad, letter;
        int page;
    };
    // A saved page is used only if it is a whole number from 0 to 2, or such a digit in a string.
    // 5, 1.5, 1e18 and -1e300 all fall back to page one. The last two must be caught before any
    // conversion, since turning a double beyond int's range into an int is undefined in C++.
    const Case cases[] = {
        {"pad at page two", {{"NotePad", "open"}, {"NotePadcurrentPage", 1}}, true, false, 1},
        {"pad at page three", {{"NotePad", "open"}, {"NotePadcurrentPage", 2}}, true, false, 2},
        {"a page in a digit", {{"NotePad", "open"}, {"NotePadcurrentPage", "2"}}, true, false, 2},
        {"no such page", {{"NotePad", "open"}, {"NotePadcurrentPage", 5}}, true, false, 0},
        {"half a page", {{"NotePad", "open"}, {"NotePadcurrentPage", 1.5}}, true, false, 0},
        {"a page beyond any whole number",
         {{"NotePad", "open"}, {"NotePadcurrentPage", 1e18}},
         true,
         false,
         0},
        {"a page below any whole number",
         {{"NotePad", "open"}, {"NotePadcurrentPage", -1e300}},
         true,
         false,
         0},
        {"no page saved", {{"NotePad", "open"}}, true, false, 0},
        {"the pad closed", {{"NotePad", "closed"}, {"NotePadcurrentPage", 2}}, false, false, 0},
        {"the letter", {{"Letter", "open"}}, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter("DiningTable", {{"DiningTable", c.record}});
        EXPECT_EQ(table().NotePadIsOpen(), c.pad);
        EXPECT_EQ(table().LetterIsOpen(), c.letter);
        EXPECT_EQ(playedInOrder(), std::vector<std::string>{});
        // Whichever of the two was left open, there is exactly one overlay, and none if both were
        // closed.
        EXPECT_EQ(overlaysOn(table()), c.pad || c.letter ? 1 : 0);
        if (c.pad) {
            EXPECT_EQ(notePadPageShown(), c.page);
            EXPECT_EQ(table().notePad()->layer()->alpha(), 1);
        }
        if (c.pad || c.letter) {
            // The go-back must stay above the restored page, because it is the way to close it.
            EXPECT_EQ(table().getChildIndex(table().goback.get()), table().numChildren() - 1);
        }
        if (!c.pad && !c.letter) {
            tap("hit_notepad");
            // The closed pad's record still says page 2, yet opening it starts at page one. The
            // saved page counts only together with "open".
            EXPECT_EQ(notePadPageShown(), 0);
        }
    }
}

TEST_F(DiningTableGame, TheLetterSpeaksAndClosesTheRemarkWithIt) {
    enter("DiningTable");
    tap("hit_letter");
    tap("hit_openLetter");
    EXPECT_EQ(readout(), kLetterRemark);
    EXPECT_EQ(played("PageTurn"), 1);  // the opening's only
    goBack();
    EXPECT_EQ(readout(), "");  // hidden at once
    EXPECT_EQ(sub("DiningTable", "Letter"), "closed");
    EXPECT_FALSE(table().LetterIsOpen());
    // The close plays the second PageTurn. The tap on the open letter played none.
    EXPECT_EQ(played("PageTurn"), 2);
    // The table answers again while the letter is still fading out.
    tap("hit_wine");
    EXPECT_EQ(readout(), "A glass of wine.");
    d->advance(0.6);
    // The new remark must not keep the closing fade from finishing and removing the letter's
    // overlay.
    EXPECT_EQ(overlaysOn(table()), 0);
}

// Closing the pad clears only what the table has on the clock: a remark on show keeps
// showing through the close and hides itself in its time.
TEST_F(DiningTableGame, ARemarkKeepsItsOwnHideThroughTheNotePadsClose) {
    enter("DiningTable");
    tap("hit_fruit");
    tap("hit_notepad");
    goBack();
    // Unlike the letter, whose close hides the remark at once, the pad leaves the bar alone.
    EXPECT_EQ(readout(), "Ah, fresh fruit. I'm not hungry at the moment.");
    d->advance(4.0);
    EXPECT_EQ(readout(), "");
    EXPECT_EQ(overlaysOn(table()), 0);
}

TEST_F(DiningTableGame, ReopeningDuringTheClosingFadeLeavesOnePad) {
    enter("DiningTable");
    tap("hit_notepad");
    d->advance(0.6);
    goBack();
    d->advance(0.2);  // still fading out
    tap("hit_notepad");
    EXPECT_TRUE(table().NotePadIsOpen());
    // The old pad is still fading out while the new one fades in, so both overlays are children
    // for now.
    EXPECT_EQ(overlaysOn(table()), 2);
    d->advance(0.6);
    EXPECT_EQ(overlaysOn(table()), 1);
    // The pad the table now refers to must still be attached once the old one is removed. A
    // removal that took the current pad instead would leave the count at 1 but fail here.
    EXPECT_TRUE(table().notePad()->layer()->parent());
    EXPECT_TRUE(regionAnswers("hit_openNotePad"));
}

TEST_F(DiningTableGame, WithAPageOpenTheGoBackClosesItAndTheNextOneLeaves) {
    enter("DiningTable");
    tap("hit_letter");
    goBack();
    EXPECT_EQ(d->sceneClass(), "DiningTable");
    // A letter that is fading out no longer counts as open, so this go-back leaves the table. Powm
    // is heard once because closing the letter does not play it.
    goBack();  // the letter is still fading out
    EXPECT_EQ(played("Powm"), 1);
    ASSERT_TRUE(leftFor("DiningRoom"));
    for (const char* tag : {"diningTable_01", "diningTable_02", "diningTable_03"})
        EXPECT_FALSE(d->game().CheckAsset(tag)) << tag;
    EXPECT_FALSE(d->game().assets->hasTexture("plate_diningtable_v001a002"));
    EXPECT_FALSE(d->game().assets->getTextureAtlas("DiningTable_SpriteSheet"));
}

TEST(DiningTableDrawing, RegionsOverTheirThings) {
    const SceneLayout l = gftest::drawingOf("DiningTable");
    // Calculator and letter are the one pair allowed to overlap, with 60 as the limit.
    gftest::expectRegionsApart(
        l, {"hit_fruit", "hit_wine", "hit_calculator", "hit_letter", "hit_notepad"},
        {{"hit_calculator", "hit_letter", 60}});
    // Calculator and letter meet in a thin strip only (about 31 by 4 points).
    const int strip = gftest::sharedPoints(l, "hit_calculator", "hit_letter");
    // The strip must not vanish either: the test that taps it needs a point lying in both regions.
    EXPECT_GE(strip, 15);
    // The corner counts pin the drawn outlines, so a region redrawn with more or fewer corners is
    // noticed.
    const std::pair<const char*, std::size_t> corners[] = {
        {"hit_fruit", 6},  {"hit_wine", 6},    {"hit_calculator", 5},
        {"hit_letter", 8}, {"hit_notepad", 6}, {"hit_openLetter", 8}};
    for (const auto& [r, n] : corners) EXPECT_EQ(l.region(r).size(), n) << r;
    // The page regions keep clear of the go-back, which closes them.
    gftest::expectRegionsApart(l, {"hit_openNotePad"});
    gftest::expectRegionsApart(l, {"hit_openLetter"});
    for (const char* pic :
         {"element_calculator_v001a002", "element_notepad_v001a002", "element_letter_v001a002"}) {
        const auto p = l.picture(pic);
        ASSERT_TRUE(p) << pic;
        // Compared as std::string, because == on two char pointers would compare addresses instead
        // of text.
        const char* region = std::string(pic) == "element_calculator_v001a002" ? "hit_calculator"
                             : std::string(pic) == "element_notepad_v001a002"  ? "hit_notepad"
                                                                               : "hit_letter";
        EXPECT_TRUE(eng::polygonContains(l.region(region), {p->x + p->w / 2, p->y + p->h / 2}))
            << pic;
    }
}
