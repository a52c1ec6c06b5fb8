// Damaged stores and media on the real game: it starts, plays and says what is wrong,
// naming the file, and the player is never stuck.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "PlayDriver.h"
#include "Save.h"
#include "ShellFixture.h"
#include "engine/display.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "kit/MediaMirror.h"
#include "screens/Scene.h"

namespace fs = std::filesystem;

namespace {

// The trailing X's are overwritten in place by mkdtemp, so the template has to be a writable
// string and the same string is then the folder's path. An empty string comes back when no folder
// could be made. Removing the folder is left to the caller.
std::string tempDir(const std::string& what) {
    std::string tmpl = (fs::temp_directory_path() / ("mc-damaged-" + what + "-XXXXXX")).string();
    if (!::mkdtemp(tmpl.data())) return {};
    return tmpl;
}

// Binary mode keeps every byte as given. The stream is a temporary, so it is flushed and closed at
// the end of the statement and the game finds a complete file afterwards. An existing file is
// replaced.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A whole saved game that resumes in the Bench scene. The store cases cut its text in half; the
// media tests write it as it is.
const eng::Json kAtBench = {
    {"DeclareSave", true}, {"CurrentRoomClass", "Bench"}, {"CurrentRoomName", "BenchObj"}};

// Opening a FIFO that has no writer would block here, so a caller that may meet one checks the
// file type first.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every shape of damaged store written into the store folder before the game starts: the game
// says what is wrong in a trace line, keeps a damaged file aside byte for byte, starts that
// store empty (or reads the damaged value as its initial state), plays, and starts again
// cleanly at the next launch.
TEST(DamagedStores, TheGameStartsAndPlaysOnEveryShape) {
    const std::string progress = Save::kProgressStore, sounds = Save::kSoundStore,
                      hints = Save::kHintStore;
    // The progress store is compared as a whole with this object, so a single key surviving from
    // the damaged file would fail the case.
    const eng::Json newGame = {{"DeclareSave", false}};
    auto newGameStarted = [&](PlayDriver& d) {
        EXPECT_EQ(d.store(progress), newGame);
        EXPECT_EQ(d.sceneClass(), "IntroSequence");
    };
    // The store's name is captured by value because the returned check runs long after the
    // parameter is gone.
    auto startsEmpty = [](const std::string& store) {
        return [store](PlayDriver& d) { EXPECT_EQ(d.store(store), eng::Json::object()); };
    };
    // The fallback for a saved room that cannot be resumed: it lands at the front door, settles
    // there, and the useless room in the store is replaced by the new one.
    auto resumedAtTheFrontDoor = [](PlayDriver& d) {
        EXPECT_EQ(d.sceneClass(), "FrontDoor");
        EXPECT_TRUE(d.advanceUntil([&] { return d.settledIn("FrontDoor"); }));
        EXPECT_EQ(d.store(Save::kProgressStore)["CurrentRoomClass"], "FrontDoor");
    };
    std::string binary;
    // 37 is odd, so i * 37 modulo 256 takes each byte value once in 256 steps (0, 37, 74 and so
    // on); 4096 bytes make 16 rounds, zero bytes included.
    for (int i = 0; i < 4096; ++i) binary += char((i * 37) & 0xff);
    const std::string savedAtBench = kAtBench.dump();
    // The brackets balance, so this is well-formed JSON and the depth alone is the reason to
    // refuse it.
    const std::string deep =
        "{\"DeclareSave\":true,\"x\":" + std::string(40000, '[') + std::string(40000, ']') + "}";
    // Both makers capture their content by value, since the actions they return are stored in the
    // case table and run later.
    auto text = [](std::string t) { return [t](const std::string& f) { writeText(f, t); }; };
    auto json = [](eng::Json j) { return [j](const std::string& f) { writeText(f, j.dump()); }; };

    // A regular file that cannot be parsed, or is refused for its depth or size, is expected to be
    // set aside. Well-formed JSON with useless values stays in place, and so does a path that
    // holds a folder or a FIFO.
    struct Case {
        std::string what;
        std::string store;  // the damaged one
        std::function<void(const std::string& file)> damage;
        std::string traceWord;  // "" : the value is of no use but whole, and reads as absent
        bool keptAside;
        std::function<void(PlayDriver&)> check;  // that store (or value) at its initial state
    };
    // Sizes and numbers sit just past a limit or far beyond it. The cap case has kMaxBytes letters
    // plus 8 characters of JSON around them, so it is 8 bytes over. 1e308 still fits a double and
    // parses, while 1e999 does not and makes the whole file invalid.
    const std::vector<Case>
        cases =
            {
                {"progress empty", progress, text(""), "not valid JSON", true, newGameStarted},
                {"progress cut short", progress,
                 text(savedAtBench.substr(0, savedAtBench.size() / 2)), "not valid JSON", true,
                 newGameStarted},
                {"progress binary", progress, text(binary), "not valid JSON", true, newGameStarted},
                {"progress nested 40000 deep", progress, text(deep), "nested deeper", true,
                 newGameStarted},
                {"progress larger than the cap", progress,
                 text("{\"x\":\"" + std::string(eng::LocalStore::kMaxBytes, 'x') + "\"}"),
                 "larger than", true, newGameStarted},
                {"progress of wrong types", progress,
                 json({{"DeclareSave", true},
                       {"CurrentRoomClass", 42},
                       {"CurrentRoomName", eng::Json::array()},
                       {"Inventory", "item_GoldKey"},
                       {"FrontDoor", eng::Json::array({1, 2})},
                       {"Foyer", "open"}}),
                 "is not a class name", false,
                 [&](PlayDriver& d) {
                     resumedAtTheFrontDoor(d);
                     // The saved inventory is a plain text instead of a list, and it must not
                     // leave an item armed.
                     EXPECT_EQ(d.armedItem(), "");
                 }},
                {"progress in a room class that does not exist", progress,
                 json({{"DeclareSave", true},
                       {"CurrentRoomClass", "Ballroom"},
                       {"CurrentRoomName", "BallroomObj"}}),
                 "is no scene class", false, resumedAtTheFrontDoor},
                {"progress of huge numbers", progress,
                 json({{"DeclareSave", true},
                       {"CurrentRoomClass", "WheelLock"},
                       {"CurrentRoomName", "WheelLockObj"},
                       {"WheelLock",
                        {{"LargeWheel", 1e308},
                         {"MidWheel", -1e308},
                         {"SmallWheel", 18446744073709551615ull}}},
                       {"Clock", {{"MinuteHand", 1e308}, {"HourHand", -1e308}}},
                       {"Inventory",
                        eng::Json::array({eng::Json::array(
                            {"item_GoldKey", "element_gold_key_inven", 1e308, 1e308})})}}),
                 "no such slot", false,
                 [](PlayDriver& d) {
                     // The saved room is a real scene, so the absurd wheel and clock values must
                     // not stop it from being resumed and settling.
                     EXPECT_EQ(d.sceneClass(), "WheelLock");
                     EXPECT_TRUE(d.advanceUntil([&] { return d.settledIn("WheelLock"); }));
                     // The item's entry is reported for its slot and dropped, so there is nothing
                     // to arm.
                     EXPECT_FALSE(d.armItem("item_GoldKey"));
                 }},
                {"sounds of numbers beyond a double",
                 sounds, text("{\"MusicVol\": 1e999, \"SoundFXVol\": -1e999}"), "not valid JSON",
                 true, startsEmpty(sounds)},
                {"sounds of huge numbers",
                 sounds, json({{"MusicVol", 1e308}, {"SoundFXVol", -1e308}}), "", false,
                 [](PlayDriver& d) {
                     // Numbers of the right type are clamped to the range 0 to 1: 1e308 reads as 1
                     // and -1e308 as 0.
                     EXPECT_EQ(d.game().SavedGame->MusicVol(), 1.0);
                     EXPECT_EQ(d.game().SavedGame->SoundFXVol(), 0.0);
                 }},
                {"sounds of wrong types", sounds,
                 json({{"MusicVol", "loud"}, {"SoundFXVol", eng::Json::array({1})}}), "", false,
                 [](PlayDriver& d) {
                     // A value of the wrong type reads as if it had not been saved, which differs
                     // from a volume of 0.
                     EXPECT_EQ(d.game().SavedGame->MusicVol(), std::nullopt);
                     EXPECT_EQ(d.game().SavedGame->SoundFXVol(), std::nullopt);
                 }},
                {"sounds of tens of megabytes", sounds,
                 text("{\"MusicVol\":0.5,\"x\":\"" + std::string(40u << 20, 'x') + "\"}"),
                 "larger than", true, startsEmpty(sounds)},
                {"sound store is a FIFO", sounds,
                 [](const std::string& f) { ::mkfifo(f.c_str(), 0644); }, "not a regular file",
                 false, startsEmpty(sounds)},
                {"hints of a wrong type", hints, json({{"Enabled", "yes"}}), "", false,
                 [](PlayDriver& d) { EXPECT_FALSE(d.game().SavedGame->HintsEnabled()); }},
                {"hints binary", hints, text(binary), "not valid JSON", true, startsEmpty(hints)},
                {"hint store is a folder", hints,
                 [](const std::string& f) { fs::create_directory(f); }, "not a regular file", false,
                 startsEmpty(hints)},
            };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = tempDir("store");
        const std::string file = dir + "/" + c.store + ".json";
        c.damage(file);
        // Taken before the game starts, because the game may move the file. A folder or FIFO is
        // not read at all and counts as empty text.
        const std::string damaged = fs::is_regular_file(file) ? readText(file) : "";
        {
            PlayDriver::Options o;
            o.storeDir = dir;
            PlayDriver d(o);
            // Checked straight after construction: the damaged file is set aside while the game
            // starts, before the menu or play is reached.
            EXPECT_EQ(fs::exists(file + ".bad"), c.keptAside);
            if (c.keptAside) {
                // Compared inside EXPECT_TRUE so that a failure does not print both texts, which
                // run to tens of megabytes in one case.
                EXPECT_TRUE(readText(file + ".bad") == damaged) << "not kept whole";
            }
            ASSERT_TRUE(d.toMenu());
            ASSERT_TRUE(d.startPlay());
            c.check(d);
            // Looked for after play has started, since a saved room that cannot be resumed is
            // reported at that point and not at launch.
            if (!c.traceWord.empty()) {
                EXPECT_TRUE(shelltest::hasTrace(d, c.traceWord));
            }
            d.advance(1);
            // Drops the first launch's lines, so what is examined below comes from the restart
            // alone.
            d.clearTraces();
            d.restart();  // and again at the next launch: no crash loop, nothing kept aside twice
            // A folder or FIFO still lies at the path and may be reported again, so those cases
            // are left out. A file set aside may have no successor yet, hence the second
            // condition.
            if (fs::is_regular_file(file) || c.keptAside) {
                // rfind with position 0 gives 0 exactly when the line begins with "store", so a
                // complaint about a store at the second launch fails here.
                for (const std::string& line : d.traces())
                    EXPECT_NE(line.rfind("store", 0), 0u) << line;
            }
            if (c.keptAside) {
                // The second launch must not overwrite the copy kept from the first.
                EXPECT_TRUE(readText(file + ".bad") == damaged);
            }
            ASSERT_TRUE(d.toMenu());
            ASSERT_TRUE(d.startPlay());
        }
        // The driver's scope has ended, so the game no longer uses the folder when it is deleted.
        fs::remove_all(dir);
    }
}

