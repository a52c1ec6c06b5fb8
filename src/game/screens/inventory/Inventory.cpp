/*
 * Keeps the items the player holds, shows them as icons in a sliding bar, and puts the armed one
 * in a box that opens its close-up. SaveArray is the record of what is held, one [item, icon,
 * slot, page] entry per item; the item pictures and the bar's own fields have to change together
 * with it. The constructor makes only the bar and a listener; the rest is built, and the saved
 * list restored, when the object reaches the stage. From then on onTouch leads each tap to arming,
 * combining, paging or a toggle. Clock callbacks hold a weak handle on alive_, which dispose()
 * drops.
 */
#include "screens/inventory/Inventory.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Game.h"
#include "engine/platform.h"
#include "engine/trace.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/InventoryDetail.h"
#include "screens/sounds/SoundFX.h"

namespace {

// The two pairs that combine in the bar, each in either order.
struct Combination {
    // Each pair is listed once per order, so combine() needs to compare armed with armed and
    // tapped with tapped only.
    const char* armed;
    const char* tapped;
    const char* result;
    // Stored as the second element of the result's saved entry, from which the box icon and a
    // later restore take their picture.
    const char* resultIcon;
    const char* puzzleKey;  // sub-key of InvenPuzzle
};
constexpr const char* kRedFilledIcon = "element_tube_red_filled_inven_v001a001";
constexpr const char* kGreenFilledIcon = "element_tube_green_filled_inven_v001a001";
const Combination kCombinations[] = {
    {"item_RedTestTube", "item_TubeRed", "item_TubeRedFilled", kRedFilledIcon, "redTube"},
    {"item_TubeRed", "item_RedTestTube", "item_TubeRedFilled", kRedFilledIcon, "redTube"},
    {"item_GreenTestTube", "item_TubeGreen", "item_TubeGreenFilled", kGreenFilledIcon, "greenTube"},
    {"item_TubeGreen", "item_GreenTestTube", "item_TubeGreenFilled", kGreenFilledIcon, "greenTube"},
};

}  // namespace

// The combinations made, as the hints read them.
MC_RECORD_SHAPE(Inventory::kPuzzleKey,
                records::each({"redTube", "greenTube"}, records::oneOf({"yes"})));

namespace {

// The entry must have a number third. For saved data wholeSlot() has to pass first, since
// converting a NaN or a huge double to int is undefined.
int entrySlot(const eng::Json& entry) {
    return int(entry[2].get<double>());
}

// A saved slot: a whole number within the slots an inventory can need.
bool wholeSlot(const eng::Json& v) {
    // 2 and 2.0 pass; 2.5, -1, a string and anything above kMaxSlot do not. The finite test comes
    // before the rest so that NaN and infinity are turned away early.
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && d == std::floor(d) && d >= 0 && d <= Inventory::kMaxSlot;
}

}  // namespace

Inventory::Inventory(eng::AssetManager& assets) : assets_(assets) {
    owner_ = eng::platform().clock().newOwner();
    inventoryBarObj = std::make_shared<InventoryBar>();
    inventoryBarObj->setName("InvenBar");
    added_ = addEventListener(eng::EventType::AddedToStage, [this](eng::Event&) {
        // Heard once only: a second arrival on the stage would otherwise build everything again.
        removeEventListener(added_);
        added_ = 0;
        build();
    });
}

Inventory::~Inventory() {
    // The platform can be gone already when the program shuts down, and then there is no clock to
    // clear.
    if (eng::hasPlatform()) eng::platform().clock().removeOwner(owner_);
}

void Inventory::dispose() {
    // Dropped first, so that a callback still to come finds its weak handle expired and leaves the
    // members alone.
    alive_.reset();
    if (eng::hasPlatform()) eng::platform().clock().removeOwner(owner_);
    // The clock entries went with the owner, so these ids no longer stand for anything.
    ToggleBarTween = detailFade_ = 0;
    closeUpReady_.reset();
    // A closed close-up is off the display list and so not among the children that the container
    // disposes; it has to be disposed here.
    if (DetailObj && !DetailObj->parent()) DetailObj->dispose();
    Container::dispose();
}

Game* Inventory::game() const {
    // Looked up through the display tree at each call and null outside a game. Callers check it
    // and then go without the sound or the save.
    return Game::root(this);
}

