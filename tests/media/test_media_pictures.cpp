// The pictures of the shell, the main menu, the HUD, the items and the four
// preloaded puzzles, checked in the built media folder: every file the game
// asks for is there, every atlas description parses and names every region
// the game asks for, every region lies inside its picture, the KTX pictures
// have headers the engine reads, and the pictures whose size the game relies
// on have that size.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder is fixed when the tests are built, through a macro, so the working directory of a run
// does not matter. The paths in the tables below are relative to it.
const fs::path kMedia = MARROWCREST_MEDIA_DIR;

// The first `limit` bytes of a file (the whole file when it is shorter).
std::vector<unsigned char> readHead(const fs::path& p, std::size_t limit) {
    // A file that cannot be opened is not reported here: the read then yields nothing and the
    // result is empty, which the callers catch by checking the length.
    std::ifstream in(p, std::ios::binary);
    std::vector<unsigned char> b(limit);
    in.read(reinterpret_cast<char*>(b.data()), std::streamsize(limit));
    // A file shorter than the limit ends the read early, and gcount tells how many bytes really
    // came. Without the cut the buffer would keep its zero padding and pass length checks it
    // should fail.
    b.resize(std::size_t(in.gcount()));
    return b;
}

// Reads four bytes, lowest first, the order in which KTX fields are read here. The index is not
// checked, so the caller must know that at + 3 lies inside the buffer. Each byte is widened to 32
// unsigned bits before the shift, which keeps a top byte of 0x80 or more out of a signed int. The
// bytes 00 08 00 00 give 2048.
std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

// The same with the highest byte first, as PNG stores its numbers: 00 00 03 20 gives 800. The
// caller again vouches for the length.
std::uint32_t be32(const std::vector<unsigned char>& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
           std::uint32_t(b[at + 2]) << 8 | std::uint32_t(b[at + 3]);
}

// A picture's size in pixels.
struct Size {
    int w = 0, h = 0;
};

// Width and height from the file's own header (PNG, KTX or JPEG).
std::optional<Size> pictureSize(const fs::path& p) {
    // A frame header that starts beyond these 65536 bytes counts as not found. PNG and KTX need
    // only the first few dozen bytes.
    const auto b = readHead(p, 1 << 16);  // a JPEG's frame header comes early
    // The extension picks the parser and is compared as written, so an upper-case one matches none
    // of the branches and ends in nullopt.
    const std::string ext = p.extension().string();
    if (ext == ".png") {
        static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        // 24 bytes cover the 8 of the signature, the length and type of the first chunk (4 each),
        // then width at 16 and height at 20. The PNG standard puts the IHDR chunk first, so these
        // offsets are fixed.
        if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin())) return std::nullopt;
        return Size{int(be32(b, 16)), int(be32(b, 20))};
    }
    if (ext == ".ktx") {
        // 64 bytes are the fixed part of a KTX header. Its identifier and format fields are not
        // looked at here; the KtxHeader tests do that.
        if (b.size() < 64) return std::nullopt;
        return Size{int(le32(b, 36)), int(le32(b, 40))};
    }
    if (ext == ".jpg") {
        // Starts behind the two bytes of the start-of-image marker, which the next line checks.
        std::size_t i = 2;
        if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
        // The furthest byte read in a round is b[i + 8], so this bound keeps the lookups in range,
        // also after a jump past the end of the buffer.
        while (i + 9 < b.size()) {
            if (b[i] != 0xFF) return std::nullopt;
            const unsigned char m = b[i + 1];
            // The segment length is stored high byte first. It counts its own two bytes but not
            // the two of the marker.
            const std::size_t len = std::size_t(b[i + 2]) << 8 | b[i + 3];
            // Markers C0 to CF start a frame and so carry the size, apart from C4 (Huffman
            // tables), C8 (reserved) and CC (arithmetic coding conditions). The height is stored
            // before the width: 01 E0 03 20 from i + 5 on gives w 800 and h 480.
            if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC)
                return Size{int(b[i + 7]) << 8 | b[i + 8], int(b[i + 5]) << 8 | b[i + 6]};
            // Steps over the marker and its segment to the next marker. With i at 2 and a length
            // of 16, the next one is expected at 20.
            i += 2 + len;
        }
    }
    // Reached by an extension without a parser and by a JPEG in which no frame header was found.
    return std::nullopt;
}

// A rectangle inside an atlas picture, in pixels, with x and y at its top left corner.
struct Region {
    int x, y, w, h;
};

// All regions of every atlas description given, by name.
std::map<std::string, Region> regionsOf(const std::vector<std::string>& xmls) {
    // The map merges all sheets and is sorted by name. A name that occurs twice, in one sheet or
    // in two, keeps its last rectangle, so a count of the entries is a count of different names.
    std::map<std::string, Region> out;
    for (const auto& x : xmls) {
        pugi::xml_document doc;
        // A description that does not load adds nothing and raises no error here. Its names then
        // turn up as missing in the test that looks for them.
        if (!doc.load_file((kMedia / x).c_str())) continue;
        // A document without the root element gives an empty loop, and a missing attribute reads
        // as 0. The stricter checks on the attributes are in the AtlasDescription test.
        for (auto s : doc.child("TextureAtlas").children("SubTexture"))
            out[s.attribute("name").as_string()] = {
                s.attribute("x").as_int(), s.attribute("y").as_int(), s.attribute("width").as_int(),
                s.attribute("height").as_int()};
    }
    return out;
}

