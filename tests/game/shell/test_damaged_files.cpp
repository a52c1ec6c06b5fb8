// Damaged stores and media on the real game: it starts, plays and says what is wrong,
// naming the file, and the player is never stuck.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "PlayDriver.h"
#include "Save.h"
#include "ShellFixture.h"
#include "engine/display.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "screens/Scene.h"

namespace fs = std::filesystem;

namespace {

std::string tempDir(const std::string& what) {
    std::string tmpl = (fs::temp_directory_path() / ("mc-damaged-" + what + "-XXXXXX")).string();
    if (!::mkdtemp(tmpl.data())) return {};
    return tmpl;
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

const eng::Json kAtBench = {
    {"DeclareSave", true}, {"CurrentRoomClass", "Bench"}, {"CurrentRoomName", "BenchObj"}};

TEST(DamagedStores, TheGameStartsAndPlaysOnEveryShape) {
    struct Case {
        std::string what;
        std::function<void(const std::string& dir)> damage;
        std::string traceWord;
    };
    const std::string deep =
        "{\"DeclareSave\":true,\"x\":" + std::string(40000, '[') + std::string(40000, ']') + "}";
    const std::vector<Case> cases = {
        {"progress nested 40000 deep",
         [&](const std::string& dir) { writeText(dir + "/Marrowcrest_Save.json", deep); },
         "nested deeper"},
        {"progress larger than the cap",
         [](const std::string& dir) {
             writeText(dir + "/Marrowcrest_Save.json",
                       "{\"x\":\"" + std::string(eng::LocalStore::kMaxBytes, 'x') + "\"}");
         },
         "larger than"},
        {"sound store is a FIFO",
         [](const std::string& dir) {
             ::mkfifo((dir + "/Marrowcrest_Sounds_Save.json").c_str(), 0644);
         },
         "not a regular file"},
        {"hint store is a folder",
         [](const std::string& dir) { fs::create_directory(dir + "/Marrowcrest_Hint_Save.json"); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = tempDir("store");
        c.damage(dir);
        {
            PlayDriver::Options o;
            o.storeDir = dir;
            PlayDriver d(o);
            EXPECT_TRUE(shelltest::hasTrace(d, c.traceWord));
            ASSERT_TRUE(d.toMenu());
            ASSERT_TRUE(d.startPlay());
            EXPECT_FALSE(d.sceneClass().empty());
            d.advance(1);
            d.restart();  // and again at the next launch: no crash loop
            ASSERT_TRUE(d.toMenu());
        }
        fs::remove_all(dir);
    }
}

TEST(DamagedStores, AnUnwritableFolderIsReportedOnceAndPlayGoesOn) {
    const std::string root = tempDir("unwritable");
    writeText(root + "/blocker", "");  // the store folder's parent is a file
    PlayDriver::Options o;
    o.storeDir = root + "/blocker/saves";
    testing::internal::CaptureStderr();
    {
        PlayDriver d(o);
        ASSERT_TRUE(d.toMenu());
        ASSERT_TRUE(d.startPlay());
        d.advance(1);
        EXPECT_FALSE(d.sceneClass().empty());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string said = "cannot save \"Marrowcrest_Save\"";
    EXPECT_NE(err.find(said), std::string::npos);
    EXPECT_EQ(err.find(said), err.rfind(said)) << "said more than once";
    EXPECT_NE(err.find(o.storeDir), std::string::npos);
    fs::remove_all(root);
}

// The build's media, mirrored as links so that one file can be damaged per case.
class DamagedMedia : public ::testing::Test {
  protected:
    void SetUp() override {
        media = tempDir("media") + "/media";
        const fs::path from = PlayDriver::defaultMediaDir();
        for (auto it = fs::recursive_directory_iterator(from); it != fs::end(it); ++it) {
            const fs::path to = fs::path(media) / fs::relative(it->path(), from);
            if (it->is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(it->path(), to);
        }
    }
    void TearDown() override { fs::remove_all(fs::path(media).parent_path()); }
    std::string at(const std::string& rel) {
        const std::string p = media + "/" + rel;
        fs::remove(p);
        return p;
    }
    std::unique_ptr<PlayDriver> resumeAtBench() {
        PlayDriver::Options o;
        o.mediaDir = media;
        o.start = false;
        auto d = std::make_unique<PlayDriver>(o);
        eng::LocalStore s(d->storeDir(), Save::kProgressStore);
        s.data() = kAtBench;
        s.flush();
        d->start();
        EXPECT_TRUE(d->toMenu());
        EXPECT_TRUE(d->startPlay());
        d->advance(1);  // the black-out lifts
        return d;
    }
    std::string media;
};

TEST_F(DamagedMedia, ASceneWithoutItsLayoutStillHasItsGoBack) {
    for (const char* text : {"", "{{{ not json"}) {
        SCOPED_TRACE(text);
        const std::string layout = at("graphics/InGame/Bench/layout.json");
        if (*text) writeText(layout, text);
        auto d = resumeAtBench();
        ASSERT_EQ(d->sceneClass(), "Bench");
        EXPECT_TRUE(shelltest::hasTrace(*d, "Bench/layout.json"));
        ASSERT_TRUE(d->tapGoBack());
        EXPECT_TRUE(d->advanceUntil([&] { return d->sceneClass() == "Foyer"; }, 5));
    }
}

TEST_F(DamagedMedia, APlateOfTheWrongSizeIsStretchedAndTapsReachTheScene) {
    fs::copy_file(
        PlayDriver::defaultMediaDir() + "/graphics/InGame/Bench/element_rope_v001a001.png",
        at("graphics/InGame/Bench/plate_bench_v001a002.jpg"));
    auto d = resumeAtBench();
    ASSERT_EQ(d->sceneClass(), "Bench");
    EXPECT_TRUE(shelltest::hasTrace(*d, "plate plate_bench_v001a002 is"));
    EXPECT_FLOAT_EQ(d->scene()->bg->width(), 800);
    EXPECT_FLOAT_EQ(d->scene()->bg->height(), 480);
    ASSERT_TRUE(d->tapRegion("hit_shoes"));
    d->advance(0.5);
    EXPECT_EQ(d->readoutText(), "A modest number of shoes.");
}

TEST_F(DamagedMedia, AnOversizedFileIsRefusedByName) {
    const std::string plate = at("graphics/InGame/Bench/plate_bench_v001a002.jpg");
    writeText(plate, "");
    fs::resize_file(plate, (std::uintmax_t(64) << 20) + 1);  // sparse: costs no disk
    auto d = resumeAtBench();
    ASSERT_EQ(d->sceneClass(), "Bench");
    EXPECT_TRUE(shelltest::hasTrace(*d, "plate_bench_v001a002.jpg (larger than 64 MB)"));
    ASSERT_TRUE(d->tapGoBack());
}

TEST_F(DamagedMedia, AFontCutShortIsNamedInTheTrace) {
    const fs::path real = fs::path(PlayDriver::defaultMediaDir()) / "fonts";
    for (const auto& e : fs::directory_iterator(real)) {
        if (e.path().extension() != ".ttf") continue;
        const std::string cut = at("fonts/" + e.path().filename().string());
        std::ifstream in(e.path(), std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        writeText(cut, bytes.substr(0, bytes.size() / 8));
    }
    auto d = resumeAtBench();
    ASSERT_TRUE(d->tapRegion("hit_shoes"));
    d->advance(0.5);
    d->snapshot(fs::path(media).parent_path().string() + "/shot.png");  // draws the remark
    bool named = false;
    for (const auto& line : d->traces())
        named = named ||
                (line.find("font") != std::string::npos && line.find(".ttf") != std::string::npos);
    EXPECT_TRUE(named);
}

}  // namespace

namespace {

// A region whose corners are not finite numbers is refused at once; looking for a point
// inside it must not run for ever.
TEST(DamagedRegions, NonFiniteCornersAreRefusedWithoutAHang) {
    PlayDriver d;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<eng::Point>> shapes = {{{0, 0}, {nan, 0}, {10, 10}},
                                                         {{0, 0}, {inf, 0}, {inf, inf}, {0, inf}}};
    for (const auto& pts : shapes) {
        auto poly = std::make_shared<eng::Polygon>(pts);
        poly->setName("hit_broken");
        d.app().stage().addChild(poly);
        d.clearTraces();
        EXPECT_FALSE(d.regionPoint("hit_broken"));
        EXPECT_FALSE(d.tapRegion("hit_broken"));
        EXPECT_TRUE(shelltest::hasTrace(d, "hit_broken has a corner that is not a finite number"));
        d.app().stage().removeChild(poly, true);
    }
}

}  // namespace
