// The hint button and its dialogue on the real game.
#include <gtest/gtest.h>

#include <memory>

#include "../shell/ShellFixture.h"
#include "Game.h"
#include "PlayDriver.h"
#include "Save.h"
#include "engine/store.h"
#include "screens/GamePlayHandler.h"
#include "screens/hud/Hint.h"
#include "screens/hud/HintStages.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"

namespace {

std::unique_ptr<PlayDriver> playInFoyer(bool hintsOn) {
    auto d = shelltest::launch(shelltest::savedGameAt("Foyer"), {}, {{"Enabled", hintsOn}});
    EXPECT_TRUE(d->toMenu());
    EXPECT_TRUE(d->startPlay());
    d->advance(1.2);
    return d;
}

Hint* hintOf(PlayDriver& d) {
    return d.host() ? dynamic_cast<Hint*>(d.host()->HintObj.get()) : nullptr;
}

TEST(HintDialogue, OpensWithTheHintOffersTheSolutionAndCloses) {
    auto d = playInFoyer(true);
    Hint* hint = hintOf(*d);
    ASSERT_TRUE(hint);
    ASSERT_TRUE(hint->HintButton);
    // A remark showing is hidden when the dialogue opens.
    d->host()->ReadOutObj->ToggleReadOut("A remark.");
    d->advance(0.3);
    d->tap(Hint::kButtonX + 20, Hint::kButtonY + 30);
    EXPECT_FALSE(d->host()->ReadOutObj->shown());
    EXPECT_TRUE(hint->open());
    bool rand = false;
    EXPECT_EQ(hint->HintText->text(), hints::hintFor(d->store(Save::kProgressStore), rand));
    d->tap(400, 285);  // during the fade: dropped
    EXPECT_EQ(hint->SolutionText->alpha(), 0);
    d->advance(0.6);
    d->tap(400, 285);  // "See Solution?"
    EXPECT_EQ(hint->SolutionText->alpha(), 1);
    EXPECT_EQ(hint->HintText->alpha(), 0);
    EXPECT_EQ(hint->SolutionText->text(), hints::solutionFor(d->store(Save::kProgressStore)));
    d->tap(400, 285);  // a second tap there closes
    EXPECT_FALSE(hint->open());
    d->advance(0.6);
    EXPECT_EQ(hint->HintDialogueSprite->parent(), nullptr);
    // Reopened, it shows the hint again; a tap where the button lies is the backdrop's.
    d->tap(Hint::kButtonX + 20, Hint::kButtonY + 30);
    d->advance(0.6);
    EXPECT_EQ(hint->HintText->alpha(), 1);
    EXPECT_EQ(hint->SolutionText->text(), "");
    d->tap(Hint::kButtonX + 20, Hint::kButtonY + 30);
    EXPECT_FALSE(hint->open());
    d->advance(0.6);
    EXPECT_EQ(d->sceneClass(), "Foyer");  // the scene below heard none of it
}

TEST(HintDialogue, NoButtonWithHintsOffAndRemovingTheHudTwiceIsHarmless) {
    auto off = playInFoyer(false);
    EXPECT_FALSE(hintOf(*off));
    auto on = playInFoyer(true);
    ASSERT_TRUE(hintOf(*on));
    on->host()->removeInventory();
    on->host()->removeInventory();
    EXPECT_EQ(on->host()->HintObj->parent(), nullptr);
    EXPECT_EQ(on->host()->InventoryObj->parent(), nullptr);
}

}  // namespace
