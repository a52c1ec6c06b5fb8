/*
 * Keeps the sarcophagus closed or open by one saved value, "Lid", which is read anew at each tap
 * on the lid or the body. Loading rebuilds pictures and regions from the record; the armed crowbar
 * brings a closed room to the open state while the scene runs. Both ways share CreateLidHit(), so
 * the regions that count are set in one place. Taps on the body pass through tapBody() to
 * tapCoin(), which falls back to the body's remark.
 */
#include "screens/ingamescreens/underground/Coffin.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/inventory/ItemCatalogue.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Coffin);

namespace {
const char* kBodyRemark = "A mummified body. I'll let her rest in peace.";
}

Coffin::Coffin(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Coffin) {}

Scene::FileTable Coffin::files() const {
    return {
        {"coffin_01", "Coffin_SpriteSheet.png"},
        {"coffin_02", "Coffin_SpriteSheet.xml"},
        {"coffin_03", "plate_coffin_v001a002.jpg"},
    };
}

bool Coffin::lidOpen() const {
    return recordIs(kRecord, "Lid", "open");
}

void Coffin::onLoadAssets() {
    addPlate("plate_coffin_v001a002");
    lid = addElement("element_coffin_lid_v001a002", false);
    CoinSword = addElement("element_coin_sword_item_v001a001", false);
    CoinSkull = addElement("element_coin_skull_item_v001a001", false);
    CreateLidHit(lidOpen());
    // Under a closed lid the coins stay hidden as they were added. Under an open one each coin's
    // own record decides, so a coin taken on an earlier visit does not come back.
    if (lidOpen()) {
        CoinSword->setAlpha(pickedUp(*this, kRecord, "CoinSword") ? 0 : 1);
        CoinSkull->setAlpha(pickedUp(*this, kRecord, "CoinSkull") ? 0 : 1);
    }
    addRegion("hit_glyphs");
    addGoBack(SceneName::Basement, GamePlayHandler::BasementObj);

    // Independent tests; the go-back comes before them on the tap path, and no region
    // reaches its picture.
    setTapMode(TapMode::Independent);
    onTap("hit_glyphs", [this] { remark("Ancient Egytian Hieroglyphics..."); });
    // The condition is tested at tap time, so this handler starts to work as soon as the lid
    // opens. The coins' regions get no handler of their own because tapBody() tests them.
    onTap(
        "hit_mummy", [this] { return lidOpen(); }, [this] { tapBody(tapPoint()); });
    onTap("hit_Lid", [this] {
        if (lidOpen())
            remark("It's too heavy to lift. I can't put it back on.");
        else
            LidHandler();
    });
}

void Coffin::CreateLidHit(bool open) {
    if (open) {
        // The name "hit_Lid" passes from the closed lid's area to the pushed one's, so its tap
        // handler stays as it is. LidHandler() arrives here with the old area still in place,
        // hence the clearing first.
        clearRegion("hit_Lid");
        addRegion("hit_Lid", "hit_Lid_open");
        lid->setAlpha(1);
        addRegion("hit_mummy");
        addRegion("hit_CoinSword");
        addRegion("hit_CoinSkull");
    } else {
        addRegion("hit_Lid");
    }
}

void Coffin::LidHandler() {
    if (isArmed(*this, ItemName::CrowBar)) {
        sfx().PlaySFX_SuccessLow();
        sfx().PlaySFX_StoneDrag();
        takeItem(*this, ItemName::CrowBar);
        CreateLidHit(true);
        // No pick-up record needs checking here: a coin is taken only through tapBody(), which
        // runs only with the lid open.
        CoinSword->setAlpha(1);
        CoinSkull->setAlpha(1);
        setRecord(kRecord, "Lid", "open");
    } else if (anyArmed(*this)) {
        remark("That item doesn't help. I need to use something that will leverage my force.");
    } else {
        remark("It's a large stone sarcophagus. I can't open it without a lever.");
    }
}

// The two coins lie inside the body's region: the first that holds the point answers.
void Coffin::tapBody(eng::Point p) {
    if (inRegion("hit_CoinSword", p))
        tapCoin("CoinSword", CoinSword, ItemName::CoinSword, "element_Coin_Sword_inven_v001a001");
    else if (inRegion("hit_CoinSkull", p))
        tapCoin("CoinSkull", CoinSkull, ItemName::CoinSkull, "element_Coin_Skull_inven_v001a001");
    else
        remark(kBodyRemark);
}

void Coffin::tapCoin(const char* sub, const std::shared_ptr<eng::Image>& pic, const char* item,
                     const char* icon) {
    // A false result still gets an answer, so a tap within a coin's region is never silent.
    if (!pickUpTap(*this, kRecord, sub, pic, item, icon)) remark(kBodyRemark);
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE(Coffin::kRecord, {{"CoinSkull", records::oneOf({"PickedUp"})},
                                  {"CoinSword", records::oneOf({"PickedUp"})},
                                  {"Lid", records::oneOf({"open"})}});
