#pragma once
// The front of the house: the locked front door, the bird house beside it, thorny bushes,
// a window, and the newspaper lying at the door (a one-page overlay). The key from the
// bird house unlocks the door; a later tap on the open door goes into the foyer, but only
// while the bird-house lid is closed. The first entry of a game starts the bells.
#include <memory>

#include "screens/Scene.h"
#include "screens/SceneHelpers.h"

class FrontDoor : public Scene {
  public:
    FrontDoor(eng::AssetManager& assets, Game& game);

    static constexpr const char* kNewspaperRemark =
        "There seems to be a lot of concern for the whereabouts of Dr. Ilvana Von Brackwell.";

    std::shared_ptr<eng::Image> birdHouseOpen;
    std::shared_ptr<eng::Image> openDoorPicture;
    bool DoorOpen = false;
    bool LetterIsOpen = false;
    // A fade of the newspaper runs: every tap is ignored.
    bool Animating() const { return letter_ && letter_->fading(); }
    const PageOverlay* newspaper() const { return letter_.get(); }

    // The newspaper: built and shown (with or without its fade), faded out, removed.
    void OpenLetter(bool Fade, int page = 0);
    void RemoveLetter();

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void tapDoor();
    void enterFoyer();
    std::unique_ptr<PageOverlay> letter_;
};
