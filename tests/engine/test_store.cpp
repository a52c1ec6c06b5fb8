/*
 * Runs LocalStore against real files in a temporary folder: a test fills data(), flushes, then
 * opens another store on the same folder to see what reached the disk. Damaged, oversized, cut or
 * unwritable files are set up by hand, and the lines the engine traces tell whether the store
 * stayed quiet or complained. Later tests hand the writing to a background thread. That switch
 * belongs to the whole process, so a test that turns it on turns it off again before it looks at
 * the files.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/store.h"
#include "engine/trace.h"

namespace fs = std::filesystem;
using eng::Json;
using eng::LocalStore;

namespace {

// gtest builds a new fixture object for each test, so every test starts with its own folder and no
// traces. The trace hook holds a pointer to this object and must not outlive it.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/mc_store_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        eng::setTraceHook([this](const std::string& l) { traces.push_back(l); }, true);
    }
    void TearDown() override {
        // Taken off first: the hook captures this fixture, and a trace from a later test would
        // otherwise push into a destroyed vector.
        eng::setTraceHook(nullptr);
        fs::remove_all(dir);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // store opened next sees the whole text. Binary mode keeps bytes such as \0 and \xff as they
    // are.
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, without an error.
    std::string readFile(const std::string& name) {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Directory order is unspecified. Sorting lets a test compare the whole listing, and makes
    // files()[0] the smallest name.
    std::vector<std::string> files() {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    bool hasTrace(const std::string& part) const {
        return std::any_of(traces.begin(), traces.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    std::string dir;
    std::vector<std::string> traces;
};

TEST_F(StoreTest, EveryValueKeepsItsType) {
    // Pairs that a careless format would merge stand side by side: the text "true" and the boolean
    // true, an empty list and an empty map, a null alone and a null inside a list.
    const std::vector<std::pair<std::string, Json>> cases = {
        {"text", "open"},
        {"textTrue", "true"},
        {"int", 2},
        {"negative", -7},
        {"float", 0.37},
        {"angle", -2.356194490192345},
        {"bool", true},
        {"boolFalse", false},
        {"null", nullptr},
        {"list", Json::array({"item_GoldKey", 3, Json::array({1, nullptr}), false})},
        {"map", Json{{"Solved", "yes"}, {"cells", Json{{"a", Json{{"b", 1.5}}}}}}},
        {"emptyList", Json::array()},
        {"emptyMap", Json::object()},
        {"unicode", "caf\xC3\xA9"},
    };
    {
        // This store is gone before the next one opens, so what is compared below can only have
        // come from the file.
        LocalStore s(dir, "Marrowcrest_Save");
        for (const auto& [k, v] : cases) s.data()[k] = v;
        ASSERT_TRUE(s.flush());
    }
    LocalStore again(dir, "Marrowcrest_Save");
    for (const auto& [k, v] : cases) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(again.data().contains(k));
        // Doubles are compared exactly, so the file must hold enough digits of a value like
        // -2.356194490192345 to give back the same bits.
        EXPECT_EQ(again.data()[k], v);
        const Json& got = again.data()[k];
        // Equality is not enough, because Json takes the integer 2 and the float 2.0 as equal. The
        // type checks catch a number that changed its kind on the way.
        EXPECT_EQ(got.is_boolean(), v.is_boolean());
        EXPECT_EQ(got.is_string(), v.is_string());
        EXPECT_EQ(got.is_null(), v.is_null());
        EXPECT_EQ(got.is_number_integer(), v.is_number_integer());
        EXPECT_EQ(got.is_number_float(), v.is_number_float());
    }
    EXPECT_TRUE(again.data()["textTrue"].is_string());
    EXPECT_TRUE(traces.empty());
}

TEST_F(StoreTest, MapTakenFromTheStoreIsTheStoresOwn) {
    LocalStore s(dir, "Marrowcrest_Save");
    s.data()["Foyer"] = Json::object();
    // A reference into the store's map, not a copy: what is set through it is seen by data() and
    // goes out with the next flush.
    Json& record = s.data()["Foyer"];
    const LocalStore& reader = s;
    record["door"] = "open";
    EXPECT_EQ(reader.data()["Foyer"]["door"], "open");
    ASSERT_TRUE(s.flush());
    record["bench"] = "PickedUp";  // changed after the flush: on disk only with the next one
    // A second store reads the file while the first still holds two entries in memory. It finds
    // only "door", so the size is 1.
    EXPECT_EQ(LocalStore(dir, "Marrowcrest_Save").data()["Foyer"].size(), 1u);
    ASSERT_TRUE(s.flush());
    LocalStore reloaded(dir, "Marrowcrest_Save");
    EXPECT_EQ(reloaded.data()["Foyer"], (Json{{"door", "open"}, {"bench", "PickedUp"}}));
}

TEST_F(StoreTest, ClearDeletesTheFileAtOnce) {
    LocalStore s(dir, "Marrowcrest_Save");
    s.data()["DeclareSave"] = true;
    ASSERT_TRUE(s.flush());
    ASSERT_TRUE(fs::exists(s.path()));
    s.clear();
    // Checked besides empty(), since a null Json also counts as empty. After a clear the data must
    // still be a map.
    EXPECT_TRUE(s.data().is_object());
    EXPECT_TRUE(s.data().empty());
    EXPECT_FALSE(fs::exists(s.path()));
    EXPECT_TRUE(LocalStore(dir, "Marrowcrest_Save").data().empty());
    s.clear();  // nothing to delete: quiet
    EXPECT_TRUE(traces.empty());
}

TEST_F(StoreTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // A file of no bytes counts as damaged here, unlike a missing file, which is quiet. The binary
    // case passes its length of 3 because the text starts with a NUL, which would end a plain C
    // string.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"truncated", "{\"MusicVol\": 0.5, \"Sound"},
        {"not an object", "[1, 2, 3]"},
        {"a number", "42"},
        {"empty", ""},
        {"binary", std::string("\0\xff\x01", 3)},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        traces.clear();
        // The kept copy of the case before has to go, or the plain .bad name would be taken and
        // this case's file would be kept under another one.
        fs::remove(dir + "/Marrowcrest_Sounds_Save.json.bad");
        writeFile("Marrowcrest_Sounds_Save.json", text);
        LocalStore s(dir, "Marrowcrest_Sounds_Save");
        EXPECT_TRUE(s.data().is_object());
        EXPECT_TRUE(s.data().empty());
        EXPECT_EQ(readFile("Marrowcrest_Sounds_Save.json.bad"), text);
        // The damaged file is moved, not copied, so its old name is free for the flush below.
        EXPECT_FALSE(fs::exists(s.path()));
        ASSERT_EQ(traces.size(), 1u);
        EXPECT_NE(traces[0].find("Marrowcrest_Sounds_Save.json"), std::string::npos);
        s.data()["MusicVol"] = 0.25;
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(LocalStore(dir, "Marrowcrest_Sounds_Save").data()["MusicVol"], 0.25);
    }
}

TEST_F(StoreTest, KilledFlushLeavesTheOldStore) {
    {
        LocalStore s(dir, "Marrowcrest_Hint_Save");
        s.data()["Enabled"] = true;
        ASSERT_TRUE(s.flush());
    }
    // A flush killed after writing part of its temporary file.
    writeFile("Marrowcrest_Hint_Save.json.tmp.Ab3dEf", "{\"Enabled\": fa");
    // Opening reads only the file with the final name. The half-written temporary neither replaces
    // the old value nor causes a trace.
    LocalStore s(dir, "Marrowcrest_Hint_Save");
    EXPECT_EQ(s.data()["Enabled"], true);
    EXPECT_TRUE(traces.empty());
}

TEST_F(StoreTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
    LocalStore s(dir, "Marrowcrest_Save");
    s.data()["CurrentRoomClass"] = "Foyer";
    ASSERT_TRUE(s.flush());
    const std::string before = readFile("Marrowcrest_Save.json");

    // At 64 KiB the new text is far beyond the 1 KiB limit set below, so the write fails partway
    // and not at its start.
    s.data()["Inventory"] = std::string(64 * 1024, 'x');
    // Writes beyond 1 KiB fail with EFBIG, as on a full disk.
    struct sigaction ignore {
    }, old{};
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that flush()
    // can handle.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the soft limit
    // again without special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is restored, because the limit holds for
    // every file this process writes, a test report included.
    const bool ok = s.flush();
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);

    EXPECT_FALSE(ok);
    EXPECT_EQ(traces.size(), 1u);
    EXPECT_EQ(readFile("Marrowcrest_Save.json"), before);
    // The whole listing is compared, so a temporary file left by the failed write would show up
    // here.
    EXPECT_EQ(files(), std::vector<std::string>{"Marrowcrest_Save.json"});
    EXPECT_EQ(s.data()["Inventory"].get<std::string>().size(), 64u * 1024);  // memory kept
    EXPECT_TRUE(s.flush());  // the next flush writes it again
    EXPECT_EQ(LocalStore(dir, "Marrowcrest_Save").data()["CurrentRoomClass"], "Foyer");
}

TEST_F(StoreTest, DataReplacedByANonMapIsNotWritten) {
    LocalStore s(dir, "Marrowcrest_Save");
    s.data()["DeclareSave"] = false;
    ASSERT_TRUE(s.flush());
    // data() hands out a mutable reference, so a caller can put any kind of value there. The check
    // happens in flush(), which refuses, traces once and leaves the file as it was.
    s.data() = Json::array({1});
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(traces.size(), 1u);
    EXPECT_EQ(LocalStore(dir, "Marrowcrest_Save").data()["DeclareSave"], false);
}

TEST_F(StoreTest, NamesThatLeaveTheFolderAreRefused) {
    const std::vector<std::string> names = {"../escape", "a/b", "..", "", "x\\..\\y"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        traces.clear();
        // A refused name does not stop the store from being built. It traces once and gets another
        // name that is not empty, has no slash or "..", and puts its file directly in the folder.
        LocalStore s(dir, name);
        EXPECT_EQ(traces.size(), 1u);
        EXPECT_EQ(s.name().find('/'), std::string::npos);
        EXPECT_EQ(s.name().find(".."), std::string::npos);
        EXPECT_FALSE(s.name().empty());
        EXPECT_EQ(fs::path(s.path()).parent_path(), fs::path(dir));
    }
}

TEST_F(StoreTest, DefaultFolderFollowsTheEnvironmentAndIsCreated) {
    const std::string want = dir + "/deep/er/saves";
    // With the variable set, its folder is returned as it stands and the two arguments play no
    // part in the path. All three missing levels are made.
    setenv("MARROWCREST_SAVE_DIR", want.c_str(), 1);
    EXPECT_EQ(eng::defaultStoreDir("org", "app"), want);
    // The environment is shared by the whole process, so the variable must not stay set for later
    // tests.
    unsetenv("MARROWCREST_SAVE_DIR");
    EXPECT_TRUE(fs::is_directory(want));
    // A folder that already exists counts as success; an empty path does not.
    EXPECT_TRUE(eng::makeDirs(want));
    EXPECT_FALSE(eng::makeDirs(""));
}

// ---- stores that could hurt the player ----

std::string nested(int levels) {
    // The outer map is a level too: nested(2) gives {"a":[[]]}, which is 3 deep.
    return "{\"a\":" + std::string(std::size_t(levels), '[') +
           std::string(std::size_t(levels), ']') + "}";
}

TEST_F(StoreTest, DamagedFilesAreKeptAsideAndTheStoreStartsEmptyAndWritable) {
    struct Case {
        std::string what, text, traceWord;
    };
    // Both size cases sit just past their limits. nested(kMaxDepth) is kMaxDepth + 1 deep with its
    // outer map, and the text of kMaxBytes letters has 8 more bytes of key, quotes and braces
    // around it.
    const std::vector<Case> cases = {
        {"nested far too deep", nested(40000), "nested deeper"},
        {"nested just past the limit", nested(LocalStore::kMaxDepth), "nested deeper"},
        {"larger than the cap", "{\"a\":\"" + std::string(LocalStore::kMaxBytes, 'x') + "\"}",
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied between cases so that each damaged file gets the plain .bad name
        // again.
        fs::remove_all(dir);
        fs::create_directories(dir);
        traces.clear();
        writeFile("Marrowcrest_Save.json", c.text);
        LocalStore s(dir, "Marrowcrest_Save");
        EXPECT_TRUE(s.data().empty());
        EXPECT_TRUE(hasTrace(c.traceWord));
        EXPECT_EQ(readFile("Marrowcrest_Save.json.bad").size(), c.text.size());
        s.data()["CurrentRoomClass"] = "Foyer";
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(LocalStore(dir, "Marrowcrest_Save").data()["CurrentRoomClass"], "Foyer");
    }
}

TEST_F(StoreTest, DeepButAllowedNestingAndBracketsInTextsRead) {
    // The lists and the outer map come to kMaxDepth - 1 levels. If the brackets in the text
    // counted, its eight opening and two closing ones would add 6 and push the file over the
    // limit. The escaped quote must not end the text early.
    writeFile("Marrowcrest_Save.json",
              "{\"t\":\"[[[[{{{{\\\"]]\",\"a\":" + std::string(LocalStore::kMaxDepth - 2, '[') +
                  std::string(LocalStore::kMaxDepth - 2, ']') + "}");
    LocalStore s(dir, "Marrowcrest_Save");
    EXPECT_EQ(s.data()["t"], "[[[[{{{{\"]]");
    EXPECT_TRUE(traces.empty());
}

TEST_F(StoreTest, PathsThatAreNoRegularFileReadAsAbsentWithoutBlocking) {
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> cases = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        traces.clear();
        const std::string path = dir + "/Marrowcrest_Hint_Save.json";
        fs::remove_all(path);
        make(path);
        // Nothing is traced as damaged or moved to .bad here: what is no regular file gives an
        // empty store and stays where it is.
        LocalStore s(dir, "Marrowcrest_Hint_Save");  // a FIFO would block a plain open
        EXPECT_TRUE(s.data().empty());
        EXPECT_TRUE(hasTrace("not a regular file"));
        EXPECT_TRUE(fs::exists(path));  // not ours to move or delete
        fs::remove_all(path);
    }
}

TEST_F(StoreTest, EveryDamagedFileKeepsANameOfItsOwn) {
    for (const char* text : {"first {", "second [", "third \x01"}) {
        writeFile("Marrowcrest_Sounds_Save.json", text);
        // Opening alone moves the damaged file aside; the store is dropped at once and the next
        // text takes the free name.
        LocalStore s(dir, "Marrowcrest_Sounds_Save");
    }
    // Contents are compared, not names, since only the first kept name is fixed. Exactly three
    // texts also means that no file was overwritten and none stayed under the original name.
    std::vector<std::string> kept;
    for (const auto& leaf : files()) kept.push_back(readFile(leaf));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first {", "second [", "third \x01"}));
    EXPECT_EQ(files()[0], "Marrowcrest_Sounds_Save.json.bad");
}

TEST_F(StoreTest, LeftoversOfCutWritesAreRemovedOnOpen) {
    writeFile("Marrowcrest_Save.json", "{\"CurrentRoomClass\":\"Foyer\"}");
    for (const char* leaf :
         {"Marrowcrest_Save.json.tmp.a1B2c3", "Marrowcrest_Save.json.tmp.ZZZZZZ"})
        writeFile(leaf, "{\"Cur");
    writeFile("Marrowcrest_Hint_Save.json.tmp.a1B2c3", "{");  // another store's: left alone
    writeFile("Marrowcrest_Save.json.tmp.note", "{");         // not a name a write makes
    // The constructor does the cleaning. It removes only this store's own temporaries with a
    // six-character ending like those above; the four letters of "note" do not match.
    LocalStore s(dir, "Marrowcrest_Save");
    EXPECT_EQ(s.data()["CurrentRoomClass"], "Foyer");
    EXPECT_EQ(files(), (std::vector<std::string>{"Marrowcrest_Hint_Save.json.tmp.a1B2c3",
                                                 "Marrowcrest_Save.json",
                                                 "Marrowcrest_Save.json.tmp.note"}));
}

TEST_F(StoreTest, UnwritableFolderKeepsTheDataReportsOnceAndRetries) {
    // A folder that cannot be made (its parent is a file), as a read-only or full disk
    // looks to the game; this holds for root too.
    writeFile("blocker", "");
    const std::string folder = dir + "/blocker/saves";
    LocalStore s(folder, "Marrowcrest_Save");
    // Opening in a folder that does not exist may trace as well, so the count below starts from
    // here.
    traces.clear();
    testing::internal::CaptureStderr();
    s.data()["CurrentRoomClass"] = "Kitchen";
    EXPECT_FALSE(s.flush());
    EXPECT_FALSE(s.flush());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(s.failing());
    EXPECT_NE(err.find(folder), std::string::npos);
    // The first and the last match are at the same place, so the message stands there once
    // although two flushes failed. The trace, in contrast, gets a line for each failure.
    EXPECT_EQ(err.find("cannot save"), err.rfind("cannot save"));  // said once
    EXPECT_EQ(traces.size(), 2u);
    EXPECT_EQ(s.data()["CurrentRoomClass"], "Kitchen");
    fs::remove(dir + "/blocker");
    // flush() tries to make the folder again each time, so it succeeds as soon as the blocking
    // file is gone, and that success resets failing().
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(s.failing());
    EXPECT_EQ(LocalStore(folder, "Marrowcrest_Save").data()["CurrentRoomClass"], "Kitchen");
}

TEST(JsonDepth, CountsNestingOutsideTexts) {
    // In the second text the levels open as map, list, map, list, which gives 4. In the last one
    // the closing brackets come at depth 0 and do not take it below zero, so the brace still
    // counts as 1.
    const std::vector<std::pair<std::string, int>> cases = {
        {"{}", 1},   {"{\"a\":[1,{\"b\":[]}]}", 4}, {"\"[[[\"", 0}, {"{\"a\\\"[\":1}", 1},
        {"]]]{", 1},
    };
    for (const auto& [text, depth] : cases) EXPECT_EQ(eng::jsonDepth(text, 100), depth) << text;
    // Counting stops one past the limit: 1000 open brackets with a limit of 10 give 11, enough to
    // tell that the text is too deep.
    EXPECT_EQ(eng::jsonDepth(std::string(1000, '['), 10), 11);
}

}  // namespace

namespace {

// ---- the writer thread ----

TEST_F(StoreTest, BackgroundWritesLandInOrderAndTheNewestWins) {
    eng::setBackgroundStoreWrites(true);
    LocalStore a(dir, "Marrowcrest_Save"), b(dir, "Marrowcrest_Hint_Save");
    for (int i = 1; i <= 200; ++i) {
        a.data()["n"] = i;
        // In this mode true means that the write was handed over, not that it is on disk.
        EXPECT_TRUE(a.flush());
        if (i % 50 == 0) {
            b.data()["n"] = i;
            EXPECT_TRUE(b.flush());
        }
    }
    // Must come before the files are read, or an older value than 200 could still be there.
    eng::setBackgroundStoreWrites(false);  // waits for what is in hand
    EXPECT_EQ(LocalStore(dir, "Marrowcrest_Save").data()["n"], 200);
    EXPECT_EQ(LocalStore(dir, "Marrowcrest_Hint_Save").data()["n"], 200);
    EXPECT_EQ(files(),
              (std::vector<std::string>{"Marrowcrest_Hint_Save.json", "Marrowcrest_Save.json"}));
    EXPECT_TRUE(traces.empty());
}

TEST_F(StoreTest, BackgroundFailuresAreReportedAndAClearIsNotUndone) {
    writeFile("blocker", "");
    LocalStore s(dir + "/blocker/saves", "Marrowcrest_Save");
    eng::setBackgroundStoreWrites(true);
    testing::internal::CaptureStderr();
    s.data()["n"] = 1;
    EXPECT_TRUE(s.flush());  // handed over
    // failing() tells about finished writes only, so the test waits for the writer before asking.
    eng::drainStoreWrites();
    EXPECT_TRUE(s.failing());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot save"), std::string::npos);

    LocalStore t(dir, "Marrowcrest_Sounds_Save");
    t.data()["MusicVol"] = 0.5;
    t.flush();
    // The flush just before may be waiting, running or done. In each case the file must be gone
    // once the writer has stopped.
    t.clear();  // a write still in hand must not bring the file back
    eng::setBackgroundStoreWrites(false);
    EXPECT_FALSE(fs::exists(t.path()));
}

// The child of the kill test: writes a growing store in the background until killed.
TEST(StoreWriterChild, WritesUntilKilled) {
    // In a normal run the variable is not set and the test skips itself; without that, the endless
    // loop below would hang the whole run.
    const char* target = std::getenv("MC_STORE_KILL_DIR");
    if (!target) GTEST_SKIP() << "run by StoreTest.KilledWhileWritingInTheBackground";
    eng::setBackgroundStoreWrites(true);
    LocalStore s(target, "Marrowcrest_Save");
    for (int i = 1;; ++i) {
        s.data()["n"] = i;
        // The length follows from n, so the parent can check that both belong to the same save: n
        // = 8 gives 8 % 7 = 1 and 4000 letters. Both values must be set before the flush.
        s.data()["pad"] = std::string(std::size_t(1000 + (i % 7) * 3000), char('a' + i % 26));
        s.flush();
    }
}

TEST_F(StoreTest, KilledWhileWritingInTheBackgroundLeavesAWholeStore) {
    // The pause before the kill is spread over 0 to 25 ms by the round number: round 4 waits 31676
    // % 25000 = 6676 microseconds after the file appears.
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // The wait below takes the file's existence as the sign that this round's child has
        // written, so the last round's file must be gone.
        fs::remove(dir + "/Marrowcrest_Save.json");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("MC_STORE_KILL_DIR", dir.c_str(), 1);
            ::execl("/proc/self/exe", "child", "--gtest_filter=StoreWriterChild.*", nullptr);
            ::_exit(127);
        }
        // Once the child is writing, kill it at a moment that differs from round to round.
        for (int waited = 0; waited < 10000 && !fs::exists(dir + "/Marrowcrest_Save.json");
             ++waited)
            ::usleep(1000);
        ::usleep(useconds_t((round * 7919) % 25000));
        ::kill(pid, SIGKILL);
        // Once waitpid returns the child is dead, so nothing writes in the folder while the store
        // is opened and checked.
        int status = 0;
        ::waitpid(pid, &status, 0);
        traces.clear();
        LocalStore s(dir, "Marrowcrest_Save");  // also removes the cut write's leftovers
        EXPECT_TRUE(traces.empty()) << traces.front();
        ASSERT_TRUE(s.data()["n"].is_number());
        const std::string& pad = s.data()["pad"].get_ref<const std::string&>();
        // A file mixed from two saves would most likely break this match: n = 10 must come with
        // 10000 letters.
        EXPECT_EQ(pad.size(), std::size_t(1000 + (s.data()["n"].get<int>() % 7) * 3000));
    }
    // After all the kills no temporary and no .bad file may remain.
    for (const auto& leaf : files()) EXPECT_EQ(leaf, "Marrowcrest_Save.json");
}

}  // namespace
