/*
 * Swings three paintings open and shut and uncovers the coin behind the second. Each tap goes
 * through tapPainting, which swings the tapped painting and then puts back another that was open;
 * swing is the one place where a painting's flag, picture and region change, so they stay in step.
 * Leaving by the go-back first hangs all the paintings straight again.
 */
#include "screens/ingamescreens/upperfloor/WallPics.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(WallPics);

namespace {

constexpr const char* kRecord = "WallPics";

struct Painting {
    const char* region;
    const char* closed;  // hanging
    const char* open;    // swung aside
};
// The order matters: the index into this table also picks the flag in isOpen and the picture in
// swing, and index 1 is the painting with the coin.
const Painting kPaintings[] = {
    {"hit_PaintingOne", "element_painting1_ONE_v001a001", "element_painting1_off_v001a002"},
    {"hit_PaintingTwo", "element_painting2_on_v001a001", "element_painting2_off_v001a001"},
    {"hit_PaintingThree", "element_painting3_on_v001a001", "element_painting3_off_v001a001"},
};

// Names the outline of a painting swung aside: 0 gives "hit_PaintingOne_open".
std::string openShape(int n) {
    return std::string(kPaintings[n].region) + "_open";
}

}  // namespace

WallPics::WallPics(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::WallPics) {}

Scene::FileTable WallPics::files() const {
    return {
        {"wallpics_01", "WallPics_SpriteSheet.png"},
        {"wallpics_02", "WallPics_SpriteSheet.xml"},
        {"wallpics_03", "plate_wallpics_v001a002.jpg"},
    };
}

// Returns the flag itself, not a copy, so swing can flip it through the reference.
bool& WallPics::isOpen(int n) {
    return n == 0 ? PaintingOneOpen : n == 1 ? PaintingTwoOpen : PaintingThreeOpen;
}

void WallPics::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_wallpics_v001a002");
    CoinDiploma = addElement("element_diploma_coin_v001a001", false);
    paintingOne = addElement(kPaintings[0].closed);
    paintingTwo = addElement(kPaintings[1].closed);
    paintingThree = addElement(kPaintings[2].closed);
    for (const Painting& p : kPaintings) addRegion(p.region);
    addGoBack(SceneName::Stairs, GamePlayHandler::StairsObj);

    onTap(kPaintings[0].region, [this] { tapPainting(0); });
    // The coin is tested before the painting in front of it, so the tap that swings the
    // painting aside never takes the coin as well.
    onTap("hit_CoinDiploma", [this] { CoinHandler(); });
    onTap(kPaintings[1].region, [this] { tapPainting(1); });
    onTap(kPaintings[2].region, [this] { tapPainting(2); });
}

// Makes no sound and leaves the other paintings alone, so it can be called several times for one
// tap.
void WallPics::swing(int n) {
    const std::shared_ptr<eng::Image> pics[] = {paintingOne, paintingTwo, paintingThree};
    bool& open = isOpen(n);
    open = !open;
    setPicture(pics[n], open ? kPaintings[n].open : kPaintings[n].closed);
    clearRegion(kPaintings[n].region);
    // Only the outline changes; the region keeps its name and so its tap handler.
    redrawRegion(kPaintings[n].region, open ? openShape(n) : kPaintings[n].region);
    if (n != 1) return;
    if (open) {
        // The coin shows only if it has not been taken, and its region exists only while the
        // second painting is aside.
        CoinDiploma->setAlpha(pickedUp(*this, kRecord, "CoinDiploma") ? 0 : 1);
        addRegion("hit_CoinDiploma");
    } else {
        CoinDiploma->setAlpha(0);
        clearRegion("hit_CoinDiploma");
    }
}

void WallPics::tapPainting(int n) {
    sfx().PlaySFX_Thump();
    swing(n);
    // With painting 0 open, a tap on 2 opens 2 and then swings 0 back. When the tapped painting
    // was the open one, the loop finds nothing to do.
    for (int other = 0; other < 3; ++other)
        if (other != n && isOpen(other)) swing(other);
}

void WallPics::CoinHandler() {
    if (!PaintingTwoOpen) return;
    pickUpTap(*this, kRecord, "CoinDiploma", CoinDiploma, ItemName::CoinDiploma,
              "element_Coin_Diploma_inven_v001a001");
}

void WallPics::onGoBack() {
    // Calls swing directly, so the paintings go back without the thump of a tap.
    for (int n = 0; n < 3; ++n)
        if (isOpen(n)) swing(n);
    Scene::onGoBack();
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("WallPics", {{"CoinDiploma", records::oneOf({"PickedUp"})}});