ReadOut* Inventory::readOut() const {
    Game* g = game();
    // The handler may not exist yet, so a null result is normal and callers test for it.
    if (!g || !g->screenGamePlayHandler) return nullptr;
    return g->screenGamePlayHandler->ReadOutObj.get();
}

// ---- build -------------------------------------------------------------------------

void Inventory::build() {
    // Made now but not added: ToggleCloseUp() puts it on the display list when it opens and takes
    // it off after the fade out.
    DetailObj = std::make_shared<InventoryDetail>(assets_);

    DetailSprite = std::make_shared<eng::Container>();
    DetailSprite->setPosition(601, 350);
    detailBg = std::make_shared<eng::Image>(assets_.getTexture(kBoxBg));
    detailBg->setTouchable(false);
    DetailSprite->addChild(detailBg);
    // The box icon keeps the size of its first picture for every icon it shows; hidden
    // while nothing is armed, it still takes taps.
    detailIcon = std::make_shared<eng::Image>(assets_.getTexture(kBoxIconFirst));
    detailIcon->setPosition(24, 50);
    detailIcon->setAlpha(0);
    DetailSprite->addChild(detailIcon);
    CreateDetailHit();
    addChild(DetailSprite);

    toggleButton = std::make_shared<eng::Image>(assets_.getTexture(kToggleClosed));
    toggleButton->setPosition(0, 379);
    addChild(toggleButton);

    // The background is sized to the bar rather than the bar scaled to the background, so
    // the pages and arrows keep their places whatever picture the media holds.
    auto barBg = std::make_shared<eng::Image>(assets_.getTexture(kBarBg));
    barBg->setWidth(InventoryBar::kWidth);
    barBg->setHeight(InventoryBar::kHeight);
    inventoryBarObj->addBg(barBg);
    inventoryBarObj->setPosition(kBarX, kBarClosedY);
    addChild(inventoryBarObj);
    inventoryBarObj->addLeftArrow(std::make_shared<eng::Image>(assets_.getTexture(kArrowLeft)));
    inventoryBarObj->addRightArrow(std::make_shared<eng::Image>(assets_.getTexture(kArrowRight)));

    armedHighlight = std::make_shared<eng::Image>(assets_.getTexture(kHighlight));
    armedHighlight->setTouchable(false);

    // Has to be set before the restore, because AddItemToInventory() refuses every item while it
    // is false. The touch listener comes last, when all that onTouch() reads exists.
    built_ = true;
    CheckSavedState();
    addEventListener(eng::EventType::Touch,
                     [this](eng::Event& e) { onTouch(static_cast<eng::TouchEvent&>(e)); });
}

void Inventory::CreateDetailHit() {
    // The corners are in DetailSprite's coordinates: a box from (10, 40) to (100, 150) with its
    // top left corner cut off between (10, 80) and (30, 40).
    hit_Detail = std::make_shared<eng::Polygon>(
        std::vector<eng::Point>{{10, 80}, {30, 40}, {100, 40}, {100, 150}, {10, 150}});
    hit_Detail->setAlpha(0);
    hit_Detail->setTouchable(false);  // asked by point, never a touch target
    DetailSprite->addChild(hit_Detail);
}

// ---- the list ------------------------------------------------------------------------

int Inventory::entryIndex(std::string_view itemName) const {
    // The first element is read as a string without a check, which throws on another type; both
    // ways into SaveArray, a restore and a pick-up, put a string there.
    for (std::size_t i = 0; i < SaveArray.size(); ++i)
        if (SaveArray[i][0].get_ref<const std::string&>() == itemName) return int(i);
    return -1;
}

bool Inventory::holds(std::string_view itemName) const {
    return entryIndex(itemName) >= 0;
}

int Inventory::slotOf(std::string_view itemName) const {
    const int i = entryIndex(itemName);
    // The slot comes from the saved entry, not from the picture's place on the bar; -1 means not
    // held.
    return i < 0 ? -1 : entrySlot(SaveArray[std::size_t(i)]);
}

int Inventory::CalculatePos() const {
    // Gives the lowest free slot. With n entries, the slots 0 to n-1 are either all taken, and n
    // is free, or one of them is a gap. Slots 0, 1 and 3 give 2; slots 0, 1 and 2 give 3.
    const int n = int(SaveArray.size());
    std::set<int> held;
    for (const auto& e : SaveArray) held.insert(entrySlot(e));
    for (int k = 0; k < n; ++k)
        if (!held.count(k)) return k;
    return n;
}

