/*
 * Runs the brewing puzzle from the saved record rather than from members: a tap on the fire pit or
 * the mouth looks at the armed inventory item, asks is() for the present state, then writes the
 * new word and fades in the matching picture. Water goes from absent to half to full through
 * pour(), and lightFire() is reached only when it is full. fillTestTube() checks five conditions
 * before handing out the green tube. With no fitting item armed, a tap only gives a remark.
 * onLoadAssets() rebuilds the pictures from the same words.
 */
#include "screens/ingamescreens/underground/Cauldron.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemCatalogue.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Cauldron);

Cauldron::Cauldron(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::Cauldron) {}

Scene::FileTable Cauldron::files() const {
    return {
        {"cauldron_01", "Cauldron_SpriteSheet_01.png"},
        {"cauldron_02", "Cauldron_SpriteSheet_01.xml"},
        {"cauldron_03", "plate_cauldrun_v001a002.jpg"},
    };
}

bool Cauldron::hasRecord() const {
    return Scene::hasRecord(kRecord);
}

bool Cauldron::is(const char* sub, const char* word) const {
    return recordIs(kRecord, sub, word);
}

void Cauldron::onLoadAssets() {
    addPlate("plate_cauldrun_v001a002");
    // Ingredients are drawn only in full water, and the orange bottle decides which of the two
    // full pictures shows. One added to half water is recorded but stays out of sight until the
    // second pour.
    const bool full = is("water", "full"), lit = is("fire", "lit");
    const bool orange = is("OrangeBottle", "attached");
    fire = addElement("element_flameOn_v001a003", lit);
    water = addElement("element_water__half_filled_v001a002", is("water", "half"));
    waterfull = addElement("element_water_filled_v001a002", full && !orange);
    greenwater = addElement("element_water_filled_green_v001a002", full && orange);
    aminoacids = addElement("element_acids_v001a002", full && is("AminoAcids", "attached"));
    steam = addElement("element_bubbles_v001a003", lit);
    toguroot = addElement("toguRoot_v001a002", full && is("ToguRoot", "attached"));
    addRegion("hit_mouth");
    addRegion("hit_fire");
    addGoBack(SceneName::Cave, GamePlayHandler::CaveObj);

    setTapMode(TapMode::Chain);
    onTap("hit_fire", [this] { tapFire(); });
    onTap("hit_mouth", [this] { tapMouth(); });
}

// The cue is read from a record that may not exist yet: no record, no cue.
void Cauldron::onGoBack() {
    if (is("GreenTestTube", "PickedUp"))
        PlayMusicCue(*game.MusicObj, save(), "Cauldron_01", CueGate::NoCurrentSong,
                     &Music::LoadMainThemeReduced, 3, 2);
    Scene::onGoBack();
}

void Cauldron::fadeIn(const std::shared_ptr<eng::Image>& pic, double seconds) {
    tween(pic, eng::Prop::Alpha, 1, seconds);
}

// Without a host or an inventory nothing changes. A name for which field() returns null is passed
// on as a null picture instead of being dereferenced.
void Cauldron::changeItem(const char* to, const char* icon, const char* from) {
    Inventory* inv = host() ? host()->InventoryObj.get() : nullptr;
    if (!inv) return;
    const auto* held = inv->field(from);
    const auto* next = inv->field(to);
    inv->ChangeInventoryItem(next ? *next : nullptr, to, icon, held ? *held : nullptr, from);
}

// ---- the fire pit --------------------------------------------------------------------

void Cauldron::tapFire() {
    // Armed matches work only over full water. If the fire already burns, the tap ends here
    // without a remark or a sound.
    if (isArmed(*this, ItemName::Matches)) {
        if (is("water", "half"))
            remark("Still need to add more water before lighting the fire.");
        else if (!is("water", "full"))
            remark("I should add water before lighting the fire.");
        else if (!is("fire", "lit"))
            lightFire();
        return;
    }
    // The fire is tested before the water: it is lit only over full water, so the other order
    // would hide the remark on the steady fire.
    if (!hasRecord())
        remark("A fire pit.");
    else if (is("fire", "lit"))
        remark("The fire is burning steadily.");
    else if (is("water", "full"))
        remark("I should start a fire.");
    else if (is("water", "half"))
        remark("I should add more water before trying to start a fire.");
    else
        remark("I should add water to the cauldron then try to start a fire.");
}

void Cauldron::lightFire() {
    sfx().PlaySFX_Match();
    // The sounds wait for the pictures: the fireball for the end of the one-second flame fade, the
    // boiling for the end of the two-second steam fade.
    tween(fire, eng::Prop::Alpha, 1, kFade, eng::Ease::Linear,
          [this] { sfx().PlaySFX_FireBall(); });
    tween(steam, eng::Prop::Alpha, 1, kSteamFade, eng::Ease::Linear,
          [this] { sfx().PlaySFX_WaterBoil(); });
    // Written at once, not when the fades end, so a player who leaves early finds the fire lit on
    // return.
    setRecord(kRecord, "fire", "lit");
    // Whichever of the two fires is lit second uses the matches up.
    if (recordIs("ChemSet", "Oil", "attached") && recordIs("ChemSet", "Burned", "yes")) {
        remark("I've use all the matches.");
        takeItem(*this, ItemName::Matches);
    }
}

