// The read-out bar's slides, automatic hide and toggle rules; the menu button; the
// go-back button's one load per run.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HudTestSupport.h"
#include "screens/MainMenu.h"
#include "screens/hud/Menu.h"

namespace {

using hudtest::HudGame;

// Show and Toggle make the same call; the cases differ only in giving a text or leaving it empty.
enum class Act { Show, Toggle, Hide, TapBar, TapBarOutside, Purge };

// Steps must stand in rising order of time, in seconds, because the test walks them with one index
// that only moves forward. The same holds for probes.
struct Step {
    double at;
    Act act;
    const char* text = "";
};

// Steps due in the same frame run before the probe, so a probe at 1.0 sees what a step at 1.0 did,
// before any further time has passed.
struct Probe {
    double at;
    bool flag;         // shown()
    float y;           // the strip's y; NaN: any
    const char* text;  // the text field; null: any
    bool hidePending;
};

struct ReadOutCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Probe> probes;
};

// NaN doesn't equal even itself, so the test has to ask isnan for it.
constexpr float kAny = NAN;
constexpr float kIn = ReadOut::kShownY, kOut = ReadOut::kHiddenY;

class ReadOutTimeline : public HudGame, public ::testing::WithParamInterface<ReadOutCase> {};

// Plays a script against the running game and reads the bar at the probes' times. The bar has to
// start hidden, because ToggleReadOut hides a bar that is shown. The frame is advanced last in the
// loop, so a step at 0 acts before the first frame.
TEST_P(ReadOutTimeline, FollowsTheToggleRules) {
    enterPlay();
    ReadOut& r = readOut();
    ASSERT_FALSE(r.shown());
    ASSERT_FLOAT_EQ(r.containerSprite->y(), kOut);
    const auto& steps = GetParam().steps;
    const auto& probes = GetParam().probes;
    // Time runs in whole frames; a step or probe falls on the frame nearest its time.
    auto frameOf = [](double at) { return long(std::lround(at / PlayDriver::kFrame)); };
    std::size_t s = 0, p = 0;
    for (long f = 0; s < steps.size() || p < probes.size(); ++f) {
        // A loop and not an if: steps can share a frame, as the hide and the show at 1.0 in
        // HideThenShowAtOnce, and they run in list order.
        while (s < steps.size() && frameOf(steps[s].at) <= f) {
            const Step& st = steps[s++];
            switch (st.act) {
                case Act::Show:
                case Act::Toggle:
                    r.ToggleReadOut(st.text);
                    break;
                case Act::Hide:
                    r.HideReadOut();
                    break;
                // The x makes the difference: 300 is inside the region that takes the tap, 670 is
                // outside it. The y is read from the strip, so the tap follows it.
                case Act::TapBar:
                case Act::TapBarOutside:
                    // Press and release within this frame's step.
                    d->press(st.act == Act::TapBar ? 300 : 670, r.containerSprite->y() + 50);
                    d->release(st.act == Act::TapBar ? 300 : 670, r.containerSprite->y() + 50);
                    break;
                // Purging the clock stops a running slide and drops the pending hide; neither
                // comes back by itself.
                case Act::Purge:
                    d->app().clock().purge();
                    break;
            }
        }
        while (p < probes.size() && frameOf(probes[p].at) <= f) {
            const Probe& pr = probes[p++];
            SCOPED_TRACE("probe at " + std::to_string(pr.at));
            EXPECT_EQ(r.shown(), pr.flag);
            if (!std::isnan(pr.y)) {
                EXPECT_NEAR(r.containerSprite->y(), pr.y, 0.5);
            }
            if (pr.text) {
                EXPECT_EQ(r.text(), pr.text);
            }
            EXPECT_EQ(r.autoHidePending(), pr.hidePending);
        }
        d->frame();
    }
    EXPECT_EQ(d->sceneClass(), kRoom);
    EXPECT_FALSE(d->scene()->leaving());
}

