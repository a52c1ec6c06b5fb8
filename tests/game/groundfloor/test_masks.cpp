// The mask wall: choosing and exchanging masks, hanging the bull mask, the solve at the end
// of a touch, the top mask and the cane coin, and what a revisit shows.
#include "PuzzleCloseUpRig.h"
#include "screens/SceneLayout.h"
#include "screens/ingamescreens/groundfloor/Masks.h"

namespace {

// One tap of a sequence: a place 1 to 3, or 0 for the top mask; `arm` gives the bull mask
// first.
struct Step {
    int slot;
    // Left out, it makes the step a plain tap: `{1}` just taps place 1, while `{2, true}` gives
    // the bull mask and then taps place 2.
    bool arm = false;
};

// Places count from 1, so 0 is free to stand for the top mask: 0 gives "hit_topmask", 2 gives
// "hit_pos_2".
std::string slotRegion(int slot) {
    return slot == 0 ? "hit_topmask" : "hit_pos_" + std::to_string(slot);
}

}  // namespace

// Steps are played through the scene's regions as touches, and the outcome is then read from four
// sides: the wall's own contents, its pictures, the stored "Masks" record and the sounds. A change
// to the wall has to keep all four in agreement.
class MasksGame : public gftest::CloseUpGame {
  protected:
    // Asks for the current scene at each call, so no test holds a reference to the wall across an
    // `enter` or a `revisit`.
    Masks& wall() { return scene<Masks>(); }
    // Left to right, so the vector's index 0 is place 1. A wall without a record reads grey,
    // empty, orange; the solved order is orange, bull, grey.
    std::vector<std::string> contents() {
        return {wall().content(1), wall().content(2), wall().content(3)};
    }
    // The bull mask is given before the tap of the same step, so that tap is the one that can hang
    // it. Nothing is taken back if the tap doesn't use it.
    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.arm) give("item_Mask");
            tap(slotRegion(s.slot));
        }
    }
    // The picture of a place shows `mask` (hidden for "empty").
    void expectPicture(int slot, const std::string& mask) {
        const auto& pic = wall().picture(slot);
        // An empty place is judged by its alpha alone; whatever texture and position the hidden
        // picture still has don't matter, so the checks below are skipped.
        if (mask == "empty") {
            EXPECT_EQ(pic->alpha(), 0) << slot;
            return;
        }
        EXPECT_EQ(pic->alpha(), 1) << slot;
        // Each place has its own picture of each mask, so the name needs both: grey in place 1 is
        // "element_pos1_grey_v001a002". A mask that moves must change texture as well as position.
        const std::string tex = "element_pos" + std::to_string(slot) + "_" + mask + "_v001a002";
        EXPECT_EQ(pic->texture(), d->game().assets->getTexture(tex)) << slot;
        // The layout is read again from the drawing's file, so the expected position doesn't come
        // from the wall under test.
        const SceneLayout layout =
            SceneLayout::read(d->mediaDir() + "/graphics/InGame/Masks/layout.json");
        // Ends the helper when the drawing lacks the picture, as the two lines after it
        // dereference the result.
        ASSERT_TRUE(layout.picture(tex));
        EXPECT_EQ(pic->x(), layout.picture(tex)->x) << slot;
        EXPECT_EQ(pic->y(), layout.picture(tex)->y) << slot;
    }
};

// With nothing chosen yet, a tap on a mask chooses it silently, and a tap on the bare place gives
// a remark. That place is chosen too, under the word "empty", so `ArmedMask` can be non-empty
// without a mask being held.
TEST_F(MasksGame, FirstTapsOnABareWall) {
    struct Case {
        int slot;
        const char* remark;
        const char* selected;
    } const cases[] = {
        {0, "The mask is fixed to the wall.", ""},
        {1, "", "grey"},
        {2, "An empty space.", "empty"},
        {3, "", "orange"},
    };
    // Each case enters the wall anew, since a choice left from the case before would turn the next
    // tap into an exchange.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        enter("Masks");
        tap(slotRegion(c.slot));
        EXPECT_EQ(readout(), c.remark);
        EXPECT_EQ(wall().ArmedMask, c.selected);
        EXPECT_EQ(playedInOrder(), std::vector<std::string>{});
        EXPECT_TRUE(record("Masks").is_null());  // nothing changed yet
    }
}

