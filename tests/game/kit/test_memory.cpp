// What the game holds in memory while the player goes round the house: the textures and
// sounds in use stay where they were after one round, however often the round is walked,
// and a room shows no puzzle's pixels once the puzzle is left.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio.h"
#include "engine/texture.h"
#include "kit/SceneTest.h"
#include "screens/SceneHelpers.h"
#include "screens/ingamescreens/ArmSphereEmbedded.h"
#include "screens/ingamescreens/FourDiscEmbedded.h"
#include "screens/ingamescreens/StarWheelEmbedded.h"
#include "screens/ingamescreens/WheelLockEmbedded.h"
#include "screens/inventory/InventoryDetail.h"

namespace {

class Memory : public kit::SceneTest {
  protected:
    static std::size_t held() { return eng::textureBytesInUse() + eng::soundBytesInUse(); }
    // Draws the stage once, as the screen shows it.
    void draw() {
        eng::App& app = d->app();
        app.renderer().beginFrame(0);
        app.stage().render(app.renderer(), eng::Matrix{}, 1.0f);
        app.renderer().endFrame();
    }
    // Goes to a scene and draws it.
    void visit(const std::string& cls) {
        goTo(cls);
        draw();
    }
};

// Rooms, the four puzzles that draw on the preloaded atlases and a room with a music cue,
// walked round and round for a thousand scene changes.
TEST_F(Memory, TexturesAndSoundsStayFlatOverAThousandSceneChanges) {
    const std::vector<std::string> round = {
        SceneName::FourDisc,  SceneName::Foyer, SceneName::WheelLock, SceneName::Kitchen,
        SceneName::ArmSphere, kit::kLobby,      SceneName::StarWheel, SceneName::Foyer};
    // Whether any picture of the four puzzles' preloaded atlases holds its pixels now.
    auto puzzlePixelsResident = [this] {
        Game& g = d->game();
        for (const AtlasHolder* h : {static_cast<AtlasHolder*>(g.WheelLockImages.get()),
                                     static_cast<AtlasHolder*>(g.FourDiscImages.get()),
                                     static_cast<AtlasHolder*>(g.ArmSphereImages.get()),
                                     static_cast<AtlasHolder*>(g.StarWheelImages.get())})
            for (const auto& step : h->steps()) {
                const std::string name = std::filesystem::path(step.description).stem();
                eng::AtlasPtr atlas = g.assets->getTextureAtlas(name);
                if (!atlas) ADD_FAILURE() << name << " is not loaded";
                if (!atlas) continue;
                if (atlas->texture->source->resident()) return true;
                for (const auto& [region, t] : atlas->regions)
                    if (t->source->resident()) return true;
            }
        return false;
    };
    enter(SceneName::Foyer);
    EXPECT_FALSE(puzzlePixelsResident()) << "before any puzzle was shown";
    visit(SceneName::FourDisc);
    EXPECT_TRUE(puzzlePixelsResident());
    for (const auto& cls : round) visit(cls);
    EXPECT_FALSE(puzzlePixelsResident()) << "after the puzzles were left";
    const std::size_t first = held();

    // The stage is drawn on the first and the last round only: making the puzzles' pixels
    // again each round would cost the run seconds and find nothing more.
    std::size_t changes = round.size();
    while (changes + round.size() <= 1000) {
        const bool last = changes + 2 * round.size() > 1000;
        for (const auto& cls : round) last ? visit(cls) : goTo(cls);
        changes += round.size();
        ASSERT_EQ(held(), first) << "after " << changes << " scene changes";
    }
    EXPECT_FALSE(puzzlePixelsResident());
}

// The armed item's close-up opened from the box after a scene change finds its sheet made:
// decoded ahead when the item was armed in the bar (off the frame loop in the game) and kept
// while it stays armed. A close-up opened at once by a pick-up has its sheet decoded ahead
// too and fades in once it is made, a frame or two later; a sheet nothing shows any more is
// given back with the scene change.
TEST_F(Memory, EveryCloseUpFadesInOverASheetDecodedAhead) {
    enter(SceneName::Foyer);
    eng::AssetManager& assets = *d->game().assets;
    auto picture = [this] { return inv().detail()->LargeDetailImage->texture(); };
    give(ItemName::BatteryOne);  // its close-up never drawn
    const std::size_t decodes = assets.decodesWhenDrawn();
    ASSERT_TRUE(d->giveItem(ItemName::Mask));
    EXPECT_EQ(picture()->name, "detail_Mask_v001a002");
    EXPECT_TRUE(picture()->source->resident());
    d->advance(2 * PlayDriver::kFrame);
    draw();
    EXPECT_GT(inv().detail()->alpha(), 0.0f) << "the fade-in has not begun three frames on";
    EXPECT_EQ(assets.decodesWhenDrawn(), decodes) << "the pick-up's close-up decoded when drawn";
    const std::weak_ptr<eng::TextureSource> maskSheet = picture()->source;
    closeTheCloseUp();

    arm(ItemName::BatteryOne);
    goTo(SceneName::Kitchen);
    ASSERT_FALSE(maskSheet.expired());
    EXPECT_FALSE(maskSheet.lock()->resident());
    const eng::Rect box = inv().hit_Detail->boundsIn(nullptr);
    tapAt(box.x + box.w / 2, box.y + box.h / 2);
    ASSERT_TRUE(inv().closeUpOpen());
    draw();
    EXPECT_EQ(picture()->name, "detail_batteryOne_v001a002");
    EXPECT_TRUE(picture()->source->resident());
    EXPECT_EQ(assets.decodesWhenDrawn(), decodes);
}

// Items picked up and armed one after another in a room keep only the armed item's
// close-up: one no longer armed, or taken by the scene, gives its pixels back at once, not
// at the next scene change.
TEST_F(Memory, OnlyTheArmedItemsCloseUpIsKeptInTheRoom) {
    enter(SceneName::Foyer);
    auto resident = [this](const std::string& item) {
        return d->game().assets->getTexture(findItem(item)->detail)->source->resident();
    };
    const std::string items[] = {ItemName::Rope, ItemName::Mask, ItemName::BatteryOne};
    for (const std::string& item : items) give(item);
    EXPECT_TRUE(resident(items[2])) << "armed by its pick-up";
    EXPECT_FALSE(resident(items[0]));
    EXPECT_FALSE(resident(items[1]));
    arm(items[0]);
    d->advance(2 * PlayDriver::kFrame);
    EXPECT_TRUE(resident(items[0])) << "decoded ahead once armed";
    EXPECT_FALSE(resident(items[2]));
    takeItem(current(), items[0]);
    EXPECT_FALSE(resident(items[0])) << "taken by the scene";
}

}  // namespace
