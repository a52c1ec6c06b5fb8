#pragma once
// Scene tests of the front of the house and the ground floor: the real game, headless,
// resumed in one room from a progress store made up for the case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlayDriver.h"
#include "engine/geom.h"
#include "engine/store.h"

class Inventory;
class Scene;

namespace groundfloor {

class RoomTest : public ::testing::Test {
  protected:
    // One run of the program serves every test of a suite: starting it is slow.
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    RoomTest();

    // Leaves a game under way through the menu button and waits for the menu page.
    bool toMenu();
    // Resumes play in `room` with only these progress-store keys (room records, "Inventory",
    // "MusicQues") and waits until the stage is clear (`settle` seconds after the room is
    // built). False when it never got there.
    bool resume(const std::string& room, const eng::Json& progress = eng::Json::object(),
                double settle = 1.2);
    // A new game from the menu: empty progress store, the introduction built.
    bool newGame();
    // A point inside a region of a scene's layout (whether the scene shows it or not).
    eng::Point layoutPoint(const std::string& folder, const std::string& region) const;
    // Taps inside the current scene's region; fails the test when there is none.
    void tap(const std::string& region);
    // Gives an item as a pickup would (armed), then puts away its close-up and the bar.
    void arm(const std::string& item);
    // The effects started since the last call of this.
    std::vector<std::string> newSounds();
    // A sub-key of the progress store (null Json when absent).
    eng::Json stored(const std::string& key, const std::string& sub = "") const;
    Inventory& inventory() const;
    Scene& scene() const;
    // The element picture of the current scene named `texture`: shown (alpha 1) or not.
    bool shows(const std::string& texture) const;
    // That picture's alpha; -1 when the scene has none of that name.
    float alphaOf(const std::string& texture) const;
    bool hasRegion(const std::string& name) const;
    // Waits for the scene of that class to be built and the change to be over.
    bool arrive(const std::string& cls);

    PlayDriver& d;
    std::size_t soundMark_ = 0;

  private:
    static std::unique_ptr<PlayDriver> shared_;
};

// The icon texture of an item, from the catalogue.
std::string iconOf(const std::string& item);

// A scene's drawing as the scene uses it: every shape in `regions` is drawn; no two overlap
// but the pairs in `mayOverlap`; none reaches the go-back's picture when `clearOfGoBack`,
// nor the HUD's lower corners (the bag, the armed-item box). "" when it holds, else what
// is wrong and where.
std::string drawingFault(const std::string& scene, const std::vector<std::string>& regions,
                         bool clearOfGoBack,
                         const std::vector<std::pair<std::string, std::string>>& mayOverlap);

}  // namespace groundfloor
