// The generated sound and fonts of the media folder: every effect and music file the game
// asks for exists under its exact name, decodes, is audible and lasts as long as it should;
// the repeating effects and the main theme go round without a seam; the four font
// families are listed in fonts.json and load.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace fs = std::filesystem;

namespace {

const fs::path kMedia = MARROWCREST_MEDIA_DIR;

struct Effect {
    const char* id;
    const char* file;  // below media/audio/SoundFX/
    int plays;         // play count the game starts it with (999 and 10 repeat)
};

// The effect table of the sound-effect player, file names exactly as the game loads them.
const Effect kEffects[] = {
    {"InvenOpen", "Inven/InvenOpen_v001a001.mp3", 1},
    {"Gong", "Gong/gong_v001a001.mp3", 1},
    {"Phone", "antique-wall-phone.mp3", 1},
    {"Machine", "Machine/Machine_v001a002.mp3", 1},
    {"WaterPour", "Water/WaterPour_v001a002.mp3", 1},
    {"WaterBoil", "Water/WaterBoil_v001a002.mp3", 1},
    {"PowmThree", "Powm/powmThree_v001a001.mp3", 1},
    {"PowmTwo", "Powm/powmTwo_v001a001.mp3", 1},
    {"WaterDroplet", "Water/waterdrop_001a001.mp3", 1},
    {"Error", "Computer/Error_v001a001.mp3", 1},
    {"Bubbles", "Water/Bubbles_v001a002.mp3", 1},
    {"BootUp", "Computer/BootUpOne_v002a002.mp3", 1},
    {"CreakyDoorThree", "Door/CreakyCabinet_v001a002.mp3", 1},
    {"GearsThree", "Gears/Coin_v001a001.mp3", 1},
    {"GearsOne", "Gears/Gears_v001a002.mp3", 1},
    {"GearsTwo", "Gears/Gears_v002a001.mp3", 10},
    {"ChestOpen", "Door/ChestOpen_v001a001.mp3", 1},
    {"Unlock", "Lock/Unlock_v001a001.mp3", 1},
    {"LockPick", "Lock/LockPick_v001a001.mp3", 999},
    {"LockedDoorTwo", "Door/LockedDoor_Two_v001a001.mp3", 1},
    {"EnergyPulse", "Ohm/energyPulseOne_v001a002.mp3", 1},
    {"PowerUp", "Machine/PowerUpOne_v001a001.mp3", 1},
    {"MetalBoxClose", "Box/Metal_Box_Close_v001a001.mp3", 1},
    {"MetalBoxOpen", "Box/Metal_Box_Open_v001a001.mp3", 1},
    {"AirRelease", "Air/AirRelease_v001a001.mp3", 1},
    {"MetalSteps", "Steps/MetalSteps_v001a002.mp3", 1},
    {"ComputerBeepsTwo", "Computer/ComputerBeeps_V003a002.mp3", 1},
    {"Click", "Click/Click_v001a001.mp3", 1},
    {"HeavyStoneDrag", "Drag/StoneDragHeavy_v001a001.mp3", 1},
    {"Ohm", "Ohm/Ohm_v001a002.mp3", 1},
    {"StoneDrag", "Drag/StoneDrag_v001a001.mp3", 1},
    {"ComputerBeeps", "Computer/ComputerBeeps_V001a002.mp3", 1},
    {"MailBox", "MailBox/MailboxDoor_One_v001a001.mp3", 1},
    {"Ladder", "Ladder/Ladder_v001a001.mp3", 1},
    {"LadderOpen", "Ladder/LadderOpen_v001a001.mp3", 1},
    {"SplashTwo", "Water/SplashTwo_v001a001.mp3", 1},
    {"Splash", "Water/Splash_v001a001.mp3", 1},
    {"SplashOut", "Water/SplashOut_v001a001.mp3", 1},
    {"DrawerOpen", "Drawer/Drawer_One_Open_v001a002.mp3", 1},
    {"DrawerClose", "Drawer/Drawer_One_Close_v001a002.mp3", 1},
    {"FridgeOpen", "Fridge/FridgeOpen_v001a002.mp3", 1},
    {"FridgeClose", "Fridge/FridgeClose_v001a001.mp3", 1},
    {"WaterFlow", "Water/WaterFlow_v001a002.mp3", 1},
    {"ClockChime", "ClockChime/ClockChimeLow_v001a001.mp3", 1},
    {"WindUp", "WindUp/windUp_One_v001a001.mp3", 999},
    {"ClickTiny", "Click/ClickTiny_v001a006.mp3", 1},
    {"Bung", "Bung/Bung_v001a001.mp3", 1},
    {"Thump", "Thumps/ThumpOne_v001a001.mp3", 1},
    {"ItemPlace", "Item/ItemPlace_v002a001.mp3", 1},
    {"FireBall", "Fire/FireBall_v001a001.mp3", 1},
    {"Match", "Fire/Match_v001a001.mp3", 1},
    {"Steps", "Steps/Step_One_v001a002.mp3", 1},
    {"SuccessLow", "Success/SuccessLow_v001a001.mp3", 1},
    {"CreakyDoorTwo", "CreakyDoor/CreakyDoorTwo_v001a001.mp3", 1},
    {"CreakyDoor", "CreakyDoor/CreakyDoorOne_v001a001.mp3", 1},
    {"LockedDoor", "Door/LockedDoor_One_v001a002.mp3", 1},
    {"Powm", "Powm/powm_v011a002.mp3", 1},
    {"PageTurn", "PageTurn_One_v001a002.mp3", 1},
    {"BoxOpen", "Box/Box_Open_v001a001.mp3", 1},
    {"BoxClose", "Box/Box_Close_v001a001.mp3", 1},
    {"ItemPickUp", "Item/ItemPickUp_One_v001a001.mp3", 1},
};

struct Piece {
    const char* id;
    const char* file;  // below media/audio/music/
    bool loops;        // started over and over (the main theme 999 times, cues 2 or 3 times)
};

const Piece kMusic[] = {
    {"MidnightChorus", "MidNightChorus_v001a002.mp3", true},
    {"SciFiWhistle", "ScifWhistle_v001a002.mp3", true},
    {"TheThing", "TheThing_v001a001.mp3", false},
    {"DeepDrums", "DeepDrums_v00a001.mp3", true},
    {"MainThemeReduced", "Main_Theme_Reduced_One_v001a002.mp3", true},
    {"MainTheme", "Main_Theme_2013_08_18_003.mp3", true},
    {"KidsBells", "KidsBells_v001a001.mp3", true},
};

// The taps of the interface must answer at once and not drag on.
const std::set<std::string> kInterfaceSounds = {"Powm",  "PowmTwo",   "PowmThree",
                                                "Click", "ClickTiny", "ItemPlace"};

fs::path effectPath(const Effect& e) {
    return kMedia / "audio" / "SoundFX" / e.file;
}
fs::path musicPath(const Piece& p) {
    return kMedia / "audio" / "music" / p.file;
}

// Mono view of a decoded sound in [-1, 1].
std::vector<float> mono(const eng::SoundData& s) {
    std::vector<float> out(s.frames());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = (s.samples[2 * i] + s.samples[2 * i + 1]) / 65536.0f;
    return out;
}

double peak(const std::vector<float>& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    double p = 0;
    for (std::size_t i = from; i < std::min(to, x.size()); ++i)
        p = std::max(p, double(std::fabs(x[i])));
    return p;
}

double rms(const std::vector<float>& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    to = std::min(to, x.size());
    if (to <= from) return 0;
    double s = 0;
    for (std::size_t i = from; i < to; ++i) s += double(x[i]) * x[i];
    return std::sqrt(s / double(to - from));
}

double dB(double v) {
    return 20.0 * std::log10(std::max(v, 1e-12));
}

// How far the wave jumps from its last sample back to its first, against the largest
// jumps it makes anywhere inside (99.9th percentile): a seam shows as an outlier.
double seamRatio(const std::vector<float>& x) {
    std::vector<float> steps;
    steps.reserve(x.size());
    for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const double typical = std::max(1e-4f, steps[steps.size() * 999 / 1000]);
    return std::fabs(x.front() - x.back()) / typical;
}

eng::SoundPtr decode(const fs::path& p) {
    return eng::decodeMp3(p.string());
}

class EffectFile : public ::testing::TestWithParam<Effect> {};

TEST_P(EffectFile, ExistsDecodesIsAudibleAndShort) {
    const Effect& e = GetParam();
    const fs::path path = effectPath(e);
    ASSERT_TRUE(fs::is_regular_file(path)) << path << " is missing (run make media)";
    auto sound = decode(path);
    ASSERT_TRUE(sound) << path << " does not decode";
    const double seconds = sound->lengthMs() / 1000.0;
    EXPECT_GE(seconds, 0.05) << e.id;
    EXPECT_LE(seconds, 6.0) << e.id;
    const auto x = mono(*sound);
    EXPECT_GT(dB(peak(x)), -6.0) << e.id << " is too quiet";
    EXPECT_LT(peak(x), 0.999) << e.id << " clips";
    EXPECT_GT(dB(rms(x)), -45.0) << e.id << " is nearly silent";
    if (kInterfaceSounds.count(e.id)) {
        EXPECT_LE(seconds, 0.6) << e.id << " drags on after a tap";
    }
}

TEST_P(EffectFile, OneShotsStartAndEndQuietlyRepeatsGoRoundWithoutASeam) {
    const Effect& e = GetParam();
    auto sound = decode(effectPath(e));
    ASSERT_TRUE(sound);
    const auto x = mono(*sound);
    ASSERT_GT(x.size(), 100u);
    if (e.plays > 1) {
        EXPECT_LT(seamRatio(x), 1.5) << e.id << " clicks where it starts over";
    } else {
        // faded edges: no click as it starts or stops
        EXPECT_LT(std::fabs(x.front()), 0.02) << e.id;
        EXPECT_LT(std::fabs(x.back()), 0.02) << e.id;
    }
}

INSTANTIATE_TEST_SUITE_P(SoundFX, EffectFile, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(SoundFX, TableHasSixtyOneDistinctSounds) {
    std::set<std::string> ids, files;
    std::map<std::uint64_t, std::string> seen;
    for (const Effect& e : kEffects) {
        ids.insert(e.id);
        files.insert(e.file);
        auto sound = decode(effectPath(e));
        ASSERT_TRUE(sound) << e.id;
        // a cheap fingerprint of the decoded wave: no two effects are the same sound
        std::uint64_t h = 1469598103934665603ull;
        for (std::size_t i = 0; i < sound->samples.size(); i += 7)
            h = (h ^ std::uint64_t(std::uint16_t(sound->samples[i]))) * 1099511628211ull;
        auto [it, fresh] = seen.emplace(h, e.id);
        EXPECT_TRUE(fresh) << e.id << " sounds exactly like " << it->second;
    }
    EXPECT_EQ(ids.size(), 61u);
    EXPECT_EQ(files.size(), 61u);
}

class MusicFile : public ::testing::TestWithParam<Piece> {};

TEST_P(MusicFile, ExistsDecodesAndLastsAPiece) {
    const Piece& p = GetParam();
    const fs::path path = musicPath(p);
    ASSERT_TRUE(fs::is_regular_file(path)) << path << " is missing (run make media)";
    auto sound = decode(path);
    ASSERT_TRUE(sound) << path << " does not decode";
    const double seconds = sound->lengthMs() / 1000.0;
    EXPECT_GE(seconds, 30.0) << p.id;
    EXPECT_LE(seconds, 120.0) << p.id;
    const auto x = mono(*sound);
    EXPECT_LT(peak(x), 0.999) << p.id << " clips";
    EXPECT_GT(dB(rms(x)), -30.0) << p.id << " is too quiet";
    EXPECT_LT(dB(rms(x)), -12.0) << p.id << " is too loud";
    // music all the way through: no stretch of a whole second is silent (a piece played
    // once may let its last chord die away over its final two seconds)
    const std::size_t sec = eng::SoundData::kRate;
    const std::size_t end = p.loops ? x.size() : x.size() - 2 * sec;
    for (std::size_t i = 0; i + sec <= end; i += sec / 2)
        ASSERT_GT(dB(rms(x, i, i + sec)), -55.0)
            << p.id << " falls silent at " << i / double(sec) << " s";
}

TEST_P(MusicFile, LoopingPiecesHaveNoGapAndNoSeam) {
    const Piece& p = GetParam();
    if (!p.loops) GTEST_SKIP() << p.id << " is played through once";
    auto sound = decode(musicPath(p));
    ASSERT_TRUE(sound);
    const auto x = mono(*sound);
    const std::size_t ms50 = eng::SoundData::kRate / 20;
    EXPECT_GT(dB(rms(x, 0, ms50)), -60.0) << p.id << " opens with silence";
    EXPECT_GT(dB(rms(x, x.size() - ms50)), -60.0) << p.id << " ends with silence";
    EXPECT_LT(seamRatio(x), 1.5) << p.id << " clicks where it starts over";
}

INSTANTIATE_TEST_SUITE_P(Music, MusicFile, ::testing::ValuesIn(kMusic),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(Music, ReducedThemeIsQuieterThanTheMainTheme) {
    auto full = decode(musicPath(kMusic[5]));
    auto reduced = decode(musicPath(kMusic[4]));
    ASSERT_TRUE(full && reduced);
    EXPECT_LT(dB(rms(mono(*reduced))), dB(rms(mono(*full))) - 1.0);
}

// ---------------------------------------------------------------- fonts

class Fonts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

nlohmann::json readFontIndex() {
    std::ifstream in(kMedia / "fonts" / "fonts.json");
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}

struct FontCase {
    const char* family;
    const char* sample;  // what the game writes in it
};

const FontCase kFonts[] = {
    {"Underwood Champion", "No Hint at this time."},
    {"Windows Command Prompt", "C:\\> login_"},
    {"Fake Receipt", "Error: Hanger door closed"},
    {"digital display tfb", "0123456789"},
};

TEST_F(Fonts, IndexListsTheFourFamiliesAndEachLoadsAndDrawsItsText) {
    const auto index = readFontIndex();
    ASSERT_TRUE(index.is_object()) << "fonts.json is missing or not an object";
    EXPECT_EQ(index.size(), 4u);
    std::set<std::string> files;
    for (const FontCase& fc : kFonts) {
        SCOPED_TRACE(fc.family);
        ASSERT_TRUE(index.contains(fc.family));
        const std::string file = index[fc.family].get<std::string>();
        files.insert(file);
        const fs::path path = kMedia / "fonts" / file;
        ASSERT_TRUE(fs::is_regular_file(path)) << path;
        TTF_Font* font = TTF_OpenFont(path.string().c_str(), 24);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        int w = 0, h = 0;
        EXPECT_EQ(TTF_SizeUTF8(font, fc.sample, &w, &h), 0);
        EXPECT_GT(w, 24);
        EXPECT_GT(h, 8);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, fc.sample, SDL_Color{255, 255, 255, 255});
        EXPECT_NE(s, nullptr) << TTF_GetError();
        if (s) SDL_FreeSurface(s);
        TTF_CloseFont(font);
        // the licence travels with the font
        const fs::path licence = path.parent_path() / (path.stem().string() + ".copyright.txt");
        EXPECT_TRUE(fs::is_regular_file(licence)) << licence;
    }
    EXPECT_EQ(files.size(), 4u) << "each family has a face of its own";
}

}  // namespace
