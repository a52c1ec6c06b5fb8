#include "screens/ingamescreens/kitchen/Well.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Well);

namespace {
constexpr const char* kRecord = "Well";
constexpr const char* kRopeOn = "element_rope_on_v001a001";
constexpr const char* kRopeBucket = "element_rope_bucket_on_v001a001";
constexpr const char* kRopeDown = "element_rope_down_v001a001";
}  // namespace

Well::Well(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Well) {}

Scene::FileTable Well::files() const {
    return {
        {"well_01", "plate_well_V001a002.jpg"},
        {"well_02", "Well_SpriteSheet.png"},
        {"well_03", "Well_SpriteSheet.xml"},
    };
}

void Well::onLoadAssets() {
    addPlate("plate_well_V001a002");
    rope = addElement(kRopeOn, false);
    LittleHouse = addElement("element_litteHouse_v001a001", false);
    bool houseRegion = true;
    if (recordIs(kRecord, "Rope", "attached")) {
        RopeAttached = true;
        rope->setAlpha(1);
        if (recordIs(kRecord, "Bucket", "attached")) {
            BucketAttached = true;
            if (recordIs(kRecord, "RopeDown", "yes")) {
                RopeDown = true;
                setRope(kRopeDown);
                houseRegion = false;
            } else {
                setRope(kRopeBucket);
                // The little house comes up only with a raise.
                LittleHouse->setAlpha(recordIs(kRecord, "RopeDown", "no") &&
                                              !pickedUp(*this, kRecord, "LittleHouse")
                                          ? 1
                                          : 0);
            }
        }
    }
    if (houseRegion) CreateLittleHouseHit();
    CreateHoleHit();
    addGoBack(SceneName::Backyard, GamePlayHandler::BackyardObj);

    // While the bucket is up the little house is tested first and the hole only when it
    // does not take the tap; while the bucket is down only the hole.
    setTapMode(TapMode::Chain);
    onTap(
        "hit_LittleHouse",
        [this] {
            return !RopeDown && recordIs(kRecord, "RopeDown", "no") &&
                   !pickedUp(*this, kRecord, "LittleHouse");
        },
        [this] { takeLittleHouse(); });
    onTap("hit_Hole", [this] { HoleHandler(); });
}

void Well::CreateHoleHit() {
    addRegion("hit_Hole");
}
void Well::CreateLittleHouseHit() {
    addRegion("hit_LittleHouse");
}

void Well::setRope(const char* texture) {
    setPicture(rope, texture);
    rope->setAlpha(1);
}

void Well::takeLittleHouse() {
    pickUpTap(*this, kRecord, "LittleHouse", LittleHouse, ItemName::LittleHouse,
              "element_LittleHouse_inven_v001a001");
}

void Well::HoleHandler() {
    if (!RopeAttached) {
        if (isArmed(*this, ItemName::Rope)) {
            sfx().PlaySFX_Thump();
            sfx().PlaySFX_ItemPlace();
            rope->setAlpha(1);
            RopeAttached = true;
            takeItem(*this, ItemName::Rope);
            setRecord(kRecord, "Rope", "attached");
        } else if (anyArmed(*this)) {
            remark("It would just fall down the hole.");
        } else {
            remark("It looks like there's something down there.");
        }
        return;
    }
    if (!BucketAttached) {
        if (isArmed(*this, ItemName::Bucket)) {
            sfx().PlaySFX_Thump();
            sfx().PlaySFX_ItemPlace();
            setRope(kRopeBucket);
            BucketAttached = true;
            takeItem(*this, ItemName::Bucket);
            setRecord(kRecord, "Bucket", "attached");
        } else if (isArmed(*this, ItemName::Pot)) {
            remark("The pot is too difficult to tie. A bucket would be better.");
        } else if (anyArmed(*this)) {
            remark("That doesn't make sense.");
        } else {
            remark("I need to attach something to the rope.");
        }
        return;
    }
    // Rope and bucket: the armed item plays no part and stays armed.
    if (!RopeDown) {
        sfx().PlaySFX_Splash();
        RopeDown = true;
        setRope(kRopeDown);
        LittleHouse->setAlpha(0);
        clearRegion("hit_LittleHouse");
        setRecord(kRecord, "RopeDown", "yes");
    } else {
        sfx().PlaySFX_SplashOut();
        RopeDown = false;
        setRope(kRopeBucket);
        LittleHouse->setAlpha(pickedUp(*this, kRecord, "LittleHouse") ? 0 : 1);
        CreateLittleHouseHit();
        setRecord(kRecord, "RopeDown", "no");
    }
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Well", {{"Bucket", records::oneOf({"attached"})},
                         {"LittleHouse", records::oneOf({"PickedUp"})},
                         {"Rope", records::oneOf({"attached"})},
                         {"RopeDown", records::oneOf({"no", "yes"})}});