// ------------------------------------------------------------------ the names the game uses

const std::vector<std::string> kItemIcons = {"element_FrontDoorKey_v002a001",
                                             "element_inven_rope_v001a001",
                                             "element_inven_dragonfly_v001a001",
                                             "element_Mask_Item_v001a002",
                                             "element_inven_momsKey_v001a001",
                                             "element_silver_key_iven_v001a001",
                                             "element_ClockHourHand_inven_v001a001",
                                             "element_Coin_Ring_inven_v001a001",
                                             "element_GoldKey_inven_v001a001",
                                             "element_ladder_inven_v001a001",
                                             "element_inven_battery_one_v001a001",
                                             "element_inven_battery_two_v001a001",
                                             "element_GreenBottle_v002a001",
                                             "element_pot_inven_v001a001",
                                             "element_matches_inventory_v001a001",
                                             "element_AminoAcids_inven_v001a001",
                                             "element_Bucket_inven_v001a001",
                                             "element_HairPin_inven_v001a001",
                                             "element_LittleHouse_inven_v001a001",
                                             "element_wires_inven_v001a001",
                                             "element_HeatSink_inven_v001a001",
                                             "element_screwdriver_inven_v001a001",
                                             "element_OilSpritzer_inven_v001a001",
                                             "gem_inven_v001a001",
                                             "element_Crowbar_inventory_v001a001",
                                             "element_Coin_Sword_inven_v001a001",
                                             "element_Coin_Skull_inven_v001a001",
                                             "element_Coin_Fetus_inven_v001a001",
                                             "element_Coin_Sun_inven_v001a001",
                                             "element_ToguRoot_inven_v001a001",
                                             "element_Coin_Diploma_inven_v001a001",
                                             "element_Coin_Horse_inven_v001a001",
                                             "element_Coin_Cane_inven_v001a001",
                                             "element_statuette_inven_v001a001",
                                             "element_LabKey_inven_v001a001",
                                             "element_tube_green_inven_v001a001",
                                             "element_tube_red_inven_v001a001",
                                             "element_pipette_iven_v001a001",
                                             "element_Empty_TestTube_v001a001",
                                             "element_pipette_filled_iven_v001a001",
                                             "element_RedTestTube_inventory_v001a001",
                                             "element_tube_red_filled_inven_v001a001",
                                             "element_pot_filled_inven_v001a001",
                                             "element_GreenTestTube_inventory_v001a001",
                                             "element_tube_green_filled_inven_v001a001",
                                             "element_PowerTube_Filled_inven_v001a001",
                                             "element_calculator_inventory_v001a001"};

// One close-up for each entry of kItemIcons, in the same order. No test pairs the two lists by
// position, but keeping them in step makes a forgotten item easy to spot. The spelling must match
// the description letter for letter, even where it differs from the icon's, as in coin_cain and
// Coin_Cane.
const std::vector<std::string> kItemCloseUps = {
    "detail_FrontDoorKey_v003a002",    "detail_Rope_v001a002",
    "detail_DragonFly_v001a002",       "detail_Mask_v001a002",
    "detail_momsKey_v001a002",         "detail_SilverKey_v001a002",
    "detail_ClockHand_v001a002",       "detail_coin_ring_v001a002",
    "detail_goldkey_v001a002",         "detail_ladder_v001a002",
    "detail_batteryOne_v001a002",      "detail_batteryTwo_v001a002",
    "detail_greenBottle_v001a002",     "detail_pot_v001a002",
    "detail_matches_v001a002",         "detail_AminoAcids_v001a002",
    "detail_bucket_v001a002",          "detail_Hairpin_v001a002",
    "detail_LittleHouse_v001a002",     "detail_Wires_v001a002",
    "detail_HeatSink_v001a002",        "detail_screwdriver_v001a002",
    "detail_oil_spritzer_v001a002",    "detail_gem_v001a002",
    "detail_crowbar_v001a002",         "detail_coin_sword_v001a002",
    "detail_coin_skull_v001a002",      "detail_coin_fetus_v001a002",
    "detail_coin_sun_v001a002",        "detail_ToguRoot_v001a002",
    "detail_coin_diploma_v001a002",    "detail_coin_horse_v001a002",
    "detail_coin_cain_v001a002",       "detail_Statuette_v001a002",
    "detail_labKey_v001a002",          "detail_TubeGreenEmpty_v001a002",
    "detail_TubeRedEmpty_v001a002",    "detail_PipetteEmpty_v001a002",
    "detail_empty_testtube_v001a002",  "detail_PipetteFilled_v001a002",
    "detail_red_testtube_v001a001",    "detail_TubeRedFilled_v001a002",
    "detail_potFilled_v001a002",       "detail_green_testtube_v001a001",
    "detail_TubeGreenFilled_v001a002", "detail_powerTube_v001a002",
    "detail_calculator_v001a002"};

// A group of sheets that is searched as one: a name may be in any of the sheets, and the test does
// not care which.
struct AtlasSet {
    // Used in failure messages only.
    const char* what;
    std::vector<std::string> xmls;   // descriptions that together hold the names
    std::vector<std::string> names;  // regions that must be there
};

