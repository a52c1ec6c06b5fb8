#pragma once
// The inventory bar: the strip that slides up from the bottom edge with the held items on
// pages of six, and the two arrows that page through them. It holds pictures only; the
// inventory decides what goes where and handles every touch.
//
// Pages 1 to 3 (Set_01 to Set_03) always exist. A page beyond them comes into being when
// an item is put on it, so an item held beyond the eighteenth slot still has a place.
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "screens/inventory/ItemCatalogue.h"

class InventoryBar : public eng::Container, public ItemPictures {
  public:
    static constexpr int kSlotsPerPage = 6;
    static constexpr int kFixedPages = 3;
    static constexpr float kSlotSpacing = 70;
    static constexpr float kPageX = 70, kPageY = 18;
    static constexpr float kWidth = 557, kHeight = 89;

    // Page of a slot (1-based) and an icon's x inside its page.
    static int pageOfSlot(int slot) { return slot / kSlotsPerPage + 1; }
    static float slotX(int slot) {
        return kSlotSpacing * float(slot - kSlotsPerPage * (pageOfSlot(slot) - 1));
    }

    InventoryBar();

    void addBg(const std::shared_ptr<eng::Image>& picture);
    void addLeftArrow(const std::shared_ptr<eng::Image>& picture);
    void addRightArrow(const std::shared_ptr<eng::Image>& picture);
    // The field itemName takes the picture, which goes on top of page currentSet; that page
    // is shown.
    void addItem(const std::shared_ptr<eng::Image>& item, const std::string& itemName,
                 int currentSet);
    // The picture leaves page currentSet.
    void removeItem(const std::shared_ptr<eng::Image>& item, const std::string& itemName,
                    int currentSet);

    // Shows page n (made when missing); the others are hidden and take no taps.
    void showPage(int n);
    // The container of page n (1-based), made when missing.
    const std::shared_ptr<eng::Container>& page(int n);
    // Null when page n was never made.
    std::shared_ptr<eng::Container> pageIfAny(int n) const;
    int pagesMade() const { return int(pages_.size()); }
    int shownPage() const { return shown_; }

    std::shared_ptr<eng::Image> bg;
    std::shared_ptr<eng::Container> Set_01, Set_02, Set_03;
    std::shared_ptr<eng::Image> leftArrow, rightArrow;
    std::shared_ptr<eng::Polygon> hit_LeftArrow, hit_RightArrow;

  private:
    std::vector<std::shared_ptr<eng::Container>> pages_;
    int shown_ = 1;
};
