// What the scenes of the front of the house and the foyer load and release, and a contact
// sheet of the ground floor's scenes as the driver renders them (groundfloor-contact.png in the working
// folder, with one picture per state beside it in groundfloor-contact/).
#include <gtest/gtest.h>

#include <filesystem>

#include "Game.h"
#include "GroundFloorTest.h"
#include "engine/assets.h"
#include "screens/hud/GoBackButton.h"

using groundfloor::RoomTest;
namespace fs = std::filesystem;

namespace {

const eng::Json kNoBells = {{"MusicQues", {{"FrontDoor_01", true}}}};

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

class GroundFloorMedia : public RoomTest {};

TEST_F(GroundFloorMedia, EveryExitReleasesWhatItsSceneLoaded) {
    eng::AssetManager& assets = *d.game().assets;
    for (const Release& c : kReleases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(resume(c.scene, kNoBells));
        for (const char* tag : c.tags) EXPECT_TRUE(d.game().CheckAsset(tag)) << tag;
        for (const char* tex : c.textures) EXPECT_TRUE(assets.hasTexture(tex)) << tex;
        if (std::string(c.wayOut) == "goback")
            ASSERT_TRUE(d.tapGoBack());
        else
            tap(c.wayOut);
        ASSERT_TRUE(arrive(c.next));
        for (const char* tag : c.tags) EXPECT_FALSE(d.game().CheckAsset(tag)) << tag;
        for (const char* tex : c.textures) EXPECT_FALSE(assets.hasTexture(tex)) << tex;
        if (*c.atlas) {
            EXPECT_FALSE(assets.getTextureAtlas(c.atlas));
        }
        // the go-back's picture stays for the whole game
        EXPECT_TRUE(assets.hasTexture(GoBackButton::kTexture));
    }
}

TEST_F(GroundFloorMedia, LeavingByBlackOutReleasesTooAndClearsTheStage) {
    ASSERT_TRUE(resume(
        "FrontDoor", {{"FrontDoor", {{"Door", "open"}}}, {"MusicQues", {{"FrontDoor_01", true}}}}));
    tap("hit_door");
    d.advance(0.55);
    EXPECT_FALSE(d.game().CheckAsset("frontdoor_04"));
    EXPECT_NE(d.game().BlackOutRect->parent(), nullptr);  // clearing again
    ASSERT_TRUE(arrive("Foyer"));
    EXPECT_EQ(d.game().BlackOutRect->parent(), nullptr);
}

struct Shot {
    const char* name;
    const char* scene;
    eng::Json progress;
    std::vector<const char*> taps;  // regions tapped before the picture is taken
};

// Writes one picture per state and puts them together, three to a row at half size.
TEST_F(GroundFloorMedia, ContactSheetOfEveryScene) {
    const Shot shots[] = {
        {"frontdoor", "FrontDoor", kNoBells, {}},
        {"frontdoor_open",
         "FrontDoor",
         {{"FrontDoor", {{"Door", "open"}}},
          {"BirdHouse", {{"cover", "open"}}},
          {"MusicQues", {{"FrontDoor_01", true}}}},
         {}},
        {"frontdoor_newspaper", "FrontDoor", kNoBells, {"hit_letter"}},
        {"birdhouse", "BirdHouse", kNoBells, {}},
        {"birdhouse_open", "BirdHouse", kNoBells, {"hit_BirdHouse_Closed"}},
        {"bench", "Bench", kNoBells, {}},
        {"bench_open", "Bench", kNoBells, {"hit_cover"}},
        {"foyer", "Foyer", kNoBells, {}},
        {"foyer_open",
         "Foyer",
         {{"Foyer",
           {{"LivingRoomDoor", "open"}, {"DiningRoomDoor", "open"}, {"BasementDoor", "open"}}},
          {"SecondFloor", {{"KidsRoomDoor", "open"}, {"BedRoomDoor", "open"}}},
          {"Bench", {{"cover", "open"}}}},
         {}},
        {"livingroom", "LivingRoom", kNoBells, {}},
        {"masks", "Masks", kNoBells, {}},
        {"masks_open", "Masks", kNoBells, {"hit_topmask"}},
        {"constelpainting", "ConstelPainting", kNoBells, {}},
        {"vantrelchair", "VantrelChair", kNoBells, {}},
        {"vantrelchair_letter", "VantrelChair", kNoBells, {"hit_notepad"}},
        {"coffeetable", "CoffeeTable", kNoBells, {}},
        {"coffeetable_closeup", "CoffeeTableCloseUp", kNoBells, {}},
        {"coffeetable_book", "CoffeeTableCloseUp", kNoBells, {"hit_book"}},
        {"armsphere", "ArmSphere", kNoBells, {}},
        {"diningroom", "DiningRoom", kNoBells, {}},
        {"diningroom_open",
         "DiningRoom",
         {{"Kitchen", {{"KitchenDoor", "open"}}}, {"MusicQues", {{"FrontDoor_01", true}}}},
         {}},
        {"clock", "Clock", kNoBells, {}},
        {"diningtable", "DiningTable", kNoBells, {}},
        {"diningtable_letter", "DiningTable", kNoBells, {"hit_letter"}},
        {"diningtable_notepad", "DiningTable", kNoBells, {"hit_notepad"}},
    };
    const fs::path dir = fs::current_path() / "groundfloor-contact";
    std::vector<fs::path> pictures;

    // the introduction first: its telephone and its last page
    ASSERT_TRUE(newGame());
    d.advance(4.7);
    pictures.push_back(dir / "intro_page1.png");
    ASSERT_TRUE(d.snapshot(pictures.back().string()));
    for (int i = 0; i < 3; ++i) {
        d.tap(400, 240);
        d.advance(1.1);
    }
    pictures.push_back(dir / "intro_page4.png");
    ASSERT_TRUE(d.snapshot(pictures.back().string()));

    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(resume(s.scene, s.progress));
        for (const char* r : s.taps) tap(r);
        d.advance(0.6);
        pictures.push_back(dir / (std::string(s.name) + ".png"));
        ASSERT_TRUE(d.snapshot(pictures.back().string()));
    }

    std::vector<std::string> paths;
    for (const fs::path& p : pictures) paths.push_back(p.string());
    const fs::path out = fs::current_path() / "groundfloor-contact.png";
    EXPECT_TRUE(groundfloor::writeContactSheet(paths, out.string()));
    EXPECT_TRUE(fs::exists(out));
}

}  // namespace
