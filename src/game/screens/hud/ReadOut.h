#pragma once
// The read-out bar: the game's only way of speaking to the player. A strip at the top of
// the stage slides down with one remark, stays 2.2 seconds and slides away by itself.
//
// Toggle is the shown flag. A remark is shown only while the flag is down; any toggle
// while it is up (sliding in, shown or sliding out after a toggle) slides the strip away
// without showing its text, and the flag drops when that slide ends. HideReadOut drops
// the flag at once, so a remark right after it shows. Every slide starts from where the
// strip is and takes over from the one running; a slide taken over triggers nothing.
// The slides and the automatic hide belong to the bar's own owner on the clock.
#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/display.h"

class ReadOut : public eng::Container {
  public:
    static constexpr const char* kTexture = "readOutBar_v003a001";
    static constexpr float kHiddenY = -113;
    static constexpr float kShownY = 0;
    static constexpr double kSlideSeconds = 0.25;
    static constexpr double kShowSeconds = 2.2;

    explicit ReadOut(eng::AssetManager& assets);
    ~ReadOut() override;

    // With a text while hidden: shows it. While shown: hides (the text is not shown).
    void ToggleReadOut(const std::string& ReadText = "");
    // Hides the bar at once when it is shown; otherwise nothing.
    void HideReadOut();
    void CreateContainerHit();
    void dispose() override;

    bool shown() const { return Toggle; }
    std::string text() const { return textBlock ? textBlock->text() : ""; }
    bool autoHidePending() const;
    bool sliding() const;

    std::shared_ptr<eng::Container> containerSprite;
    std::shared_ptr<eng::Image> bg;
    std::shared_ptr<eng::TextField> textBlock;
    std::shared_ptr<eng::Polygon> hit_container;

  private:
    void build();
    void onTouch(eng::TouchEvent& e);
    void slideTo(float y, void (ReadOut::*then)());
    void scheduleHide();
    void lowerFlag() { Toggle = false; }
    void cancelHide();
    void dropClock();

    eng::AssetManager& assets_;
    bool Toggle = false;
    eng::OwnerId owner_ = 0;
    eng::EntryId slide_ = 0, autoHide_ = 0;
    eng::ListenerId added_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
