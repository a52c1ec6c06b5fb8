// The drawings of the rooms below the house as the scenes use them (every region drawn,
// apart from the others but where a scene says so, clear of the go-back and of the HUD's
// lower corners) and what each scene loads and releases.
#include <gtest/gtest.h>

#include <utility>

#include "Game.h"
#include "engine/assets.h"
#include "kit/SceneChecks.h"
#include "kit/SceneTest.h"

using Strings = std::vector<std::string>;

namespace {

// Checks the rooms below the house in two ways, each driven by a table. The first takes a scene's
// region shapes and asks the kit for a fault in the drawing, with a list of pairs that are allowed
// to overlap. The second resumes a scene, makes sure that its asset tags, textures and atlas are
// loaded, leaves by one way out and then makes sure that they are gone. The names in both tables
// have to match those the scenes use, odd spellings included.
struct Drawing {
    const char* scene;
    std::vector<std::string> regions;  // every shape the scene draws its regions from
    bool hasGoBack;
    // Shapes that may overlap: never in force together, or one answers inside the other.
    std::vector<std::pair<std::string, std::string>> mayOverlap;
};

// Built inside the function at its first call, so the list is complete whenever the test
// parameters are taken from it. The allowed pairs show how a scene is layered: in the coffin the
// closed lid may lie over the body and the coins, and on the desk the open page over everything
// else.
const std::vector<Drawing>& drawings() {
    static const std::vector<Drawing> list = {
        {"Basement",
         {"hit_walls", "hit_floor", "hit_tourch", "hit_junk", "hit_Foyer", "hit_Coffin",
          "hit_LionDoor", "hit_LionDoor_open", "hit_Ladder"},
         false,
         {{"hit_LionDoor", "hit_LionDoor_open"}}},
        {"Coffin",
         {"hit_glyphs", "hit_Lid", "hit_Lid_open", "hit_mummy", "hit_CoinSword", "hit_CoinSkull"},
         true,
         {{"hit_Lid", "hit_Lid_open"},
          {"hit_Lid", "hit_mummy"},
          {"hit_Lid", "hit_CoinSword"},
          {"hit_Lid", "hit_CoinSkull"},
          {"hit_mummy", "hit_CoinSword"},
          {"hit_mummy", "hit_CoinSkull"}}},
        {"LionDoor", {"hit_Face", "hit_doorLeft", "hit_doorRight"}, true, {}},
        {"Tunnel", {"hit_Hanger"}, true, {}},
        {"Cave", {"hit_stalactites", "hit_MagicDesk", "hit_Cauldron", "hit_vault_door"}, true, {}},
        {"Vault", {"hit_history", "hit_calculator", "hit_wheel"}, true, {}},
        {"MagicDesk",
         {"hit_letter", "hit_Skull", "hit_ToguRoot", "hit_SunCoin", "hit_FetusCoin",
          "hit_openLetter"},
         true,
         {{"hit_openLetter", "hit_letter"},
          {"hit_openLetter", "hit_Skull"},
          {"hit_openLetter", "hit_ToguRoot"},
          {"hit_openLetter", "hit_SunCoin"},
          {"hit_openLetter", "hit_FetusCoin"}}},
        {"Cauldron", {"hit_mouth", "hit_fire"}, true, {}},
        {"Calculator",
         {"hit_clear", "hit_down", "hit_up", "hit_divide", "hit_multiply", "hit_subtract",
          "hit_add", "hit_seven", "hit_eight", "hit_nine", "hit_four", "hit_five", "hit_six",
          "hit_one", "hit_two", "hit_three", "hit_zero", "hit_decimal", "hit_equals"},
         true,
         {}},
    };
    return list;
}

// GoogleTest finds this by the argument's type to print a parameter in its messages, so it must
// stay in the namespace of Drawing. Without it a failure would show the raw bytes of the struct.
void PrintTo(const Drawing& dr, std::ostream* os) {
    *os << dr.scene;
}

class UndergroundDrawings : public ::testing::TestWithParam<Drawing> {};

TEST_P(UndergroundDrawings, RegionsAreDrawnApartAndClearOfTheHud) {
    const Drawing& dr = GetParam();
    // An empty string means no fault; otherwise the text in the failure message says what is wrong
    // with the drawing.
    EXPECT_EQ(kit::drawingFault(dr.scene, dr.regions, dr.hasGoBack, dr.mayOverlap), "");
}

// Names each test after its scene. GoogleTest accepts only letters, digits and underscores here
// and needs each name once, so a scene can't have two rows.
INSTANTIATE_TEST_SUITE_P(Scenes, UndergroundDrawings, ::testing::ValuesIn(drawings()),
                         [](const auto& info) { return std::string(info.param.scene); });

class UndergroundMedia : public kit::SceneTest {};

// One way out of one scene, with what must be there before it and gone after it. Textures listed
// by name are those held outside the atlas.
struct Release {
    const char* scene;
    eng::Json progress;
    const char* wayOut;  // a region, or "goback"
    const char* next;
    std::vector<const char*> tags;
    std::vector<const char*> textures;
    const char* atlas;  // "" none
};

TEST_F(UndergroundMedia, EveryExitReleasesWhatItsSceneLoaded) {
    // Marks both music cues as used, so that the visits to the basement and the cave start no song
    // that would bring in assets of its own.
    const eng::Json silent = {{"MusicQues", {{"Basement_01", true}, {"Cave_01", true}}}};
    const Release releases[] = {
        {"Basement",
         silent,
         "hit_Coffin",
         "Coffin",
         {"basement_01", "basement_02", "basement_03"},
         {"plate_basement_v002a003"},
         "Basement_SpriteSheet_01"},
        {"Coffin",
         silent,
         "goback",
         "Basement",
         {"coffin_01", "coffin_02", "coffin_03"},
         {"plate_coffin_v001a002"},
         "Coffin_SpriteSheet"},
        {"LionDoor",
         silent,
         "goback",
         "Basement",
         {"lionDoor_01", "lionDoor_02", "lionDoor_03"},
         {"plate_lion_door_v001a002"},
         "LionDoor_SpriteSheet"},
        {"Tunnel", silent, "hit_Hanger", "Hanger", {"tunnel_01"}, {"plate_tunnel_v002a002"}, ""},
        {"Cave",
         silent,
         "goback",
         "Basement",
         {"cave_01", "cave_02", "cave_03"},
         {"plate_cave_v001a003"},
         "Cave_SpriteSheet_01"},
        {"Vault",
         silent,
         "goback",
         "Cave",
         {"vault_01", "vault_02"},
         {"editor_vault_v002a002", "element_calculator_on_v001a001"},
         ""},
        {"MagicDesk",
         silent,
         "goback",
         "Cave",
         {"magicDesk_01", "magicDesk_02", "magicDesk_03", "magicDesk_04"},
         {"plate_CreepyBook_v001a002", "plate_MagicDesk_v001a002"},
         "MagicDesk_SpriteSheet"},
        {"Cauldron",
         silent,
         "goback",
         "Cave",
         {"cauldron_01", "cauldron_02", "cauldron_03"},
         {"plate_cauldrun_v001a002"},
         "Cauldron_SpriteSheet_01"},
        {"Calculator",
         silent,
         "goback",
         "Vault",
         {"calcultor_01", "calcultor_02", "calcultor_03"},
         {"plate_ControllerPuzzle_v001a002"},
         "Calculator_SpriteSheet_01"},
    };
    eng::AssetManager& assets = *d->game().assets;
    for (const Release& c : releases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(resume(c.scene, c.progress));
        for (const char* tag : c.tags) EXPECT_TRUE(d->game().CheckAsset(tag)) << tag;
        for (const char* tex : c.textures) EXPECT_TRUE(assets.hasTexture(tex)) << tex;
        // The tunnel and the vault have no atlas to look for; the vault's calculator picture is
        // listed as a single texture instead.
        if (*c.atlas) {
            EXPECT_TRUE(assets.getTextureAtlas(c.atlas));
        }
        // Turned into a string because comparing two character pointers would compare addresses,
        // not text.
        if (std::string(c.wayOut) == "goback")
            ASSERT_TRUE(d->tapGoBack());
        else
            tap(c.wayOut);
        // The release is checked after the arrival, with the next scene already loaded. This works
        // only while that scene shares nothing with the row: a texture used by both would rightly
        // still be there and fail the check.
        ASSERT_TRUE(arrive(c.next));
        for (const char* tag : c.tags) EXPECT_FALSE(d->game().CheckAsset(tag)) << tag;
        for (const char* tex : c.textures) EXPECT_FALSE(assets.hasTexture(tex)) << tex;
        if (*c.atlas) {
            EXPECT_FALSE(assets.getTextureAtlas(c.atlas));
        }
    }
}

}  // namespace
