/*
 * Builds the bar in layers: background at the bottom, then the pages stacked at one spot, then the
 * arrows with their tap regions. Paging removes nothing; it switches the alpha and touchability of
 * the pages. Items join and leave by the page number the caller passes.
 */
#include "screens/inventory/InventoryBar.h"

namespace {

// Corners are in the bar's coordinates: the left arrow's region runs from (20, 18) to (55, 88), 35
// wide and 70 high.
std::shared_ptr<eng::Polygon> arrowRegion(float x0, float y0, float x1, float y1) {
    auto hit = std::make_shared<eng::Polygon>(
        std::vector<eng::Point>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    hit->setAlpha(0);
    hit->setTouchable(false);  // asked by point, never a touch target
    return hit;
}

}  // namespace

InventoryBar::InventoryBar() {
    for (int n = 1; n <= kFixedPages; ++n) page(n);
    Set_01 = pages_[0];
    Set_02 = pages_[1];
    Set_03 = pages_[2];
    showPage(1);
}

// Fills gaps on the way: with three pages made, page(5) creates 4 and 5. The reference points into
// pages_, so copy the pointer before a call that may add a page.
const std::shared_ptr<eng::Container>& InventoryBar::page(int n) {
    if (n < 1) n = 1;
    while (int(pages_.size()) < n) {
        auto set = std::make_shared<eng::Container>();
        set->setPosition(kPageX, kPageY);
        set->setAlpha(0);
        set->setTouchable(false);
        // Pages lie together, above the background and beneath the arrows.
        const int at = pages_.empty() ? numChildren() : getChildIndex(pages_.back().get()) + 1;
        addChildAt(set, at);
        pages_.push_back(set);
    }
    return pages_[std::size_t(n - 1)];
}

std::shared_ptr<eng::Container> InventoryBar::pageIfAny(int n) const {
    if (n < 1 || n > int(pages_.size())) return nullptr;
    return pages_[std::size_t(n - 1)];
}

void InventoryBar::showPage(int n) {
    // Made first, so that the loop below also reaches a new page, which starts hidden.
    page(n);
    shown_ = n;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const bool on = int(i) + 1 == n;
        pages_[i]->setAlpha(on ? 1 : 0);
        pages_[i]->setTouchable(on);
    }
}

void InventoryBar::addBg(const std::shared_ptr<eng::Image>& picture) {
    if (bg) removeChild(bg, true);
    bg = picture;
    bg->setPosition(0, 0);
    addChildAt(bg, 0);
}

void InventoryBar::addLeftArrow(const std::shared_ptr<eng::Image>& picture) {
    leftArrow = picture;
    leftArrow->setPosition(20, 18);
    leftArrow->setTouchable(false);
    addChild(leftArrow);
    hit_LeftArrow = arrowRegion(20, 18, 55, 88);
    addChild(hit_LeftArrow);
}

void InventoryBar::addRightArrow(const std::shared_ptr<eng::Image>& picture) {
    rightArrow = picture;
    rightArrow->setPosition(500, 18);
    rightArrow->setTouchable(false);
    addChild(rightArrow);
    hit_RightArrow = arrowRegion(500, 18, 535, 88);
    addChild(hit_RightArrow);
}

void InventoryBar::addItem(const std::shared_ptr<eng::Image>& item, const std::string& itemName,
                           int currentSet) {
    if (auto* f = field(itemName)) *f = item;
    page(currentSet)->addChild(item);
    showPage(currentSet);
}

void InventoryBar::removeItem(const std::shared_ptr<eng::Image>& item, const std::string&,
                              int currentSet) {
    if (!item) return;
    // A picture lying on some other page stays there. The item's field is not cleared here.
    if (auto set = pageIfAny(currentSet); set && item->parent() == set.get())
        set->removeChild(item);
}
