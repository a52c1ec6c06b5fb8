// Every room that can be resumed, resumed on damaged saved values. The records a room reads
// on entry come from the scene reader's read log; each is replaced in turn by each shape of
// one table of hostile values, and the room must resume, settle, take a tap and be left the
// way it is left on a new game's records. One test a room, each its own ctest entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/SceneTest.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/hud/GoBackButton.h"

namespace {

using Read = std::pair<std::string, std::string>;  // record key, sub-key ("" the whole record)

struct Hostile {
    const char* name;
    // The value, from the table the read declares (null when it declares none).
    std::function<eng::Json(const records::Shape*, const Read&)> value;
};

bool isInventory(const Read& r) {
    return r.first == Inventory::kStoreKey;
}

// A saved inventory entry of an item the catalogue does not know.
eng::Json unknownEntry() {
    return eng::Json::array({"item_Nothing", "item_Nothing", 0, 1});
}

const std::vector<Hostile>& hostileValues() {
    static const std::vector<Hostile> table = {
        {"a wrong type",
         [](const records::Shape* s, const Read&) -> eng::Json {
             using K = records::Shape::Kind;
             if (s && (s->kind == K::Whole || s->kind == K::Number)) return "seven";
             return true;
         }},
        {"a negative number", [](auto, auto&) -> eng::Json { return -1; }},
        {"1e18", [](auto, auto&) -> eng::Json { return 1e18; }},
        {"2^63", [](auto, auto&) -> eng::Json { return 9223372036854775808ULL; }},
        {"a fraction", [](auto, auto&) -> eng::Json { return 0.5; }},
        {"a NaN-like text", [](auto, auto&) -> eng::Json { return "NaN"; }},
        {"a text of 1 MB", [](auto, auto&) -> eng::Json { return std::string(1 << 20, '8'); }},
        {"a value outside its table",
         [](const records::Shape* s, const Read& r) -> eng::Json {
             if (isInventory(r)) return eng::Json::array({{"item_GoldKey", "icon", 999, 1}});
             return s ? s->outside() : eng::Json("~outside~");
         }},
        {"an array of 100,000 entries",
         [](auto, const Read& r) {
             eng::Json a = eng::Json::array();
             for (int i = 0; i < 100000; ++i)
                 a.push_back(isInventory(r) ? unknownEntry() : eng::Json(i));
             return a;
         }},
        {"an unknown item",
         [](auto, const Read& r) -> eng::Json {
             if (isInventory(r)) return eng::Json::array({unknownEntry()});
             return "item_Nothing";
         }},
    };
    return table;
}

// How a room is left on a new game's records: its go-back, else the taps of one region.
struct WayOut {
    std::string region;  // "" for the go-back
    int taps = 1;
    std::string to;  // the room it leads to
};

// The cases of a room within its budget: every value of the table and every read at least
// once (case j: read j and value j, the values shifted by one each round of the table).
// With MARROWCREST_HOSTILE_ALL set, every read with every value.
constexpr std::size_t kCasesPerRoom = 12;

std::vector<std::pair<Read, const Hostile*>> cases(const std::vector<Read>& reads) {
    const auto& values = hostileValues();
    const std::size_t all = reads.size() * values.size();
    std::vector<std::pair<Read, const Hostile*>> out;
    if (std::getenv("MARROWCREST_HOSTILE_ALL")) {
        for (const Read& r : reads)
            for (const Hostile& h : values) out.emplace_back(r, &h);
        return out;
    }
    const std::size_t budget = std::min(all, std::max(kCasesPerRoom, reads.size()));
    for (std::size_t j = 0; j < budget; ++j)
        out.emplace_back(reads[j % reads.size()], &values[(j + j / values.size()) % values.size()]);
    return out;
}

class HostileRecords : public kit::SceneTest, public ::testing::WithParamInterface<std::string> {
  public:
    // The stores go to a folder in memory where there is one: every case writes its damaged
    // save, and a disk's syncs would take most of the time.
    static void SetUpTestSuite() {
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec)) ::setenv("TMPDIR", "/dev/shm", 1);
        kit::SceneTest::SetUpTestSuite();
    }

  protected:
    // A saved game in `room` on these progress records alone, resumed from the menu; true
    // once the room has settled (at most 5 s after play starts).
    bool resumeOn(const std::string& room, const eng::Json& progress) {
        // Out through the menu button once the scene change under way is over.
        if (d->host()) {
            d->advanceUntil([&] { return d->scene() && d->settledIn(d->sceneClass()); }, 5);
            if (!tapMenuButton() || !d->advanceUntil([&] { return !d->host(); }, 5)) return false;
        }
        if (!d->toMenu()) return false;
        d->game().SavedGame->ClearSavedGame();
        saveGameIn(room, progress);
        if (!d->startPlay()) return false;
        return d->advanceUntil([&] { return d->settledIn(room); }, 5);
    }

    // Puts away what a tap may have opened over the room: a close-up, the bar.
    void tidy() {
        d->closeCloseUp();
        d->closeBar();
    }

    // The way out, tapped as often as it takes on a new game and twice more (the go-back
    // first closes a page that a tap opened).
    bool leftBy(const WayOut& w, const std::string& room) {
        for (int i = 0; i < w.taps + 2; ++i) {
            if (d->sceneClass() != room) break;
            if (w.region.empty() ? !d->tapGoBack() : !d->tapRegion(w.region)) return false;
            d->advanceUntil([&] { return d->sceneClass() != room; }, 1.5);
            tidy();
        }
        return d->advanceUntil([&] { return d->sceneClass() != room && d->scene(); }, 5) &&
               d->sceneClass() == w.to;
    }

    // On a new game's records: the go-back, or the first region that leads away within two
    // taps (a door opens on its first).
    std::optional<WayOut> findWayOut(const std::string& room) {
        if (d->scene() && d->scene()->goback && d->scene()->goback->parent()) {
            d->tapGoBack();
            if (d->advanceUntil([&] { return d->sceneClass() != room; }, 5))
                return WayOut{"", 1, d->sceneClass()};
            return std::nullopt;
        }
        std::vector<std::string> regions;
        for (const auto& r : d->regionNames())
            if (r.rfind("hit_", 0) == 0) regions.push_back(r);
        for (const auto& r : regions) {
            if (!resumeOn(room, eng::Json::object())) return std::nullopt;
            if (std::getenv("MARROWCREST_HOSTILE_ECHO")) std::cout << "trying " << r << std::endl;
            for (int t = 1; t <= 2; ++t) {
                if (!d->tapRegion(r)) break;
                if (d->advanceUntil([&] { return d->sceneClass() != room; }, 2))
                    return WayOut{r, t, d->sceneClass()};
                tidy();
            }
        }
        return std::nullopt;
    }
};

