#pragma once
// The combination lock on the hall's heavy door, close up: three concentric stone wheels
// (a large ring, a middle ring and a small disc) that turn stop by stop when a half of
// them is tapped, one frame per rendered frame, each lighting the symbol at its top when
// it comes to rest. With all three on their solved stops the lock is solved and the scene
// returns to the hall by itself 2 s later. The wheels' frames come from the atlases that
// the preloader loaded at start-up and stay loaded for every visit.
//
// Everything a turn does is the scene's own: its per-frame steps and its return go with
// the scene, and nothing else on the animation clock is touched.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/store.h"
#include "screens/Scene.h"

namespace eng {
class MovieClip;
}

class WheelLock : public Scene {
  public:
    WheelLock(eng::AssetManager& assets, Game& game);

    enum Wheel { Large = 0, Mid = 1, Small = 2 };
    static constexpr const char* kRecord = "WheelLock";
    static constexpr double kReturnDelay = 2;

    // The frames a wheel rests on: nine for the large and the middle wheel, three for the
    // small one.
    static const std::vector<int>& stops(Wheel w);
    static bool isStop(Wheel w, int frame);
    // The record's sub-key of a wheel ("LargeWheel", "MidWheel", "SmallWheel").
    static const char* subKey(Wheel w);
    // A stored stop: a number that is one of that wheel's stop frames; anything else
    // (absent, another type, a frame between stops) reads as absent and gives -1.
    static int storedStop(Wheel w, const eng::Json* value);
    // The highlight of the symbol at the top of the wheel at a stop frame ("" elsewhere).
    static std::string highlightOf(Wheel w, int frame);
    // The white picture of the wheel's solved symbol.
    static std::string successOf(Wheel w);
    // The solved stop of each wheel.
    static int solvedStop(Wheel w);
    // The symbol at the top of the wheel at a stop frame, in words ("red sun"; "" elsewhere).
    static std::string symbolOf(Wheel w, int frame);

    // Set by a successful check; every tap is ignored from then on.
    bool Solved = false;
    std::array<bool, 3> animating{};  // the busy flags
    std::array<std::shared_ptr<eng::MovieClip>, 3> wheels;
    std::array<std::shared_ptr<eng::Image>, 3> highlights;
    // The pending return to the hall (0 when none).
    eng::EntryId returnCall = 0;

    int frameOf(Wheel w) const;
    bool hasWheels() const { return wheels[0] != nullptr; }

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;
    void onExit() override;

  private:
    void startTurn(Wheel w, bool forward);
    void stepTurn(Wheel w, bool forward);
    void moveOne(Wheel w, bool forward);
    void HighLightChanger(Wheel w);
    void SaveFrame(Wheel w, int frame);
    bool Solve();

    std::array<eng::EntryId, 3> steppers_{};
};
