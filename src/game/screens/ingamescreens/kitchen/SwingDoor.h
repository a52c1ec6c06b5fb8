#pragma once
// A door (or lid) drawn as one picture whose texture, size and place change with its state,
// over one tap region with a closed and an open outline. The state is the record's sub-key:
// "open", or the closed word the scene stores ("close" for the kitchen's doors, "closed"
// for the toolbox lid); anything else, or nothing, is closed. The caller plays the sounds.
#include <memory>
#include <string>

#include "screens/Scene.h"

struct SwingDoorSetup {
    std::string record, sub;
    std::string region, closedShape, openShape;
    std::string closedTexture, openTexture;
    std::string closedWord = "close";
};

class SwingDoor {
  public:
    SwingDoor(Scene& scene, SwingDoorSetup setup);

    bool isOpen() const;
    // Adds the picture and draws the region by the saved state (at the build).
    std::shared_ptr<eng::Image> build();
    // Opens a closed door or closes an open one; saves the new state. True when open now.
    bool toggle();
    // Shows the given state without saving it.
    void show(bool open);

    const std::shared_ptr<eng::Image>& picture() const { return pic_; }
    const std::string& region() const { return setup_.region; }

  private:
    Scene& scene_;
    SwingDoorSetup setup_;
    std::shared_ptr<eng::Image> pic_;
};