// Takes its first list by value, so it appends to a copy and can be given a braced list directly.
// The shared list passed second stays as it is.
std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Builds the 36 names from pos01_red to pos09_yellow, nine positions in four colours, and adds 11
// that follow no such pattern. The zero is part of the fixed text, so the scheme holds for
// one-digit positions only.
std::vector<std::string> sphereParts() {
    std::vector<std::string> v;
    for (int n = 1; n <= 9; ++n)
        for (const char* c : {"red", "green", "blue", "yellow"})
            v.push_back("pos0" + std::to_string(n) + "_" + c);
    for (const char* b :
         {"btn1_red_v001", "btn1_white_v001", "btn2_green_v001", "btn2_white_v001",
          "btn3_blue_v001", "btn3_white_v001", "btn4_yellow_v001", "btn4_white_v001",
          "element_Statuette_v001a002", "element_shelf_open_v001a002", "element_LabKey_v001a002"})
        v.push_back(b);
    return v;
}

// Built on the first call and shared from then on. ItemPicturesShareTheirSizes takes the first
// three sets by index (inventory, close-ups, main menu), so these must keep their places; a new
// set belongs at the end.
const std::vector<AtlasSet>& atlasSets() {
    static const std::vector<AtlasSet> sets = {
        {"inventory",
         {"graphics/HUD/Inventory/Inventory_SpriteSheet_01.xml",
          "graphics/HUD/Inventory/Inventory_SpriteSheet_02.xml"},
         plus({"invenToggleClosed_v003a001", "invenToggleOpen_v003a001", "inventory_v06",
               "arrow_left_v001a002", "arrow_right_v001a002", "element_ArmedHighlight_v001a001"},
              kItemIcons)},
        {"item close-ups",
         {"graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v001.xml",
          "graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v002.xml",
          "graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v003.xml",
          "graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v004.xml",
          "graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v005.xml"},
         kItemCloseUps},
        {"main menu",
         {"graphics/MainMenu/MainMenu/MainMenu_spriteSheet_01.xml",
          "graphics/MainMenu/MainMenu/MainMenu_spriteSheet_02.xml",
          "graphics/MainMenu/MainMenu/MainMenu_spriteSheet_03.xml"},
         // the title and the notice are the two names the menu is free to choose
         {"title_marrowcrest_v001a001",
          "element_notice_v001a001",
          "TapToStart",
          "Resume",
          "menu_element_start_v003a001",
          "Options",
          "MoreGames",
          "TarnquillTitle",
          "TarnquillIcon",
          "AvailableOnGooglePlay",
          "back_arrow",
          "VolBG",
          "MusicVol",
          "SoundFXVol",
          "Reset",
          "HintsEnabled",
          "HintsDisabled",
          "mainMenu",
          "Reset_Dialog",
          "Reset_confim"}},
        {"armillary sphere",
         {"graphics/InGame/ArmSphere/ArmSphere_Sprite01.xml",
          "graphics/InGame/ArmSphere/ArmSphere_Sprite02.xml"},
         sphereParts()},
        {"star chart",
         {"graphics/InGame/StarWheel/StarWheel_SpriteSheet_01.xml",
          "graphics/InGame/StarWheel/StarWheel_SpriteSheet_02.xml"},
         {"Capricornus", "Aquarius", "Pisces", "Aries", "Taurus", "Gemini", "Cancer", "Leo",
          "Virgo", "Libre", "Scorpius", "Sagittarius", "yellow_star_001a001", "blue_star_001a001",
          "white_star_001a001", "red_star_001a001", "green_star_001a001"}},
    };
    return sets;
}

// This list feeds three suites. Each path gets an existence test, and xmlFiles and ktxFiles pick
// from it by extension, so a sheet added here also gets its description or its KTX header checked.
const std::vector<std::string> kFiles = {
    "graphics/HUD/Inventory/Inventory_SpriteSheet_01.png",
    "graphics/HUD/Inventory/Inventory_SpriteSheet_01.xml",
    "graphics/HUD/Inventory/Inventory_SpriteSheet_02.png",
    "graphics/HUD/Inventory/Inventory_SpriteSheet_02.xml",
    "graphics/HUD/Inventory/armedItem_bg_v002a001.png",
    "graphics/HUD/ReadOut/readOutBar_v003a001.png",
    "graphics/HUD/Menu/element_hud_menu_v003a001.png",
    "graphics/HUD/Hint/questionMake_v001a001.png",
    "graphics/HUD/Hint/hint_bg_03a002.png",
    "graphics/HUD/GoBack/element_hud_goBack_v003a001.png",
    "graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v001.png",
    "graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v001.xml",
    "graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v002.png",
    "graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v002.xml",
    "graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v003.png",
    "graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v003.xml",
    "graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v004.png",
    "graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v004.xml",
    "graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v005.png",
    "graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v005.xml",
    "graphics/MainMenu/startup/plate_Oskavel_v003a001.png",
    "graphics/MainMenu/MainMenu/MainMenu_spriteSheet_01.ktx",
    "graphics/MainMenu/MainMenu/MainMenu_spriteSheet_01.xml",
    "graphics/MainMenu/MainMenu/MainMenu_spriteSheet_02.ktx",
    "graphics/MainMenu/MainMenu/MainMenu_spriteSheet_02.xml",
    "graphics/MainMenu/MainMenu/MainMenu_spriteSheet_03.ktx",
    "graphics/MainMenu/MainMenu/MainMenu_spriteSheet_03.xml",
    "graphics/MainMenu/MainMenu/plate_exterior_wide_v002a006.jpg",
    "graphics/MainMenu/MainMenu/Reset_bg.png",
    "graphics/MainMenu/MainMenu/VolButton.png",
    "graphics/InGame/WheelLock/LargeWheelPart_01_Sprite.ktx",
    "graphics/InGame/WheelLock/LargeWheelPart_01_Sprite.xml",
    "graphics/InGame/WheelLock/LargeWheelPart_02_Sprite.ktx",
    "graphics/InGame/WheelLock/LargeWheelPart_02_Sprite.xml",
    "graphics/InGame/WheelLock/MidWheelPart_01_Sprite.ktx",
    "graphics/InGame/WheelLock/MidWheelPart_01_Sprite.xml",
    "graphics/InGame/FourDisc/FourDisc_SpriteSheet_01.ktx",
    "graphics/InGame/FourDisc/FourDisc_SpriteSheet_01.xml",
    "graphics/InGame/FourDisc/FourDisc_SpriteSheet_02.ktx",
    "graphics/InGame/FourDisc/FourDisc_SpriteSheet_02.xml",
    "graphics/InGame/ArmSphere/ArmSphere_Sprite01.ktx",
    "graphics/InGame/ArmSphere/ArmSphere_Sprite01.xml",
    "graphics/InGame/ArmSphere/ArmSphere_Sprite02.png",
    "graphics/InGame/ArmSphere/ArmSphere_Sprite02.xml",
    "graphics/InGame/StarWheel/StarWheel_SpriteSheet_01.ktx",
    "graphics/InGame/StarWheel/StarWheel_SpriteSheet_01.xml",
};

