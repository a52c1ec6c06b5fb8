#pragma once
// The close-up of the zodiac parchment in the living room: twelve signs in three rows of
// four. A tap on a sign names it; a tap anywhere else describes the parchment. Nothing is
// kept but the current room; the go-back returns to the living room.
#include <string>
#include <vector>

#include "screens/Scene.h"

class ConstelPainting : public Scene {
  public:
    ConstelPainting(eng::AssetManager& assets, Game& game);

    struct Sign {
        const char* region;
        const char* remark;
    };
    // The twelve panels, row by row from the top left, with what each one says.
    static const std::vector<Sign>& signs();
    static constexpr const char* kParchment =
        "It is an old parchment with the symbols of the Ancient Greek Zodiac.";

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    // The margins and the gaps between the panels are parchment too.
    void onMissedTap(eng::Point stagePoint) override;

  private:
    void CreateConstelHits();
};