// ---- the mouth -----------------------------------------------------------------------

void Cauldron::tapMouth() {
    if (isArmed(*this, ItemName::PotFilled)) {
        pour();
    } else if (isArmed(*this, ItemName::OrangeBottle)) {
        addIngredient(ItemName::OrangeBottle);
    } else if (isArmed(*this, ItemName::AminoAcids)) {
        addIngredient(ItemName::AminoAcids);
    } else if (isArmed(*this, ItemName::ToguRoot)) {
        addIngredient(ItemName::ToguRoot);
    } else if (isArmed(*this, ItemName::EmptyTestTube)) {
        fillTestTube();
    } else {
        lookRemark();
    }
}

void Cauldron::pour() {
    sfx().PlaySFX_ItemPlace();
    sfx().PlaySFX_WaterPour();
    // Pouring into a full cauldron makes the sounds but leaves the record and the filled pot as
    // they are.
    if (is("water", "full")) return;
    if (is("water", "half")) {
        // The second pour: the full (or green) water with what went in before; the half
        // picture stays beneath.
        fadeIn(is("OrangeBottle", "attached") ? greenwater : waterfull);
        if (is("AminoAcids", "attached")) fadeIn(aminoacids);
        if (is("ToguRoot", "attached")) fadeIn(toguroot);
        setRecord(kRecord, "water", "full");
        takeItem(*this, ItemName::PotFilled);
        return;
    }
    // The first pour turns the filled pot back into the empty one, which is needed for the second.
    // The second pour takes the pot away.
    fadeIn(water);
    setRecord(kRecord, "water", "half");
    changeItem(ItemName::Pot, "element_pot_inven_v001a001", ItemName::PotFilled);
}

void Cauldron::addIngredient(const char* item) {
    // The copy lets the tests below compare text; comparing the const char* itself with another
    // pointer would compare addresses.
    const std::string name = item;
    const bool full = is("water", "full"), half = is("water", "half");
    if (name == ItemName::OrangeBottle) {
        sfx().PlaySFX_ItemPlace();
        sfx().PlaySFX_SplashTwo();
        // The green picture fades in over the clear one, which is not hidden.
        if (full) fadeIn(greenwater);
    } else if (hasRecord()) {
        // The amino acids and the root: a thump on the dry bottom, a splash in water.
        sfx().PlaySFX_ItemPlace();
        if (full || half)
            sfx().PlaySFX_SplashTwo();
        else
            sfx().PlaySFX_Thump();
        if (full) fadeIn(name == ItemName::AminoAcids ? aminoacids : toguroot);
    } else if (name == ItemName::ToguRoot) {
        sfx().PlaySFX_ItemPlace();  // the amino acids into no record at all make no sound
    }
    // Drops the first five characters of the item's name; the rest has to equal the record key
    // that is() asks for, such as "OrangeBottle". The write comes after the sounds because it can
    // create the very record that hasRecord() tested above.
    setRecord(kRecord, name.substr(5), "attached");
    takeItem(*this, item);
}

void Cauldron::fillTestTube() {
    if (!hasRecord()) {
        remark("There's nothing in the cauldron to add to the test tube.");
        return;
    }
    // The order in which the ingredients went in does not matter, only that the three are there
    // with full water and a lit fire. The word written here also brings the closing remark in
    // lookRemark() and lets onGoBack() cue its music.
    if (is("water", "full") && is("fire", "lit") && is("OrangeBottle", "attached") &&
        is("AminoAcids", "attached") && is("ToguRoot", "attached")) {
        setRecord(kRecord, "GreenTestTube", "PickedUp");
        changeItem(ItemName::GreenTestTube, "element_GreenTestTube_inventory_v001a001",
                   ItemName::EmptyTestTube);
        return;
    }
    remark("There's more to do before putting it in a test tube.");
}

// The tests run from the finished brew backwards. In full water the first ingredient missing in
// the order orange, amino acids, root picks the remark: with the orange bottle and the root in but
// no amino acids, it is "Ewww...".
void Cauldron::lookRemark() {
    const bool full = is("water", "full");
    const bool orange = is("OrangeBottle", "attached"), amino = is("AminoAcids", "attached");
    if (!hasRecord())
        remark("Looks like a cauldron. hmm...");
    else if (is("GreenTestTube", "PickedUp"))
        remark("I think I'm done here.");
    else if (full && !orange)
        remark("Bubble, Bubble, Toil and Trouble...");
    else if (full && !amino)
        remark("Ewww...");
    else if (full && !is("ToguRoot", "attached"))
        remark("Not the most appetizing.");
    else if (full)
        remark("I should put some of this into a test tube.");
    else if (is("water", "half"))
        remark("Needs more water.");
    else
        remark("I should add water.");
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE(Cauldron::kRecord, {{"AminoAcids", records::oneOf({"attached"})},
                                    {"GreenTestTube", records::oneOf({"PickedUp"})},
                                    {"OrangeBottle", records::oneOf({"attached"})},
                                    {"ToguRoot", records::oneOf({"attached"})},
                                    {"fire", records::oneOf({"lit"})},
                                    {"water", records::oneOf({"half", "full"})}});