int Inventory::pagesInUse() const {
    // The count does not fall below the fixed pages; an item in a later slot raises it to its own
    // page, and removing that item lowers it again.
    int pages = InventoryBar::kFixedPages;
    for (const auto& e : SaveArray) pages = std::max(pages, InventoryBar::pageOfSlot(entrySlot(e)));
    return pages;
}

void Inventory::save() {
    if (Game* g = game()) g->SavedGame->SaveInventoryData(SaveArray);
}

void Inventory::CheckSavedState() {
    Game* g = game();
    // Without a game there is no saved progress, and the inventory starts empty.
    if (!g) return;
    const eng::Json& progress = g->SavedGame->progress();
    records::noteRead(kStoreKey, "");
    auto it = progress.find(kStoreKey);
    if (it == progress.end() || it->is_null()) return;
    if (!it->is_array()) {
        eng::trace("inventory: saved Inventory is not a list (" + records::clipped(*it) +
                   "); nothing restored");
        return;
    }
    // Only well-formed entries come back: a damaged one would put a picture nowhere or
    // two items in one slot. The store itself is left as it is until the next change.
    eng::Json kept = eng::Json::array();
    std::set<std::string> names;
    std::set<int> slots;
    std::size_t skipped = 0;
    std::string firstSkipped;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const eng::Json& e = (*it)[i];
        std::string why;
        // The order of these tests matters: each one relies on those before it. The string and
        // number types must hold before the name is looked up, and the slot must be whole before
        // entrySlot() converts it.
        if (!e.is_array() || e.size() != 4 || !e[0].is_string() || !e[1].is_string() ||
            !e[2].is_number() || !e[3].is_number()) {
            why = "not [item, icon, slot, page]";
        } else if (!findItem(e[0].get_ref<const std::string&>())) {
            why = "no such item";
        } else if (!wholeSlot(e[2])) {
            why = "no such slot";
        } else if (names.count(e[0].get<std::string>())) {
            why = "item held twice";
        } else if (slots.count(entrySlot(e))) {
            why = "slot taken twice";
        }
        if (!why.empty()) {
            if (skipped++ == 0)
                firstSkipped =
                    "entry " + std::to_string(i) + " " + records::clipped(e) + ": " + why;
            continue;
        }
        // Only kept entries claim a name and a slot, so a damaged entry cannot push out a good one
        // after it. Of two entries with the same slot, the earlier wins.
        names.insert(e[0].get<std::string>());
        slots.insert(entrySlot(e));
        kept.push_back(e);
    }
    // One line for the whole list, however many entries are damaged.
    if (skipped)
        eng::trace("inventory: skipped " + std::to_string(skipped) + " of " +
                   std::to_string(it->size()) + " saved entries (the first: " + firstSkipped + ")");
    // The list is set as a whole first, and the items are then added with SaveIt false, which
    // makes their pictures without appending to the list, saving, arming or opening anything. The
    // saved page is not used; it is worked out again from the slot.
    SaveArray = kept;
    for (const auto& e : kept)
        AddItemToInventory(nullptr, e[0].get<std::string>(), e[1].get<std::string>(), entrySlot(e),
                           false);
}

// ---- giving, replacing, taking ---------------------------------------------------------

