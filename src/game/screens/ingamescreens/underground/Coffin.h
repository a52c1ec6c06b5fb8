#pragma once
// The sarcophagus of the basement, close up, under a wall of hieroglyphs. The crowbar
// pushes the heavy lid aside for good; on the mummified body inside lie the sword coin
// and the skull coin. The basement shows the sarcophagus as this scene left it.
#include <memory>

#include "screens/Scene.h"

class Coffin : public Scene {
  public:
    Coffin(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "Coffin";

    std::shared_ptr<eng::Image> lid, CoinSword, CoinSkull;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    bool lidOpen() const;
    // The lid's region: over the closed lid, or over the lid pushed aside; once open, the
    // body and its two coins answer too.
    void CreateLidHit(bool open = false);
    // A tap on the closed lid, by the armed item.
    void LidHandler();
    // A tap on the body: a coin lying there is taken, else the body's remark.
    void tapBody(eng::Point p);
    void tapCoin(const char* sub, const std::shared_ptr<eng::Image>& pic, const char* item,
                 const char* icon);
};
