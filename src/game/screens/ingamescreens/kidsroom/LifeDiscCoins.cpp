/*
 * Draws and moves the life disc's coins for the scene. build() makes a holder and a hidden picture
 * for each coin, then shows those named in the scene's slots. The holder carries a coin's place
 * and the picture its upright turn, so slides and ring turns do not disturb each other. Places are
 * in the turning layer's own coordinates, which is why callers pass the ring offset. A slide ends
 * in NullIt(), which reports to the scene; a slide asked for an unknown coin reports at once.
 */
#include "screens/ingamescreens/kidsroom/LifeDiscCoins.h"

#include "Game.h"
#include "engine/trace.h"
#include "screens/ingamescreens/kidsroom/LifeDisc.h"
#include "screens/sounds/SoundFX.h"

namespace {

constexpr float kTexMiddle = 36;  // the coin textures are 72 x 72

float degrees(float d) {
    return eng::toRadians(d);
}

}  // namespace

const std::array<const char*, 8>& LifeDiscCoins::coinNames() {
    static const std::array<const char*, 8> names = {"Sun",   "Fetus", "Horse", "Diploma",
                                                     "Sword", "Ring",  "Cane",  "Skull"};
    return names;
}

// "Sun" gives sun_v001a0003; Cane needs its own case because its texture is spelt cain.
std::string LifeDiscCoins::coinTexture(const std::string& coin) {
    if (coin == "Cane") return "cain_v001a0003";
    std::string t = coin;
    for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
    return t + "_v001a0003";
}

// Offsets from the disc centre, y downward. The diagonals use 123, about 175 times the cosine of
// 45 degrees, to stay on the same circle. An index outside 0 to 8 gives the centre.
eng::Point LifeDiscCoins::placePoint(int place) {
    static const eng::Point places[9] = {{0, -175},  {123, -123},  {175, 0},
                                         {123, 123}, {0, 175},     {-123, 123},
                                         {-175, 0},  {-123, -123}, {0, 0}};
    return places[place >= 0 && place <= 8 ? place : 8];
}

// With both arguments in 0 to 7 one addition of 8 is enough: section 2 with offset 3 gives -1,
// then place 7. Not meant for the centre, whose 8 would be shifted by the offset.
int LifeDiscCoins::placeOf(int section, int relPos) {
    int place = section - relPos;
    if (place < 0) place += 8;
    return place;
}

LifeDiscCoins::LifeDiscCoins(LifeDisc& parent, eng::AssetManager& assets,
                             std::vector<std::string>& coinArr)
    : _parent(parent), assets_(assets), _coinArr(coinArr) {
    setName("Coins");
}

// Null for a name that is no coin, which is how callers here skip an "empty" slot.
std::shared_ptr<eng::Container> LifeDiscCoins::holder(const std::string& coin) const {
    auto it = holders_.find(coin);
    return it == holders_.end() ? nullptr : it->second;
}

std::shared_ptr<eng::Image> LifeDiscCoins::picture(const std::string& coin) const {
    auto it = pictures_.find(coin);
    return it == pictures_.end() ? nullptr : it->second;
}

// rightSprite goes in first so that it lies beneath the ring's holders, and SetUpCoins() needs the
// holders that MakeCoins() stores.
void LifeDiscCoins::build() {
    rightSprite = std::make_shared<eng::Container>();
    rightSprite->setName("rightSprite");
    rightSprite->setTouchable(false);
    addChild(rightSprite);
    MakeCoins();
    SetUpCoins();
}

void LifeDiscCoins::MakeCoins() {
    for (const char* coin : coinNames()) {
        auto h = std::make_shared<eng::Container>();
        h->setName(std::string("Holder_") + coin);
        h->setTouchable(false);
        auto pic = std::make_shared<eng::Image>(_parent.sceneTexture(coinTexture(coin)));
        pic->setName(coin);
        pic->setTouchable(false);
        // With the pivot in the middle, a holder's position is the coin's centre and the picture
        // turns in place.
        pic->setPivotX(kTexMiddle);
        pic->setPivotY(kTexMiddle);
        pic->setScale(kShownSize / (2 * kTexMiddle));
        pic->setAlpha(0);
        h->addChild(pic);
        addChild(h);
        holders_[coin] = h;
        pictures_[coin] = pic;
    }
}

// Slot numbers serve directly as places here, which fits the screen while the ring offset is 0.
void LifeDiscCoins::SetUpCoins() {
    for (int slot = 0; slot < int(_coinArr.size()) && slot < 10; ++slot) {
        auto h = holder(_coinArr[size_t(slot)]);
        if (!h) continue;
        pictures_[_coinArr[size_t(slot)]]->setAlpha(1);
        if (slot == 9) {
            rightSprite->addChild(h);
            h->setPosition(kRightDiscX, 0);
        } else {
            const eng::Point p = placePoint(slot);
            h->setPosition(p.x, p.y);
        }
    }
}

