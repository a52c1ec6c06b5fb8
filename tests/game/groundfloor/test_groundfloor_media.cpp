// What the scenes of the front of the house and the foyer load and release.
#include <gtest/gtest.h>

#include "Game.h"
#include "engine/assets.h"
#include "kit/SceneTest.h"
#include "screens/hud/GoBackButton.h"

namespace {

// Marks the bells' cue as used, so that entering the front door in these tests starts no bells.
const eng::Json kNoBells = {{"MusicQues", {{"FrontDoor_01", true}}}};

// One scene with one way out of it, and the asset tags, textures and atlas that must be gone once
// the next scene has arrived.
struct Release {
    const char* scene;
    const char* wayOut;  // a region, or "goback"
    const char* next;
    std::vector<const char*> tags;
    std::vector<const char*> textures;
    const char* atlas;  // "" none
};

const Release kReleases[] = {
    {"FrontDoor",
     "hit_birdhouse",
     "BirdHouse",
     {"frontdoor_01", "frontdoor_02", "frontdoor_03", "frontdoor_04"},
     {"element_birdhouse_open_v001a002", "element_front_door_open_v002a002",
      "plate_newspaper_v001a004", "plate_front_door_v021a001"},
     ""},
    {"BirdHouse",
     "goback",
     "FrontDoor",
     {"birdhouse_01", "birdhouse_02", "birdhouse_03"},
     {"element_birdhouse_cover_v002a002", "element_key_v002a003", "plate_birdhouse_v001a003"},
     ""},
    {"Bench",
     "goback",
     "Foyer",
     {"bench_01", "bench_02", "bench_03"},
     {"element_bench_bench_open_v001a002", "element_rope_v001a001", "plate_bench_v001a002"},
     ""},
    {"Foyer",
     "hit_Bench",
     "Bench",
     {"foyer_01", "foyer_02", "foyer_03"},
     {"plate_foyer_v001a005", "element_foyer_living_closed_v001a001",
      "element_foyer_bench_open_v001a001"},
     "Foyer_Sprite_001"},
};

class GroundFloorMedia : public kit::SceneTest {};

TEST_F(GroundFloorMedia, EveryExitReleasesWhatItsSceneLoaded) {
    eng::AssetManager& assets = *d->game().assets;
    for (const Release& c : kReleases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(resume(c.scene, kNoBells));
        // Checked before leaving as well, because a misspelt or never loaded name would pass the
        // checks after the exit without proving any release.
        for (const char* tag : c.tags) EXPECT_TRUE(d->game().CheckAsset(tag)) << tag;
        for (const char* tex : c.textures) EXPECT_TRUE(assets.hasTexture(tex)) << tex;
        // The conversion to std::string compares the text; comparing the two pointers would not.
        if (std::string(c.wayOut) == "goback")
            ASSERT_TRUE(d->tapGoBack());
        else
            tap(c.wayOut);
        ASSERT_TRUE(arrive(c.next));
        for (const char* tag : c.tags) EXPECT_FALSE(d->game().CheckAsset(tag)) << tag;
        for (const char* tex : c.textures) EXPECT_FALSE(assets.hasTexture(tex)) << tex;
        if (*c.atlas) {
            EXPECT_FALSE(assets.getTextureAtlas(c.atlas));
        }
        // the go-back's picture stays for the whole game
        EXPECT_TRUE(assets.hasTexture(GoBackButton::kTexture));
    }
}

TEST_F(GroundFloorMedia, LeavingByBlackOutReleasesTooAndClearsTheStage) {
    // No bird-house record is given, so no open lid bars the way and the first tap on the open
    // door goes in.
    ASSERT_TRUE(resume(
        "FrontDoor", {{"FrontDoor", {{"Door", "open"}}}, {"MusicQues", {{"FrontDoor_01", true}}}}));
    tap("hit_door");
    // A moment inside the black-out: the front door's assets are already released while the black
    // rectangle is still on the stage.
    d->advance(0.55);
    EXPECT_FALSE(d->game().CheckAsset("frontdoor_04"));
    EXPECT_NE(d->game().BlackOutRect->parent(), nullptr);  // clearing again
    ASSERT_TRUE(arrive("Foyer"));
    // Arriving in the foyer does not end the black-out; the rectangle leaves the stage only after
    // this further wait.
    d->advance(0.6);  // the black-out clears
    EXPECT_EQ(d->game().BlackOutRect->parent(), nullptr);
}

}  // namespace
