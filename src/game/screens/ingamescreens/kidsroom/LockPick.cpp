/*
 * Runs the lock close-up as two drags that share one cylinder. onDragBegan() places an armed tool
 * if one is lacking, then picks which tool the touch holds; onDrag() passes moves to that tool's
 * scrub method while the touch stays in its region. The pin keeps its angle in pinAngle_, and the
 * screwdriver's frame sets the turn of both disc halves and of the pin's outer layer.
 * ScrewDriverScrub() tests both positions and calls Solve(), which records the result and fades to
 * the chest. The placed tools are recorded, but not how far they are turned.
 */
#include "screens/ingamescreens/kidsroom/LockPick.h"

#include <cmath>
#include <cstdlib>

#include "Game.h"
#include "engine/trace.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/inventory/ItemCatalogue.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(LockPick);

namespace {

constexpr const char* kRecord = "LockPick";

}  // namespace

LockPick::LockPick(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::LockPick) {}

Scene::FileTable LockPick::files() const {
    return {
        {"lockpick_01", "LockPick_SpriteSheet_01.png"},
        {"lockpick_02", "LockPick_SpriteSheet_01.xml"},
        {"lockpick_03", "LockPick_SpriteSheet_02.png"},
        {"lockpick_04", "LockPick_SpriteSheet_02.xml"},
        {"lockpick_05", "plate_lock_pick_v001a002.jpg"},
    };
}

// ---- geometry ------------------------------------------------------------------------

double LockPick::pinTouchAngle(eng::Point p) {
    // atan2 gives -180 to 180, and adding 180 moves that to 0 to 360. As y grows downward, a touch
    // straight above the centre gives 90, one to the right 180 and one below 270.
    return std::atan2(double(p.y) - kPinTouchCentre.y, double(p.x) - kPinTouchCentre.x) * 180 /
               3.14159265358979323846 +
           180;
}

// Only the direction of the change counts, not its size; equal angles count as forward. The pin
// stops at 0, and a step past 140 springs back: 138 goes to 141 and so to 135. All angles reached
// from 0 are multiples of 3.
int LockPick::nextPinAngle(int pin, double prevAngle, double currentAngle) {
    int next = pin + (prevAngle > currentAngle ? -kPinStep : kPinStep);
    if (next < 0) next = 0;
    if (next > kPinMax) next = kPinSpringBack;
    return next;
}

// The band is cut into 36 steps of about 18.9, counted down from the left: x = 120 gives 35, x =
// 470 is step 18 and gives 17. Left of the band the result exceeds 35, so the caller must clamp
// it; abs keeps it from going negative on the right.
int LockPick::screwDriverFrame(float x) {
    const int step = int(std::floor((double(x) - kBandLeft) / (double(kBandWidth) / 36)));
    return std::abs(step - (kScrewDriverFrames - 1));
}

// 18 frames make 25 degrees, rounded up to whole degrees: frame 35 is 48.6 and gives 49.
int LockPick::cylinderDegrees(int frame) {
    return int(std::ceil(frame * 25.0 / 18.0));
}

int LockPick::screwDriverFrameShown() const {
    return ScrewDriver_mc ? ScrewDriver_mc->currentFrame() : 0;
}

// ---- building --------------------------------------------------------------------------

void LockPick::onLoadAssets() {
    addPlate("plate_lock_pick_v001a002");
    CreateFaceHit();
    ring = addElement("element_ring_v001a002");
    discRight = addPivot("element_lock_disc_v001a003", kDiscPivot);
    std::vector<eng::TexturePtr> frames;
    for (const auto& f : assets.getTextures("screwdriver_anima_v001_")) frames.push_back(f);
    // With fewer than 35 frames the clamp in ScrewDriverScrub() would keep the frame from passing
    // kOpenFrameAbove, hence the trace.
    if (int(frames.size()) < kScrewDriverFrames)
        eng::trace("LockPick: the screwdriver has " + std::to_string(frames.size()) +
                   " frames, not " + std::to_string(kScrewDriverFrames));
    if (frames.empty()) frames.push_back(sceneTexture("screwdriver_anima_v001_0000"));
    ScrewDriver_mc = std::make_shared<eng::MovieClip>(frames);
    ScrewDriver_mc->setName("ScrewDriver_mc");
    ScrewDriver_mc->setTouchable(false);
    ScrewDriver_mc->setAlpha(0);
    placeAt(ScrewDriver_mc, "screwdriver_anima_v001_0000");
    addChild(ScrewDriver_mc);
    // Added after the screwdriver so that this half covers it, while the right half lies behind.
    discLeft = addPivot("element_lock_disc_left_v001a003", kDiscPivot);
    CreateScrewDriverHit();
    CreateHairPinHit();
    HairPinAttached = recordIs(kRecord, "HairPin", "attached");
    ScrewDriverAttached = recordIs(kRecord, "ScrewDriver", "attached");
    HairPinImage->setAlpha(HairPinAttached ? 1 : 0);
    ScrewDriver_mc->setAlpha(ScrewDriverAttached ? 1 : 0);
    addGoBack(SceneName::Chest, GamePlayHandler::ChestObj);
}

void LockPick::CreateFaceHit() {
    addRegion("hit_Face");
}

void LockPick::CreateScrewDriverHit() {
    addRegion("hit_ScrewDriver");
}