void Inventory::AddItemToInventory(const std::shared_ptr<eng::Image>&, const std::string& itemName,
                                   const std::string& itemImage, int ArrayPos, bool SaveIt) {
    // The item's own picture pointer doubles as the held flag: null means the item can be given,
    // and an unknown name has no pointer at all.
    std::shared_ptr<eng::Image>* mine = field(itemName);
    if (!mine) {
        eng::trace("inventory: no item " + itemName);
        return;
    }
    if (*mine) {
        eng::trace("inventory: " + itemName + " is held already");
        return;
    }
    if (!built_) {
        eng::trace("inventory: " + itemName + " given before the inventory was built");
        return;
    }
    // A negative ArrayPos asks for the lowest free slot. A restore and a replacement pass the slot
    // they need.
    const int slot = ArrayPos >= 0 ? ArrayPos : CalculatePos();
    const int page = InventoryBar::pageOfSlot(slot);
    currentSet = page;
    // The picture is made afresh from itemImage; the image handed in by the caller is not used.
    auto icon = std::make_shared<eng::Image>(assets_.getTexture(itemImage));
    icon->setPosition(InventoryBar::slotX(slot), 0);
    *mine = icon;
    inventoryBarObj->addItem(icon, itemName, page);
    if (!SaveIt) return;

    if (Game* g = game()) g->SoundFXObj->PlaySFX_ItemPickUp();
    // The entry must be in the list before ArmItem() runs, which finds the slot for the highlight
    // and the icon for the box there.
    SaveArray.push_back(eng::Json::array({itemName, itemImage, slot, page}));
    save();
    armedItem.set(icon);
    armedHighlight->setX(icon->x());
    ArmItem();
    // A closed close-up opens on the new item; an open one stays and changes its picture and text
    // instead.
    if (!DetailLoaded) {
        ToggleCloseUp();
    } else {
        DetailObj->ChangeImageDetail();
        DetailObj->ReadOutReturns();
    }
    // Comes after the toggle, so that DetailLoaded already tells whether the close-up is taking
    // care of the picture itself.
    keepCloseUpReady();
    if (!ToggleBar) toggleInvetory();
}

void Inventory::ChangeInventoryItem(const std::shared_ptr<eng::Image>& item,
                                    const std::string& itemName, const std::string& itemImage,
                                    const std::shared_ptr<eng::Image>& targetRef,
                                    const std::string& targetName) {
    // Read before anything changes, since the removal below erases the target's entry. The new
    // item takes over this slot, so it appears where the target was.
    const int slot = slotOf(targetName);
    if (slot < 0) return;
    if (itemName == targetName || holds(itemName) || !findItem(itemName)) {
        // The target would go and nothing come in its place.
        eng::trace("inventory: cannot turn " + targetName + " into " + itemName);
        return;
    }
    // Adding comes first, so for a moment both entries have the same slot. The removal then saves
    // the list again with the new item alone in it.
    AddItemToInventory(item, itemName, itemImage, slot, true);
    removeItemFromInventory(targetRef, targetName, true);
    // The removal took the highlight off the shared page and hid the box icon, although the new
    // item stayed armed. Arming it again brings both back.
    ArmItem();
}

void Inventory::removeItemFromInventory(const std::shared_ptr<eng::Image>&,
                                        const std::string& itemName, bool ArmThis) {
    const int i = entryIndex(itemName);
    if (i < 0) {
        eng::trace("inventory: " + itemName + " is not held; nothing removed");
        return;
    }
    std::shared_ptr<eng::Image>* mine = field(itemName);
    // A copy keeps the picture alive until the end of the method, after the bar and the item's
    // pointer have let go of it.
    std::shared_ptr<eng::Image> pic = *mine;
    const int page = InventoryBar::pageOfSlot(entrySlot(SaveArray[std::size_t(i)]));
    inventoryBarObj->removeItem(pic, itemName, page);
    if (auto set = inventoryBarObj->pageIfAny(page); set && armedHighlight->parent() == set.get())
        set->removeChild(armedHighlight);
    SaveArray.erase(std::size_t(i));
    save();
    // Has to be asked before the picture is disposed and the pointers are cleared.
    const bool wasArmed = armedItem == pic;
    if (pic) pic->dispose();
    mine->reset();
    if (auto* barField = inventoryBarObj->field(itemName)) barField->reset();
    // A picture that is gone can stay armed for nobody, whatever the caller asked.
    if (!ArmThis || wasArmed) disarm();
    detailIcon->setAlpha(0);  // also when the caller arms again
}

// Nothing armed, and no highlight left behind on another page.
void Inventory::disarm() {
    // The box icon is not touched here; callers hide it themselves, by ChangeDetail() or directly.
    armedItem.set(nullptr);
    armedHighlight->removeFromParent();
    holdCloseUp(nullptr);
}

// The armed item's close-up picture is held; one let go gives its pixels back at once unless
// it shows (an open close-up holds it), so items armed one after another in a room do not
// pile up their close-ups until the next scene change.
void Inventory::holdCloseUp(eng::TexturePtr picture) {
    if (picture == closeUpReady_) return;
    // The name is copied because the texture may be gone after the assignment. The release has to
    // follow the assignment, as the picture is not idle while this member still holds it.
    const std::string was = closeUpReady_ ? closeUpReady_->name : "";
    closeUpReady_ = std::move(picture);
    if (!was.empty()) assets_.releaseIdle(was);
}

