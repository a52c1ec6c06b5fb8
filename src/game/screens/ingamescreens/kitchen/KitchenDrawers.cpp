/*
 * Works two drawers with one set of methods: each Drawer holds the names and pictures of its side,
 * and the tap handlers are handed left_ or right_. showDrawer is the one place that sets a
 * drawer's look and regions, both at build and after each tap. drawerTap then stores the new
 * state, which the kitchen reads to draw its own drawers.
 */
#include "screens/ingamescreens/kitchen/KitchenDrawers.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(KitchenDrawers);

namespace {
constexpr const char* kRecord = "KitchenDrawers";
}  // namespace

KitchenDrawers::KitchenDrawers(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::KitchenDrawers) {
    // The entries are given by position: the drawer's sub-key and region, the battery's sub-key
    // and region, the item and its inventory picture. The two pictures are filled in by
    // onLoadAssets, so showDrawer must not run before that.
    left_ = {"LeftDrawer",     "hit_LeftDrawer",     "BatteryOne",
             "hit_BatteryOne", ItemName::BatteryOne, "element_inven_battery_one_v001a001"};
    right_ = {"RightDrawer",    "hit_RightDrawer",    "BatteryTwo",
              "hit_BatteryTwo", ItemName::BatteryTwo, "element_inven_battery_two_v001a001"};
}

Scene::FileTable KitchenDrawers::files() const {
    return {
        {"kitchenDrawers_01", "KitchenDrawer_SpriteSheet_01.png"},
        {"kitchenDrawers_02", "KitchenDrawer_SpriteSheet_01.xml"},
        {"kitchenDrawers_03", "plate_KitchenDrawer_v001a002.jpg"},
    };
}

void KitchenDrawers::onLoadAssets() {
    addPlate("plate_KitchenDrawer_v001a002");
    // Each picture goes to both the scene's member and the Drawer, so a change through d.pic or
    // d.battery shows in either. All four start hidden, and the two Create calls below set them
    // from the record.
    LeftDrawer = left_.pic = addElement("element_DrawerLeft_v001a002", false);
    RightDrawer = right_.pic = addElement("element_DrawerRight_v001a002", false);
    BatteryOne = left_.battery = addElement("element_battery_one_v001a002", false);
    BatteryTwo = right_.battery = addElement("element_battery_two_v002a002", false);
    CreateLeftDrawerHit(doorIsOpen(*this, kRecord, left_.sub));
    CreateRightDrawerHit(doorIsOpen(*this, kRecord, right_.sub));
    addGoBack(SceneName::Kitchen, GamePlayHandler::KitchenObj);

    // Every test stands by itself, in this order, and sees what the earlier ones left; a
    // battery is tested before its drawer, so the tap that pulls a drawer out never takes
    // its battery, and each drawer's two outlines are one test.
    setTapMode(TapMode::Independent);
    onTap(
        left_.batteryRegion, [this] { return left_.out(); }, [this] { batteryTap(left_); });
    onTap(left_.region, [this] { drawerTap(left_); });
    onTap(
        right_.batteryRegion, [this] { return right_.out(); }, [this] { batteryTap(right_); });
    onTap(right_.region, [this] { drawerTap(right_); });
}

void KitchenDrawers::CreateLeftDrawerHit(bool open) {
    showDrawer(left_, open);
}
void KitchenDrawers::CreateRightDrawerHit(bool open) {
    showDrawer(right_, open);
}
void KitchenDrawers::CreateBatteryOneHit() {
    addRegion(left_.batteryRegion);
}
void KitchenDrawers::CreateBatteryTwoHit() {
    addRegion(right_.batteryRegion);
}

// The drawer's picture, its battery and both regions as the drawer stands.
void KitchenDrawers::showDrawer(Drawer& d, bool open) {
    d.pic->setAlpha(open ? 1 : 0);
    d.battery->setAlpha(open && !pickedUp(*this, kRecord, d.batterySub) ? 1 : 0);
    redrawRegion(d.region, open ? d.region + "_open" : d.region);
    // The battery's region goes when the drawer shuts, so it does not outlast the picture it
    // belongs to.
    if (!open) {
        // Clearing works by the name in `d`, so this branch needs no test of which side it is.
        clearRegion(d.batteryRegion);
    } else if (&d == &left_) {
        CreateBatteryOneHit();
    } else {
        CreateBatteryTwoHit();
    }
}

void KitchenDrawers::drawerTap(Drawer& d) {
    // The new state is worked out before showDrawer changes the picture, then used for the sound,
    // the look and the stored word, so the three agree.
    const bool open = !d.out();
    if (open)
        sfx().PlaySFX_DrawerOpen();
    else
        sfx().PlaySFX_DrawerClose();
    showDrawer(d, open);
    // These drawers store "closed" where the fridge stores "close"; the record shape below accepts
    // only this spelling.
    setRecord(kRecord, d.sub, open ? "open" : "closed");
}

void KitchenDrawers::batteryTap(Drawer& d) {
    pickUpTap(*this, kRecord, d.batterySub, d.battery, d.item, d.icon);
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("KitchenDrawers", {{"LeftDrawer", records::oneOf({"open", "closed"})},
                                   {"RightDrawer", records::oneOf({"open", "closed"})},
                                   {"BatteryOne", records::oneOf({"PickedUp"})},
                                   {"BatteryTwo", records::oneOf({"PickedUp"})}});