// Two layers share the pin's turning point: the outer one turns with the cylinder, the
// inner one (the pin and its outline) with the pin's own drag.
void LockPick::CreateHairPinHit() {
    Pivot pin = addPivot("element_hairpin_v001a001", kPinPivot, "hit_HairPin");
    HairPinContainer = pin.holder;
    HairPinImage = pin.picture;
    HairPinMotherContainer = std::make_shared<eng::Container>();
    HairPinMotherContainer->setName("HairPinMotherContainer");
    HairPinMotherContainer->setPosition(kPinPivot.x, kPinPivot.y);
    // The outer layer takes the pin's own index, so the drawing order stays as it was.
    addChildAt(HairPinMotherContainer, getChildIndex(HairPinContainer.get()));
    // The outer layer already stands at the turning point; any offset here would make the pin
    // swing instead of turning in place.
    HairPinContainer->setPosition(0, 0);
    HairPinMotherContainer->addChild(HairPinContainer);
}

// ---- touches ---------------------------------------------------------------------------

bool LockPick::onDragBegan(eng::Point p) {
    // Placing comes first, so the touch that places a tool can also start dragging it.
    if ((!ScrewDriverAttached || !HairPinAttached) && inRegion("hit_Face", p)) FaceHandler();
    // The pin's region wins where the two overlap, even while the pin is not attached.
    if (inRegion("hit_HairPin", p)) {
        ScrubbingHairPin = HairPinAttached;
    } else if (inRegion("hit_ScrewDriver", p) && ScrewDriverAttached) {
        ScrubbingScrewDriver = true;
    }
    return ScrubbingHairPin || ScrubbingScrewDriver;
}

void LockPick::onDrag(DragPhase phase, eng::Point p) {
    if (phase == DragPhase::Moved) {
        // Moves outside the tool's region are ignored, but the drag stays alive and resumes when
        // the touch comes back.
        if (ScrubbingScrewDriver && inRegion("hit_ScrewDriver", p)) {
            startLoop();
            ScrewDriverScrub(p.x);
        }
        if (ScrubbingHairPin && inRegion("hit_HairPin", p)) {
            startLoop();
            HairPinScrub(p);
        }
        return;
    }
    // the finger lifted, or the scene went while it was down
    stopLoop();
    ScrubbingScrewDriver = ScrubbingHairPin = false;
}

// Each tool is recorded as soon as it is placed, so onLoadAssets() shows it again on the next
// visit.
void LockPick::FaceHandler() {
    if (!ScrewDriverAttached && isArmed(*this, ItemName::ScrewDriver)) {
        sfx().PlaySFX_ItemPlace();
        sfx().PlaySFX_SuccessLow();
        takeItem(*this, ItemName::ScrewDriver);
        ScrewDriverAttached = true;
        ScrewDriver_mc->setAlpha(1);
        setRecord(kRecord, "ScrewDriver", "attached");
    }
    if (!HairPinAttached && isArmed(*this, ItemName::HairPin)) {
        sfx().PlaySFX_ItemPlace();
        sfx().PlaySFX_SuccessLow();
        takeItem(*this, ItemName::HairPin);
        HairPinAttached = true;
        HairPinImage->setAlpha(1);
        setRecord(kRecord, "HairPin", "attached");
    }
}

void LockPick::HairPinScrub(eng::Point p) {
    MouseCurrentAngle = pinTouchAngle(p);
    pinAngle_ = nextPinAngle(pinAngle_, MousePrevAngle, MouseCurrentAngle);
    HairPinContainer->setRotation(eng::toRadians(float(pinAngle_)));
    MousePrevAngle = MouseCurrentAngle;
}

void LockPick::ScrewDriverScrub(float x) {
    int frame = screwDriverFrame(x);
    if (frame > ScrewDriver_mc->numFrames() - 1) frame = ScrewDriver_mc->numFrames() - 1;
    ScrewDriver_mc->setCurrentFrame(frame);
    const float turn = eng::toRadians(float(cylinderDegrees(frame)));
    discRight.turnTo(turn);
    discLeft.turnTo(turn);
    HairPinMotherContainer->setRotation(turn);
    // From frame 28 on the left half is hidden; turning back below that shows it again.
    discLeft.picture->setAlpha(frame >= kLeftHalfGoneFrame ? 0 : 1);
    // The lock opens at frame 34 or 35 with the pin at 132 or more. The test runs on screwdriver
    // moves alone, so the pin has to be turned before the screwdriver's last move.
    if (frame > kOpenFrameAbove && pinAngle_ > kOpenPinAbove) Solve();
}

void LockPick::Solve() {
    // Further moves past both limits would call this again during the fade; the flag keeps the
    // sound, record and fade to one run.
    if (Solving) return;
    Solving = true;
    stopLoop();
    sfx().PlaySFX_Unlock();
    setRecord(kRecord, "Solved", "yes");
    FadeOut(SceneName::Chest, GamePlayHandler::ChestObj, true);
}

// ---- the pick's loop -------------------------------------------------------------------

void LockPick::startLoop() {
    // Called on each move, so the flag keeps the loop from being started over and over.
    if (soundPlaying) return;
    sfx().PlaySFX_LockPick();
    soundPlaying = true;
}

// May be called repeatedly: drag end, Solve(), onExit() and dispose() all come here, and the flag
// makes the later calls do nothing.
void LockPick::stopLoop() {
    if (!soundPlaying) return;
    soundPlaying = false;
    if (game.SoundFXObj) game.SoundFXObj->soundManager.stopSound("LockPick");
}

void LockPick::onExit() {
    stopLoop();
}

void LockPick::dispose() {
    // Play left through the menu in the middle of a drag: the loop goes with the lock.
    stopLoop();
    Scene::dispose();
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("LockPick", {{"HairPin", records::oneOf({"attached"})},
                             {"ScrewDriver", records::oneOf({"attached"})},
                             {"Solved", records::oneOf({"yes"})}});
