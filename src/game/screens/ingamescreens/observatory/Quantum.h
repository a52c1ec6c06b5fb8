#pragma once
// The power cylinder of the observatory, close up. Its lid opens and closes; while it is
// open, the receiver inside takes the armed power tube once the four discs are solved, and
// gives it back on a tap with anything else armed. Closing the lid over the tube locks it
// in: the cylinder turns green, the observatory is powered and the scene goes back to the
// dome.
#include <memory>
#include <string>

#include "screens/Scene.h"

class Quantum : public Scene {
  public:
    Quantum(eng::AssetManager& assets, Game& game);

    static constexpr double kFade = 1.5;

    bool LidOpen = false;
    bool Animating = false;
    std::shared_ptr<eng::Image> lid, bgYellow, lidYellow, bgGreen;

    void CreateLidHit(bool open = false);
    void CreateReceiverHit();
    void CreateBodyHit();

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;

  private:
    void bodyRemark();
    void receiverTap();
    void insertTube();
    void takeTubeOut();
    void lidTap();
    // Shows `pic` with `texture`, taking that texture's place and size.
    void setPicture(const std::shared_ptr<eng::Image>& pic, const std::string& texture);
    bool tubeIs(const char* word) const;
};
