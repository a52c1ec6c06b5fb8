// The three stores: the start rule, the room-record rule, the reset, and store content
// that does not have the shape the game writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Save.h"
#include "ShellFixture.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace fs = std::filesystem;
using shelltest::writeStore;

namespace {

// Each test gets a folder of its own, and building a Save on it stands for a launch of the game. A
// second Save on the same folder therefore shows what the next run would find.
class SaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep test runs that go on side by side out of each
        // other's stores.
        dir = (fs::temp_directory_path() /
               ("mc-save-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        // Clears what an earlier run under the same name may have left, so that a test never
        // starts with old stores.
        fs::remove_all(dir);
        fs::create_directories(dir);
        eng::setTraceHook([this](const std::string& l) { traces.push_back(l); }, true);
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it is taken off before the fixture goes.
        eng::setTraceHook(nullptr);
        fs::remove_all(dir);
    }
    // Reads the file directly, past Save. A missing file gives null, and text that does not parse
    // gives a discarded value instead of an exception.
    eng::Json disk(const std::string& name) const {
        std::ifstream in(fs::path(dir) / (name + ".json"));
        if (!in) return eng::Json();
        return eng::Json::parse(in, nullptr, false);
    }
    std::string dir;
    std::vector<std::string> traces;
};

TEST_F(SaveTest, FirstRunStoresDeclareSaveFalse) {
    Save save(dir);
    EXPECT_EQ(save.progress(), eng::Json({{"DeclareSave", false}}));
    // No save call has been made, so the constructor itself must have written the file.
    EXPECT_EQ(disk(Save::kProgressStore), eng::Json({{"DeclareSave", false}}));
    EXPECT_FALSE(save.HasSavedGame());
}

// Only the Boolean true keeps a game; anything else wipes the store at start.
TEST_F(SaveTest, StartRuleKeepsOnlyADeclaredGame) {
    struct Case {
        eng::Json declare;
        bool kept;
    };
    const Case cases[] = {{true, true}, {false, false},       {"true", false},
                          {1, false},   {eng::Json(), false}, {eng::Json::array(), false}};
    for (const Case& c : cases) {
        eng::Json progress = {{"CurrentRoomClass", "Foyer"}, {"Foyer", {{"Door", "open"}}}};
        // Null in the table stands for a key that is left out altogether, not for a stored null.
        if (!c.declare.is_null()) progress["DeclareSave"] = c.declare;
        writeStore(dir, Save::kProgressStore, progress);
        Save save(dir);
        EXPECT_EQ(save.HasSavedGame(), c.kept) << c.declare.dump();
        EXPECT_EQ(save.progress().contains("Foyer"), c.kept) << c.declare.dump();
        if (!c.kept) {
            EXPECT_EQ(disk(Save::kProgressStore), eng::Json({{"DeclareSave", false}}));
        }
    }
}

TEST_F(SaveTest, ClosedDuringIntroductionStartsAfreshNextRun) {
    {
        Save save(dir);
        // The game is never declared here, so the store still says false and the next start wipes
        // the record just written.
        save.SaveRoomData("MusicQues", {{"FrontDoor_01", true}});
    }
    Save again(dir);
    EXPECT_FALSE(again.progress().contains("MusicQues"));
    {
        again.DeclareSavedGame();
        again.SaveCurrentRoom("Foyer", "FoyerObj");
    }
    // The second Save is still alive, so what it stored must be on disk without waiting for its
    // destructor.
    Save third(dir);
    EXPECT_TRUE(third.HasSavedGame());
    EXPECT_EQ(third.progress()["CurrentRoomClass"], "Foyer");
    EXPECT_EQ(third.progress()["CurrentRoomName"], "FoyerObj");
}

// A reset empties the progress store in memory and on disk at once; the volumes and the
// hint switch stay, and the next start writes DeclareSave false again.
TEST_F(SaveTest, ResetEmptiesProgressButKeepsVolumesAndHints) {
    {
        Save save(dir);
        save.DeclareSavedGame();
        save.SaveCurrentRoom("Clock", "ClockObj");
        save.SaveInventoryData(eng::Json::array({{"item_GoldKey", "icon", 0, 1}}));
        save.SaveMusicVol(0.25);
        save.SaveSoundFXVol(0.75);
        save.SaveHintsToggle(true);
        save.ClearSavedGame();
        EXPECT_TRUE(save.progress().empty());
        // The file itself is gone after the reset; DeclareSave comes back only when the next Save
        // is built.
        EXPECT_FALSE(fs::exists(fs::path(dir) / (std::string(Save::kProgressStore) + ".json")));
        EXPECT_FALSE(save.progress().contains("DeclareSave"));
    }
    EXPECT_EQ(disk(Save::kSoundStore), eng::Json({{"MusicVol", 0.25}, {"SoundFXVol", 0.75}}));
    EXPECT_EQ(disk(Save::kHintStore), eng::Json({{"Enabled", true}}));
    Save next(dir);
    EXPECT_EQ(next.progress(), eng::Json({{"DeclareSave", false}}));
    EXPECT_EQ(next.MusicVol(), 0.25);
    EXPECT_TRUE(next.HintsEnabled());
}

TEST_F(SaveTest, RoomRecordIsCreatedOnceThenChangedInPlace) {
    Save save(dir);
    // Asking for a record that does not exist gives null and must not create one.
    EXPECT_EQ(save.RoomRecord("Foyer"), nullptr);
    save.SetRoomValue("Foyer", "Door", "open");
    eng::Json* rec = save.RoomRecord("Foyer");
    ASSERT_NE(rec, nullptr);
    save.SetRoomValue("Foyer", "Basement", "open");
    // Adding a key leaves the record where it is, so a room may keep the pointer while it sets
    // further values in that record.
    EXPECT_EQ(save.RoomRecord("Foyer"), rec);
    EXPECT_EQ(*rec, eng::Json({{"Door", "open"}, {"Basement", "open"}}));
    // A writer that changed the stored map itself hands it back.
    (*rec)["Door"] = "closed";
    // Changing the map through the pointer touches memory only; this call brings it to disk. The
    // value passed in is the stored record itself, so saving a record onto itself must keep its
    // content.
    save.SaveRoomData("Foyer", *rec);
    EXPECT_EQ(disk(Save::kProgressStore)["Foyer"]["Door"], "closed");
}

// A record that is not a map reads as absent, and its next writer starts a fresh map.
TEST_F(SaveTest, RecordOfTheWrongShapeReadsAsAbsent) {
    const eng::Json shapes[] = {"open", 3, eng::Json::array({1, 2}), true};
    for (const eng::Json& shape : shapes) {
        // DeclareSave is true so that the start rule keeps the store; otherwise the odd record
        // would be wiped before it could be read.
        writeStore(dir, Save::kProgressStore, {{"DeclareSave", true}, {"Foyer", shape}});
        Save save(dir);
        EXPECT_EQ(save.RoomRecord("Foyer"), nullptr) << shape.dump();
        EXPECT_EQ(save.RoomValue("Foyer", "Door"), nullptr) << shape.dump();
        // The first write replaces the odd value with a map of one key; nothing of the old value
        // is carried over.
        save.SetRoomValue("Foyer", "Door", "open");
        EXPECT_EQ(save.progress()["Foyer"], eng::Json({{"Door", "open"}})) << shape.dump();
    }
}

TEST_F(SaveTest, NullSubKeyMeansInitialState) {
    writeStore(dir, Save::kProgressStore,
               {{"DeclareSave", true}, {"ArmSphere", {{"Pos1", nullptr}, {"Pos2", "Gem"}}}});
    Save save(dir);
    // A stored null reads just like a missing key, so a caller needs only one test for the initial
    // state.
    EXPECT_EQ(save.RoomValue("ArmSphere", "Pos1"), nullptr);
    ASSERT_NE(save.RoomValue("ArmSphere", "Pos2"), nullptr);
    EXPECT_EQ(*save.RoomValue("ArmSphere", "Pos2"), "Gem");
}

TEST_F(SaveTest, VolumesAreNumbersClampedToOneAndZero) {
    struct Case {
        eng::Json stored;
        // An empty optional means no usable volume, which differs from a stored zero. Numbers out
        // of range are clamped, 1.5 to 1 and -2 to 0, while text and Booleans are never converted.
        std::optional<double> read;
    };
    const Case cases[] = {
        {eng::Json(), std::nullopt},
        {0, 0.0},
        {0.37, 0.37},
        {1, 1.0},
        {1.5, 1.0},
        {-2, 0.0},
        {"0.5", std::nullopt},
        {true, std::nullopt},
        {eng::Json::array({0.2}), std::nullopt},
    };
    for (const Case& c : cases) {
        eng::Json sounds = eng::Json::object();
        if (!c.stored.is_null()) sounds["MusicVol"] = sounds["SoundFXVol"] = c.stored;
        writeStore(dir, Save::kSoundStore, sounds);
        Save save(dir);
        EXPECT_EQ(save.MusicVol(), c.read) << c.stored.dump();
        EXPECT_EQ(save.SoundFXVol(), c.read) << c.stored.dump();
    }
}

TEST_F(SaveTest, OnlyTheBooleanTrueTurnsHintsOn) {
    const std::pair<eng::Json, bool> cases[] = {
        {eng::Json(), false}, {true, true}, {false, false}, {"true", false}, {1, false}};
    for (const auto& [stored, on] : cases) {
        eng::Json hints = eng::Json::object();
        if (!stored.is_null()) hints["Enabled"] = stored;
        writeStore(dir, Save::kHintStore, hints);
        EXPECT_EQ(Save(dir).HintsEnabled(), on) << stored.dump();
    }
}

TEST_F(SaveTest, InventoryOfTheWrongTypeReadsAsAbsent) {
    writeStore(dir, Save::kProgressStore, {{"DeclareSave", true}, {"Inventory", "item_GoldKey"}});
    // The pointer leads into a Save that ends with this statement, so it may be compared with null
    // but not kept.
    EXPECT_EQ(Save(dir).InventoryList(), nullptr);
    writeStore(dir, Save::kProgressStore,
               {{"DeclareSave", true}, {"Inventory", eng::Json::array()}});
    // An empty list counts as present, unlike one of the wrong type.
    EXPECT_NE(Save(dir).InventoryList(), nullptr);
}

// A store file that cannot be read is traced and set aside; the game goes on with an
// empty store.
TEST_F(SaveTest, CorruptStoreFileGivesAFreshStore) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Save reads it. This one breaks off in mid-number; the next is valid JSON but not a
    // map.
    std::ofstream(fs::path(dir) / (std::string(Save::kSoundStore) + ".json"))
        << "{\"MusicVol\": 0.";
    std::ofstream(fs::path(dir) / (std::string(Save::kProgressStore) + ".json")) << "[1, 2, 3]";
    Save save(dir);
    EXPECT_EQ(save.MusicVol(), std::nullopt);
    EXPECT_EQ(save.progress(), eng::Json({{"DeclareSave", false}}));
    EXPECT_FALSE(traces.empty());
}

}  // namespace
