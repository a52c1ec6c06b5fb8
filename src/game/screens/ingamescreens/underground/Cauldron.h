#pragma once
// The cauldron of the cave, close up: a brewing puzzle. Two pots of water (the first hands
// the empty pot back for the second filling), then the matches for the fire; the orange
// bottle, the amino acids and the root at any time; and, with all of it done, the empty
// test tube comes out green. Every decision reads the record at the moment of the tap; the
// pictures are restored from it on entry.
#include <memory>
#include <string>

#include "screens/Scene.h"

class Cauldron : public Scene {
  public:
    Cauldron(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "Cauldron";
    static constexpr double kFade = 1, kSteamFade = 2;

    std::shared_ptr<eng::Image> fire, water, waterfull, greenwater, aminoacids, steam, toguroot;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;

  private:
    bool hasRecord() const;
    bool is(const char* sub, const char* word) const;
    void tapFire();
    void lightFire();
    void tapMouth();
    void pour();
    void addIngredient(const char* item);
    void fillTestTube();
    void lookRemark();
    void fadeIn(const std::shared_ptr<eng::Image>& pic, double seconds = kFade);
    // The held `from` becomes `to` in its slot, armed.
    void changeItem(const char* to, const char* icon, const char* from);
};
