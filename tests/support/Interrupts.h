#pragma once
// The game interrupted inside its timed windows. A timed window is a stretch in which the
// current scene has steps on the clock that end by themselves (a delayed call, a delayed
// reveal, a return by a delayed step, a tween): from its build, or from the touch that
// opened it. A recorder, run after every frame of the play driver, notes each window the
// game opens with what opens it again: the progress store at the scene's build, the armed
// item, the inventory bar (open or shut, its page), and the touches since the build. A trial
// opens a window again in a resumed game, interrupts it at one moment in one way and checks
// that the player came through: at the menu, or in a settled scene that takes taps, with
// whole stores, a resumed game that builds its room, and that room's way out working.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "PlayDriver.h"
#include "engine/store.h"

namespace interrupts {

struct Window {
    std::string scene;
    std::string opener;    // "entry", or the region (else the point) the opening touch fell in
    eng::Json progress;    // the progress store at the build
    eng::Json before;      // and on the frame before (a build may write records: a door it opens)
    std::string armed;     // the item armed at the build, "" for none
    int barPage = 1;       // the inventory bar's page at the build
    bool barOpen = false;  // the inventory bar stood open at the build
    // The touches to play again, frames counted from the build; the opening one last (with
    // the release of its tap).
    std::vector<PlayDriver::Input> inputs;
    long openFrame = 0;  // the frame it opened on, from the build
    double seconds = 0;  // from then until nothing of the scene that ends by itself was pending

    eng::Json toJson() const;
    static Window fromJson(const eng::Json& j);
    // "Chest entry" or "Chest hit_Lid".
    std::string name() const { return scene + " " + opener; }
};

// Notes the windows of the scenes that can be resumed. Call step() after every frame.
class Recorder {
  public:
    static constexpr double kLongest = 8;  // a window is followed this long at most

    void step(PlayDriver& d);
    // The longest window of each scene and opener, in the order they were first seen.
    const std::vector<Window>& windows() const { return windows_; }

  private:
    void stepVisit(PlayDriver& d);
    void close(PlayDriver& d);

    const void* scene_ = nullptr;  // the scene of the visit (identity only)
    // begun: its build was seen; visiting: it can be resumed and has not begun to leave;
    // capped: a window followed to its longest has not ended yet
    bool begun_ = false, visiting_ = false, open_ = false, capped_ = false;
    long build_ = 0;                           // the frame of the build
    std::size_t firstInput_ = 0, opened_ = 0;  // the visit's first touch, the window's end
    Window current_;
    eng::Json before_;  // the progress store after the frame before
    std::vector<Window> windows_;
};

enum class Interrupt { MenuButton, Restart, Focus, GoBack, SecondTap };
const char* nameOf(Interrupt how);
constexpr Interrupt kEveryInterrupt[] = {Interrupt::MenuButton, Interrupt::Restart,
                                         Interrupt::Focus, Interrupt::GoBack, Interrupt::SecondTap};

// A saved game standing in `room` on these progress records (merged over the saved-game
// marks), entered from the menu page as a player resumes it (leaving play first through the
// menu button, or restarting when that fails). "" when the room was built.
std::string resumeFromTheMenu(PlayDriver& d, const std::string& room, const eng::Json& progress);

struct Outcome {
    bool applies = true;        // false: no such interrupt here (no go-back, no region tapped)
    bool reopened = true;       // false: playing the touches again did not open the window
    bool sameAsBefore = false;  // a restart on stores an earlier trial restarted on
    std::string failure;        // "" when the player came through
};
// Opens `w` again (in play, a new scene host resumes the saved game; else from the menu
// page), interrupts it `at` seconds after it opened in the way `how`, and checks what
// follows. What comes after the menu page and after a restart depends on the stores alone:
// `storesSeen` keeps the stores those were checked on, and each is checked once.
Outcome trial(PlayDriver& d, const Window& w, Interrupt how, double at,
              std::set<std::string>& storesSeen);

// ---- the story's end ---------------------------------------------------------------------
// The launch and the ending are no rooms a game stands in: they play on from the room the
// walk stops in last (the hatch platform) through the capsule, the ending and its credits to
// the menu page. They are played by a player who, whenever the current scene waits (settled,
// nothing of it that ends by itself pending), taps the way on: the first region the walk taps
// after its last stop that the scene holds now, else the point on the stage the walk taps.

// The ways the walk takes after its line `afterLine`: the regions it taps (each once, in
// order) and the last stage point it taps.
struct EndingWay {
    std::vector<std::string> regions;
    eng::Point point{400, 240};
};
EndingWay endingWay(const std::string& walk, int afterLine);

struct EndingRun {
    std::vector<std::string> taps;  // "Capsule hit_yes": the player's taps, in order
    std::vector<long> tapFrames;    // and their frames, counted from the start of the run
    long menu = -1;                 // the frame the menu came (its title first), -1: never
    bool ended = false;             // the interrupt ended the run
};
// Plays on from the game as it stands until the menu comes, for at most
// `seconds`. Before each frame `before(d, frame)` (frames from the start) may interrupt; it
// gives false to end the run there.
EndingRun playEnding(PlayDriver& d, const EndingWay& way, double seconds,
                     const std::function<bool(PlayDriver&, long)>& before = {});

// The story's end from the stores in `folder` (the walk's last stop), played to the menu
// once as it comes and then interrupted: restarted wherever the stores on disk change and
// amid each scene on the way, the menu button tapped amid each stretch between the player's
// taps where it shows, the focus lost at every `focusEvery` seconds and a tap on the
// stage at every `tapEvery` seconds. The player must come through: the menu, a saved room
// that resumes and leads on to the credits again, whole stores, the ending's timeline and
// music going on as before, and the credits' end leading to the menu with the saved room as
// it was. What failed, one line a fault; `trials` counts the interrupts tried.
struct EndingSteps {
    double focusEvery = 0.2;
    double tapEvery = 0.5;
};
std::vector<std::string> endingFaults(PlayDriver& d, const std::string& folder,
                                      const EndingWay& way, const EndingSteps& steps, int* trials);

}  // namespace interrupts