int LifeDiscCoins::AddCoin(const std::string& coinRef, int Section, int relPos) {
    const int place = placeOf(Section, relPos);
    auto h = holder(coinRef);
    if (!h) return place;
    pictures_[coinRef]->setAlpha(1);
    const eng::Point p = placePoint(place);
    h->setPosition(p.x, p.y);
    setChildIndex(h, numChildren() - 1);
    return place;
}

// Both tweens last equally long, but the callback hangs on X alone, so the scene hears of each
// slide once.
void LifeDiscCoins::slide(const std::shared_ptr<eng::Container>& h, eng::Point to, bool xOnly) {
    _parent.sfx().PlaySFX_GearsThree();
    if (!xOnly) _parent.tween(h, eng::Prop::Y, to.y, kSlideSeconds);
    _parent.tween(h, eng::Prop::X, to.x, kSlideSeconds, eng::Ease::Linear, [this] { NullIt(); });
}

void LifeDiscCoins::TweenInOutCoins(const std::string& coinRef, int finalPos, int relPos) {
    auto h = holder(coinRef);
    if (!h) {
        NullIt();
        return;
    }
    slide(h, placePoint(finalPos < 8 ? placeOf(finalPos, relPos) : 8));
}

// The start and end points ignore the ring offset, so they hold while rightSprite itself stands
// level on the screen.
void LifeDiscCoins::addToRightSprite(const std::string& coinRef, int /*relPos*/) {
    auto h = holder(coinRef);
    if (!h) {
        NullIt();
        return;
    }
    rightSprite->addChild(h);
    h->setPosition(placePoint(2).x, 0);  // section 2 on the screen, whatever the turn
    pictures_[coinRef]->setRotation(0);
    slide(h, {kRightDiscX, 0}, true);
}

// The tables give the right disc's point and the upright turn as seen from the turned layer. With
// offset 1 the layer stands 45 degrees clockwise, so the coin starts at (239, -239) turned by -45
// and slides straight in to place 1, which is section 2 on the screen.
void LifeDiscCoins::removeFromRightSprite(const std::string& coinRef, int relPos) {
    static const float turns[8] = {0, -45, -90, -135, 180, 135, 90, 45};
    static const eng::Point starts[8] = {{340, 0},  {239, -239}, {0, -340}, {-239, -239},
                                         {-340, 0}, {-239, 239}, {0, 340},  {239, 239}};
    auto h = holder(coinRef);
    if (!h) {
        NullIt();
        return;
    }
    const int r = relPos >= 0 && relPos < 8 ? relPos : 0;
    pictures_[coinRef]->setRotation(degrees(turns[r]));
    h->setPosition(starts[r].x, starts[r].y);
    addChild(h);  // out of the right disc's layer, on top
    slide(h, placePoint(placeOf(2, r)));
}

// Pictures turn against the ring, 3 degrees a step. Hidden coins turn too, since AddCoin() sets no
// rotation and a coin laid later must already be upright. The coin on the right disc does not ride
// the ring, so its step is taken back.
void LifeDiscCoins::RotateCoins(bool posNeg, const std::string& RightCoin) {
    const float step = degrees(posNeg ? -3 : 3);
    for (auto& [name, pic] : pictures_) pic->setRotation(pic->rotation() + step);
    if (auto pic = picture(RightCoin)) pic->setRotation(pic->rotation() - step);
}

void LifeDiscCoins::NullIt() {
    _parent.NullIt();
    _parent.Solve();
}

// ---- the container ---------------------------------------------------------------------

LifeDiscContainter::LifeDiscContainter(LifeDisc& parent, eng::AssetManager& assets,
                                       std::vector<std::string>& coinArr)
    : _parent(parent), assets_(assets), coinArr_(coinArr) {
    setName("LifeDiscContainter");
}

// Without frames a single scene texture stands in, so the scene still has a clip to step.
std::shared_ptr<eng::MovieClip> LifeDiscContainter::makeClip(const std::string& prefix) {
    std::vector<eng::TexturePtr> frames = assets_.getTextures(prefix);
    if (frames.empty()) {
        eng::trace("LifeDisc: no frames " + prefix);
        frames.push_back(_parent.sceneTexture(prefix + "0000"));
    }
    auto clip = std::make_shared<eng::MovieClip>(frames);
    clip->setTouchable(false);
    clip->setLoop(true);
    clip->stop();
    // the frames are cut to one box, placed on the stage by the layout
    if (auto place = _parent.layout().picture(prefix + "0000"))
        clip->setPosition(place->x - LifeDisc::kArtCentre.x, place->y - LifeDisc::kArtCentre.y);
    addChild(clip);
    return clip;
}

void LifeDiscContainter::build() {
    CenterDisc_mc = makeClip("CenterDisc_rot_v01_");
    CenterDisc_mc->setName("CenterDisc_mc");
    LargeDisc_mc = makeClip("lifeDisc_");
    LargeDisc_mc->setName("LargeDisc_mc");
    Coins = std::make_shared<LifeDiscCoins>(_parent, assets_, coinArr_);
    addChild(Coins);
    // Lays out the slots as they stand now, so the scene must have filled them before this.
    Coins->build();
}
