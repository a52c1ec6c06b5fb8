// The chemistry set: its remarks, the burner oiled and lit (the 6.5 s chain and the
// matches shared with the cauldron), the pipette filled at the beaker, the test tube turned
// red and taken, and what a later entry shows.
#include <gtest/gtest.h>

#include "kit/SceneTest.h"
#include "screens/ingamescreens/lab/ChemSet.h"
#include "screens/inventory/Inventory.h"

namespace {

using Strings = std::vector<std::string>;

class ChemSetScene : public kit::SceneTest {
  protected:
    // Taps and gives the remark, then waits for the bar to go.
    std::string remarkOf(const std::string& region) {
        tap(region);
        // Gives "" when no bar is showing, so an old text left in the readout is not mistaken for
        // a new remark.
        const std::string text = d->readoutShown() ? d->readoutText() : "";
        // The wait matters to the next call: a tap while the bar shows merely hides it and would
        // give no remark.
        d->advance(3);
        return text;
    }
};

// A burner already oiled, the starting point for tests that begin with the matches.
const eng::Json kOiled = {{"ChemSet", {{"Oil", "attached"}}}};

TEST_F(ChemSetScene, LookAtRemarks) {
    ASSERT_TRUE(resume("ChemSet"));
    EXPECT_EQ(remarkOf("hit_various"), "Various pieces of chemestry equipment.");
    EXPECT_EQ(remarkOf("hit_various_two"),
              "Flasks, beakers, test tubes and other pieces chemestry equipment.");
    EXPECT_EQ(remarkOf("hit_RedTestTube"), "A test tube filled with a yellow liquid.");
    EXPECT_EQ(remarkOf("hit_redBeeker"), "This beaker has a thin glass pipe placed in it.");
    // Looking alone must not create a record for the chemistry set.
    EXPECT_TRUE(stored("ChemSet").is_null());
}

TEST_F(ChemSetScene, TheBareBurnerAlternatesItsRemarksAndRefusesTheMatches) {
    ASSERT_TRUE(resume("ChemSet"));
    EXPECT_EQ(remarkOf("hit_burnArea"), "A spherical flask over a small burner.");
    // a tap while the bar shows only hides it, and the cycle moves on all the same
    tap("hit_burnArea");
    // The first remark was heard above. The tap before this one shows the second, this one hides
    // the bar but still uses up the first remark's turn, and so the next tap gives the second
    // again.
    tap("hit_burnArea");
    // Gives the bar time to go, so that the next tap is answered with a remark.
    d->advance(0.5);
    EXPECT_EQ(remarkOf("hit_burnArea"),
              "The burner appears made for small amounts of oil or grease.");
    arm("item_Matches");
    EXPECT_EQ(remarkOf("hit_burnArea"),
              "The matches won't produce enough heat; I'll have to ignite something.");
    EXPECT_EQ(d->armedItem(), "item_Matches");
    EXPECT_TRUE(stored("ChemSet").is_null());
}

TEST_F(ChemSetScene, TheSpritzerOilsTheBurner) {
    ASSERT_TRUE(resume("ChemSet"));
    arm("item_OilSpritzer");
    // Drops the sounds made up to here, so the next check sees those of the oiling alone.
    newSounds();
    tap("hit_burnArea");
    EXPECT_EQ(newSounds(), Strings{"ItemPlace"});
    EXPECT_TRUE(visible(scene<ChemSet>().oil));
    EXPECT_EQ(stored("ChemSet", "Oil"), "attached");
    // Oiling uses up the spritzer, unlike the refused matches, which stay armed.
    EXPECT_FALSE(held("item_OilSpritzer"));
    d->advance(1);
    EXPECT_EQ(remarkOf("hit_burnArea"), "I need something to ignite the oil.");
    // An unrelated item gets the same hint as the matches-free tap before it, so the remark
    // depends on the oil and not on what is armed.
    arm("item_Pipette");
    EXPECT_EQ(remarkOf("hit_burnArea"), "I need something to ignite the oil.");
}

TEST_F(ChemSetScene, TheMatchesRunTheChainAndTheBeakerIsReadyAtItsEnd) {
    ASSERT_TRUE(resume("ChemSet", kOiled));
    // The pipette is armed first so that it is in the inventory for later; arming the matches then
    // takes its place as the armed item.
    arm("item_Pipette");
    arm("item_Matches");
    newSounds();
    tap("hit_burnArea");
    EXPECT_EQ(newSounds(), Strings{"Match"});
    EXPECT_EQ(stored("ChemSet", "Burned"), "yes");  // saved before any fade ran
    EXPECT_EQ(d->armedItem(), "item_Matches");      // the cauldron's fire is not lit
    tap("hit_burnArea");                            // matches on the burned burner: nothing
    EXPECT_FALSE(d->readoutShown());
    ASSERT_TRUE(d->armItem("item_Pipette"));
    EXPECT_EQ(remarkOf("hit_burnArea"),
              "The oil has been burned away and the liquid in the flask has evaporated.");
    tap("hit_redBeeker");  // not ready before 6.5 s
    EXPECT_EQ(d->readoutText(), "This beaker has a thin glass pipe placed in it.");
    EXPECT_TRUE(held("item_Pipette"));
    const Strings chain = {"FireBall", "Bubbles"};
    Strings heard;
    // Keeps the chain's three sounds and leaves out others, such as those of the readout. About 3
    // s have passed in remarkOf, so the fireball and the bubbles are due but SuccessLow is not.
    for (const std::string& s : newSounds())
        if (s == "FireBall" || s == "Bubbles" || s == "SuccessLow") heard.push_back(s);
    EXPECT_EQ(heard, chain);
    // Together with the 3 s spent in remarkOf this reaches the 6.5 s at which the chain ends and
    // the beaker becomes ready.
    d->advance(3.5);
    EXPECT_EQ(newSounds(), Strings{"SuccessLow"});
    ChemSet& set = scene<ChemSet>();
    EXPECT_TRUE(set.redBeekerReady);
    EXPECT_TRUE(visible(set.redBeeker) && visible(set.greenBeeker));
    EXPECT_FALSE(visible(set.blueLiquid) || visible(set.oil) || visible(set.fire) ||
                 visible(set.blueSpiral) || visible(set.pinkSpiral));
    // the pipette is filled in its own slot
    const int slot = inv().slotOf("item_Pipette");
    d->advance(3);
    newSounds();
    tap("hit_redBeeker");
    EXPECT_EQ(newSounds().at(0), "ItemPickUp");  // the inventory's; then its bar's clicks
    EXPECT_EQ(d->armedItem(), "item_PipetteFilled");
    // The slot was noted before the tap, so this shows that the filled pipette replaces the empty
    // one in place and is not added at another position.
    EXPECT_EQ(inv().slotOf("item_PipetteFilled"), slot);
    EXPECT_FALSE(held("item_Pipette"));
    EXPECT_EQ(stored("ChemSet", "pipetteFilled"), "yes");
    // The pick-up leaves a close-up open, which has to be closed before the beaker can be tapped
    // again.
    ASSERT_TRUE(d->closeCloseUp());
    d->advance(3);
    // Once the pipette has been filled, the beaker answers with a remark and leaves the armed
    // pipette as it is.
    EXPECT_EQ(remarkOf("hit_redBeeker"), "A red purple liquid has dripped into the beaker.");
    EXPECT_EQ(d->armedItem(), "item_PipetteFilled");
}

TEST_F(ChemSetScene, LightingTheBurnerSecondUsesUpTheMatches) {
    // The cauldron's fire is already lit in this record. The matches serve both fires, so lighting
    // the burner is their second use and removes them, whereas they stay armed when the burner
    // comes first.
    ASSERT_TRUE(
        resume("ChemSet", {{"ChemSet", {{"Oil", "attached"}}}, {"Cauldron", {{"fire", "lit"}}}}));
    arm("item_Matches");
    tap("hit_burnArea");
    EXPECT_FALSE(held("item_Matches"));
    EXPECT_EQ(d->armedItem(), "");
    EXPECT_EQ(d->readoutText(), "I've used all the matches.");
}

TEST_F(ChemSetScene, TheFilledPipetteTurnsTheTestTubeRedToBeTaken) {
    ASSERT_TRUE(resume("ChemSet", {{"ChemSet", {{"Burned", "yes"}, {"Oil", "attached"}}}}));
    arm("item_PipetteFilled");
    newSounds();
    tap("hit_RedTestTube");
    EXPECT_EQ(newSounds(), Strings{"ItemPlace"});
    // "Red" is stored at the tap, while the visible change and its closing sound take about
    // another second.
    EXPECT_EQ(stored("ChemSet", "RedTestTube"), "Red");
    EXPECT_FALSE(held("item_PipetteFilled"));
    d->advance(1.1);
    EXPECT_EQ(newSounds(), Strings{"SuccessLow"});
    ChemSet& set = scene<ChemSet>();
    // The red tube appears over the yellow one, which stays visible, so taking the tube has to
    // hide both pictures.
    EXPECT_TRUE(visible(set.RedTestTube) && visible(set.YellowTestTube));
    tap("hit_RedTestTube");
    EXPECT_FALSE(visible(set.RedTestTube) || visible(set.YellowTestTube));
    EXPECT_EQ(stored("ChemSet", "RedTestTube"), "PickedUp");
    EXPECT_EQ(d->armedItem(), "item_RedTestTube");
    ASSERT_TRUE(d->closeCloseUp());
    d->advance(3);
    newSounds();
    tap("hit_RedTestTube");  // taken: nothing
    EXPECT_TRUE(newSounds().empty());
    EXPECT_FALSE(d->readoutShown());
}

TEST_F(ChemSetScene, TakingTheTubeWhileItReddensEndsTheColourChange) {
    ASSERT_TRUE(resume("ChemSet", {{"ChemSet", {{"Burned", "yes"}}}}));
    arm("item_PipetteFilled");
    tap("hit_RedTestTube");
    // Taps again partway through the change of colour, when the record already says "Red" and the
    // tube can be taken.
    d->advance(0.3);
    tap("hit_RedTestTube");
    ChemSet& set = scene<ChemSet>();
    // Runs past the moment the change would have ended. If it were still running, it could bring
    // the red tube back after it was taken.
    d->advance(1.5);
    EXPECT_FALSE(visible(set.RedTestTube));
    EXPECT_FALSE(visible(set.YellowTestTube));
    EXPECT_EQ(stored("ChemSet", "RedTestTube"), "PickedUp");
}

TEST_F(ChemSetScene, PipetteAndEmptyTestTubeAreTakenOnce) {
    struct Take {
        const char* region;
        const char* sub;
        const char* item;
        // A pointer to a member of ChemSet, so one loop can check the picture that belongs to each
        // item; it is applied to the current scene with .* below.
        std::shared_ptr<eng::Image> ChemSet::*pic;
    };
    for (const Take& t : {Take{"hit_Pipette", "Pipette", "item_Pipette", &ChemSet::Pipette},
                          Take{"hit_EmptyTestTube", "EmptyTestTube", "item_EmptyTestTube",
                               &ChemSet::EmptyTestTube}}) {
        SCOPED_TRACE(t.item);
        // Each item starts from a fresh entry, so the first pick-up cannot affect the second.
        ASSERT_TRUE(resume("ChemSet"));
        tap(t.region);
        EXPECT_FALSE(visible(scene<ChemSet>().*t.pic));
        EXPECT_EQ(stored("ChemSet", t.sub), "PickedUp");
        EXPECT_EQ(d->armedItem(), t.item);
        ASSERT_TRUE(d->closeCloseUp());
        newSounds();
        tap(t.region);
        EXPECT_TRUE(newSounds().empty());
        // The item sits in the first slot and the second tap has not moved it; a tap on the empty
        // place is silent.
        EXPECT_EQ(inv().slotOf(t.item), 0);
    }
}

TEST_F(ChemSetScene, ALaterEntryShowsTheEndOfTheChain) {
    // left in the middle of the chain: the record already holds the end state
    ASSERT_TRUE(resume("ChemSet", kOiled));
    arm("item_Matches");
    tap("hit_burnArea");
    // Leaves 2.5 s into the 6.5 s chain, before the beaker has become ready in the scene.
    d->advance(2.5);
    ASSERT_TRUE(d->tapGoBack());
    ASSERT_TRUE(arrive("Lab"));
    newSounds();
    // Longer than the 4 s the chain had left, so a sound still pending would be heard in the lab.
    d->advance(5);
    EXPECT_TRUE(newSounds().empty());  // the chain went with the scene
    tap("hit_ChemSet");
    ASSERT_TRUE(arrive("ChemSet"));
    ChemSet& set = scene<ChemSet>();
    EXPECT_TRUE(set.redBeekerReady);
    EXPECT_TRUE(visible(set.redBeeker));
    // The green beaker is hidden on a later entry, although it is still visible beside the red one
    // when the chain ends in a running scene.
    EXPECT_FALSE(visible(set.greenBeeker) || visible(set.oil) || visible(set.blueLiquid));
}

}  // namespace
