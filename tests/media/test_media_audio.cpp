// The generated sound and fonts of the media folder: every effect and music file the game
// asks for exists under its exact name, decodes, is audible and lasts as long as it should;
// the repeating effects and the main theme go round without a seam; the four font
// families are listed in fonts.json and load, and the drawings' text finds the same faces.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace fs = std::filesystem;

namespace {

const fs::path kMedia = MARROWCREST_MEDIA_DIR;

// Effects are levelled by kind, each kind to a loudness of its own (the interface a
// little below the sounds of the house).
enum Category { Interface, Handling, Device, Room };

struct Effect {
    const char* id;
    const char* file;  // below media/audio/SoundFX/
    int plays;         // play count the game starts it with (999 and 10 repeat)
    Category category;
};

// The effect table of the sound-effect player, file names exactly as the game loads them.
const Effect kEffects[] = {
    {"InvenOpen", "Inven/InvenOpen_v001a001.mp3", 1, Interface},
    {"Gong", "Gong/gong_v001a001.mp3", 1, Room},
    {"Phone", "antique-wall-phone.mp3", 1, Device},
    {"Machine", "Machine/Machine_v001a002.mp3", 1, Device},
    {"WaterPour", "Water/WaterPour_v001a002.mp3", 1, Room},
    {"WaterBoil", "Water/WaterBoil_v001a002.mp3", 1, Room},
    {"PowmThree", "Powm/powmThree_v001a001.mp3", 1, Interface},
    {"PowmTwo", "Powm/powmTwo_v001a001.mp3", 1, Interface},
    {"WaterDroplet", "Water/waterdrop_001a001.mp3", 1, Handling},
    {"Error", "Computer/Error_v001a001.mp3", 1, Device},
    {"Bubbles", "Water/Bubbles_v001a002.mp3", 1, Room},
    {"BootUp", "Computer/BootUpOne_v002a002.mp3", 1, Device},
    {"CreakyDoorThree", "Door/CreakyCabinet_v001a002.mp3", 1, Handling},
    {"GearsThree", "Gears/Coin_v001a001.mp3", 1, Handling},
    {"GearsOne", "Gears/Gears_v001a002.mp3", 1, Device},
    {"GearsTwo", "Gears/Gears_v002a001.mp3", 10, Device},
    {"ChestOpen", "Door/ChestOpen_v001a001.mp3", 1, Handling},
    {"Unlock", "Lock/Unlock_v001a001.mp3", 1, Handling},
    {"LockPick", "Lock/LockPick_v001a001.mp3", 999, Handling},
    {"LockedDoorTwo", "Door/LockedDoor_Two_v001a001.mp3", 1, Room},
    {"EnergyPulse", "Ohm/energyPulseOne_v001a002.mp3", 1, Device},
    {"PowerUp", "Machine/PowerUpOne_v001a001.mp3", 1, Device},
    {"MetalBoxClose", "Box/Metal_Box_Close_v001a001.mp3", 1, Handling},
    {"MetalBoxOpen", "Box/Metal_Box_Open_v001a001.mp3", 1, Handling},
    {"AirRelease", "Air/AirRelease_v001a001.mp3", 1, Device},
    {"MetalSteps", "Steps/MetalSteps_v001a002.mp3", 1, Room},
    {"ComputerBeepsTwo", "Computer/ComputerBeeps_V003a002.mp3", 1, Device},
    {"Click", "Click/Click_v001a001.mp3", 1, Interface},
    {"HeavyStoneDrag", "Drag/StoneDragHeavy_v001a001.mp3", 1, Room},
    {"Ohm", "Ohm/Ohm_v001a002.mp3", 1, Device},
    {"StoneDrag", "Drag/StoneDrag_v001a001.mp3", 1, Room},
    {"ComputerBeeps", "Computer/ComputerBeeps_V001a002.mp3", 1, Device},
    {"MailBox", "MailBox/MailboxDoor_One_v001a001.mp3", 1, Handling},
    {"Ladder", "Ladder/Ladder_v001a001.mp3", 1, Room},
    {"LadderOpen", "Ladder/LadderOpen_v001a001.mp3", 1, Room},
    {"SplashTwo", "Water/SplashTwo_v001a001.mp3", 1, Room},
    {"Splash", "Water/Splash_v001a001.mp3", 1, Room},
    {"SplashOut", "Water/SplashOut_v001a001.mp3", 1, Room},
    {"DrawerOpen", "Drawer/Drawer_One_Open_v001a002.mp3", 1, Handling},
    {"DrawerClose", "Drawer/Drawer_One_Close_v001a002.mp3", 1, Handling},
    {"FridgeOpen", "Fridge/FridgeOpen_v001a002.mp3", 1, Room},
    {"FridgeClose", "Fridge/FridgeClose_v001a001.mp3", 1, Room},
    {"WaterFlow", "Water/WaterFlow_v001a002.mp3", 1, Room},
    {"ClockChime", "ClockChime/ClockChimeLow_v001a001.mp3", 1, Room},
    {"WindUp", "WindUp/windUp_One_v001a001.mp3", 999, Handling},
    {"ClickTiny", "Click/ClickTiny_v001a006.mp3", 1, Interface},
    {"Bung", "Bung/Bung_v001a001.mp3", 1, Handling},
    {"Thump", "Thumps/ThumpOne_v001a001.mp3", 1, Room},
    {"ItemPlace", "Item/ItemPlace_v002a001.mp3", 1, Interface},
    {"FireBall", "Fire/FireBall_v001a001.mp3", 1, Room},
    {"Match", "Fire/Match_v001a001.mp3", 1, Handling},
    {"Steps", "Steps/Step_One_v001a002.mp3", 1, Room},
    {"SuccessLow", "Success/SuccessLow_v001a001.mp3", 1, Interface},
    {"CreakyDoorTwo", "CreakyDoor/CreakyDoorTwo_v001a001.mp3", 1, Room},
    {"CreakyDoor", "CreakyDoor/CreakyDoorOne_v001a001.mp3", 1, Room},
    {"LockedDoor", "Door/LockedDoor_One_v001a002.mp3", 1, Room},
    {"Powm", "Powm/powm_v011a002.mp3", 1, Interface},
    {"PageTurn", "PageTurn_One_v001a002.mp3", 1, Handling},
    {"BoxOpen", "Box/Box_Open_v001a001.mp3", 1, Handling},
    {"BoxClose", "Box/Box_Close_v001a001.mp3", 1, Handling},
    {"ItemPickUp", "Item/ItemPickUp_One_v001a001.mp3", 1, Interface},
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

// ---------------------------------------------------------------- loudness and tone

// One channel of a decoded sound in [-1, 1].
std::vector<double> channel(const eng::SoundData& s, int c) {
    std::vector<double> out(s.frames());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = s.samples[2 * i + c] / 32768.0;
    return out;
}

struct Biquad {
    double b0, b1, b2, a1, a2;
};

// The K-weighting of ITU-R BS.1770 at the given rate: a high shelf for the head and a
// high-pass, the standard's analogue filters mapped by the bilinear transform.
std::array<Biquad, 2> kWeighting(double rate) {
    const double pi = 3.14159265358979323846;
    double f0 = 1681.974450955533, q = 0.7071752369554196;
    double k = std::tan(pi * f0 / rate);
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    const Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                       (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                       (1.0 - k / q + k * k) / a0};
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = std::tan(pi * f0 / rate);
    a0 = 1.0 + k / q + k * k;
    const Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    return {shelf, highPass};
}

std::vector<double> filtered(std::vector<double> x, const Biquad& f) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : x) {
        const double y = f.b0 * v + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        v = y;
    }
    return x;
}