// The test support reads a store's file as the game does: whatever lies at the path, the
// play driver answers with the store the game then starts from, never blocks on it and never
// moves it (the game alone keeps a damaged file aside).
TEST(DamagedStores, ThePlayDriverReadsEveryShapeAsTheGameDoes) {
    const std::string hints = Save::kHintStore;
    struct Case {
        std::string what;
        std::function<void(const std::string& file)> lay;
        bool none;  // nothing there: no store at all
    };
    const std::vector<Case> cases = {
        {"no file", [](const std::string&) {}, true},
        {"a folder", [](const std::string& f) { fs::create_directory(f); }, false},
        {"a FIFO", [](const std::string& f) { ::mkfifo(f.c_str(), 0644); }, false},
        {"an unreadable file",
         [](const std::string& f) {
             writeText(f, R"({"Enabled": true})");
             ::chmod(f.c_str(), 0);  // (read all the same when the tests run as root)
         },
         false},
        {"not JSON", [](const std::string& f) { writeText(f, "{\"Enabled\": tr"); }, false},
        {"not an object", [](const std::string& f) { writeText(f, "[true]"); }, false},
        {"a whole store", [](const std::string& f) { writeText(f, R"({"Enabled": true})"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = tempDir("read");
        const std::string file = dir + "/" + hints + ".json";
        c.lay(file);
        PlayDriver::Options o;
        o.storeDir = dir;
        // The game is held back so that the driver's own reading is taken from the untouched path.
        o.start = false;
        PlayDriver d(o);
        // The type is read without opening the path or following a link, so a FIFO cannot block
        // it. A missing file has a type of its own, which lets the same comparison cover that
        // case.
        const fs::file_type before = fs::symlink_status(file).type();
        const eng::Json read = d.storeOnDisk(hints);
        EXPECT_EQ(fs::symlink_status(file).type(), before) << "the file was moved";
        // Null means no store at all; a damaged one must still answer with a store.
        EXPECT_EQ(read.is_null(), c.none);
        d.start();
        // The driver's reading has to equal what the game starts from. This also holds for the
        // unreadable file under root, where both sides see its content.
        EXPECT_EQ(d.store(hints), c.none ? eng::Json::object() : read);
        d.shutdown();
        ::chmod(file.c_str(), 0644);
        fs::remove_all(dir);
    }
}

TEST(DamagedStores, AnUnwritableFolderIsReportedOnceAndPlayGoesOn) {
    const std::string root = tempDir("unwritable");
    // A file in place of a folder defeats even root, which removing write permission would not.
    writeText(root + "/blocker", "");  // the store folder's parent is a file
    PlayDriver::Options o;
    o.storeDir = root + "/blocker/saves";
    // Capturing begins before the driver exists and ends after it is destroyed, so messages from
    // starting and from shutting down are counted too.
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
    // The first and last match coincide only when there is a single one; the check above rules out
    // both being absent.
    EXPECT_EQ(err.find(said), err.rfind(said)) << "said more than once";
    EXPECT_NE(err.find(o.storeDir), std::string::npos);
    fs::remove_all(root);
}

// The build's media, mirrored as links so that one file can be damaged per case.
class DamagedMedia : public ::testing::Test {
  protected:
    // Frees one path of the mirror and returns it. A test then puts its damaged file there, or
    // writes nothing to make the file missing.
    std::string at(const std::string& rel) { return mirror.replace(rel); }
    // The game is started by hand because the saved progress must be on disk in the driver's store
    // folder before the game reads it.
    std::unique_ptr<PlayDriver> resumeAtBench() {
        PlayDriver::Options o;
        o.mediaDir = mirror.dir();
        o.start = false;
        auto d = std::make_unique<PlayDriver>(o);
        eng::LocalStore s(d->storeDir(), Save::kProgressStore);
        s.data() = kAtBench;
        s.flush();
        d->start();
        // The ASSERT macros return without a value, so a function that returns the driver has to
        // use EXPECT.
        EXPECT_TRUE(d->toMenu());
        EXPECT_TRUE(d->startPlay());
        d->advance(1);  // the black-out lifts
        return d;
    }
    // Each test gets its own fixture and so its own mirror; damage done in one test does not reach
    // the next.
    kit::MediaMirror mirror;
};

TEST_F(DamagedMedia, ASceneWithoutItsLayoutStillHasItsGoBack) {
    for (const char* text : {"", "{{{ not json"}) {
        SCOPED_TRACE(text);
        const std::string layout = at("graphics/InGame/Bench/layout.json");
        // The empty text stands for a missing layout: the path is freed but nothing is written to
        // it.
        if (*text) writeText(layout, text);
        auto d = resumeAtBench();
        ASSERT_EQ(d->sceneClass(), "Bench");
        EXPECT_TRUE(shelltest::hasTrace(*d, "Bench/layout.json"));
        ASSERT_TRUE(d->tapGoBack());
        EXPECT_TRUE(d->advanceUntil([&] { return d->sceneClass() == "Foyer"; }, 5));
    }
}

// The plate is replaced by a small picture of another size, with PNG bytes under a .jpg name. It
// must still fill 800 by 480, and the regions of the scene must keep answering taps.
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
    // resize_file needs an existing file, so an empty one is laid first. The size is then 67108865
    // bytes, one more than 64 MB.
    writeText(plate, "");
    fs::resize_file(plate, (std::uintmax_t(64) << 20) + 1);  // sparse: costs no disk
    auto d = resumeAtBench();
    ASSERT_EQ(d->sceneClass(), "Bench");
    EXPECT_TRUE(shelltest::hasTrace(*d, "plate_bench_v001a002.jpg (larger than 64 MB)"));
    // The scene can still be left without its plate.
    ASSERT_TRUE(d->tapGoBack());
}

TEST_F(DamagedMedia, AFontCutShortIsNamedInTheTrace) {
    const fs::path real = fs::path(PlayDriver::defaultMediaDir()) / "fonts";
    // Every .ttf file is cut, so it does not matter which font the remark is drawn with.
    for (const auto& e : fs::directory_iterator(real)) {
        if (e.path().extension() != ".ttf") continue;
        const std::string cut = at("fonts/" + e.path().filename().string());
        std::ifstream in(e.path(), std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        // Keeps the first eighth, so an 80000-byte font would shrink to 10000 bytes: the beginning
        // is genuine and the rest is gone.
        writeText(cut, bytes.substr(0, bytes.size() / 8));
    }
    auto d = resumeAtBench();
    ASSERT_TRUE(d->tapRegion("hit_shoes"));
    d->advance(0.5);
    d->snapshot(fs::path(mirror.dir()).parent_path().string() + "/shot.png");  // draws the remark
    bool named = false;
    // Both words must stand in the same line, so an unrelated mention of fonts does not count as
    // naming the file.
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
    // The first shape has one NaN among finite corners; the second is a rectangle stretching to
    // infinity, with just one finite corner.
    const std::vector<std::vector<eng::Point>> shapes = {{{0, 0}, {nan, 0}, {10, 10}},
                                                         {{0, 0}, {inf, 0}, {inf, inf}, {0, inf}}};
    for (const auto& pts : shapes) {
        auto poly = std::make_shared<eng::Polygon>(pts);
        poly->setName("hit_broken");
        // The region has to be on the stage for the lookup by name to reach it.
        d.app().stage().addChild(poly);
        // Cleared for each shape, so the second cannot pass on the line traced for the first.
        d.clearTraces();
        EXPECT_FALSE(d.regionPoint("hit_broken"));
        EXPECT_FALSE(d.tapRegion("hit_broken"));
        EXPECT_TRUE(shelltest::hasTrace(d, "hit_broken has a corner that is not a finite number"));
        // Both shapes share one name, so the first must be gone before the second is looked up.
        d.app().stage().removeChild(poly, true);
    }
}

}  // namespace