// ------------------------------------------------------------------ tests

class MediaFile : public testing::TestWithParam<std::string> {};

TEST_P(MediaFile, Exists) {
    const fs::path p = kMedia / GetParam();
    // This has to stop the test, since file_size throws when the file is not there.
    ASSERT_TRUE(fs::is_regular_file(p)) << p;
    EXPECT_GT(fs::file_size(p), 0u) << p;
    // Descriptions have no picture header; the AtlasDescription suite parses them instead.
    if (p.extension() != ".xml") {
        EXPECT_TRUE(pictureSize(p)) << "unreadable picture header: " << p;
    }
}

// Makes one test per path, so a missing file fails alone and does not hide the others.
INSTANTIATE_TEST_SUITE_P(Pictures, MediaFile, testing::ValuesIn(kFiles));

// Each description parses, names its own picture, and keeps every region inside it.
class AtlasDescription : public testing::TestWithParam<std::string> {};

TEST_P(AtlasDescription, ParsesAndRegionsLieInsideThePicture) {
    const fs::path xml = kMedia / GetParam();
    pugi::xml_document doc;
    const auto res = doc.load_file(xml.c_str());
    ASSERT_TRUE(res) << xml << ": " << res.description();
    const auto root = doc.child("TextureAtlas");
    ASSERT_TRUE(root) << xml;
    // The imagePath attribute is taken as relative to the folder of the description.
    const fs::path image = xml.parent_path() / root.attribute("imagePath").as_string();
    // Only the stems are compared, so the picture may be a PNG or a KTX, but sheet 01 cannot point
    // at the picture of sheet 02.
    EXPECT_EQ(image.stem(), xml.stem());
    const auto size = pictureSize(image);
    // Stops here when the header cannot be read, because the bounds below dereference the size.
    ASSERT_TRUE(size) << image;
    int count = 0;
    // Collects the names seen so far. A repeated name has to be caught here, as the map in
    // regionsOf would silently keep one of the two.
    std::set<std::string> names;
    for (auto s : root.children("SubTexture")) {
        const std::string name = s.attribute("name").as_string();
        // The default of -1 turns a missing attribute into a failure. With 0 it would pass as a
        // region at the picture's edge.
        const int x = s.attribute("x").as_int(-1), y = s.attribute("y").as_int(-1);
        // Here the default of 0 does the same, because a width or height must be above 0.
        const int w = s.attribute("width").as_int(0), h = s.attribute("height").as_int(0);
        EXPECT_TRUE(names.insert(name).second) << "region named twice: " << name;
        EXPECT_GE(x, 0) << name;
        EXPECT_GE(y, 0) << name;
        EXPECT_GT(w, 0) << name;
        EXPECT_GT(h, 0) << name;
        // A region may end exactly at the edge: in a picture 2048 wide, x 1808 with width 240
        // reaches 2048 and passes, while x 1809 fails.
        EXPECT_LE(x + w, size->w) << name;
        EXPECT_LE(y + h, size->h) << name;
        ++count;
    }
    // A root element without regions would otherwise pass, since none of the checks in the loop
    // would run.
    EXPECT_GT(count, 0);
}

// The descriptions among kFiles, in list order.
std::vector<std::string> xmlFiles() {
    std::vector<std::string> v;
    for (const auto& f : kFiles)
        if (fs::path(f).extension() == ".xml") v.push_back(f);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Pictures, AtlasDescription, testing::ValuesIn(xmlFiles()));

TEST(AtlasRegions, EveryNameTheGameAsksForIsThere) {
    for (const auto& set : atlasSets()) {
        // All sheets of a set are merged first, so moving a region from one sheet to another does
        // not break the test.
        const auto regions = regionsOf(set.xmls);
        for (const auto& n : set.names) {
            // Does not stop at the first miss, so a single run lists all the names that are
            // absent.
            EXPECT_TRUE(regions.count(n)) << set.what << ": no region " << n;
        }
    }
}