TEST_P(HostileRecords, RoomResumesSettlesTakesATapAndCanBeLeft) {
    const std::string room = GetParam();
    records::clearReadLog();
    ASSERT_TRUE(resumeOn(room, eng::Json::object())) << room << " did not settle on no records";
    d->advance(1);
    const std::vector<Read> reads = records::readLog();
    for (const Read& r : reads)
        EXPECT_TRUE(isInventory(r) || records::isDeclared(r.first, r.second))
            << room << " reads " << r.first << (r.second.empty() ? "" : "." + r.second)
            << " with no declared table";
    const std::optional<WayOut> way = findWayOut(room);
    ASSERT_TRUE(way) << room << " has no way out on a new game's records";
    std::cout << room << ": " << reads.size() << " records read on entry, left by "
              << (way->region.empty() ? "the go-back" : way->region) << " to " << way->to
              << std::endl;

    for (const auto& [read, h] : cases(reads)) {
        {
            const records::Shape* shape = records::shapeOf(read.first, read.second);
            const eng::Json value = h->value(shape, read);
            eng::Json progress = eng::Json::object();
            if (read.second.empty())
                progress[read.first] = value;
            else
                progress[read.first][read.second] = value;
            const std::string what = room + " with " + read.first +
                                     (read.second.empty() ? "" : "." + read.second) + " as " +
                                     h->name;
            SCOPED_TRACE(what);
            if (std::getenv("MARROWCREST_HOSTILE_ECHO")) std::cout << what << std::endl;
            d->clearTraces();
            ASSERT_TRUE(resumeOn(room, progress)) << what << ": never settled";
            d->tap(400, 240);
            d->advance(0.5);
            tidy();
            if (d->sceneClass() == room) {
                EXPECT_TRUE(leftBy(*way, room)) << what << ": not left";
            }
            for (const auto& t : d->traces()) {
                EXPECT_LT(t.size(), 1000u) << what << ": a trace line of " << t.size() << " bytes";
                EXPECT_FALSE(records::isShapeFault(t)) << what << ": " << t;
            }
            EXPECT_LT(d->traces().size(), 40u)
                << what << ": " << d->traces().size() << " trace lines";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, HostileRecords,
                         ::testing::ValuesIn(SceneRegistry::resumableClasses()),
                         [](const auto& info) { return info.param; });

}  // namespace
