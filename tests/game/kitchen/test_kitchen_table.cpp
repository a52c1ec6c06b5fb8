// The kitchen table: the recipe as a one-page overlay that keeps its open state, the
// remark of the open recipe, and taps made while it fades in or out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/SceneTest.h"
#include "screens/ingamescreens/kitchen/KitchenTable.h"

using Strings = std::vector<std::string>;

namespace {

class KitchenTableScene : public kit::SceneTest {
  protected:
    KitchenTable& table() { return dynamic_cast<KitchenTable&>(current()); }
    // The overlays in the scene: each opening builds one, a closed one goes at its fade's end.
    int overlays() {
        int n = 0;
        for (int i = 0; i < current().numChildren(); ++i)
            if (current().getChildAt(i)->name() == "pageOverlay") ++n;
        return n;
    }
    float overlayAlpha() { return table().recipe()->layer()->alpha(); }
};

TEST_F(KitchenTableScene, OpensClosesAndKeepsItsState) {
    ASSERT_TRUE(resume("KitchenTable"));
    EXPECT_EQ(overlays(), 0);
    EXPECT_TRUE(stored("KitchenTable").is_null());
    d->tap(150, 300);  // beside the recipe: nothing
    EXPECT_TRUE(newSounds().empty());
    EXPECT_TRUE(stored("KitchenTable").is_null());

    tap("hit_Recipe");
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    EXPECT_EQ(stored("KitchenTable"), (eng::Json{{"Recipe", "open"}}));  // before the fade ends
    EXPECT_TRUE(table().BookisOpen);
    d->advance(0.6);
    EXPECT_FLOAT_EQ(overlayAlpha(), 1);

    tap("hit_Recipe");  // any tap but the go-back: the remark, then the bar slides out again
    EXPECT_EQ(readout(), "A fairly unsual recipe...");
    d->tap(150, 300);
    d->advance(0.4);
    EXPECT_EQ(readout(), "");
    d->tap(150, 300);
    EXPECT_EQ(readout(), "A fairly unsual recipe...");

    ASSERT_TRUE(d->tapGoBack());  // closes, with the page sound, and hides the remark
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    EXPECT_EQ(stored("KitchenTable", "Recipe"), "closed");
    d->advance(0.6);
    EXPECT_EQ(readout(), "");
    EXPECT_EQ(overlays(), 0);
    EXPECT_EQ(d->sceneClass(), "KitchenTable");
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"Powm"});
    EXPECT_TRUE(crossFading());
    ASSERT_TRUE(arrive("Kitchen"));
    EXPECT_FALSE(d->game().CheckAsset("kitchenTable_01"));
    EXPECT_FALSE(d->game().CheckAsset("kitchenTable_02"));
}

TEST_F(KitchenTableScene, StoredOpenShowsTheRecipeAtOnceAndTheGoBackClosesItFirst) {
    ASSERT_TRUE(resume("KitchenTable", {{"KitchenTable", {{"Recipe", "open"}}}}));
    EXPECT_TRUE(newSounds().empty());
    EXPECT_EQ(overlays(), 1);
    EXPECT_FLOAT_EQ(overlayAlpha(), 1);
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    d->advance(0.6);
    EXPECT_EQ(d->sceneClass(), "KitchenTable");
    ASSERT_TRUE(d->tapGoBack());
    ASSERT_TRUE(arrive("Kitchen"));
}

TEST_F(KitchenTableScene, TapsDuringTheFades) {
    ASSERT_TRUE(resume("KitchenTable"));
    tap("hit_Recipe");
    d->advance(0.25);  // half way in: the go-back closes it from where it stands
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(stored("KitchenTable", "Recipe"), "closed");
    d->advance(0.55);
    EXPECT_EQ(overlays(), 0);

    tap("hit_Recipe");
    d->advance(0.6);
    ASSERT_TRUE(d->tapGoBack());
    d->advance(0.25);  // half way out: a tap on the recipe opens a new one, which stays
    tap("hit_Recipe");
    EXPECT_EQ(stored("KitchenTable", "Recipe"), "open");
    d->advance(0.6);
    EXPECT_EQ(overlays(), 1);
    EXPECT_FLOAT_EQ(overlayAlpha(), 1);
    EXPECT_TRUE(table().BookisOpen);
}

}  // namespace