// The close-up the box opens shows the armed item's picture: its pixels are held while the
// item stays armed and, unless the close-up shows it already, decoded ahead off the frame
// loop, so that opening it does not stop the frame to decode a sheet.
void Inventory::keepCloseUpReady() {
    const ItemInfo* item = findItem(armedItemName());
    // Also the way out when nothing is armed: the name is then empty, no item is found, and the
    // picture held so far is let go.
    if (!item || !assets_.hasTexture(item->detail)) {
        holdCloseUp(nullptr);
        return;
    }
    holdCloseUp(assets_.getTexture(item->detail));
    if (!DetailLoaded) assets_.decodeAhead(item->detail);
}

// ---- arming ------------------------------------------------------------------------------

std::string Inventory::armedItemName() const {
    if (!armedItem) return "";
    // Works backwards from the picture to the name: the bar's field k belongs to catalogue item k,
    // so the two must keep the same order.
    const auto& items = itemCatalogue();
    for (std::size_t k = 0; k < items.size(); ++k)
        if (armedItem == inventoryBarObj->fieldAt(int(k))) return items[k].name;
    return "";
}

bool Inventory::isArmed(std::string_view itemName) const {
    const auto* f = inventoryBarObj->field(itemName);
    return f && armedItem == *f;
}

void Inventory::ArmItem() {
    if (!armedItem) return;
    if (Game* g = game()) g->SoundFXObj->PlaySFX_ClickTiny();
    const int slot = slotOf(armedItemName());
    // The page follows the armed item's slot, not the page on show. The current page serves only
    // when the armed picture has no entry.
    const int page = slot >= 0 ? InventoryBar::pageOfSlot(slot) : currentSet;
    // Index 0 puts the highlight behind the icons. Its x is not set here, so a caller arming
    // another item must move it first.
    inventoryBarObj->page(page)->addChildAt(armedHighlight, 0);
    ChangeDetail();
    if (DetailLoaded) DetailObj->ChangeImageDetail();
}

// The box icon shows the armed item's icon, or hides while nothing is armed.
void Inventory::ChangeDetail() {
    const int i = entryIndex(armedItemName());
    if (!armedItem || i < 0) {
        detailIcon->setAlpha(0);
        return;
    }
    // The icon name comes from the entry, so a restored item shows the picture it was saved with.
    detailIcon->setTexture(assets_.getTexture(SaveArray[std::size_t(i)][1].get<std::string>()));
    detailIcon->setAlpha(1);
}

// ---- the close-up --------------------------------------------------------------------------

bool Inventory::closeUpFading() const {
    // The flag alone is not enough: detailFade_ must still be on the clock. It holds either the
    // fade or the wait for the picture before it, so both count as fading.
    return DetailObj && DetailObj->animating && eng::platform().clock().contains(detailFade_);
}

// A fade dropped by a cleared clock would leave the close-up fading for ever; it ends
// where it was going.
void Inventory::settleCloseUpFade() {
    if (!DetailObj || !DetailObj->animating || closeUpFading()) return;
    DetailObj->animating = false;
    detailFade_ = 0;
    // DetailLoaded changes when a fade starts, not when it ends, so it tells here which way the
    // lost fade was going.
    if (DetailLoaded) {
        DetailObj->setAlpha(1);
    } else {
        DetailObj->setAlpha(0);
        DetailObj->removeFromParent();
        DetailObj->dropPicture();
    }
}

