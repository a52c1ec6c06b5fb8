/*
 * Runs the close-up of a sphere turned by four coloured buttons. Each button has a pose, and a
 * press plays the animation segment between the current pose and that one, a frame per clock tick.
 * Once the statuette is attached, presses also light a row of lights in the button's colour; a
 * full row that matches the solution opens a shelf with a key. Progress goes into the room's saved
 * record as it happens, and onLoadAssets rebuilds the scene from it. The pictures come from the
 * atlas holder loaded at start-up, so nothing interactive but the way back is built unless that
 * holder is Loaded.
 */
#include "screens/ingamescreens/groundfloor/ArmSphere.h"

#include <cstdio>
#include <iterator>

#include "Game.h"
#include "Save.h"
#include "engine/platform.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/ingamescreens/ArmSphereEmbedded.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(ArmSphere);

namespace {

constexpr const char* kRecord = "ArmSphere";
MC_RECORD_SHAPE(kRecord, records::each({"Pos01", "Pos02", "Pos03", "Pos04", "Pos05", "Pos06",
                                        "Pos07", "Pos08", "Pos09"},
                                       records::oneOf({"red", "green", "blue", "yellow"})));
constexpr const char* kButtonRegions[] = {"hit_ButtonOne", "hit_ButtonTwo", "hit_ButtonThree",
                                          "hit_ButtonFour"};

}  // namespace

ArmSphere::ArmSphere(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::ArmSphere) {}

Scene::FileTable ArmSphere::files() const {
    return {{"armSphere_01", "plate_armillary_sphere_v001a0002.jpg"}};
}

// The clip holds its segments end to end in the order of kSegments, all equally long, so the third
// one starts at 2 * kFramesPerSegment. An unknown name gives -1.
int ArmSphere::segmentFirstFrame(const std::string& segment) {
    for (int i = 0; i < int(std::size(kSegments)); ++i)
        if (segment == kSegments[i]) return i * kFramesPerSegment;
    return -1;
}

bool ArmSphere::isColour(const eng::Json* value) {
    // A light that was cleared is stored as null, so the type is tested before the string is read.
    if (!value || !value->is_string()) return false;
    const std::string& word = value->get_ref<const std::string&>();
    for (const char* c : kColours)
        if (word == c) return true;
    return false;
}

// Pads to two digits: 3 gives "Pos03" and 12 gives "Pos12". The size test keeps the unsigned
// subtraction from wrapping round for longer numbers.
std::string ArmSphere::lightKey(int n) {
    const std::string digits = std::to_string(n);
    return "Pos" + std::string(digits.size() < 2 ? 2 - digits.size() : 0, '0') + digits;
}

int ArmSphere::currentFrame() const {
    return SphereAnimation_mc ? SphereAnimation_mc->currentFrame() : 105;
}

// SphereState names a segment by the letters of its two end poses. On the segment's first frame
// the sphere is in the first pose; any other frame reads as the second, so the answer only holds
// while the sphere is at rest.
char ArmSphere::pose() const {
    const int first = segmentFirstFrame(SphereState);
    return currentFrame() == first ? SphereState[0] : SphereState[1];
}

bool ArmSphere::statuetteAttached() const {
    return recordIs(kRecord, "Statuette", "attached");
}

bool ArmSphere::solved() const {
    return recordIs(kRecord, "Solved", "yes");
}

eng::Json& ArmSphere::recordForWrite() {
    // Without a stored record the scene's own SaveArray is filled in instead, and the caller saves
    // whichever it gets.
    eng::Json* stored = save().RoomRecord(kRecord);
    return stored ? *stored : SaveArray;
}

// ---- building --------------------------------------------------------------------------

std::shared_ptr<eng::Image> ArmSphere::preloaded(const std::string& texture,
                                                 const std::string& place, bool shown) {
    auto pic = std::make_shared<eng::Image>(preloadedAssets->assets.getTexture(texture));
    pic->setName(place);
    pic->setTouchable(false);
    pic->setAlpha(shown ? 1 : 0);
    if (auto p = layout().picture(place)) pic->setPosition(p->x, p->y);
    return pic;
}

