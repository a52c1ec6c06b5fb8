// The introduction: the ringing, the four pages with their back arrow, and the ending
// that builds the HUD, opens the front door and counts the game as saved.
#include <gtest/gtest.h>

#include "Game.h"
#include "engine/assets.h"
#include "kit/SceneTest.h"
#include "screens/GamePlayHandler.h"
#include "screens/ingamescreens/groundfloor/IntroSequence.h"

using Strings = std::vector<std::string>;

namespace {

// Starts from a new game instead of a resumed one. turn and toFirstPage wait out the animations,
// so a test that uses them finds the page at rest; tests about taps during a change drive the
// clock themselves.
class Intro : public kit::SceneTest {
  protected:
    IntroSequence& intro() { return dynamic_cast<IntroSequence&>(current()); }
    // Taps forward (or on the back arrow) and lets the page change end.
    void turn(bool back = false) {
        // The first point lies on the back arrow, the second in the middle of the page. On page 1,
        // where the arrow is off, the first point turns forward too.
        if (back)
            d->tap(80, 336);
        else
            d->tap(400, 240);
        d->advance(1.05);
    }
    // From a new game to page 1.
    bool toFirstPage() {
        if (!newGame()) return false;
        d->advance(4.6);
        // Drops the telephone's sound, so that the tests that follow start from an empty list.
        newSounds();
        return intro().CurrentPage == 1;
    }
};

TEST_F(Intro, TheTelephoneRingsOnceAndNothingAnswersBeforeThePages) {
    ASSERT_TRUE(newGame());
    EXPECT_TRUE(stored("CurrentRoomClass").is_null());
    for (double t : {0.5, 2.5, 3.5}) {
        // The listed times count from the start, but advance takes steps: 0.5, then 2.5 - 0.5 =
        // 2.0, then 3.5 - 2.5 = 1.0. With the 1.1 s further down the total is 4.6 s.
        d->advance(t - (t == 0.5 ? 0 : t == 2.5 ? 0.5 : 2.5));
        d->tap(400, 240);
    }
    EXPECT_EQ(newSounds(), Strings{"Phone"});
    EXPECT_EQ(intro().CurrentPage, 0);
    EXPECT_TRUE(intro().mc);  // still ringing
    d->advance(1.1);          // 4.6 s: page 1
    EXPECT_FALSE(intro().mc);
    EXPECT_EQ(intro().closeUpPhone->alpha(), 1);
    EXPECT_EQ(intro().CurrentPage, 1);
    EXPECT_EQ(intro().goBackButton->alpha(), 0);
    EXPECT_EQ(d->host()->InventoryObj, nullptr);  // no HUD yet
}

struct TurnCase {
    const char* name;
    bool back;
    int from, to;
    Strings sounds;
};

TEST_F(Intro, PagesTurnForwardAndBack) {
    ASSERT_TRUE(toFirstPage());
    // The cases form one chain in a single game, so each one starts on the page where the one
    // before it ended. The gong belongs to reaching page 4 from page 3 and sounds again on the
    // second visit.
    const TurnCase cases[] = {
        {"1 to 2", false, 1, 2, {"ClickTiny"}},
        {"2 back to 1", true, 2, 1, {"ClickTiny"}},
        {"no arrow on page 1: forward", true, 1, 2, {"ClickTiny"}},
        {"2 to 3", false, 2, 3, {"ClickTiny"}},
        {"3 to 4 with the gong", false, 3, 4, {"ClickTiny", "Gong"}},
        {"4 back to 3, no gong", true, 4, 3, {"ClickTiny"}},
        {"3 to 4 again", false, 3, 4, {"ClickTiny", "Gong"}},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(intro().CurrentPage, c.from);
        turn(c.back);
        EXPECT_EQ(intro().CurrentPage, c.to);
        EXPECT_EQ(newSounds(), c.sounds);
        const auto& page = IntroSequence::page(c.to);
        EXPECT_EQ(intro().textBlock->x(), page.x);
        EXPECT_EQ(intro().textBlock->width(), page.w);
        EXPECT_EQ(intro().textBlock->height(), page.h);
        EXPECT_EQ(intro().goBackButton->alpha(), c.to > 1 ? 1 : 0);
        // Hiding the arrow is not enough: it must also stop taking touches, or a tap at its place
        // on page 1 would not turn the page forward.
        EXPECT_EQ(intro().goBackButton->touchable(), c.to > 1);
    }
}

TEST_F(Intro, TapsWhileAPageChangesAreIgnoredEitherWay) {
    ASSERT_TRUE(toFirstPage());
    // Moves to page 2 first, so that there is a page on either side: the loop goes from 2 to 3 and
    // then back to 2.
    turn();
    newSounds();
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "back" : "forward");
        const int from = intro().CurrentPage;
        d->tap(back ? 80 : 400, back ? 336 : 240);
        // taps at about 0.2 s and 0.6 s (fading out) and 0.85 s (fading in)
        for (double t : {0.15, 0.4, 0.1}) {
            d->advance(t);
            d->tap(400, 240);
            d->tap(80, 336);
        }
        d->advance(0.3);
        EXPECT_EQ(intro().CurrentPage, from + (back ? -1 : 1));
        // One click for the tap that began the change; the ignored taps are silent as well.
        EXPECT_EQ(newSounds(), Strings{"ClickTiny"});
    }
}

TEST_F(Intro, TheLastPageBuildsTheHudAndOpensTheFrontDoor) {
    ASSERT_TRUE(toFirstPage());
    turn();
    turn();
    turn();
    ASSERT_EQ(intro().CurrentPage, 4);
    newSounds();
    EXPECT_NE(stored("DeclareSave"), true);
    d->tap(400, 240);
    EXPECT_TRUE(newSounds().empty());  // no click on the last page
    // The HUD exists as soon as the last page is tapped, before the front door has replaced the
    // introduction.
    ASSERT_NE(d->host()->InventoryObj, nullptr);
    EXPECT_FALSE(d->readoutShown());
    d->tap(400, 240);  // the ending happens once
    d->advance(2.1);
    EXPECT_EQ(d->sceneClass(), "FrontDoor");
    EXPECT_EQ(stored("DeclareSave"), true);
    for (const char* tag : {"intro_01", "intro_02", "intro_03", "intro_04", "intro_05"})
        EXPECT_FALSE(d->game().CheckAsset(tag)) << tag;
    eng::AssetManager& assets = *d->game().assets;
    for (const char* tex :
         {"element_phone_v01a003", "element_phone_close_v01a002", "element_text_part_04_v004a001",
          "element_text_part_01_v004a002", "element_phone_anima_01", "element_prev_off_v001a001"})
        EXPECT_FALSE(assets.hasTexture(tex)) << tex;
    EXPECT_FALSE(assets.getTextureAtlas("IntroSequence_spriteSheet"));
    // The room is checked only after this second wait, whereas DeclareSave is already true when
    // the front door appears.
    d->advance(2.1);
    EXPECT_EQ(stored("CurrentRoomClass"), "FrontDoor");
}

}  // namespace
