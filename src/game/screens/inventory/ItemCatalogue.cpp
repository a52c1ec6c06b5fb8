/*
 * Expands the one item list twice, into text rows and into pointers to the picture fields, both in
 * list order. An item's index therefore finds its row and its field alike, and lookups by name go
 * through itemIndex first.
 */
#include "screens/inventory/ItemCatalogue.h"

#include <array>

namespace {

#define MARROWCREST_ITEM_ROW(Item, icon, detail, text) ItemInfo{"item_" #Item, icon, detail, text},
const std::vector<ItemInfo> kCatalogue = {MARROWCREST_ITEMS(MARROWCREST_ITEM_ROW)};
#undef MARROWCREST_ITEM_ROW

// Pointers to members, not to pictures, so one table serves every ItemPictures object: entry 8 is
// item_GoldKey in whichever object it is applied to.
#define MARROWCREST_ITEM_MEMBER(Item, icon, detail, text) &ItemPictures::item_##Item,
const std::array kFields = {MARROWCREST_ITEMS(MARROWCREST_ITEM_MEMBER)};
#undef MARROWCREST_ITEM_MEMBER

static_assert(kFields.size() == 47, "the game has 47 items");

}  // namespace

const std::vector<ItemInfo>& itemCatalogue() {
    return kCatalogue;
}

int itemIndex(std::string_view itemName) {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        if (itemName == kCatalogue[i].name) return int(i);
    return -1;
}

const ItemInfo* findItem(std::string_view itemName) {
    const int i = itemIndex(itemName);
    return i < 0 ? nullptr : &kCatalogue[std::size_t(i)];
}

std::shared_ptr<eng::Image>& ItemPictures::fieldAt(int index) {
    // The index is not checked: -1 from itemIndex must be caught before this, as field() does.
    return this->*kFields[std::size_t(index)];
}

const std::shared_ptr<eng::Image>& ItemPictures::fieldAt(int index) const {
    return this->*kFields[std::size_t(index)];
}

std::shared_ptr<eng::Image>* ItemPictures::field(std::string_view itemName) {
    const int i = itemIndex(itemName);
    return i < 0 ? nullptr : &fieldAt(i);
}

const std::shared_ptr<eng::Image>* ItemPictures::field(std::string_view itemName) const {
    const int i = itemIndex(itemName);
    return i < 0 ? nullptr : &fieldAt(i);
}
