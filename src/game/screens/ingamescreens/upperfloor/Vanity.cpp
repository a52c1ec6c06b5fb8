/*
 * Builds the vanity close-up around a drawer that a Lid opens and closes. The clock hand and the
 * coin ring follow the drawer: showItems runs after the build and after each toggle, setting their
 * pictures and regions to match. A tap on the drawer goes through tapDrawer, which asks for the
 * silver key only while nothing is stored for this room.
 */
#include "screens/ingamescreens/upperfloor/Vanity.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Vanity);

Vanity::Vanity(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Vanity) {}

Scene::FileTable Vanity::files() const {
    return {
        {"vanity_01", "plate_vainty_v001a002.jpg"},
        {"vanity_02", "Vanity_SpriteSheet.png"},
        {"vanity_03", "Vanity_SpriteSheet.xml"},
    };
}

void Vanity::onLoadAssets() {
    addPlate("plate_vainty_v001a002");
    drawer = addElement("element_drawer_open_v001a001", false);
    clockHand = addElement("element_Clocl_hourhand_v001a001", false);
    coinRing = addElement("element_coin_rinf_v001a001", false);
    drawer_ = std::make_unique<Lid>(*this, kRecord, "Drawer", "hit_Drawer", "hit_Drawer",
                                    "hit_Drawer_open", drawer);
    drawer_->openSound = &SoundFX::PlaySFX_DrawerOpen;
    drawer_->closeSound = &SoundFX::PlaySFX_DrawerClose;
    drawer_->build();
    // The drawer may be built open from the record, so the items are matched to it before the
    // first tap.
    showItems(drawer_->isOpen());
    addRegion("hit_Zovar");
    addRegion("hit_hairDryer");
    addGoBack(SceneName::BedRoom, GamePlayHandler::BedRoomObj);

    onTap("hit_hairDryer",
          [this] { remark("A hair dryer and some skin organic skin care products."); });
    onTap("hit_Zovar", [this] { FadeOut(SceneName::Zovar, GamePlayHandler::ZovarObj, true); });
    // The two items are tested one after the other; the drawer is tested whatever they did.
    onTap("hit_ClockHand", [this] {
        // The drawer's picture is asked at the tap itself, so a closed drawer gives nothing away.
        if (drawerOpen())
            pickUpTap(*this, kRecord, "ClockHand", clockHand, ItemName::ClockHand,
                      "element_ClockHourHand_inven_v001a001");
    });
    onTap("hit_Coin", [this] {
        if (drawerOpen())
            pickUpTap(*this, kRecord, "CoinRing", coinRing, ItemName::CoinRing,
                      "element_Coin_Ring_inven_v001a001");
    });
    // Registered after the two items, so the tap that opens the drawer has already passed their
    // tests and cannot take one as well.
    onTap("hit_Drawer", [this] { tapDrawer(); });
    setTapMode(TapMode::Independent);
}

// An open drawer shows what has not been taken yet; a closed one hides both items and removes
// their regions.
void Vanity::showItems(bool open) {
    if (open) {
        clockHand->setAlpha(pickedUp(*this, kRecord, "ClockHand") ? 0 : 1);
        coinRing->setAlpha(pickedUp(*this, kRecord, "CoinRing") ? 0 : 1);
        addRegion("hit_ClockHand");
        addRegion("hit_Coin");
    } else {
        clockHand->setAlpha(0);
        coinRing->setAlpha(0);
        clearRegion("hit_ClockHand");
        clearRegion("hit_Coin");
    }
}

void Vanity::OpenCloseDrawer() {
    // The toggle's result is the drawer's new state, which the items then follow.
    showItems(drawer_->toggle());
}

void Vanity::tapDrawer() {
    // Any stored value for this room counts as unlocked. Once the drawer's state is stored, even
    // as "closed", it opens again without the key.
    if (hasRecord(kRecord)) {
        OpenCloseDrawer();
        return;
    }
    if (isArmed(*this, ItemName::SilverKey)) {
        sfx().PlaySFX_SuccessLow();
        // The key is used up, and the same tap opens the drawer.
        takeItem(*this, ItemName::SilverKey);
        OpenCloseDrawer();
        return;
    }
    sfx().PlaySFX_LockedDoor();
    remark(anyArmed(*this) ? "That item doesn't unlock the drawer." : "The drawer is locked.");
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Vanity", {{"ClockHand", records::oneOf({"PickedUp"})},
                           {"CoinRing", records::oneOf({"PickedUp"})},
                           {"Drawer", records::oneOf({"closed", "open"})}});
