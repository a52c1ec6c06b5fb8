// The well: rope, bucket, down and up, and the little house that the raised bucket brings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/SceneTest.h"
#include "screens/ingamescreens/kitchen/Well.h"

using Strings = std::vector<std::string>;

namespace {

class KitchenWell : public kit::SceneTest {
  protected:
    // The cast is to a reference, so if another scene is current it throws std::bad_cast and the
    // test fails there, instead of going on with a bad pointer.
    Well& well() { return dynamic_cast<Well&>(current()); }
    // Reduces the rope picture to one word for the checks: its texture's name while it has any
    // opacity, "none" at alpha 0.
    std::string rope() { return well().rope->alpha() > 0 ? well().rope->texture()->name : "none"; }
};

struct Refusal {
    const char* name;
    const char* record;
    const char* armed;  // "" nothing
    const char* remark;
};

class WellRefusals : public KitchenWell, public ::testing::WithParamInterface<Refusal> {};

TEST_P(WellRefusals, SayWhatIsMissingAndKeepTheItemArmed) {
    const Refusal& r = GetParam();
    ASSERT_TRUE(resume("Well", eng::Json::parse(r.record)));
    if (*r.armed) arm(r.armed);
    tap("hit_Hole");
    EXPECT_EQ(readout(), r.remark);
    // One check serves all the rows: an armed item must stay armed after the refusal, and where
    // nothing was armed the result must still be "".
    EXPECT_EQ(d->armedItem(), r.armed);
    EXPECT_TRUE(newSounds().empty());
}

// The record picks the group of remarks and the armed item picks one within it. Without a rope
// even the bucket is refused; with the rope attached the pot has its own remark, and the matches
// get a general one.
INSTANTIATE_TEST_SUITE_P(
    Kitchen, WellRefusals,
    ::testing::Values(
        Refusal{"EmptyNothingArmed", "{}", "", "It looks like there's something down there."},
        Refusal{"EmptyBucketArmed", "{}", "item_Bucket", "It would just fall down the hole."},
        Refusal{"RopeNothingArmed", R"({"Well":{"Rope":"attached"}})", "",
                "I need to attach something to the rope."},
        Refusal{"RopePotArmed", R"({"Well":{"Rope":"attached"}})", "item_Pot",
                "The pot is too difficult to tie. A bucket would be better."},
        Refusal{"RopeMatchesArmed", R"({"Well":{"Rope":"attached"}})", "item_Matches",
                "That doesn't make sense."}),
    [](const auto& info) { return std::string(info.param.name); });

// The steps build on each other in one scene, so their order matters: rope, bucket, down, up, and
// then the little house can be taken. Each newSounds() call also clears the way for the next exact
// comparison.
TEST_F(KitchenWell, RopeBucketDownUpAndTheLittleHouse) {
    ASSERT_TRUE(resume("Well"));
    EXPECT_EQ(rope(), "none");
    arm("item_Rope");
    tap("hit_Hole");
    EXPECT_EQ(newSounds(), (Strings{"Thump", "ItemPlace"}));
    // The whole record is compared, so any further key stored along with the rope would fail here.
    EXPECT_EQ(stored("Well"), (eng::Json{{"Rope", "attached"}}));
    EXPECT_EQ(rope(), "element_rope_on_v001a001");
    EXPECT_EQ(d->armedItem(), "");

    arm("item_Bucket");
    tap("hit_Hole");
    EXPECT_EQ(newSounds(), (Strings{"Thump", "ItemPlace"}));
    EXPECT_EQ(rope(), "element_rope_bucket_on_v001a001");
    EXPECT_FALSE(shows("element_litteHouse_v001a001")) << "up and empty, never lowered";
    EXPECT_FALSE(inv().holds("item_Bucket"));

    arm("item_Pot");  // from now on the armed item plays no part and stays armed
    // The house is not there yet, so a tap on its spot works the bucket just as a tap on the hole
    // does.
    tap("hit_LittleHouse");
    EXPECT_EQ(newSounds(), Strings{"Splash"});
    EXPECT_EQ(stored("Well", "RopeDown"), "yes");
    EXPECT_EQ(rope(), "element_rope_down_v001a001");
    tap("hit_Hole");
    EXPECT_EQ(newSounds(), Strings{"SplashOut"});
    // Raising stores "no" and does not drop the key. Together with the earlier check on the new
    // bucket, this shows that the house appears after a lowering and a raising, not merely because
    // a bucket hangs there.
    EXPECT_EQ(stored("Well", "RopeDown"), "no");
    EXPECT_TRUE(shows("element_litteHouse_v001a001"));
    EXPECT_EQ(d->armedItem(), "item_Pot");

    // beside the little house the bucket goes down again, and the house with it
    d->tap(150, 180);
    EXPECT_EQ(newSounds(), Strings{"Splash"});
    EXPECT_FALSE(shows("element_litteHouse_v001a001"));
    tap("hit_Hole");
    EXPECT_EQ(newSounds(), Strings{"SplashOut"});
    tap("hit_LittleHouse");
    EXPECT_TRUE(pickUpHeard());
    EXPECT_EQ(stored("Well", "LittleHouse"), "PickedUp");
    // The picked-up house becomes the armed item in place of the pot, which had stayed armed
    // through all the lowering and raising.
    EXPECT_EQ(d->armedItem(), "item_LittleHouse");
    tap("hit_LittleHouse");  // taken: its spot lowers the bucket
    EXPECT_EQ(newSounds(), Strings{"Splash"});
    tap("hit_Hole");
    EXPECT_EQ(newSounds(), Strings{"SplashOut"});
    // The bucket has come up again, but LittleHouse is stored as "PickedUp", which keeps the house
    // from appearing a second time.
    EXPECT_FALSE(shows("element_litteHouse_v001a001"));
}

TEST_F(KitchenWell, ReenteredWithTheBucketDownShowsTheLoweredRope) {
    // The bucket's state comes from the record alone here, since nothing was tapped in this scene
    // before the checks.
    ASSERT_TRUE(resume(
        "Well", {{"Well", {{"Rope", "attached"}, {"Bucket", "attached"}, {"RopeDown", "yes"}}}}));
    EXPECT_EQ(rope(), "element_rope_down_v001a001");
    // While the bucket is down there is no house to take, so its region must not answer.
    EXPECT_FALSE(regionAnswers("hit_LittleHouse"));
    tap("hit_Hole");
    EXPECT_EQ(newSounds(), Strings{"SplashOut"});
    // The lowering took place before this entry, yet raising still brings the house, so the stored
    // RopeDown is enough.
    EXPECT_TRUE(shows("element_litteHouse_v001a001"));
}

TEST_F(KitchenWell, GoBackCrossFadesToTheBackyard) {
    ASSERT_TRUE(resume("Well"));
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"Powm"});
    EXPECT_TRUE(crossFading());
    ASSERT_TRUE(arrive("Backyard"));
    // Checked after the arrival in the backyard: by then none of the well's three asset tags may
    // still be reported as present.
    for (const char* tag : {"well_01", "well_02", "well_03"})
        EXPECT_FALSE(d->game().CheckAsset(tag));
}

}  // namespace