void ArmSphere::onLoadAssets() {
    addPlate("plate_armillary_sphere_v001a0002");
    lightSprite = std::make_shared<eng::Container>();
    lightSprite->setName("lightSprite");
    lightSprite->setTouchable(false);
    addChild(lightSprite);

    preloadedAssets = game.ArmSphereImages.get();
    // The holder can exist before its steps have finished, so the pointer alone is not enough: the
    // textures below are fetched at once.
    if (preloadedAssets && preloadedAssets->Loaded) {
        for (int n = 1; n <= kLights; ++n) {
            char name[16];
            // Blue is only a starting texture. The light stays hidden until LightPusher or
            // restoreFromRecord gives it its real colour.
            std::snprintf(name, sizeof name, "pos%02d_blue", n);
            char place[16];
            std::snprintf(place, sizeof place, "light_pos%02d", n);
            lights[size_t(n - 1)] = preloaded(name, place, false);
            lightSprite->addChild(lights[size_t(n - 1)]);
        }
        statuette = preloaded("element_Statuette_v001a002", "element_Statuette_v001a002", false);
        addChild(statuette);
        for (int b = 0; b < 4; ++b) {
            const std::string n = std::to_string(b + 1);
            // Both pictures of a button use the same layout place, and the white one is added
            // later, so it covers the coloured one while the button is pressed.
            buttonColoured[size_t(b)] =
                preloaded("btn" + n + "_" + kColours[b] + "_v001", "btn" + n, false);
            buttonPressed[size_t(b)] = preloaded("btn" + n + "_white_v001", "btn" + n, false);
            addChild(buttonColoured[size_t(b)]);
            addChild(buttonPressed[size_t(b)]);
        }
        SphereAnimation_mc =
            std::make_shared<eng::MovieClip>(preloadedAssets->assets.getTextures("amSp_"));
        SphereAnimation_mc->setName("SphereAnimation_mc");
        SphereAnimation_mc->setSmoothing(false);
        SphereAnimation_mc->setTouchable(false);
        // The clip never plays by itself; the frame handlers set its frames, which lets it run
        // backwards too.
        SphereAnimation_mc->pause();
        SphereAnimation_mc->setCurrentFrame(105);
        if (auto p = layout().picture("SphereAnimation_mc"))
            SphereAnimation_mc->setPosition(p->x, p->y);
        addChild(SphereAnimation_mc);
        LabKey = preloaded("element_LabKey_v001a002", "element_LabKey_v001a002", false);
        addChild(LabKey);
        CreateButtonHits();
        CreateStatuetteHit();
        CreateSphereHit();
        // This must follow the building of all pictures, since it uses the statuette, buttons,
        // lights and key without testing them.
        if (hasRecord(kRecord)) restoreFromRecord();
        onTap("hit_sphere", [this] {
            remark(recordIs("CoffeeTableCloseUp", "Book", "closed")
                       ? "A old way of measuring the position of planets and stars."
                       : "I think it has something to do with outer space.");
        });
        for (int b = 0; b < 4; ++b) {
            onTap(kButtonRegions[b], [this, b] {
                // The sphere can be turned before the statuette is attached, but lights come on
                // only afterwards. ButtonHandler may return without moving the sphere, and the
                // press still counts for the lights.
                ButtonHandler(b + 1);
                if (statuetteAttached()) LightPusher(kColours[b]);
            });
        }
        onTap("hit_Statuette", [this] { tapDeviceTop(); });
    }
    // Without its pieces the close-up is a bare plate, but never a trap: the way back is
    // always there.
    addGoBack(SceneName::CoffeeTable, GamePlayHandler::CoffeeTableObj);
}

