#pragma once
// The item catalogue: the 47 items of the game with their icon textures (bar and armed-item
// box), close-up pictures and the descriptions the read-out bar shows for them. One row
// per item, in the order in which the inventory and its bar declare their item fields.
//
// MARROWCREST_ITEMS(X) calls X(Item, icon, close-up, description) once per item; the item
// name is "item_" followed by Item, and so is the name of the item's picture field.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/display.h"

// clang-format off
#define MARROWCREST_ITEMS(X) \
    X(FrontDoorKey, "element_FrontDoorKey_v002a001", "detail_FrontDoorKey_v003a002", "A rusty key.") \
    X(Rope, "element_inven_rope_v001a001", "detail_Rope_v001a002", "A length of rope.") \
    X(DragonFly, "element_inven_dragonfly_v001a001", "detail_DragonFly_v001a002", "An ornament in the shape of a dragonfly.") \
    X(Mask, "element_Mask_Item_v001a002", "detail_Mask_v001a002", "A tribal mask, not sure of its origin.") \
    X(MomsKey, "element_inven_momsKey_v001a001", "detail_momsKey_v001a002", "A slender brass key.") \
    X(SilverKey, "element_silver_key_iven_v001a001", "detail_SilverKey_v001a002", "A small silver key.") \
    X(ClockHand, "element_ClockHourHand_inven_v001a001", "detail_ClockHand_v001a002", "A clock's hour hand.") \
    X(CoinRing, "element_Coin_Ring_inven_v001a001", "detail_coin_ring_v001a002", "A coin with a picture of a wedding ring.") \
    X(GoldKey, "element_GoldKey_inven_v001a001", "detail_goldkey_v001a002", "A golden key.") \
    X(Ladder, "element_ladder_inven_v001a001", "detail_ladder_v001a002", "An eight step ladder.") \
    X(BatteryOne, "element_inven_battery_one_v001a001", "detail_batteryOne_v001a002", "A 9 volt alkaline battey.") \
    X(BatteryTwo, "element_inven_battery_two_v001a001", "detail_batteryTwo_v001a002", "A 9 volt alkaline battey.") \
    X(OrangeBottle, "element_GreenBottle_v002a001", "detail_greenBottle_v001a002", "A bottle filled with a strange orange liquid.") \
    X(Pot, "element_pot_inven_v001a001", "detail_pot_v001a002", "A large empty pot.") \
    X(Matches, "element_matches_inventory_v001a001", "detail_matches_v001a002", "A box of matches.") \
    X(AminoAcids, "element_AminoAcids_inven_v001a001", "detail_AminoAcids_v001a002", "A box of amino acids?") \
    X(Bucket, "element_Bucket_inven_v001a001", "detail_bucket_v001a002", "An old bucket.") \
    X(HairPin, "element_HairPin_inven_v001a001", "detail_Hairpin_v001a002", "A hairpin.") \
    X(LittleHouse, "element_LittleHouse_inven_v001a001", "detail_LittleHouse_v001a002", "A model of a stone house.") \
    X(Wires, "element_wires_inven_v001a001", "detail_Wires_v001a002", "A handful of jumper wires.") \
    X(HeatSink, "element_HeatSink_inven_v001a001", "detail_HeatSink_v001a002", "Some sort of computer component.") \
    X(ScrewDriver, "element_screwdriver_inven_v001a001", "detail_screwdriver_v001a002", "A flathead screwdriver.") \
    X(OilSpritzer, "element_OilSpritzer_inven_v001a001", "detail_oil_spritzer_v001a002", "An oil spritzer.") \
    X(Gem, "gem_inven_v001a001", "detail_gem_v001a002", "A gemstone.") \
    X(CrowBar, "element_Crowbar_inventory_v001a001", "detail_crowbar_v001a002", "A crowbar.") \
    X(CoinSword, "element_Coin_Sword_inven_v001a001", "detail_coin_sword_v001a002", "A coin with a picture of a sword.") \
    X(CoinSkull, "element_Coin_Skull_inven_v001a001", "detail_coin_skull_v001a002", "A coin with a picture of a skull.") \
    X(CoinFetus, "element_Coin_Fetus_inven_v001a001", "detail_coin_fetus_v001a002", "A coin with a picture of an in utero baby.") \
    X(CoinSun, "element_Coin_Sun_inven_v001a001", "detail_coin_sun_v001a002", "A coin with a picture of the sun setting, or maybe rising...") \
    X(ToguRoot, "element_ToguRoot_inven_v001a001", "detail_ToguRoot_v001a002", "The mysterious Togu Root, very hard to find.") \
    X(CoinDiploma, "element_Coin_Diploma_inven_v001a001", "detail_coin_diploma_v001a002", "A coin with a picture of a graduation cap and diploma.") \
    X(CoinHorse, "element_Coin_Horse_inven_v001a001", "detail_coin_horse_v001a002", "A coin with a picture of a rocking horse.") \
    X(CoinCane, "element_Coin_Cane_inven_v001a001", "detail_coin_cain_v001a002", "A coin with a picture of a walking cane.") \
    X(Statuette, "element_statuette_inven_v001a001", "detail_Statuette_v001a002", "A golden statue of a winged figure.") \
    X(LabKey, "element_LabKey_inven_v001a001", "detail_labKey_v001a002", "A sturdy steel key.") \
    X(TubeGreen, "element_tube_green_inven_v001a001", "detail_TubeGreenEmpty_v001a002", "An empty glass and metallic tube with a green indicator.") \
    X(TubeRed, "element_tube_red_inven_v001a001", "detail_TubeRedEmpty_v001a002", "An empty glass and metallic tube with a red indicator.") \
    X(Pipette, "element_pipette_iven_v001a001", "detail_PipetteEmpty_v001a002", "An empty pipette, used for capturing small amounts of fluids.") \
    X(EmptyTestTube, "element_Empty_TestTube_v001a001", "detail_empty_testtube_v001a002", "An empty test tube.") \
    X(PipetteFilled, "element_pipette_filled_iven_v001a001", "detail_PipetteFilled_v001a002", "A pipette full of the purple liquid from the chemistry experiment.") \
    X(RedTestTube, "element_RedTestTube_inventory_v001a001", "detail_red_testtube_v001a001", "A test tube full of the red liquid produced by the chemistry experiment.") \
    X(TubeRedFilled, "element_tube_red_filled_inven_v001a001", "detail_TubeRedFilled_v001a002", "A glass and metallic tube full of the red liquid produced by the chemistry experiment.") \
    X(PotFilled, "element_pot_filled_inven_v001a001", "detail_potFilled_v001a002", "A large cooking pot filled with water.") \
    X(GreenTestTube, "element_GreenTestTube_inventory_v001a001", "detail_green_testtube_v001a001", "A test tube full of the green ooze from the cauldrun.") \
    X(TubeGreenFilled, "element_tube_green_filled_inven_v001a001", "detail_TubeGreenFilled_v001a002", "A glass and metallic tube full of the green ooze took out of the cauldrun.") \
    X(PowerTube, "element_PowerTube_Filled_inven_v001a001", "detail_powerTube_v001a002", "I hope it's not radioactive.") \
    X(Calculator, "element_calculator_inventory_v001a001", "detail_calculator_v001a002", "A standard calculator.")