// Integrated loudness in LUFS: K-weighted mean square over 400 ms blocks every 100 ms,
// the channels' powers added, an absolute gate at -70 LUFS and a relative gate 10 LU
// below the level of the blocks that pass it. A sound shorter than a block is one block,
// the rest silence. Silence measures -inf.
double loudness(const std::vector<std::vector<double>>& channels,
                double rate = eng::SoundData::kRate) {
    const std::size_t block = std::size_t(std::lround(0.4 * rate));
    const std::size_t step = std::size_t(std::lround(0.1 * rate));
    std::vector<double> power;
    for (const auto& x : channels) {
        std::vector<double> z = x;
        for (const Biquad& f : kWeighting(rate)) z = filtered(std::move(z), f);
        if (z.size() < block) z.resize(block, 0.0);
        std::vector<double> sum(z.size() + 1, 0.0);
        for (std::size_t i = 0; i < z.size(); ++i) sum[i + 1] = sum[i] + z[i] * z[i];
        const std::size_t count = (z.size() - block) / step + 1;
        power.resize(count, 0.0);
        for (std::size_t b = 0; b < count; ++b)
            power[b] += (sum[b * step + block] - sum[b * step]) / double(block);
    }
    auto lufs = [](double p) { return -0.691 + 10.0 * std::log10(std::max(p, 1e-20)); };
    auto gatedMean = [&](double gate) {
        double total = 0;
        int n = 0;
        for (double p : power)
            if (lufs(p) > gate) total += p, ++n;
        return n ? total / n : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    if (ungated <= 0) return -INFINITY;
    return lufs(gatedMean(lufs(ungated) - 10.0));
}

double loudness(const eng::SoundData& s) {
    return loudness({channel(s, 0), channel(s, 1)});
}

// A mono file plays the same wave on both channels: measured as the one channel it is.
double monoLoudness(const std::vector<float>& x) {
    return loudness({std::vector<double>(x.begin(), x.end())});
}

void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * 3.14159265358979323846 / len);
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// How much of a sound is one bare tone: for each Hann frame of 8192 samples (half
// overlap), the share of the frame's energy within a sixth of an octave (at least three
// bins either side) of its strongest peak above 20 Hz; the shares averaged with the
// frames' energies as weights. A sine, held or gliding, gives nearly 1.
double peakShare(std::vector<float> x, double rate = eng::SoundData::kRate) {
    const std::size_t frame = 8192, hop = frame / 2;
    if (x.size() < frame) x.resize(frame, 0.0f);
    const std::size_t low = std::size_t(std::ceil(20.0 * frame / rate));
    const double half = std::pow(2.0, 1.0 / 12.0);
    double weighted = 0, total = 0;
    std::vector<std::complex<double>> a(frame);
    std::vector<double> power(frame / 2 + 1);
    for (std::size_t start = 0; start + frame <= x.size(); start += hop) {
        for (std::size_t i = 0; i < frame; ++i)
            a[i] =
                x[start + i] * (0.5 - 0.5 * std::cos(2 * 3.14159265358979323846 * i / (frame - 1)));
        fft(a);
        double energy = 0;
        std::size_t top = low;
        for (std::size_t k = 0; k < power.size(); ++k) {
            power[k] = k < low ? 0.0 : std::norm(a[k]);
            energy += power[k];
            if (power[k] > power[top]) top = k;
        }
        if (energy <= 0) continue;
        const std::size_t lo =
            std::min(std::size_t(std::floor(top / half)), top - std::min<std::size_t>(top, 3));
        const std::size_t hi =
            std::min(power.size() - 1, std::max(std::size_t(std::ceil(top * half)), top + 3));
        double near = 0;
        for (std::size_t k = lo; k <= hi; ++k) near += power[k];
        weighted += near;  // (near / energy) * energy
        total += energy;
    }
    return total > 0 ? weighted / total : 0.0;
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

// Loudness each kind of effect is levelled to (integrated, mono); every effect lies within
// kBand of it, so no effect is more than twice that louder or softer than its neighbours.
double targetLufs(Category c) {
    switch (c) {
        case Interface:
            return -23.0;
        case Handling:
            return -22.0;
        case Device:
        case Room:
            return -21.0;
    }
    return 0;
}
constexpr double kBand = 3.0;
// Above this share of its energy in one narrow peak a sound is a bare tone.
constexpr double kBareTone = 0.65;

TEST_P(EffectFile, AsLoudAsItsKindAndNoBareTone) {
    const Effect& e = GetParam();
    auto sound = decode(effectPath(e));
    ASSERT_TRUE(sound);
    const auto x = mono(*sound);
    EXPECT_NEAR(monoLoudness(x), targetLufs(e.category), kBand) << e.id;
    EXPECT_LT(peakShare(x), kBareTone) << e.id << " is a bare tone";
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

TEST_P(MusicFile, LevelledToTheLoudnessOfAllTheMusic) {
    const Piece& p = GetParam();
    auto sound = decode(musicPath(p));
    ASSERT_TRUE(sound);
    EXPECT_NEAR(loudness(*sound), -18.0, 1.0) << p.id;
}

INSTANTIATE_TEST_SUITE_P(Music, MusicFile, ::testing::ValuesIn(kMusic),
                         [](const auto& info) { return std::string(info.param.id); });

// The meters the files are held to, on signals whose figures are known: a 997 Hz sine
// at full scale is -3.01 LUFS on one channel.
std::vector<float> sweep(double f0, double f1, double seconds, double amp = 1.0) {
    const double rate = eng::SoundData::kRate;
    std::vector<float> x(std::size_t(seconds * rate));
    double phase = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = float(amp * std::sin(phase));
        phase += 2 * 3.14159265358979323846 * (f0 + (f1 - f0) * i / double(x.size())) / rate;
    }
    return x;
}

std::vector<float> concat(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Meters, LoudnessOfKnownSignals) {
    const std::vector<float> silence(eng::SoundData::kRate * 9, 0.0f);
    struct Case {
        const char* what;
        std::vector<float> x;
        double lufs;
    } cases[] = {
        {"full-scale sine", sweep(997, 997, 3), -3.01},
        {"sine 20 dB down", sweep(997, 997, 3, 0.1), -23.01},
        // of the 30 blocks that reach into the 3 s of sine, the last three hold 3/4, 1/2 and
        // 1/4 of a block of it; the blocks of pure silence are gated out
        {"sine then silence", concat(sweep(997, 997, 3), silence),
         -3.01 + 10 * std::log10(28.5 / 30)},
        {"a tenth of a second counts as a block", sweep(997, 997, 0.1), -9.03},
    };
    for (const Case& c : cases) EXPECT_NEAR(monoLoudness(c.x), c.lufs, 0.05) << c.what;
    const auto tone = sweep(997, 997, 3);
    const std::vector<double> both(tone.begin(), tone.end());
    EXPECT_NEAR(loudness({both, both}), 0.0, 0.05) << "two channels add their powers";
    EXPECT_EQ(monoLoudness(silence), -INFINITY);
}

TEST(Meters, PeakShareOfKnownSignals) {
    std::vector<float> noise(eng::SoundData::kRate);
    std::uint32_t seed = 1;
    for (float& v : noise)
        v = float(((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.0 - 0.5);
    std::vector<float> chord = sweep(440, 440, 1);
    const auto fifth = sweep(660, 660, 1);
    for (std::size_t i = 0; i < chord.size(); ++i) chord[i] = 0.5f * (chord[i] + fifth[i]);
    struct Case {
        const char* what;
        std::vector<float> x;
        double lo, hi;
    } cases[] = {
        {"held sine", sweep(440, 440, 1), 0.95, 1.0},
        {"gliding sine", sweep(200, 800, 1), 0.9, 1.0},
        {"short low sine", sweep(62, 62, 0.1), 0.9, 1.0},
        {"two equal tones", chord, 0.4, 0.6},
        {"white noise", noise, 0.0, 0.1},
    };
    for (const Case& c : cases) {
        const double share = peakShare(c.x);
        EXPECT_GE(share, c.lo) << c.what;
        EXPECT_LE(share, c.hi) << c.what;
    }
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

std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The drawings are rendered under the media tool's own fontconfig file: each family their
// text names is answered with the very face the game loads for it, not a look-alike.
TEST_F(Fonts, DrawingsFindEachFamilyInTheFaceTheGameLoads) {
    const auto index = readFontIndex();
    ASSERT_TRUE(index.is_object()) << "fonts.json is missing or not an object";
    const fs::path conf = kMedia / ".fontconfig" / "fonts.conf";
    ASSERT_TRUE(fs::is_regular_file(conf)) << conf;
    for (const FontCase& fc : kFonts) {
        SCOPED_TRACE(fc.family);
        ASSERT_TRUE(index.contains(fc.family));
        const std::string cmd = "FONTCONFIG_FILE='" + conf.string() + "' fc-match -f '%{file}' '" +
                                fc.family + "' 2>/dev/null";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
        ASSERT_TRUE(pipe);
        std::string matched;
        char buf[512];
        while (std::fgets(buf, sizeof buf, pipe.get())) matched += buf;
        ASSERT_FALSE(matched.empty());
        EXPECT_EQ(fileBytes(matched),
                  fileBytes(kMedia / "fonts" / index[fc.family].get<std::string>()))
            << "drawn in " << matched;
    }
}

}  // namespace