// Frame sequences are every region whose name begins with the prefix, in name order.
struct Sequence {
    const char* prefix;
    std::vector<std::string> xmls;
    // Frames are counted from 0, so a sequence whose last used frame is 95 needs 96 of them.
    int atLeast;  // the sequence must reach past the frames the puzzle counts on
    // When this is not 0 it alone decides, and atLeast is not read.
    int exactly;  // 0: any length from atLeast on
};

class FrameSequence : public testing::TestWithParam<Sequence> {};

// Collects a clip's frames from all its sheets together and checks their number and size. It does
// not check the numbers within the names, so a gap in the numbering shows only through the count.
TEST_P(FrameSequence, HasItsFramesInNameOrder) {
    const auto& seq = GetParam();
    const auto regions = regionsOf(seq.xmls);
    std::vector<std::string> frames;
    // Looking for the prefix backwards from position 0 can match at the very start only, which
    // makes this a plain "begins with" test. A name with the prefix further in is left out.
    for (const auto& [name, r] : regions)
        if (name.rfind(seq.prefix, 0) == 0) frames.push_back(name);
    if (seq.exactly) {
        EXPECT_EQ(int(frames.size()), seq.exactly) << seq.prefix;
    } else {
        EXPECT_GE(int(frames.size()), seq.atLeast) << seq.prefix;
    }
    // all frames of a clip have one size, so a clip does not jump
    std::set<std::pair<int, int>> sizes;
    // The set keeps each width and height pair once, so a clip of one size leaves one entry. A
    // clip without frames leaves none and fails too.
    for (const auto& f : frames) sizes.insert({regions.at(f).w, regions.at(f).h});
    EXPECT_EQ(sizes.size(), 1u) << seq.prefix;
}

// Frames of one clip may be spread over these sheets, so they are always passed together. The
// drawing test below walks through the same list sheet by sheet.
const std::vector<std::string> kWheel = {"graphics/InGame/WheelLock/LargeWheelPart_01_Sprite.xml",
                                         "graphics/InGame/WheelLock/LargeWheelPart_02_Sprite.xml",
                                         "graphics/InGame/WheelLock/MidWheelPart_01_Sprite.xml"};
const std::vector<std::string> kDiscs = {"graphics/InGame/FourDisc/FourDisc_SpriteSheet_01.xml",
                                         "graphics/InGame/FourDisc/FourDisc_SpriteSheet_02.xml"};
const std::vector<std::string> kSphere = {"graphics/InGame/ArmSphere/ArmSphere_Sprite01.xml",
                                          "graphics/InGame/ArmSphere/ArmSphere_Sprite02.xml"};

// The third value of a row is its last needed frame plus one: the window 65 to 70 needs 71 frames.
// The amSp_ clip must have 150, no more and no fewer.
INSTANTIATE_TEST_SUITE_P(
    Puzzles, FrameSequence,
    testing::Values(Sequence{"large_wheel_anima_", kWheel, 96, 0},  // last stop 95
                    Sequence{"mid_wheel_anima_", kWheel, 96, 0},
                    Sequence{"small_wheel_anima_", kWheel, 24, 0},  // last stop 23
                    Sequence{"disc_01_", kDiscs, 71, 0},            // window 65 to 70
                    Sequence{"disc_02_", kDiscs, 5, 0},             // window 1 to 4
                    Sequence{"disc_03_", kDiscs, 47, 0},            // window 42 to 46
                    Sequence{"disc_04_", kDiscs, 27, 0},            // window 23 to 26
                    Sequence{"amSp_", kSphere, 150, 150}));

// The wheel frames are cut to their wheels and drawn at about half size, so that every
// frame is a drawing of its own (the wheels turn one angle per frame) while the three
// atlases hold no more than the 40 MiB decoded they held at full size with neighbouring
// frames sharing drawings. The scene stretches them to the wheels' boxes.
TEST(FrameSequence, WheelFramesAreEachTheirOwnDrawingWithinTheBudget) {
    // Here the number of frames is exact, unlike the minimum in the sequence test, and each frame
    // is a square with the given side.
    struct Want {
        const char* prefix;
        int frames, side;
    };
    for (const Want& w : {Want{"large_wheel_anima_", 107, 240}, Want{"mid_wheel_anima_", 107, 166},
                          Want{"small_wheel_anima_", 35, 120}}) {
        SCOPED_TRACE(w.prefix);
        // A drawing is told by its sheet and its top left corner. As the frames of a wheel have
        // one size, two names on the same corner show the same drawing and fall into one entry.
        std::set<std::tuple<std::string, int, int>> drawings;
        int frames = 0;
        // Each sheet is read on its own, because a merged map would lose the sheet a region came
        // from. It would also count a frame that is present in two sheets only once, where here it
        // raises the total.
        for (const auto& xml : kWheel)
            for (const auto& [name, r] : regionsOf({xml})) {
                if (name.rfind(w.prefix, 0) != 0) continue;
                ++frames;
                EXPECT_EQ(r.w, w.side) << name;
                EXPECT_EQ(r.h, w.side) << name;
                drawings.insert({xml, r.x, r.y});
            }
        // The total is checked first, then that there are as many drawings as names. If two of the
        // 107 large frames shared one, the set would hold 106.
        EXPECT_EQ(frames, w.frames);
        EXPECT_EQ(int(drawings.size()), frames);
    }
    std::uint64_t bytes = 0;
    for (const char* ktx : {"graphics/InGame/WheelLock/LargeWheelPart_01_Sprite.ktx",
                            "graphics/InGame/WheelLock/LargeWheelPart_02_Sprite.ktx",
                            "graphics/InGame/WheelLock/MidWheelPart_01_Sprite.ktx"}) {
        // 64 bytes of header and the 4 of the first level's data size.
        const auto b = readHead(kMedia / ktx, 68);
        ASSERT_EQ(b.size(), 68u) << ktx;
        // Four bytes for each pixel. The product is taken in 64 bits, and a sheet of 2048 by 2048
        // adds 16 MiB, so three of that size would come to 48 and break the budget.
        bytes += std::uint64_t(le32(b, 36)) * le32(b, 40) * 4;
    }
    EXPECT_LE(bytes, 40ull << 20);
}