// OneRemark is the normal course: shown at once, part-way at 0.15, in place with the hide pending
// at 0.3, gone by 2.75. A toggle on a shown bar hides it and drops its own text, so "First."
// stays; the flag stays up for a while, still true at 0.2 in ToggleWhileSlidingIn. HideReadOut
// lowers the flag at once, so a toggle right after it shows the new text. With a cleared clock the
// bar waits for the next call, and a repeated hide brings a stranded strip home.
INSTANTIATE_TEST_SUITE_P(
    ReadOut, ReadOutTimeline,
    ::testing::Values(
        ReadOutCase{"OneRemark",
                    {{0, Act::Show, "A locked door."}},
                    {{0.15, true, -45.2f, "A locked door.", false},
                     {0.3, true, kIn, "A locked door.", true},
                     {2.4, true, kIn, nullptr, true},
                     {2.75, false, kOut, nullptr, false}}},
        ReadOutCase{"SecondRemarkHidesTheFirst",
                    {{0, Act::Show, "First."}, {1.0, Act::Show, "Second."}},
                    {{1.0, true, kIn, "First.", false},
                     {1.3, false, kOut, "First.", false},
                     {4.0, false, kOut, "First.", false}}},
        ReadOutCase{"ToggleWhileSlidingIn",
                    {{0, Act::Show, "First."}, {0.1, Act::Show, "Second."}},
                    {{0.1, true, kAny, "First.", false},
                     {0.2, true, kAny, nullptr, false},
                     {0.4, false, kOut, "First.", false},
                     {3.0, false, kOut, "First.", false}}},
        ReadOutCase{
            "HideThenShowAtOnce",
            {{0, Act::Show, "A locked door."}, {1.0, Act::Hide}, {1.0, Act::Show, "A golden key."}},
            {{1.0, true, kIn, "A golden key.", false},
             {1.3, true, kIn, nullptr, true},
             {3.4, true, kIn, nullptr, true},
             {3.55, true, kAny, nullptr, false},
             {3.8, false, kOut, nullptr, false}}},
        ReadOutCase{"HideWhileHidden",
                    {{0.5, Act::Hide}},
                    {{0.5, false, kOut, "", false}, {1.0, false, kOut, "", false}}},
        ReadOutCase{
            "EmptyToggleWhileHidden", {{0.5, Act::Toggle}}, {{0.8, false, kOut, "", false}}},
        ReadOutCase{"TapInsideTheBar",
                    {{0, Act::Show, "A locked door."}, {1.0, Act::TapBar}},
                    {{1.4, false, kOut, nullptr, false}, {3.5, false, kOut, nullptr, false}}},
        ReadOutCase{"TapOnTheBarOutsideTheRegion",
                    {{0, Act::Show, "A locked door."}, {1.0, Act::TapBarOutside}},
                    {{1.4, true, kIn, nullptr, true}}},
        ReadOutCase{
            "ClearedClockWhileShown",
            {{0, Act::Show, "A locked door."}, {1.0, Act::Purge}, {5.0, Act::Show, "Not shown."}},
            {{4.9, true, kIn, "A locked door.", false},
             {5.4, false, kOut, "A locked door.", false}}},
        ReadOutCase{"ClearedClockThenHide",
                    {{0, Act::Show, "A locked door."}, {1.0, Act::Purge}, {3.0, Act::Hide}},
                    {{3.0, false, kIn, nullptr, false}, {3.3, false, kOut, nullptr, false}}},
        ReadOutCase{"ClearedClockWhileHiding",
                    {{0, Act::Show, "A locked door."},
                     {1.0, Act::Hide},
                     {1.1, Act::Purge},
                     {2.0, Act::Hide}},
                    {{1.9, false, kAny, nullptr, false}, {2.3, false, kOut, nullptr, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Half a second is enough to slide in, and 0.1 s only starts the way out. The strip must still
// stand between its two ends long after the purge, or the ClearedClockWhileHiding case would have
// no stranded strip to bring home.
TEST_F(HudGame, ClearedClockWhileHidingLeftTheStripPartWay) {
    enterPlay();
    ReadOut& r = readOut();
    r.ToggleReadOut("A locked door.");
    d->advance(0.5);
    r.HideReadOut();
    d->advance(0.1);
    d->app().clock().purge();
    d->advance(0.5);
    EXPECT_GT(r.containerSprite->y(), ReadOut::kHiddenY + 1);  // stranded
    EXPECT_LT(r.containerSprite->y(), ReadOut::kShownY - 1);
}

TEST_F(HudGame, BlackOutHidesTheRemarkAtOnce) {
    enterPlay();
    readOut().ToggleReadOut("A locked door.");
    d->advance(1);
    d->host()->BlackOutRectangleFade(1, 0.5);
    // No time passes after the black-out's call, so the flag has to fall within it.
    EXPECT_FALSE(d->readoutShown());
}

TEST_F(HudGame, CrossFadeHidesTheRemarkHalfASecondAfterTheTap) {
    enterPlay();
    readOut().ToggleReadOut("A locked door.");
    d->advance(1);
    ASSERT_TRUE(d->tapGoBack());  // the room's go-back leaves by cross-fade
    d->advance(0.4);
    // The checks at 0.4 and 0.6 s enclose the half second. The automatic hide can't be the cause:
    // the remark is only 1.6 s old by then, and left alone it is still up at 2.4 s.
    EXPECT_TRUE(d->readoutShown());
    d->advance(0.2);
    EXPECT_FALSE(d->readoutShown());
}

TEST_F(HudGame, ReadOutIsTheTopmostHudElement) {
    enterPlay();
    GamePlayHandler& h = *d->host();
    // The order from the bottom is scene, inventory, menu button, read-out. This local hides the
    // fixture's readOut() for the rest of the test.
    const int readOut = h.getChildIndex(h.ReadOutObj.get());
    EXPECT_GT(readOut, h.getChildIndex(h.MenuButtonObj.get()));
    EXPECT_GT(h.getChildIndex(h.MenuButtonObj.get()), h.getChildIndex(h.InventoryObj.get()));
    EXPECT_GT(h.getChildIndex(h.InventoryObj.get()), h.getChildIndex(d->scene()));
    EXPECT_EQ(readOut, h.numChildren() - 1);
}

TEST_F(HudGame, MenuButtonLeavesForTheMainMenuOnce) {
    enterPlay();
    GamePlayHandler& h = *d->host();
    ASSERT_TRUE(h.MenuButtonObj->picture);
    EXPECT_FLOAT_EQ(h.MenuButtonObj->x(), 695);
    EXPECT_FLOAT_EQ(h.MenuButtonObj->y(), 375);
    mark();
    tapCentre(*h.MenuButtonObj->picture);
    d->advance(0.5);
    tapCentre(*h.MenuButtonObj->picture);  // the black-out takes it
    EXPECT_EQ(played("PowmThree"), 1);
    ASSERT_TRUE(d->advanceUntil([this] { return d->screen() == "menu"; }, 3));
    // Counted again in the menu, so that a second press taking effect late would be found too.
    EXPECT_EQ(played("PowmThree"), 1);
}

TEST_F(HudGame, HeldItemsSurviveLeavingThroughTheMenu) {
    enterPlay();
    give("item_GoldKey");
    tapCentre(*d->host()->MenuButtonObj->picture);
    ASSERT_TRUE(d->advanceUntil([this] { return d->screen() == "menu"; }, 3));
    d->game().addGamePlay();  // as the menu's start does
    ASSERT_TRUE(d->advanceUntil([this] { return d->scene() && d->scene()->built(); }, 5));
    EXPECT_EQ(d->host()->InventoryObj->slotOf("item_GoldKey"), 0);
    // The held item comes back from the save, but not its armed state, though the pickup had armed
    // it.
    EXPECT_FALSE(d->host()->InventoryObj->armedItem);
}

TEST_F(HudGame, FirstGoBackOfARunLoadsItsFileAndLaterOnesShowAtOnce) {
    d->restart();  // a new run
    // The file loads once per run, so a go-back button shown earlier in this run would leave
    // nothing to wait for.
    ASSERT_FALSE(d->game().CheckAsset(GoBackButton::kTag));
    auto first = std::make_shared<GoBackButton>(*d->game().assets);
    d->game().addChild(first);
    EXPECT_FALSE(first->SourceImage);  // its file is on its way
    // The tag is set when the load is asked for, not when it ends, so it doesn't prove that the
    // texture is there.
    EXPECT_TRUE(d->game().CheckAsset(GoBackButton::kTag));
    ASSERT_TRUE(d->advanceUntil([&] { return bool(first->SourceImage); }, 5));
    EXPECT_EQ(first->SourceImage->texture()->name, GoBackButton::kTexture);
    EXPECT_FLOAT_EQ(first->SourceImage->x(), 690);
    EXPECT_FLOAT_EQ(first->SourceImage->y(), 0);
    d->game().removeChild(first, true);

    auto second = std::make_shared<GoBackButton>(*d->game().assets);
    d->game().addChild(second);
    // No frame has passed since the button was added: with the texture loaded, the image exists at
    // once.
    EXPECT_TRUE(second->SourceImage);
    d->game().removeChild(second, true);
    // Removing both buttons leaves the tag and the texture in place for later ones.
    EXPECT_TRUE(d->game().CheckAsset(GoBackButton::kTag));
    EXPECT_TRUE(d->game().assets->hasTexture(GoBackButton::kTexture));
}

}  // namespace
