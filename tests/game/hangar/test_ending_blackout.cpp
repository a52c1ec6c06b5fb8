// The host's one black rectangle as the capsule and the ending use it: a fade back from
// black asked for during a fade to black waits for that fade and its callback; a second
// fade from black takes the first one's place; at the end the rectangle is always
// transparent, untouchable and off the stage.
#include <gtest/gtest.h>

#include "kit/SceneTest.h"
#include "screens/GamePlayHandler.h"

namespace {

class HostBlackOut : public kit::SceneTest {
  protected:
    void expectCleared(GamePlayHandler& h) {
        EXPECT_EQ(h.BlackOutRect->alpha(), 0.0f);
        EXPECT_FALSE(h.BlackOutRect->touchable());
        EXPECT_EQ(h.BlackOutRect->parent(), nullptr);
    }
};

TEST_F(HostBlackOut, AFadeFromBlackDuringAFadeToBlackWaitsForItAndItsCallback) {
    ASSERT_TRUE(resume("Hanger"));
    GamePlayHandler& h = *d->host();
    int calls = 0;
    float alphaAtCallback = -1;
    h.BlackOutRectangleFade(1, 1, [&](bool blackOut) {
        EXPECT_TRUE(blackOut);
        ++calls;
        alphaAtCallback = h.BlackOutRect->alpha();
    });
    d->advance(0.5);
    h.BlackOutRectangleFade(0, 1);
    d->advance(0.25);
    EXPECT_GT(h.BlackOutRect->alpha(), 0.6f);  // still going to black
    EXPECT_LT(h.BlackOutRect->alpha(), 0.9f);
    d->advance(0.3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(alphaAtCallback, 0.0f);           // the fade's own end state, before the next starts
    EXPECT_GT(h.BlackOutRect->alpha(), 0.85f);  // then back from full black
    EXPECT_TRUE(h.BlackOutRect->touchable());
    d->advance(1.0);
    expectCleared(h);
    EXPECT_EQ(calls, 1);
}

TEST_F(HostBlackOut, TwoFadesFromBlackRunAsOneAndKeepBothCallbacks) {
    ASSERT_TRUE(resume("Hanger"));
    GamePlayHandler& h = *d->host();
    int first = 0, second = 0;
    h.BlackOutRectangleFade(0, 1, [&](bool) { ++first; });
    d->advance(0.2);
    h.BlackOutRectangleFade(0, 2, [&](bool) { ++second; });
    d->advance(1.2);
    EXPECT_GT(h.BlackOutRect->alpha(), 0.2f);  // the first would have ended by now
    EXPECT_EQ(first, 0);
    d->advance(1.0);
    expectCleared(h);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // the rectangle never stays over a scene: taps reach it again
    tap("hit_wall");
    EXPECT_EQ(d->readoutText(), "The walls here must bear an incredible amount of force.");
}

}  // namespace