class KtxHeader : public testing::TestWithParam<std::string> {};

TEST_P(KtxHeader, IsUncompressedRgba8OneLevel) {
    const fs::path p = kMedia / GetParam();
    const auto b = readHead(p, 68);
    // The reads below go up to byte 67 without checks of their own, so a shorter file must stop
    // here.
    ASSERT_EQ(b.size(), 68u);
    static const unsigned char id[12] = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31,
                                         0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_TRUE(std::equal(id, id + 12, b.begin()));
    // The field reads as this value only when the file was written lowest byte first, which le32
    // takes for granted in all the other fields.
    EXPECT_EQ(le32(b, 12), 0x04030201u);  // endianness
    EXPECT_EQ(le32(b, 16), 0x1401u);      // glType GL_UNSIGNED_BYTE
    EXPECT_EQ(le32(b, 20), 1u);           // glTypeSize
    EXPECT_EQ(le32(b, 24), 0x1908u);      // glFormat GL_RGBA
    EXPECT_EQ(le32(b, 28), 0x8058u);      // glInternalFormat GL_RGBA8
    EXPECT_EQ(le32(b, 32), 0x1908u);      // glBaseInternalFormat GL_RGBA
    // The upper limit of 2048 a side also keeps the 32-bit product further down from overflowing:
    // the largest is 16777216.
    const std::uint32_t w = le32(b, 36), h = le32(b, 40);
    EXPECT_GT(w, 0u);
    EXPECT_GT(h, 0u);
    EXPECT_LE(w, 2048u);
    EXPECT_LE(h, 2048u);
    // Depth 0, no array and one face together describe a plain flat picture.
    EXPECT_EQ(le32(b, 44), 0u);  // depth
    EXPECT_EQ(le32(b, 48), 0u);  // array elements
    EXPECT_EQ(le32(b, 52), 1u);  // faces
    EXPECT_EQ(le32(b, 56), 1u);  // mip levels
    // Key and value data would sit between the header and the first level. With none, the level's
    // size is at byte 64 and its pixels start at 68.
    EXPECT_EQ(le32(b, 60), 0u);  // key/value bytes
    EXPECT_EQ(le32(b, 64), w * h * 4);
    // Nothing may be missing or follow after the pixels. A sheet of 2048 by 1024 has 8388608 bytes
    // of them and so a file of 8388676.
    EXPECT_EQ(fs::file_size(p), 68u + std::uintmax_t(w) * h * 4);
}

// The KTX pictures among kFiles, in list order; PNG sheets do not get the header test.
std::vector<std::string> ktxFiles() {
    std::vector<std::string> v;
    for (const auto& f : kFiles)
        if (fs::path(f).extension() == ".ktx") v.push_back(f);
    return v;
}

INSTANTIATE_TEST_SUITE_P(Pictures, KtxHeader, testing::ValuesIn(ktxFiles()));

// Sizes the game's layout depends on.
TEST(PictureSizes, FitTheirPlaces) {
    // the read-out strip hides at y -113 and holds its 640 by 95 text at (16, 16)
    const auto bar = pictureSize(kMedia / "graphics/HUD/ReadOut/readOutBar_v003a001.png");
    ASSERT_TRUE(bar);
    // Taller than 113 and the lowest rows would still show while the strip is hidden. With the
    // text box the height has to lie between 111 and 113, and the width must be at least 656.
    EXPECT_LE(bar->h, 113);
    EXPECT_GE(bar->h, 16 + 95);
    EXPECT_GE(bar->w, 16 + 640);
    // the go-back arrow at (690, 0) and the menu button at (695, 375) stay on the stage
    const auto back = pictureSize(kMedia / "graphics/HUD/GoBack/element_hud_goBack_v003a001.png");
    ASSERT_TRUE(back);
    // Leaves the arrow at most 110 points of width on a stage 800 wide.
    EXPECT_LE(690 + back->w, 800);
    const auto menu = pictureSize(kMedia / "graphics/HUD/Menu/element_hud_menu_v003a001.png");
    ASSERT_TRUE(menu);
    // The button has 105 points to the right edge and, on a stage 480 high, 105 to the bottom.
    EXPECT_LE(695 + menu->w, 800);
    EXPECT_LE(375 + menu->h, 480);
    // the company plate at (184, 125) carries the loading bar from x 195 to 605 at y 308
    const auto plate = pictureSize(kMedia / "graphics/MainMenu/startup/plate_Oskavel_v003a001.png");
    ASSERT_TRUE(plate);
    // The plate must be at least 421 wide to reach the bar's right end, and at least 193 high to
    // reach ten points below the bar's y.
    EXPECT_GE(184 + plate->w, 605);
    EXPECT_GE(125 + plate->h, 318);
    // the menu backdrop shows every window down to the options page at 1420
    const auto backdrop =
        pictureSize(kMedia / "graphics/MainMenu/MainMenu/plate_exterior_wide_v002a006.jpg");
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->w, 800);
    // The options page is a window 480 high that starts at 1420, so the backdrop needs 1900 rows
    // or more.
    EXPECT_GE(backdrop->h, 1420 + 480);
}

