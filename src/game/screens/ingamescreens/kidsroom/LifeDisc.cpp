/*
 * Runs a coin puzzle with eight ring places, a centre place and a right-hand place, all held by
 * slot number in CoinArr. A drag is classified by where it starts and ends: it turns the ring,
 * moves a coin to or from the centre or right disc, or places an armed item. Moves change CoinArr,
 * save the touched slots and animate the display. The animating flag blocks touches meanwhile, and
 * NullIt clears it along with the gesture. When the ring matches the solution, the scene records
 * this and fades back to the attic.
 */
#include "screens/ingamescreens/kidsroom/LifeDisc.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "Save.h"
#include "engine/platform.h"
#include "engine/trace.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/ingamescreens/kidsroom/LifeDiscCoins.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(LifeDisc);

namespace {

constexpr const char* kRecord = "LifeDisc";
// Each of the ten places holds a coin of the disc or "empty".
MC_RECORD_SHAPE(kRecord, records::each({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, [] {
                    // The permitted words come from the same coin list that slotValue and solution
                    // use, so the three cannot drift apart.
                    std::vector<std::string> words{"empty"};
                    for (const char* coin : LifeDiscCoins::coinNames()) words.emplace_back(coin);
                    return records::oneOf(words);
                }()));

std::string key(int slot) {
    return std::to_string(slot);
}

}  // namespace

LifeDisc::LifeDisc(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::LifeDisc) {}

Scene::FileTable LifeDisc::files() const {
    return {
        {"lifeDisc_01", "LifeDisc_SpriteSheet_01.png"},
        {"lifeDisc_02", "LifeDisc_SpriteSheet_01.xml"},
        {"lifeDisc_03", "LifeDisc_SpriteSheet_02.png"},
        {"lifeDisc_04", "LifeDisc_SpriteSheet_02.xml"},
        {"lifeDisc_05", "plate_lifedisc_v001a002.jpg"},
    };
}

// ---- the rules -------------------------------------------------------------------------

const std::array<const char*, 8>& LifeDisc::solution() {
    return LifeDiscCoins::coinNames();  // clockwise from the top
}

int LifeDisc::stopFrame(int section) {
    // Frames of the centre clip by section. They fall by five from one section to the next, with a
    // jump from 0 to 34 between sections 2 and 3 where the count wraps. A section outside 0 to 7
    // gives 0, which is also section 2's frame.
    static const int frames[8] = {10, 5, 0, 34, 29, 24, 19, 14};
    return section >= 0 && section < 8 ? frames[section] : 0;
}

double LifeDisc::swipeChange(eng::Point press, eng::Point release) {
    auto angle = [](eng::Point p) {
        return std::atan2(double(p.y) - kCentre.y, double(p.x) - kCentre.x) * 180 /
                   3.14159265358979323846 +
               180;
    };
    // Both angles lie between 0 and 360, so a short swipe across the seam looks like a nearly full
    // turn. From 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it is 340,
    // which becomes -20. A positive result counts as clockwise.
    double change = angle(release) - angle(press);
    if (change > 180) change -= 360;
    if (change < -180) change += 360;
    return change;
}

int LifeDisc::centreDirection(int current, int stop) {
    int d = current - stop;
    // A distance of 24 frames or more is shorter across the wrap, so the sign is flipped. From 34
    // to 0, d is 34, becomes -34 and gives 1, forward over the end; from 10 to 5, d is 5 and gives
    // -1.
    if (std::abs(d) >= 24) d = -d;
    return d < 0 ? 1 : -1;
}

std::string LifeDisc::slotValue(const eng::Json* stored) {
    // An absent value, one that is not text and an unknown name all read as an empty place, so the
    // rest of the code meets only known coins or "empty".
    if (!stored || !stored->is_string()) return "empty";
    const std::string& s = stored->get_ref<const std::string&>();
    for (const char* coin : LifeDiscCoins::coinNames())
        if (s == coin) return s;
    return "empty";
}

// ---- building --------------------------------------------------------------------------

void LifeDisc::onLoadAssets() {
    addPlate("plate_lifedisc_v001a002");
    // Each coin exists once: a name stored twice keeps its first place.
    for (int slot = 0; slot < kSlots; ++slot) {
        std::string coin = slotValue(recordValue(kRecord, key(slot)));
        if (coin != "empty" && std::find(CoinArr.begin(), CoinArr.end(), coin) != CoinArr.end()) {
            eng::trace("LifeDisc: the coin " + coin + " is stored twice");
            coin = "empty";
        }
        CoinArr[size_t(slot)] = coin;
    }
    // The display is built from the slots after duplicates have been dropped.
    display = std::make_shared<LifeDiscContainter>(*this, assets, CoinArr);
    display->setPosition(kCentre.x, kCentre.y);
    display->setScale(kScale);
    addChild(display);
    display->build();
    if (display->LargeDisc_mc->numFrames() < kRingFrames ||
        display->CenterDisc_mc->numFrames() < kCentreFrames)
        eng::trace("LifeDisc: the clips have " +
                   std::to_string(display->LargeDisc_mc->numFrames()) + " and " +
                   std::to_string(display->CenterDisc_mc->numFrames()) + " frames");
    CreateSectionalHits();
    createCenterDiscHit();
    createRightDiscHit();
    addGoBack(SceneName::Attic, GamePlayHandler::AtticObj);
    // A disc already solved plays its ending again on entry and fades out, with touches held back
    // by the animating flag.
    if (recordIs(kRecord, "Solved", "yes")) RunSolve();
    // Every touch waits while something moves, the go-back included.
    setModal([this](eng::Point, bool) { return animating; });
}

void LifeDisc::CreateSectionalHits() {
    for (int k = 0; k < 8; ++k) addRegion("hit_0" + std::to_string(k));
}

void LifeDisc::createCenterDiscHit() {
    addRegion("hit_CenterDisc");
}

void LifeDisc::createRightDiscHit() {
    addRegion("hit_RightDisc");
}

// Returns the lowest-numbered section holding the point, or -1 when it lies in none.
int LifeDisc::sectionAt(eng::Point p) const {
    for (int k = 0; k < 8; ++k)
        if (inRegion("hit_0" + std::to_string(k), p)) return k;
    return -1;
}

// ---- touches ---------------------------------------------------------------------------

bool LifeDisc::onDragBegan(eng::Point p) {
    MouseDownX = p.x;
    MouseDownY = p.y;
    // Ring sections are tested before the two discs, so a point in overlapping regions belongs to
    // the ring. The return value tells whether the press landed on a part of the puzzle.
    if (int k = sectionAt(p); k >= 0)
        MouseDownSection = k;
    else if (inRegion("hit_CenterDisc", p))
        CenterDownSection = true;
    else if (inRegion("hit_RightDisc", p))
        RightDownSection = true;
    else
        NullIt();
    return MouseDownSection >= 0 || CenterDownSection || RightDownSection;
}

void LifeDisc::onDrag(DragPhase phase, eng::Point p) {
    if (phase == DragPhase::Ended) release(p);
    // A cancelled drag must not reset a running move: arriveAtCentre still needs MouseDownSection,
    // and NullIt would also let touches in early.
    if (phase == DragPhase::Cancelled && !animating) NullIt();
}

void LifeDisc::release(eng::Point p) {
    if (animating) return;
    if (MouseDownSection > -1) {
        const int k = MouseDownSection;
        if (inRegion("hit_CenterDisc", p)) {
            CenterOutHandler(k);
        } else if (inRegion("hit_RightDisc", p)) {
            // Only section 2 exchanges coins with the right disc, and only when exactly one of the
            // two places is filled.
            if (k == 2 && exactlyOneRight()) rightDiscMove();
        } else {
            SectionUpHandler(k, p);
        }
    } else if (RightDownSection) {
        if (inRegion("hit_02", p) && exactlyOneRight()) rightDiscMove();
    } else if (CenterDownSection) {
        if (int k = sectionAt(p); k >= 0) {
            // A drag outward from the centre started without a section, so the target is stored
            // here for arriveAtCentre to read. The coin's direction is settled there by which
            // place is filled, not by the way of the drag.
            MouseDownSection = k;
            CenterOutHandler(k);
        }
    }
    // a release that started nothing begins the next gesture clean
    if (!animating) NullIt();
}

void LifeDisc::NullIt() {
    MouseDownSection = -1;
    CenterDownSection = RightDownSection = false;
    MouseDownX = MouseDownY = -1;
    CenterStopFrame = -1;
    // Clearing the flag reopens the scene to touches, so this may run only once a move has
    // finished or when none has begun.
    animating = false;
}

// ---- turning the ring ----------------------------------------------------------------

void LifeDisc::SectionUpHandler(int k, eng::Point p) {
    // A swing beyond the threshold turns the ring one section, however long the swipe. A smaller
    // one counts as a tap if it ends on the section where it began, and otherwise does nothing.
    const double change = swipeChange({MouseDownX, MouseDownY}, p);
    if (change > kTurnThreshold || change < -kTurnThreshold) {
        RotateCoins(change > 0);
        return;
    }
    if (sectionAt(p) == k) DoubleClickHandler(k);
}

// One section's turn, one step per rendered frame; it ends on the frame after the last step,
// and at the latest after one full cycle of the clip.
void LifeDisc::RotateCoins(bool clockwise) {
    animating = true;
    sfx().PlaySFX_GearsOne();
    auto& ring = *display->LargeDisc_mc;
    // Clockwise runs the clip from 0 up to kRingSteps, the other way from kRingSteps down to 0.
    ring.setCurrentFrame(clockwise ? 0 : kRingSteps);
    stepsTaken_ = 0;
    step_ = eng::platform().clock().onFrame(owner(), [this, clockwise](double) {
        auto& ring = *display->LargeDisc_mc;
        const int end = clockwise ? kRingSteps : 0;
        // The step count is a second way out, so a clip that never reaches the end frame cannot
        // keep the callback running.
        if (ring.currentFrame() == end || stepsTaken_ >= kRingSteps) {
            stopStep();
            PosPusher(clockwise);
            return;
        }
        ++stepsTaken_;
        ring.setCurrentFrame(ring.currentFrame() + (clockwise ? 1 : -1));
        const float turn = eng::toRadians(clockwise ? 3.f : -3.f);
        display->Coins->setRotation(display->Coins->rotation() + turn);
        // Turned back by the same angle that Coins turns forward, so the two rotations cancel for
        // the right-hand sprite.
        display->Coins->rightSprite->setRotation(display->Coins->rightSprite->rotation() - turn);
        display->Coins->RotateCoins(clockwise, CoinArr[kRightSlot]);
    });
}

void LifeDisc::PosPusher(bool clockwise) {
    // A copy is needed because shifting in place would overwrite coins not yet moved. Clockwise,
    // place 0 takes the coin from 7 and place 1 the one from 0; the other way, place 7 takes the
    // one from 0.
    std::vector<std::string> ring(CoinArr.begin(), CoinArr.begin() + 8);
    for (int k = 0; k < 8; ++k)
        CoinArr[size_t(k)] = clockwise ? ring[size_t((k + 7) % 8)] : ring[size_t((k + 1) % 8)];
    // Adding 7 modulo 8 is one step back without going negative: from 0 it gives 7.
    CurrentRelativePos = (CurrentRelativePos + (clockwise ? 1 : 7)) % 8;
    saveSlots({0, 1, 2, 3, 4, 5, 6, 7});
    // NullIt comes before Solve, since a solved ring sets animating again and that must last until
    // the fade.
    NullIt();
    Solve();
}

// ---- the centre disc -------------------------------------------------------------------

void LifeDisc::CenterOutHandler(int k) {
    CenterStopFrame = stopFrame(k);
    sfx().PlaySFX_GearsTwo();
    gearsPlaying_ = true;
    animating = true;
    // The direction is chosen once at the start and kept for the whole move.
    centreWay_ = centreDirection(display->CenterDisc_mc->currentFrame(), CenterStopFrame);
    stepsTaken_ = 0;
    step_ = eng::platform().clock().onFrame(owner(), [this](double) { ScrubCenterDisc(); });
}

void LifeDisc::ScrubCenterDisc() {
    auto& clip = *display->CenterDisc_mc;
    // The arrival test precedes the step, so a disc already at its stop frame arrives on the first
    // callback without moving.
    if (clip.currentFrame() == CenterStopFrame) {
        arriveAtCentre();
        return;
    }
    // A clip short of the stop frame never shows it: the move ends after one full cycle.
    if (stepsTaken_ >= clip.numFrames()) {
        stopStep();
        stopGears();
        NullIt();
        return;
    }
    ++stepsTaken_;
    const int n = clip.numFrames();
    // The second % keeps a backward step in range: with 10 frames, going back from 0 gives -1,
    // then 9.
    clip.setCurrentFrame(((clip.currentFrame() + centreWay_) % n + n) % n);
}

void LifeDisc::arriveAtCentre() {
    stopStep();
    stopGears();
    const int k = MouseDownSection;
    // Copies are taken because the swap overwrites CoinArr. A coin moves only if exactly one of
    // the two places is filled; with both full or both empty, NullIt ends the gesture. The moving
    // branches leave animating set.
    const std::string section = CoinArr[size_t(k)], centre = CoinArr[kCentreSlot];
    if (section != "empty" && centre == "empty") {
        display->Coins->TweenInOutCoins(section, kCentreSlot, CurrentRelativePos);
        CenterCoinSwap(true, k);
    } else if (section == "empty" && centre != "empty") {
        display->Coins->TweenInOutCoins(centre, k, CurrentRelativePos);
        CenterCoinSwap(false, k);
    } else {
        NullIt();
    }
}

// True moves the section's coin to the centre, false the centre's coin to the section. The caller
// has checked that the target is empty, so no coin is overwritten, and both places are saved in
// one write.
void LifeDisc::CenterCoinSwap(bool posNeg, int Section) {
    if (posNeg) {
        CoinArr[kCentreSlot] = CoinArr[size_t(Section)];
        CoinArr[size_t(Section)] = "empty";
    } else {
        CoinArr[size_t(Section)] = CoinArr[kCentreSlot];
        CoinArr[kCentreSlot] = "empty";
    }
    saveSlots({Section, kCentreSlot});
}

// ---- the right disc --------------------------------------------------------------------

bool LifeDisc::exactlyOneRight() const {
    // Comparing the two emptiness tests with != is true when one place is full and the other is
    // not.
    return (CoinArr[2] == "empty") != (CoinArr[kRightSlot] == "empty");
}

void LifeDisc::rightDiscMove() {
    animating = true;
    if (CoinArr[2] != "empty") {
        // The sprite call reads the coin's name from CoinArr, so it has to come before the swap
        // empties that place.
        display->Coins->addToRightSprite(CoinArr[2], CurrentRelativePos);
        RightCoinSwap(true);
    } else {
        display->Coins->removeFromRightSprite(CoinArr[kRightSlot], CurrentRelativePos);
        RightCoinSwap(false);
    }
}

void LifeDisc::RightCoinSwap(bool posNeg) {
    if (posNeg) {
        CoinArr[kRightSlot] = CoinArr[2];
        CoinArr[2] = "empty";
    } else {
        CoinArr[2] = CoinArr[kRightSlot];
        CoinArr[kRightSlot] = "empty";
    }
    saveSlots({kRightSlot, 2});
}

// ---- placing and solving ---------------------------------------------------------------

void LifeDisc::DoubleClickHandler(int k) {
    // A filled place takes no further coin. Otherwise the first armed coin in list order is used,
    // and with none armed the tap has no effect.
    if (CoinArr[size_t(k)] != "empty") return;
    for (const char* coin : LifeDiscCoins::coinNames()) {
        const std::string item = std::string("item_Coin") + coin;
        if (!isArmed(*this, item)) continue;
        takeItem(*this, item);
        AddCoin(k, coin);
        Solve();
        return;
    }
}

void LifeDisc::AddCoin(int k, const std::string& coin) {
    sfx().PlaySFX_ItemPlace();
    CoinArr[size_t(k)] = coin;
    saveSlots({k});
    // The display gets the ring's current offset along with the place, because earlier turns have
    // rotated the coins' container.
    display->Coins->AddCoin(coin, k, CurrentRelativePos);
}

// Compares the eight ring places by position, so the right order turned by one section does not
// count. The centre and right places are not looked at.
void LifeDisc::Solve() {
    for (int k = 0; k < 8; ++k)
        if (CoinArr[size_t(k)] != solution()[size_t(k)]) return;
    RunSolve();
}

void LifeDisc::RunSolve() {
    animating = true;
    sfx().PlaySFX_SuccessLow();
    setRecord(kRecord, "Solved", "yes");
    // The flag stays set through the delay and is dropped only after the fade has been started, so
    // no touch can begin a move in between.
    delayedCall(1.5, [this] {
        FadeOut(SceneName::Attic, GamePlayHandler::AtticObj, true);
        animating = false;
    });
}

// ---- records and release ---------------------------------------------------------------

void LifeDisc::saveSlots(std::initializer_list<int> slots) {
    eng::Json* stored = save().RoomRecord(kRecord);
    // Writing into the existing record keeps its other entries, such as "Solved"; SaveArray stands
    // in when the record is absent or not an object.
    eng::Json& rec = stored && stored->is_object() ? *stored : SaveArray;
    for (int s : slots) {
        // Each value is checked against the record's declared words before it is stored.
        records::checkWrite(kRecord, key(s), CoinArr[size_t(s)]);
        rec[key(s)] = CoinArr[size_t(s)];
    }
    save().SaveRoomData(kRecord, rec);
}

void LifeDisc::stopStep() {
    eng::platform().clock().remove(step_);
    // The handle is zeroed so that it no longer names a removed callback.
    step_ = 0;
}

void LifeDisc::stopGears() {
    // The flag makes repeated calls harmless, which matters because arrival, exit and disposal can
    // all come here for the same move.
    if (!gearsPlaying_) return;
    gearsPlaying_ = false;
    if (game.SoundFXObj) game.SoundFXObj->soundManager.stopSound("GearsTwo");
}

void LifeDisc::onExit() {
    stopGears();
}

void LifeDisc::dispose() {
    // Play left through the menu while the centre disc turns: its gears go with the scene.
    stopGears();
    Scene::dispose();
}

// The puzzle solved.
MC_RECORD_SHAPE(kRecord, {{"Solved", records::oneOf({"yes"})}});
