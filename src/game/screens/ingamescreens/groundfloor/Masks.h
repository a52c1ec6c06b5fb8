#pragma once
// The mask wall of the living room: three places side by side and a fixed top mask over
// the middle. The bull mask from the coffee table hangs in the empty place; a tap picks a
// mask and a tap on another place swaps the two. Orange, bull and grey from left to right
// swing the top mask open on the cane coin.
#include <memory>
#include <string>

#include "screens/Scene.h"

class Masks : public Scene {
  public:
    Masks(eng::AssetManager& assets, Game& game);

    // What a place holds: "grey", "orange", "bull" or "empty".
    static bool isMask(const std::string& content);

    std::string pos_1_flag = "grey", pos_2_flag = "empty", pos_3_flag = "orange";
    // The content of the place the last choosing tap picked; "" (or "empty") is none.
    std::string ArmedMask;
    bool TopMaskOpen = false;

    std::shared_ptr<eng::Image> pos_1, pos_2, pos_3, top_mask, CoinCane;

    // Place 1 to 3.
    const std::string& content(int slot) const;
    const std::shared_ptr<eng::Image>& picture(int slot) const;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    // Every press on the wall: its taps act as it begins, and the order of the masks is
    // checked as the finger lifts.
    bool onDragBegan(eng::Point stagePoint) override;
    void onDrag(DragPhase phase, eng::Point stagePoint) override;

  private:
    void CreateMaskHit();
    void CreateTopMaskHit(bool open = false);
    void CreateCoinCaneHit();
    void Solve();
    void AddBullMask(const std::string& slotKey);
    void SavePos(const std::string& slotKey, const std::string& value);

    void tapTopMask(eng::Point p);
    void tapSlot(int slot);
    // Shows what a place holds, in that place's picture and frame.
    void showSlot(int slot, const std::string& mask);
    void setTopMask(bool open);
    std::string& contentRef(int slot);
    bool solved() const;
};
