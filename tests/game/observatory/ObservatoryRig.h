#pragma once
// The observatory's scenes on the real game, entered from the tests' lobby with the room
// records a test gives them; effects counted from the moment the scene is made.
#include "../groundfloor/PuzzleCloseUpRig.h"

namespace obstest {

class ObservatoryGame : public gftest::CloseUpGame {
  protected:
    // Enters `cls` with `records`; played() of this rig then counts from right before the
    // scene is made, so the effects of its build are seen.
    void enterAt(const std::string& cls, const eng::Json& records,
                 const std::vector<std::string>& items = {}) {
        enter(cls, records, items, [this] { since_ = d->sounds().size(); });
    }
    // The same, but returns on the frame the scene is built, with its timed steps all still
    // ahead (the black-out that brought it in still lies over it for about a second).
    void enterJustBuilt(const std::string& cls, const eng::Json& records) {
        enter(gftest::kLobby, records);
        since_ = d->sounds().size();
        d->scene()->FadeOut(cls, {}, false);
        ASSERT_TRUE(
            d->advanceUntil([&] { return d->sceneClass() == cls && d->scene()->built(); }, 5));
    }
    int playedSinceEntry(const std::string& id) const {
        int n = 0;
        for (std::size_t i = since_; i < d->sounds().size(); ++i) {
            const auto& s = d->sounds()[i];
            if (s.registry == "sfx" && s.what == "play" && s.id == id) ++n;
        }
        return n;
    }
    // What the HUD's menu button does (here also while a black-out lies over it): play is
    // left, the scene removed without its exit.
    void leavePlay() {
        ASSERT_TRUE(d->host());
        d->host()->FadeOut();
        ASSERT_TRUE(d->advanceUntil([&] { return !d->host(); }, 5));
    }
    // Back from the menu into play, at the saved room, once it is built.
    void resumePlay() {
        ASSERT_TRUE(d->toMenu());
        ASSERT_TRUE(d->startPlay());
    }

    std::size_t since_ = 0;
};

}  // namespace obstest