// The first tap chooses and a tap on another place exchanges the two. From grey, empty, orange,
// the taps 1 and 2 give empty, grey, orange with one "Thump", and the choice is cleared. The bull
// mask goes into an empty place without touching the choice.
TEST_F(MasksGame, SequencesOfTaps) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> contents;
        std::string selected;
        // Just the places that changed are stored: after an exchange of 1 and 2 there is no
        // "pos_3". A choice alone stores nothing, so the last case expects null.
        eng::Json saved;  // the Masks record afterwards
        std::vector<std::string> sounds;
    };
    // The sound lists fix the order of events. Hanging the bull mask gives "ItemPlace" and
    // "Thump", an exchange one "Thump", and the solve adds "SuccessLow" and the "Thump" of the top
    // mask opening. The solve follows the move that completes the order, whether that is an
    // exchange or the hanging.
    const Case cases[] = {
        {"the shortest way",
         {{2, true}, {1}, {3}},
         {"orange", "bull", "grey"},
         "",
         {{"pos_1", "orange"},
          {"pos_2", "bull"},
          {"pos_3", "grey"},
          {"Solved", "yes"},
          {"TopMask", "open"}},
         {"ItemPlace", "Thump", "Thump", "SuccessLow", "Thump"}},
        {"a chosen mask moves into the empty place",
         {{1}, {2}},
         {"empty", "grey", "orange"},
         "",
         {{"pos_1", "empty"}, {"pos_2", "grey"}},
         {"Thump"}},
        {"the chosen place again keeps the choice",
         {{3}, {3}, {1}},
         {"orange", "empty", "grey"},
         "",
         {{"pos_1", "orange"}, {"pos_3", "grey"}},
         {"Thump"}},
        {"hanging the bull mask keeps the choice",
         {{1}, {2, true}, {3}},
         {"orange", "bull", "grey"},
         "",
         {{"pos_1", "orange"},
          {"pos_2", "bull"},
          {"pos_3", "grey"},
          {"Solved", "yes"},
          {"TopMask", "open"}},
         {"ItemPlace", "Thump", "Thump", "SuccessLow", "Thump"}},
        {"the bull mask last, in the middle",
         {{1}, {3}, {2, true}},
         {"orange", "bull", "grey"},
         "",
         {{"pos_1", "orange"},
          {"pos_2", "bull"},
          {"pos_3", "grey"},
          {"Solved", "yes"},
          {"TopMask", "open"}},
         {"Thump", "ItemPlace", "Thump", "SuccessLow", "Thump"}},
        {"the bull mask in whichever place is empty",
         {{1}, {2}, {1, true}},
         {"bull", "grey", "orange"},
         "",
         {{"pos_1", "bull"}, {"pos_2", "grey"}},
         {"Thump", "ItemPlace", "Thump"}},
        {"with the bull mask armed a full place is chosen as usual",
         {{3, true}},
         {"grey", "empty", "orange"},
         "orange",
         nullptr,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter("Masks");
        run(c.steps);
        EXPECT_EQ(contents(), c.contents);
        EXPECT_EQ(wall().ArmedMask, c.selected);
        EXPECT_EQ(record("Masks"), c.saved);
        // The wall's own effects (giving the bull mask plays the inventory's).
        std::vector<std::string> sounds;
        for (const auto& id : playedInOrder())
            if (id == "ItemPlace" || id == "Thump" || id == "SuccessLow") sounds.push_back(id);
        EXPECT_EQ(sounds, c.sounds);
        for (int k = 1; k <= 3; ++k) expectPicture(k, c.contents[size_t(k - 1)]);
        // One case expects a null record, so the type is tested before the key is looked for. The
        // same flag then serves for the top mask and the coin's region, which open with the solve.
        const bool solved = c.saved.is_object() && c.saved.contains("Solved");
        EXPECT_EQ(wall().TopMaskOpen, solved);
        EXPECT_EQ(regionAnswers("hit_CoinCane"), solved);
        // In a solved case the bull mask must have left the inventory. An unsolved case may still
        // hold it, as the last one does after its tap chose orange instead.
        EXPECT_FALSE(inv().holds("item_Mask") && solved);
    }
}