// A picture's pixels as straight RGBA, or empty when it does not load.
struct Pixels {
    // Owns the surface and frees it with SDL's own function. Because of this pointer a Pixels can
    // be moved but not copied.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s{nullptr, SDL_FreeSurface};
    explicit operator bool() const { return bool(s); }
    // Needs a loaded picture and a point inside it; neither is checked. Rows are pitch bytes
    // apart, which may be more than four times the width, so the row offset must not be computed
    // from the width.
    SDL_Color at(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        SDL_Color c;
        // The surface's format says where each channel sits in the 32 bits, so the result is the
        // same on machines of either byte order.
        SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};
Pixels loadPixels(const fs::path& p) {
    Pixels px;
    if (SDL_Surface* raw = IMG_Load(p.string().c_str())) {
        // PNG files may load with a palette or with three bytes per pixel. Converting them gives
        // the four bytes per pixel that at() counts on. If the conversion fails, the pointer stays
        // null and the result tests as false.
        px.s.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
        // The conversion makes a new surface, so the loaded one is released whether it worked or
        // not.
        SDL_FreeSurface(raw);
    }
    return px;
}

bool isBrass(SDL_Color c) {
    // Brass is mostly opaque, fairly bright in red, and has clearly more red than blue. A point of
    // (180, 140, 80) passes, as 180 is above 80 + 30; a board-like (60, 50, 110) fails on both red
    // tests.
    return c.a > 128 && c.r > 90 && c.r > c.b + 30;  // the boards are blue-violet
}

// How many points of the box (x, y, w, h) of a picture are not plain board: a brass line or
// stud, or a see-through part. Text the game sets there would be crossed or lost.
int offTheBoard(const Pixels& px, int x, int y, int w, int h) {
    // The picture must have loaded. The box is clipped to it, so parts of the box outside are not
    // counted and at() gets valid points only.
    int n = 0;
    for (int j = std::max(0, y); j < std::min(px.s->h, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(px.s->w, x + w); ++i) {
            const SDL_Color c = px.at(i, j);
            // A point that is both brass and partly see-through counts once. Below an alpha of 200
            // the stage would show through the board.
            if (isBrass(c) || c.a < 200) ++n;
        }
    return n;
}

// The line spacing of the typewriter face the read-out and the hints are set in.
int lineSkip(int size) {
    // SDL_ttf is started by the first call that needs it and stays up for later ones. Each failure
    // returns 0, which the tests check for before they use the spacing and then print the
    // library's error.
    if (!TTF_WasInit() && TTF_Init() != 0) return 0;
    TTF_Font* font = TTF_OpenFont((kMedia / "fonts/UnderwoodChampion.ttf").string().c_str(), size);
    if (!font) return 0;
    const int skip = TTF_FontLineSkip(font);
    TTF_CloseFont(font);
    return skip;
}

// The read-out strip shows at y 0 with its remark at (16, 16) in the typewriter face at 24:
// the bar's frame is whole on all four sides (its top edge too, which the stage's top would
// cut off if it ran above the picture), and three lines of text lie on the plain board,
// clear of its border lines.
TEST(ShellPictures, ReadOutBarFramesThreeLinesOfText) {
    const auto bar = loadPixels(kMedia / "graphics/HUD/ReadOut/readOutBar_v003a001.png");
    ASSERT_TRUE(bar) << IMG_GetError();
    const int w = bar.s->w, h = bar.s->h;

    // from each edge inwards: the board's dark rim, then a brass line within 8 points; the
    // corners are rounded off inside the picture
    struct Edge {
        const char* name;
        int x, y, dx, dy;
    };
    for (const Edge& e : {Edge{"top", w / 2, 0, 0, 1}, Edge{"bottom", w / 2, h - 1, 0, -1},
                          Edge{"left", 0, h / 2, 1, 0}, Edge{"right", w - 1, h / 2, -1, 0}}) {
        // Brass on the outermost point would mean that the line runs out of the picture there.
        EXPECT_FALSE(isBrass(bar.at(e.x, e.y))) << "the frame is cut off at the " << e.name;
        bool found = false;
        // Looks at the seven points next to the edge and stops at the first brass one. From the
        // bottom of a bar 112 high it starts at y 111 and tries 110 down to 104.
        for (int i = 1; i < 8 && !found; ++i)
            found = isBrass(bar.at(e.x + i * e.dx, e.y + i * e.dy));
        EXPECT_TRUE(found) << "no frame along the " << e.name << " edge";
    }
    // One point in from each corner must be fully transparent, which a frame with square corners
    // would fail.
    for (const auto& [x, y] : {std::pair{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}})
        EXPECT_EQ(bar.at(x, y).a, 0) << "a square corner at " << x << ", " << y;

    const int skip = lineSkip(24);
    ASSERT_GT(skip, 0) << TTF_GetError();
    // The text box is only 95 high, so rows below that do not matter. A spacing of 30 gives 90
    // rows to check, one of 33 would give 99 and is cut to 95.
    EXPECT_EQ(offTheBoard(bar, 16, 16, 640, std::min(3 * skip, 95)), 0)
        << "points of three lines of a remark off the board";
}

// The hint dialogue's picture lies at y 40 under its texts (centred in their boxes): the
// hint, the solution, and the one line of "See Solution?".
TEST(ShellPictures, HintDialogueTextsLieOnTheBoard) {
    const auto bg = loadPixels(kMedia / "graphics/HUD/Hint/hint_bg_03a002.png");
    ASSERT_TRUE(bg) << IMG_GetError();
    // The dialogue's texts are measured at size 28, not the read-out's 24.
    const int skip = lineSkip(28);
    ASSERT_GT(skip, 0) << TTF_GetError();
    // Boxes are in stage coordinates, as the texts are placed.
    struct Box {
        const char* text;
        int x, y, w, h;
    };
    // Taking 40 from y turns the stage position into a row of the picture: the hint's box from 100
    // to 230 covers rows 60 to 190. The single line is centred in a box 100 high at y 230, so a
    // spacing of 32 puts it at 264 on the stage, row 224 of the picture.
    for (const Box& b : {Box{"the hint", 70, 100, 640, 130}, Box{"the solution", 70, 110, 640, 190},
                         Box{"See Solution?", 270, 230 + (100 - skip) / 2, 250, skip}})
        EXPECT_EQ(offTheBoard(bg, b.x, b.y - 40, b.w, b.h), 0) << b.text;
}

TEST(PictureSizes, ItemPicturesShareTheirSizes) {
    // Index 0 is the inventory set.
    const auto icons = regionsOf(atlasSets()[0].xmls);
    // the armed-item box keeps the size of its first picture for every icon
    const Region first = icons.at("element_FrontDoorKey_v002a001");
    for (const auto& n : kItemIcons) {
        // Stops with the item's name in the message. Without it, at() would throw on a missing
        // icon and the failure would not say which one.
        ASSERT_TRUE(icons.count(n)) << n;
        EXPECT_EQ(icons.at(n).w, first.w) << n;
        EXPECT_EQ(icons.at(n).h, first.h) << n;
    }
    // icons stand 70 points apart in slots 70 high
    EXPECT_LE(first.w, 70);
    // Checking the first icon is enough, as the loop compares the others with it.
    EXPECT_LE(first.h, 70);
    // Index 1 is the close-ups, which have a fixed size of their own: 480 is the full height of
    // the stage.
    const auto details = regionsOf(atlasSets()[1].xmls);
    for (const auto& n : kItemCloseUps) {
        ASSERT_TRUE(details.count(n)) << n;
        EXPECT_EQ(details.at(n).w, 480) << n;
        EXPECT_EQ(details.at(n).h, 480) << n;
    }
    // Index 2 is the main menu. The two hint buttons differ in width but not in height, so each is
    // checked against its own numbers. A missing name makes at() throw, which fails the test.
    const auto menu = regionsOf(atlasSets()[2].xmls);
    EXPECT_EQ(menu.at("HintsEnabled").w, 206);
    EXPECT_EQ(menu.at("HintsEnabled").h, 122);
    EXPECT_EQ(menu.at("HintsDisabled").w, 230);
    EXPECT_EQ(menu.at("HintsDisabled").h, 122);
}

// The example scene shows what the tool makes of a scene drawing.
TEST(SceneLayout, ExampleSceneHasItsPicturesAndRegions) {
    const fs::path dir = kMedia / "graphics/InGame/_Example";
    std::ifstream in(dir / "layout.json");
    ASSERT_TRUE(in) << dir;
    // Malformed JSON throws and so fails the test, as does a missing key in the at() calls below.
    const auto j = nlohmann::json::parse(in);
    // The plate is named relative to the scene's folder and must fill the stage exactly.
    const auto plate = pictureSize(dir / j.at("plate").get<std::string>());
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->w, 800);
    EXPECT_EQ(plate->h, 480);
    for (const char* r : {"hit_door", "hit_key", "hit_window"}) {
        ASSERT_TRUE(j.at("regions").contains(r)) << r;
        // Checks the number of entries only, not what they hold.
        EXPECT_GE(j.at("regions").at(r).size(), 3u) << r;
    }
    const auto atlas = regionsOf({"graphics/InGame/_Example/Example_SpriteSheet.xml"});
    for (const char* p : {"element_exampleDoor_closed", "element_exampleKey"}) {
        ASSERT_TRUE(j.at("pictures").contains(p)) << p;
        const auto& e = j.at("pictures").at(p);
        // The conversion to int throws when a value is not a number, so a wrong type fails the
        // test as well.
        const int x = e.at("x"), y = e.at("y"), w = e.at("w"), h = e.at("h");
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + w, 800);
        EXPECT_LE(y + h, 480);
        // A picture comes either from the atlas or from a file of its own. Only the presence of
        // the key is tested, and the region is looked up under the picture's own name. In both
        // cases the size in the layout must equal the real one.
        if (e.contains("atlas")) {
            ASSERT_TRUE(atlas.count(p)) << p;
            EXPECT_EQ(atlas.at(p).w, w);
            EXPECT_EQ(atlas.at(p).h, h);
        } else {
            // The file name is relative to the scene's folder, like the plate's.
            const auto s = pictureSize(dir / e.at("file").get<std::string>());
            ASSERT_TRUE(s) << p;
            EXPECT_EQ(s->w, w);
            EXPECT_EQ(s->h, h);
        }
    }
}

}  // namespace