void Inventory::ToggleCloseUp() {
    if (!DetailObj) return;
    settleCloseUpFade();
    eng::Clock& clock = eng::platform().clock();
    std::weak_ptr<int> alive = alive_;
    if (!DetailLoaded) {
        if (ReadOut* r = readOut()) r->HideReadOut();
        if (DetailObj->animating) return;  // still fading out
        DetailObj->animating = true;
        DetailObj->setAlpha(0);
        // Index 0 places the close-up behind the box, the toggle button and the bar.
        addChildAt(DetailObj, 0);
        // Set before the fade begins: a second call during the fade in then takes the closing
        // branch and is ignored there.
        DetailLoaded = true;
        DetailObj->ChangeImageDetail();
        DetailObj->ReadOutReturns();
        fadeInWhenPictureReady();
        return;
    }
    if (DetailObj->animating) return;  // still fading in
    if (ReadOut* r = readOut()) r->HideReadOut();
    DetailObj->animating = true;
    DetailLoaded = false;
    detailFade_ = clock.tween(owner_, DetailObj, eng::Prop::Alpha, 0, kFadeSeconds,
                              eng::Ease::Linear, [this, alive] {
                                  // After dispose() nothing may be touched, not even the flags.
                                  if (alive.expired()) return;
                                  detailFade_ = 0;
                                  DetailObj->animating = false;
                                  DetailObj->removeFromParent();
                                  // Dropped only now, as the picture has to be there to be drawn
                                  // for the whole fade out.
                                  DetailObj->dropPicture();
                              });
}

// The close-up fades in once its picture's pixels are made: a sheet that is not is decoded
// ahead off the frame loop, and the fade waits the frame or two that takes (at most
// kPictureWaitSeconds, after which the first draw decodes it as before).
void Inventory::fadeInWhenPictureReady() {
    eng::Clock& clock = eng::platform().clock();
    std::weak_ptr<int> alive = alive_;
    auto fadeIn = [this, alive, &clock] {
        if (alive.expired()) return;
        detailFade_ = clock.tween(owner_, DetailObj, eng::Prop::Alpha, 1, kFadeSeconds,
                                  eng::Ease::Linear, [this, alive] {
                                      if (alive.expired()) return;
                                      detailFade_ = 0;
                                      DetailObj->animating = false;
                                  });
    };
    const eng::TexturePtr picture = DetailObj->LargeDetailImage->texture();
    // Nothing to wait for when there is no picture, when its source is not decoded on demand, or
    // when its pixels are in memory already.
    auto ready = [picture] {
        return !picture || !picture->source || !picture->source->onDemand() ||
               picture->source->resident();
    };
    if (ready()) return fadeIn();
    assets_.decodeAhead(picture->name);
    auto waited = std::make_shared<double>(0);
    // The wait is kept in detailFade_ just as the fade is, so closeUpFading() stays true and
    // settleCloseUpFade() does not end the opening early.
    detailFade_ = clock.onFrame(owner_, [this, alive, ready, waited, fadeIn](double dt) {
        if (alive.expired()) return;
        *waited += dt;
        // Waiting stops at the first of three things: the pixels are ready, no decoding is going
        // on any more, or the time is used up.
        if (!ready() && assets_.decodingAhead() && *waited < kPictureWaitSeconds) return;
        // Has to come before fadeIn(), which puts the tween's id in detailFade_; the per-frame
        // step could not be removed after that and would start a new fade every frame.
        eng::platform().clock().remove(detailFade_);
        fadeIn();
    });
}

// ---- the bar ----------------------------------------------------------------------------------

void Inventory::toggleInvetory() {
    if (Game* g = game()) g->SoundFXObj->PlaySFX_InvenOpen();
    eng::Clock& clock = eng::platform().clock();
    if (ToggleBarTween) clock.remove(ToggleBarTween);  // a reversal starts where the bar is
    // Flipped at the start of the slide, so a tap in the middle of it turns the bar round. The way
    // back takes the full kSlideSeconds, however short it is.
    ToggleBar = !ToggleBar;
    toggleButton->setTexture(assets_.getTexture(ToggleBar ? kToggleOpen : kToggleClosed));
    std::weak_ptr<int> alive = alive_;
    ToggleBarTween =
        clock.tween(owner_, inventoryBarObj, eng::Prop::Y, ToggleBar ? kBarOpenY : kBarClosedY,
                    kSlideSeconds, eng::Ease::Linear, [this, alive] {
                        if (!alive.expired()) ToggleBarTween = 0;
                    });
    // The last index is the top one, which keeps the button in front of the bar.
    setChildIndex(toggleButton, numChildren() - 1);
}

void Inventory::showPage(int n) {
    currentSet = n;
    inventoryBarObj->showPage(n);
}

// ---- touches -----------------------------------------------------------------------------------