void ArmSphere::restoreFromRecord() {
    if (statuetteAttached()) {
        statuette->setAlpha(1);
        for (auto& b : buttonColoured) b->setAlpha(1);
    }
    // The lights come on from the first without a gap; the run ends at the first light
    // that holds no colour word (off, or something no light can show).
    for (int n = 1; n <= kLights; ++n) {
        const std::string key = lightKey(n);
        const eng::Json* v = recordValue(kRecord, key);
        if (!isColour(v)) break;
        const std::string& colour = v->get_ref<const std::string&>();
        // lightArray has to match the lights shown, because LightPusher takes its size as the
        // number already lit.
        lightArray[key] = colour;
        char name[20];
        std::snprintf(name, sizeof name, "pos%02d_%s", n, colour.c_str());
        lights[size_t(n - 1)]->setTexture(preloadedAssets->assets.getTexture(name));
        lights[size_t(n - 1)]->setAlpha(1);
    }
    // The Solved entry decides this, not the lights, so a row cleared after solving leaves the
    // shelf open.
    if (solved()) runSolve(false);
}

void ArmSphere::CreateSphereHit() {
    addRegion("hit_sphere");
}

void ArmSphere::CreateKeyHit() {
    addRegion("hit_LabKey");
}

void ArmSphere::CreateStatuetteHit() {
    addRegion("hit_Statuette");
}

void ArmSphere::CreateButtonHits() {
    for (const char* r : kButtonRegions) addRegion(r);
}

// ---- touches ---------------------------------------------------------------------------

void ArmSphere::tapDeviceTop() {
    // The order matters: using the statuette comes before anything else, and the solved state
    // before the remark, since a solved device normally has its statuette attached as well.
    if (isArmed(*this, ItemName::Statuette)) {
        attachStatuette();
    } else if (solved()) {
        // The key has no tap handler of its own. It is found by testing the tap point inside this
        // region's handler, and its region exists by now because runSolve adds it.
        if (inRegion("hit_LabKey", tapPoint()))
            pickUpTap(*this, kRecord, "LabKey", LabKey, ItemName::LabKey,
                      "element_LabKey_inven_v001a001");
    } else if (statuetteAttached()) {
        remark("The wing statuette fit into the top of the device.");
    } else {
        remark("Looks like something is goes on top of this device.");
    }
}

void ArmSphere::attachStatuette() {
    statuette->setAlpha(1);
    for (auto& b : buttonColoured) b->setAlpha(1);
    sfx().PlaySFX_Thump();
    sfx().PlaySFX_SuccessLow();
    takeItem(*this, ItemName::Statuette);
    setRecord(kRecord, "Statuette", "attached");
}

// ---- turning the sphere ----------------------------------------------------------------

void ArmSphere::ButtonHandler(int btn) {
    // A press during a move is dropped, so StopFrame and stepper_ always belong to a single move.
    if (Animating || !SphereAnimation_mc) return;
    Animating = true;
    const auto& pressed = buttonPressed[size_t(btn - 1)];
    pressed->setAlpha(1);
    sfx().PlaySFX_Bung();
    const char from = pose();
    const char to = kPoses[btn - 1];
    // The sphere is already in this button's pose, so there is no segment to play and the button
    // is released at once.
    if (from == to) {
        pressed->setAlpha(0);
        Animating = false;
        return;
    }
    // Segments are named with the lower letter first. If the poses were 'c' and then 'a', the
    // segment would be "ac", played backwards from its last frame to its first.
    SphereState = from < to ? std::string{from, to} : std::string{to, from};
    const int first = segmentFirstFrame(SphereState);
    const int last = first + kFramesPerSegment - 1;
    auto& clock = eng::platform().clock();
    // The clip may rest in another segment that ends in the same pose, so it first jumps to the
    // matching end of the new one and then steps from there.
    if (from == SphereState[0]) {
        SphereAnimation_mc->setCurrentFrame(first);
        StopFrame = last;
        stepper_ = clock.onFrame(owner(), [this](double) { SphereFrameEnter(); });
    } else {
        SphereAnimation_mc->setCurrentFrame(last);
        StopFrame = first;
        stepper_ = clock.onFrame(owner(), [this](double) { SphereFrameEnterRev(); });
    }
}

