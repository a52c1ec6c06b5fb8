#pragma once
// The coins of the life disc: a layer centred on the disc that turns with the ring. It
// draws each coin where the puzzle's slots say, slides coins between the ring, the centre
// disc and the right disc in a second, keeps every coin upright while the ring turns, and
// tells the puzzle when a slide has ended. It holds no state of the puzzle: the slots and
// the ring offset come from the scene.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/display.h"
#include "engine/geom.h"

class LifeDisc;

class LifeDiscCoins : public eng::Container {
  public:
    LifeDiscCoins(LifeDisc& parent, eng::AssetManager& assets, std::vector<std::string>& coinArr);

    // The coins in their order, and the texture of each.
    static const std::array<const char*, 8>& coinNames();
    static std::string coinTexture(const std::string& coin);
    // A place of the turning layer: 0 to 7 on the ring, clockwise from the top; 8 the centre.
    static eng::Point placePoint(int place);
    // The place where screen section `section` lies with the ring turned by `relPos`.
    static int placeOf(int section, int relPos);
    static constexpr float kRightDiscX = 340;
    static constexpr float kSlideSeconds = 1;
    static constexpr float kShownSize = 112;

    // Builds the holders and pictures and lays the coins out from the slots (once).
    void build();

    int AddCoin(const std::string& coinRef, int Section, int relPos);
    void TweenInOutCoins(const std::string& coinRef, int finalPos, int relPos);
    void addToRightSprite(const std::string& coinRef, int relPos);
    void removeFromRightSprite(const std::string& coinRef, int relPos);
    void RotateCoins(bool posNeg, const std::string& RightCoin);

    std::shared_ptr<eng::Container> rightSprite;
    std::shared_ptr<eng::Container> holder(const std::string& coin) const;
    std::shared_ptr<eng::Image> picture(const std::string& coin) const;

  private:
    void SetUpCoins();
    void MakeCoins();
    void NullIt();
    void slide(const std::shared_ptr<eng::Container>& h, eng::Point to, bool xOnly = false);

    LifeDisc& _parent;
    eng::AssetManager& assets_;
    std::vector<std::string>& _coinArr;
    std::map<std::string, std::shared_ptr<eng::Container>> holders_;
    std::map<std::string, std::shared_ptr<eng::Image>> pictures_;
};

// The display of the life disc: the centre disc's clip, the ring's clip and the coin layer,
// bottom to top, centred on the disc. The clips are stepped by the scene, never played.
class LifeDiscContainter : public eng::Container {
  public:
    LifeDiscContainter(LifeDisc& parent, eng::AssetManager& assets,
                       std::vector<std::string>& coinArr);

    void build();

    std::shared_ptr<eng::MovieClip> CenterDisc_mc, LargeDisc_mc;
    std::shared_ptr<LifeDiscCoins> Coins;

  private:
    std::shared_ptr<eng::MovieClip> makeClip(const std::string& prefix);

    LifeDisc& _parent;
    eng::AssetManager& assets_;
    std::vector<std::string>& coinArr_;
};
