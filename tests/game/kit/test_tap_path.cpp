// The one tap path of every scene: which hook a touch reaches, and in what order, with the
// modal layer open or closed, a drag running or not, on a region, the go-back or nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/SceneTest.h"
#include "screens/Scene.h"

using Strings = std::vector<std::string>;

namespace {

// Cuts the coordinates to whole numbers, so {150, 150} reads 150,150 in the log and a point
// between pixels would lose its fraction.
std::string at(eng::Point p) {
    return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
}

// Writes down every hook it is given (into a log that outlives it); its go-back stays in
// the scene.
class TapPathProbe : public Scene {
  public:
    TapPathProbe(eng::AssetManager& a, Game& g) : Scene(a, g, "TapPathProbe") {}
    // Shared by every probe and kept from one test to the next, so it can be read after the scene
    // is gone and has to be cleared before use.
    static inline Strings log;
    bool modalTakes = true;
    bool drags = false;

    void closeModal() { clearModal(); }
    void openModal() {
        // The answer decides whether the tap ends here: true keeps it from the region and the
        // go-back, false lets it go on to them.
        setModal([this](eng::Point p, bool onGoBack) {
            log.push_back("modal " + at(p) + (onGoBack ? " on the go-back" : ""));
            return modalTakes;
        });
    }

  protected:
    std::string folder() const override { return "media/graphics/InGame/Clock/"; }
    FileTable files() const override { return {{"probe_01", "plate_clock_v001a002.jpg"}}; }
    // Left empty so that a visit to the probe is not saved as the room to resume in.
    void saveAsCurrentRoom() override {}
    void onLoadAssets() override {
        addPlate("plate_clock_v001a002");
        addRegion("hit_a", {{100, 100}, {200, 100}, {200, 200}, {100, 200}});
        onTap("hit_a", [this] { log.push_back("tap hit_a " + at(tapPoint())); });
        addGoBack("Foyer");
    }
    void onGoBack() override { log.push_back("go-back"); }
    // Silent when it declines, so the cases without a drag expect no line from it; returning true
    // claims the press, and hit_a then hears no tap.
    bool onDragBegan(eng::Point p) override {
        if (drags) log.push_back("drag began " + at(p));
        return drags;
    }
    void onDrag(DragPhase phase, eng::Point p) override {
        // Indexed by the phase's number, so the names must stand in the order of DragPhase. A
        // cancelled drag is logged without its point.
        static const char* const kNames[] = {"began", "moved", "ended", "cancelled"};
        log.push_back(std::string("drag ") + kNames[int(phase)] +
                      (phase == DragPhase::Cancelled ? "" : " " + at(p)));
    }
    void onMissedTap(eng::Point p) override { log.push_back("missed " + at(p)); }
};

class TapPathTest : public kit::SceneTest {
  protected:
    // The probe is left before its factory is taken back. old_ is filled by probe(), so a test on
    // this fixture has to call it.
    void TearDown() override {
        if (d->sceneClass() == "TapPathProbe") goTo(kit::kLobby);
        SceneRegistry::replace("TapPathProbe", old_);
    }
    // Call it once a test: a second call would save the probe's own factory as the one to put
    // back.
    TapPathProbe& probe() {
        old_ = SceneRegistry::replace("TapPathProbe", [](eng::AssetManager& a, Game& g) {
            return std::static_pointer_cast<Scene>(std::make_shared<TapPathProbe>(a, g));
        });
        enter(SceneName::Foyer);
        goTo("TapPathProbe");
        TapPathProbe::log.clear();
        return scene<TapPathProbe>();
    }
    SceneRegistry::Factory old_;
};

constexpr eng::Point kOnA{150, 150}, kOnNothing{400, 300}, kOnGoBack{745, 40};

struct TapCase {
    const char* name;
    bool modal, modalTakes, drags;
    eng::Point where;
    Strings heard;
};

TEST_F(TapPathTest, ATapReachesTheHooksInOrder) {
    const std::vector<TapCase> cases = {
        {"a region", false, false, false, kOnA, {"tap hit_a 150,150"}},
        {"nothing", false, false, false, kOnNothing, {"missed 400,300"}},
        {"the go-back", false, false, false, kOnGoBack, {"go-back"}},
        {"a region, modal open", true, true, false, kOnA, {"modal 150,150"}},
        {"the go-back, modal open", true, true, false, kOnGoBack, {"modal 745,40 on the go-back"}},
        {"a region, modal lets it by",
         true,
         false,
         false,
         kOnA,
         {"modal 150,150", "tap hit_a 150,150"}},
        {"the go-back, modal lets it by",
         true,
         false,
         false,
         kOnGoBack,
         {"modal 745,40 on the go-back", "go-back"}},
        // a press that starts a drag is no tap; the go-back still comes first
        {"a region, dragging",
         false,
         false,
         true,
         kOnA,
         {"drag began 150,150", "drag ended 150,150"}},
        {"the go-back, dragging", false, false, true, kOnGoBack, {"go-back"}},
    };
    TapPathProbe& p = probe();
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One probe serves all the cases, so each starts by dropping the log and the modal layer
        // the case before left.
        p.log.clear();
        p.closeModal();
        if (c.modal) p.openModal();
        p.modalTakes = c.modalTakes;
        p.drags = c.drags;
        // Press and release at one point, so the dragging case hears a beginning and an end but no
        // move.
        d->tap(c.where.x, c.where.y);
        EXPECT_EQ(p.log, c.heard);
    }
}

TEST_F(TapPathTest, ADragHearsItsMovesAndItsEndAndIsCancelledByTheExit) {
    TapPathProbe& p = probe();
    p.drags = true;
    d->press(150, 150);
    d->move(160, 170);
    d->release(170, 180);
    d->press(400, 300);
    EXPECT_EQ(p.log, (Strings{"drag began 150,150", "drag moved 160,170", "drag ended 170,180",
                              "drag began 400,300"}));
    p.log.clear();
    goTo(kit::kLobby);  // while the second drag runs
    // The exit may have destroyed the probe, so the log is read through the class and not through
    // p.
    EXPECT_EQ(TapPathProbe::log, Strings{"drag cancelled"});
}

}  // namespace