// The record is read place by place, and a missing or unusable entry falls back to the built wall:
// with just "pos_1" stored as bull, place 2 stays empty and place 3 stays orange.
TEST_F(MasksGame, ARevisitShowsTheSavedPlaces) {
    struct Case {
        const char* what;
        eng::Json record;
        std::vector<std::string> contents;
        // Kept apart because they part ways once the coin is taken: the top mask is still open,
        // but no coin is drawn.
        bool open, coin;
    };
    // The last case stores "Solved" without any places and still opens the top mask, so the
    // opening on a revisit rests on the record and not on the order of the masks.
    const Case cases[] = {
        {"bull hung on the left", {{"pos_1", "bull"}}, {"bull", "empty", "orange"}, false, false},
        {"moved around",
         {{"pos_1", "empty"}, {"pos_2", "orange"}, {"pos_3", "grey"}},
         {"empty", "orange", "grey"},
         false,
         false},
        {"words that are no mask leave the place as built",
         {{"pos_1", "Grey"}, {"pos_2", 3}, {"pos_3", nullptr}},
         {"grey", "empty", "orange"},
         false,
         false},
        {"solved",
         {{"pos_1", "orange"},
          {"pos_2", "bull"},
          {"pos_3", "grey"},
          {"Solved", "yes"},
          {"TopMask", "open"}},
         {"orange", "bull", "grey"},
         true,
         true},
        {"solved, top mask closed again",
         {{"pos_1", "orange"},
          {"pos_2", "bull"},
          {"pos_3", "grey"},
          {"Solved", "yes"},
          {"TopMask", "closed"}},
         {"orange", "bull", "grey"},
         false,
         false},
        {"solved, coin taken",
         {{"Solved", "yes"}, {"TopMask", "open"}, {"CoinCane", "PickedUp"}},
         {"grey", "empty", "orange"},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter("Masks", {{"Masks", c.record}});
        EXPECT_EQ(contents(), c.contents);
        for (int k = 1; k <= 3; ++k) expectPicture(k, c.contents[size_t(k - 1)]);
        EXPECT_EQ(wall().TopMaskOpen, c.open);
        EXPECT_EQ(wall().top_mask->texture(),
                  d->game().assets->getTexture(c.open ? "element_topMask_off_v001a002"
                                                      : "element_topMask_on_v001a002"));
        EXPECT_EQ(wall().CoinCane->alpha(), c.coin ? 1 : 0);
        // The coin's region follows the top mask, not the coin: with the coin taken it still
        // answers, though there is nothing left to pick up.
        EXPECT_EQ(regionAnswers("hit_CoinCane"), c.open);
        // Restoring a state is silent, even where the top mask comes back open.
        EXPECT_EQ(playedInOrder(), std::vector<std::string>{});
    }
}

TEST_F(MasksGame, TheSolvedTopMaskTogglesAndTheCoinIsTakenOnce) {
    enter("Masks", {{"Masks",
                     {{"pos_1", "orange"},
                      {"pos_2", "bull"},
                      {"pos_3", "grey"},
                      {"Solved", "yes"},
                      {"TopMask", "closed"}}}});
    EXPECT_FALSE(regionAnswers("hit_CoinCane"));
    // Picked while the closed outline is in force; after the tap the same point serves to show
    // that the region has changed shape.
    const eng::Point closedPoint = pointIn("hit_topmask");
    tap("hit_topmask");
    EXPECT_EQ(playedInOrder(), std::vector<std::string>{"Thump"});
    EXPECT_TRUE(wall().TopMaskOpen);
    EXPECT_EQ(sub("Masks", "TopMask"), "open");
    EXPECT_EQ(wall().CoinCane->alpha(), 1);
    // The open top mask's outline is the smaller one to the left.
    EXPECT_FALSE(wall().regionNamed("hit_topmask")->containsStagePoint(closedPoint));

    mark();
    tap("hit_CoinCane");
    EXPECT_EQ(sub("Masks", "CoinCane"), "PickedUp");
    EXPECT_TRUE(inv().isArmed("item_CoinCane"));
    EXPECT_EQ(wall().CoinCane->alpha(), 0);
    // Taking the coin doesn't move the top mask, so its "Thump" must be absent. Other sounds are
    // left open here.
    EXPECT_EQ(played("Thump"), 0);
    closeTheCloseUp();
    mark();
    // The top mask is still open, so this tap lands on a region that answers, and the stored
    // "PickedUp" has to make it do nothing.
    tap("hit_CoinCane");
    EXPECT_EQ(playedInOrder(), std::vector<std::string>{});

    tap("hit_topmask");  // back in place: the coin's region stops answering
    EXPECT_FALSE(wall().TopMaskOpen);
    EXPECT_EQ(sub("Masks", "TopMask"), "closed");
    EXPECT_FALSE(regionAnswers("hit_CoinCane"));
    tap("hit_topmask");
    EXPECT_EQ(wall().CoinCane->alpha(), 0);  // taken: it never comes back
}

// Without this rule, the player could close the top mask and have it spring open again, with the
// success sound, by shuffling the masks.
TEST_F(MasksGame, TheOrderIsNeverTestedAgainOnceSolved) {
    enter("Masks", {{"Masks",
                     {{"pos_1", "orange"},
                      {"pos_2", "bull"},
                      {"pos_3", "grey"},
                      {"Solved", "yes"},
                      {"TopMask", "closed"}}}});
    // The first pair gives grey, bull, orange; the second chooses orange on the right and brings
    // it back to orange, bull, grey.
    run({{1}, {3}, {3}, {1}});  // apart and back into the solved order
    EXPECT_EQ(contents(), (std::vector<std::string>{"orange", "bull", "grey"}));
    EXPECT_EQ(played("SuccessLow"), 0);
    EXPECT_EQ(sub("Masks", "TopMask"), "closed");
}

TEST_F(MasksGame, AChoiceDoesNotOutliveTheVisit) {
    enter("Masks");
    tap("hit_pos_1");
    EXPECT_EQ(wall().ArmedMask, "grey");
    revisit();
    EXPECT_EQ(wall().ArmedMask, "");
    // Had grey still been chosen, this tap would have moved it into place 2; the remark shows that
    // the tap counts as a first one.
    tap("hit_pos_2");
    EXPECT_EQ(readout(), "An empty space.");
}

TEST_F(MasksGame, ExitReleasesItsFilesAndTags) {
    enter("Masks");
    goBack();
    EXPECT_EQ(played("Powm"), 1);
    // Stops here if the scene wasn't left, since the checks below make sense only after its exit.
    ASSERT_TRUE(leftFor("LivingRoom"));
    for (const char* tag : {"masks_01", "masks_02", "masks_03"})
        EXPECT_FALSE(d->game().CheckAsset(tag)) << tag;
    EXPECT_FALSE(d->game().assets->hasTexture("plate_masks_v001a004"));
    EXPECT_FALSE(d->game().assets->getTextureAtlas("Masks_Sprite"));
    EXPECT_FALSE(d->game().assets->hasTexture("element_pos1_grey_v001a002"));
}

TEST(MasksDrawing, RegionsOverTheirThings) {
    const SceneLayout l = gftest::drawingOf("Masks");
    // The top mask's two outlines are one region drawn either way; the coin's region exists
    // only while the top mask is open.
    gftest::expectRegionsApart(
        l,
        {"hit_pos_1", "hit_pos_2", "hit_pos_3", "hit_topmask", "hit_topmask_open", "hit_CoinCane"},
        {{"hit_topmask", "hit_topmask_open", 1 << 20}, {"hit_topmask", "hit_CoinCane", 1 << 20}});
    // Stage y grows downwards, so the largest y among the corners is the region's lowest point.
    float bottom = 0;
    for (const eng::Point& c : l.region("hit_pos_2")) bottom = std::max(bottom, c.y);
    EXPECT_EQ(bottom, 480);  // the middle place reaches down to the bottom edge
    // The open outline is smaller and to the left; the coin lies right of it.
    const auto rightmost = [&](const char* r) {
        float x = 0;
        for (const eng::Point& c : l.region(r)) x = std::max(x, c.x);
        return x;
    };
    EXPECT_LT(rightmost("hit_topmask_open"), rightmost("hit_topmask"));
    // Every corner is compared with the open outline's right edge, so the two can't overlap while
    // both are in use.
    for (const eng::Point& c : l.region("hit_CoinCane"))
        EXPECT_GE(c.x, rightmost("hit_topmask_open"));
    // Each place's picture of each mask lies over its place's region.
    for (int k = 1; k <= 3; ++k)
        for (const char* m : {"grey", "orange", "bull"}) {
            const auto p = l.picture("element_pos" + std::to_string(k) + "_" + m + "_v001a002");
            ASSERT_TRUE(p) << k << m;
            // The picture's centre is tested, so its edges may reach past the region.
            EXPECT_TRUE(eng::polygonContains(l.region("hit_pos_" + std::to_string(k)),
                                             {p->x + p->w / 2, p->y + p->h / 2}))
                << k << m;
        }
}