void ArmSphere::SphereFrameEnter() {
    const int f = SphereAnimation_mc->currentFrame();
    // The test comes before the step, so the final frame stays up for one tick before the move
    // ends. The second bound keeps the clip inside its range whatever StopFrame holds.
    if (f == StopFrame || f >= kLastFrame) {
        endMove();
        return;
    }
    SphereAnimation_mc->setCurrentFrame(f + 1);
}

void ArmSphere::SphereFrameEnterRev() {
    const int f = SphereAnimation_mc->currentFrame();
    if (f == StopFrame || f <= 0) {
        endMove();
        return;
    }
    SphereAnimation_mc->setCurrentFrame(f - 1);
}

// Both directions finish here. Clearing Animating lets the next press through, and removing the
// handler stops the stepping.
void ArmSphere::endMove() {
    SphereAnimation_mc->pause();
    for (auto& b : buttonPressed) b->setAlpha(0);
    Animating = false;
    eng::platform().clock().remove(stepper_);
    stepper_ = 0;
}

// ---- the lights ------------------------------------------------------------------------

void ArmSphere::LightPusher(const std::string& colour) {
    // The number lit gives the next free place: with three lit, the key is "Pos04", a red press
    // uses texture "pos04_red", and the picture is lights[3].
    const int lit = int(lightArray.size());
    if (lit < kLights) {
        const std::string key = lightKey(lit + 1);
        lightArray[key] = colour;
        char name[20];
        std::snprintf(name, sizeof name, "pos%02d_%s", lit + 1, colour.c_str());
        lights[size_t(lit)]->setTexture(preloadedAssets->assets.getTexture(name));
        lights[size_t(lit)]->setAlpha(1);
        setRecord(kRecord, key, colour);
        // The row is checked only when full. A wrong row stays lit until the next press clears it.
        if (lit + 1 == kLights) Solve();
        return;
    }
    // The tenth press only clears.
    for (auto& l : lights) l->setAlpha(0);
    lightArray.clear();
    eng::Json& rec = recordForWrite();
    // Null is written for every light, so that restoreFromRecord stops at the first one and finds
    // the row empty.
    for (int n = 1; n <= kLights; ++n) rec[lightKey(n)] = nullptr;
    save().SaveRoomData(kRecord, rec);
}

void ArmSphere::Solve() {
    for (int n = 1; n <= kLights; ++n) {
        auto it = lightArray.find(lightKey(n));
        // Colour and position must both agree; one mismatch leaves the device unsolved, with no
        // remark or sound.
        if (it == lightArray.end() || it->second != kSolution[n - 1]) return;
    }
    runSolve(true);
}

void ArmSphere::runSolve(bool SaveIt) {
    // The open shelf takes the statuette's picture, in its own larger frame.
    statuette->setTexture(preloadedAssets->assets.getTexture("element_shelf_open_v001a002"));
    // The shelf first takes its own texture's size, which stays if the layout gives no usable
    // width and height.
    statuette->readjustSize();
    if (auto p = layout().picture("element_shelf_open_v001a002")) {
        statuette->setPosition(p->x, p->y);
        if (p->w > 0 && p->h > 0) {
            statuette->setWidth(p->w);
            statuette->setHeight(p->h);
        }
    }
    statuette->setAlpha(1);
    CreateKeyHit();
    LabKey->setAlpha(pickedUp(*this, kRecord, "LabKey") ? 0 : 1);
    // A restored scene ends here: only a fresh solution plays the sounds and writes the record.
    if (!SaveIt) return;
    sfx().PlaySFX_ChestOpen();
    sfx().PlaySFX_SuccessLow();
    setRecord(kRecord, "Solved", "yes");
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("ArmSphere", {{"LabKey", records::oneOf({"PickedUp"})},
                              {"Solved", records::oneOf({"yes"})},
                              {"Statuette", records::oneOf({"attached"})}});