// clang-format on

// The item names as constants, so a misspelt one fails to compile:
//   isArmed(*this, ItemName::GoldKey)        // "item_GoldKey"
struct ItemName {
#define MARROWCREST_ITEM_NAME(Item, icon, detail, text) \
    static constexpr const char* Item = "item_" #Item;
    MARROWCREST_ITEMS(MARROWCREST_ITEM_NAME)
#undef MARROWCREST_ITEM_NAME
};

struct ItemInfo {
    const char* name;         // "item_GoldKey"
    const char* icon;         // icon texture, in the bar and the armed-item box
    const char* detail;       // close-up picture
    const char* description;  // what the read-out bar says about it
    // Where the close-up picture stands on the stage (it is always drawn 480 by 480).
    float detailX = 160, detailY = 0;
};

// The 47 items, in field order.
const std::vector<ItemInfo>& itemCatalogue();
// The row of an item name, or null for a name that is no item.
const ItemInfo* findItem(std::string_view itemName);
// Its place in the catalogue, or -1.
int itemIndex(std::string_view itemName);

// The 47 picture fields that the inventory and its bar both declare. A field holds the
// item's icon picture while the item is held and is empty otherwise.
struct ItemPictures {
#define MARROWCREST_ITEM_FIELD(Item, icon, detail, text) std::shared_ptr<eng::Image> item_##Item;
    MARROWCREST_ITEMS(MARROWCREST_ITEM_FIELD)
#undef MARROWCREST_ITEM_FIELD

    // The field of an item name; null for a name that is no item.
    std::shared_ptr<eng::Image>* field(std::string_view itemName);
    const std::shared_ptr<eng::Image>* field(std::string_view itemName) const;
    // The field at a catalogue index (0 to 46).
    std::shared_ptr<eng::Image>& fieldAt(int index);
    const std::shared_ptr<eng::Image>& fieldAt(int index) const;
};
