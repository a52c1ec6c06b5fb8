// Every room that a saved game can stand in, resumed with its drawing's data missing or cut:
// the trace names the damage, the player has a way out, and a saved game no longer resumes
// in the room that cannot be read.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kit/MediaMirror.h"
#include "kit/SceneTest.h"

namespace {

enum class Damage { Missing, Cut };

struct Case {
    std::string room;
    Damage damage;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.room << (c.damage == Damage::Missing ? " without its layout" : " with its layout cut");
}

class DrawingTest : public kit::SceneTest {
  public:
    // One mirror of the media and one program for the whole suite: each case damages one
    // layout and puts it back.
    static void SetUpTestSuite() {
        mirror() = std::make_unique<kit::MediaMirror>();
        const char* old = std::getenv("MARROWCREST_MEDIA_DIR");
        oldMedia() = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("MARROWCREST_MEDIA_DIR", mirror()->dir().c_str(), 1);
        SceneTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        SceneTest::TearDownTestSuite();
        if (oldMedia())
            ::setenv("MARROWCREST_MEDIA_DIR", oldMedia()->c_str(), 1);
        else
            ::unsetenv("MARROWCREST_MEDIA_DIR");
        mirror().reset();
    }

  protected:
    static std::unique_ptr<kit::MediaMirror>& mirror() {
        static std::unique_ptr<kit::MediaMirror> one;
        return one;
    }
    static std::optional<std::string>& oldMedia() {
        static std::optional<std::string> one;
        return one;
    }
    static std::string layoutOf(const std::string& room) {
        return "graphics/InGame/" + room + "/layout.json";
    }
    // The room's layout taken away, or cut to its first half.
    static void damage(const std::string& room, Damage how) {
        const std::string path = mirror()->replace(layoutOf(room));
        if (how == Damage::Missing) return;
        std::ifstream in(mirror()->original(layoutOf(room)), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        std::ofstream(path, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    std::string savedRoom() const {
        const eng::Json r = record("CurrentRoomClass");
        return r.is_string() ? r.get<std::string>() : "";
    }
};

class WithoutItsDrawing : public DrawingTest, public ::testing::WithParamInterface<Case> {
  protected:
    void TearDown() override { mirror()->restore(layoutOf(GetParam().room)); }
};

TEST_P(WithoutItsDrawing, TheRoomResumesSaysSoAndCanBeLeft) {
    const std::string room = GetParam().room;
    damage(room, GetParam().damage);
    ASSERT_TRUE(resume(room)) << "now in " << d->sceneClass();
    EXPECT_TRUE(traced("layout.json"));
    EXPECT_TRUE(traced("scene " + room + ": its drawing is damaged"));
    // A saved game resumes where the way out leads, not here again.
    const std::string back = savedRoom();
    EXPECT_NE(back, room);
    ASSERT_TRUE(d->tapGoBack()) << room << " has no way out";
    EXPECT_TRUE(arrive(back)) << "now in " << d->sceneClass();
    EXPECT_EQ(savedRoom(), back);
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const std::string& room : SceneRegistry::resumableClasses())
        for (Damage how : {Damage::Missing, Damage::Cut}) out.push_back({room, how});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Rooms, WithoutItsDrawing, ::testing::ValuesIn(cases()),
                         [](const auto& info) {
                             return info.param.room +
                                    (info.param.damage == Damage::Missing ? "Missing" : "Cut");
                         });

// A hub whose exits are all regions, reached from the room below it: the way out leads back
// there, and leaving play in the hub and coming back resumes in the room below.
class HubWithoutItsDrawing : public DrawingTest {
  protected:
    void TearDown() override { mirror()->restore(layoutOf(SceneName::Attic)); }
};

TEST_F(HubWithoutItsDrawing, LeadsBackWhereThePlayerCameFromAndResumesThere) {
    enter(SceneName::SecondFloor);
    damage(SceneName::Attic, Damage::Cut);
    goTo(SceneName::Attic);
    ASSERT_TRUE(current().wayOut);
    EXPECT_EQ(savedRoom(), SceneName::SecondFloor);
    ASSERT_TRUE(toMenu());
    ASSERT_TRUE(d->startPlay());
    EXPECT_TRUE(arrive(SceneName::SecondFloor));
    goTo(SceneName::Attic);
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_TRUE(arrive(SceneName::SecondFloor));
}

}  // namespace