void Inventory::onTouch(eng::TouchEvent& e) {
    const auto touches = e.getTouches(this);
    if (touches.empty()) return;
    const eng::Touch& t = touches.front();
    // Only the start of the first touch counts; moves, releases and further fingers do nothing.
    if (t.phase != eng::TouchPhase::Began || !t.target) return;
    if (DetailObj && DetailObj->contains(t.target)) return;  // the close-up's own
    // Holds this object until the method returns, in case a handler takes it off the stage.
    auto self = shared_from_this();
    const eng::Point at{t.globalX, t.globalY};
    InventoryBar& bar = *inventoryBarObj;
    Game* g = game();

    if (t.target == toggleButton.get()) {
        toggleInvetory();
    } else if (bar.hit_LeftArrow && bar.hit_LeftArrow->containsStagePoint(at)) {
        if (g) g->SoundFXObj->PlaySFX_ClickTiny();
        const int pages = pagesInUse();
        // Pages count from 1 and wrap round. With 3 pages in use, 1 goes to 3 and 3 to 2. The
        // min() is for a page that has gone since its items were removed: from 5 it goes to 3, not
        // 4.
        showPage(currentSet <= 1 ? pages : std::min(currentSet - 1, pages));
    } else if (bar.hit_RightArrow && bar.hit_RightArrow->containsStagePoint(at)) {
        if (g) g->SoundFXObj->PlaySFX_ClickTiny();
        // The >= also brings a page past the last one in use back to 1.
        showPage(currentSet >= pagesInUse() ? 1 : currentSet + 1);
    } else if (t.target == detailIcon.get()) {
        // The icon's picture takes the touch, but only a point inside the polygon counts, and only
        // with an item armed.
        if (hit_Detail->containsStagePoint(at) && armedItem) {
            if (g) g->SoundFXObj->PlaySFX_PowmTwo();
            ToggleCloseUp();
        }
    } else {
        const auto& items = itemCatalogue();
        for (std::size_t k = 0; k < items.size(); ++k) {
            const auto& pic = bar.fieldAt(int(k));
            // Items not held have a null field and are passed over, so tapItem() gets a name whose
            // picture exists.
            if (pic && t.target == pic.get()) {
                tapItem(items[k].name);
                break;
            }
        }
    }
}

void Inventory::tapItem(const std::string& itemName) {
    const std::shared_ptr<eng::Image> pic = *inventoryBarObj->field(itemName);
    Game* g = game();
    if (armedItem == pic) {
        if (g) g->SoundFXObj->PlaySFX_ClickTiny();
        // Disarmed before ChangeDetail(), which then finds nothing armed and hides the box icon.
        disarm();
        ChangeDetail();
        if (DetailLoaded) ToggleCloseUp();
        return;
    }
    // A pair that combines ends the tap here, as combine() has armed the result. Otherwise the
    // tapped item simply takes over from the armed one.
    if (armedItem && combine(armedItemName(), itemName)) return;
    armedHighlight->setX(pic->x());
    armedItem.set(pic);
    ArmItem();
    keepCloseUpReady();
}

bool Inventory::combine(const std::string& armedName, const std::string& tappedName) {
    const Combination* c = nullptr;
    for (const auto& k : kCombinations)
        if (armedName == k.armed && tappedName == k.tapped) c = &k;
    // With the result held already, the pair is treated as two ordinary items.
    if (!c || holds(c->result)) return false;
    // The result takes the tapped item's slot, and the armed item's slot falls free. With
    // item_RedTestTube armed in slot 0 and item_TubeRed tapped in slot 2, item_TubeRedFilled lands
    // in slot 2 and slot 0 is open to the next item.
    ChangeInventoryItem(nullptr, c->result, c->resultIcon, *field(tappedName), tappedName);
    removeItemFromInventory(*field(armedName), armedName);
    records::checkWrite(kPuzzleKey, c->puzzleKey, "yes");
    // Both orders of a pair write the same sub-key, so the record does not depend on which item
    // was armed.
    if (Game* g = game()) g->SavedGame->SetRoomValue(kPuzzleKey, c->puzzleKey, "yes");
    const std::shared_ptr<eng::Image> result = *field(c->result);
    armedHighlight->setX(result->x());
    // Adding the result armed it, but removing the other item hid the box icon, so the result is
    // armed once more, with its highlight and close-up picture.
    armedItem.set(result);
    ArmItem();
    keepCloseUpReady();
    return true;
}
