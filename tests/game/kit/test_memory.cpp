// What the game holds in memory while the player goes round the house: the textures and
// sounds in use stay where they were after one round, however often the round is walked,
// and a room shows no puzzle's pixels once the puzzle is left.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio.h"
#include "engine/texture.h"
#include "kit/SceneTest.h"
#include "screens/ingamescreens/ArmSphereEmbedded.h"
#include "screens/ingamescreens/FourDiscEmbedded.h"
#include "screens/ingamescreens/StarWheelEmbedded.h"
#include "screens/ingamescreens/WheelLockEmbedded.h"

namespace {

class Memory : public kit::SceneTest {
  protected:
    static std::size_t held() { return eng::textureBytesInUse() + eng::soundBytesInUse(); }
    // Goes to a scene and draws the stage once, as the screen shows it.
    void visit(const std::string& cls) {
        goTo(cls);
        eng::App& app = d->app();
        app.renderer().beginFrame(0);
        app.stage().render(app.renderer(), eng::Matrix{}, 1.0f);
        app.renderer().endFrame();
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
                if (atlas && atlas->texture->source->resident()) return true;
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

}  // namespace
