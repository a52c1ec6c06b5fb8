#pragma once
// The inventory: the items held, the bar they are shown in, the armed item with its box
// and close-up, and every touch on them.
//
// Scenes give an item with AddItemToInventory (item name and icon texture, from the
// catalogue), take it with removeItemFromInventory, turn one into another with
// ChangeInventoryItem, and test the armed item:
//
//   auto& inv = *host->InventoryObj;
//   if (inv.armedItem == inv.inventoryBarObj->item_GoldKey) ...   // the gold key is armed
//   if (inv.isArmed("item_GoldKey")) ...                          // the same, by name
//   if (inv.armedItem) ...                                        // something is armed
//
// The list of held items lives in the progress store under "Inventory", one entry per
// item: [item name, icon texture, slot, page], page = slot div 6 + 1. Slots 0 to 17 fill
// the bar's three pages; a nineteenth item held at once goes on a fourth page, made for
// it, so no pickup is ever lost.
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/display.h"
#include "engine/store.h"
#include "screens/inventory/InventoryBar.h"
#include "screens/inventory/ItemCatalogue.h"

class InventoryDetail;
class ReadOut;
class Game;

// The armed item's icon picture, or nothing ("false"). It equals an item field only when
// something is armed and the field holds that very picture; nothing armed equals no field,
// whether the field holds a picture or is empty.
class ArmedItem {
  public:
    explicit operator bool() const { return bool(pic_); }
    bool operator==(const std::shared_ptr<eng::Image>& field) const {
        return pic_ && pic_ == field;
    }
    // armedItem == false: nothing is armed.
    bool operator==(bool armed) const { return bool(pic_) == armed; }
    const std::shared_ptr<eng::Image>& picture() const { return pic_; }

  private:
    friend class Inventory;
    void set(std::shared_ptr<eng::Image> pic) { pic_ = std::move(pic); }
    std::shared_ptr<eng::Image> pic_;
};

class Inventory : public eng::Container, public ItemPictures {
  public:
    static constexpr const char* kStoreKey = "Inventory";
    static constexpr const char* kPuzzleKey = "InvenPuzzle";
    static constexpr const char* kToggleClosed = "invenToggleClosed_v003a001";
    static constexpr const char* kToggleOpen = "invenToggleOpen_v003a001";
    static constexpr const char* kBarBg = "inventory_v06";
    static constexpr const char* kArrowLeft = "arrow_left_v001a002";
    static constexpr const char* kArrowRight = "arrow_right_v001a002";
    static constexpr const char* kHighlight = "element_ArmedHighlight_v001a001";
    static constexpr const char* kBoxBg = "armedItem_bg_v002a001";
    static constexpr const char* kBoxIconFirst = "element_FrontDoorKey_v002a001";
    static constexpr float kBarX = 65, kBarClosedY = 480, kBarOpenY = 392;
    static constexpr double kSlideSeconds = 0.25, kFadeSeconds = 0.5;
    // Longest the close-up's fade-in waits for its picture to be decoded ahead.
    static constexpr double kPictureWaitSeconds = 0.25;
    // Slots beyond this can never be needed: there are 47 items.
    static constexpr int kMaxSlot = 46;

    // Builds itself when it is added to the stage, from the HUD files the host has loaded.
    explicit Inventory(eng::AssetManager& assets);
    ~Inventory() override;

    // Puts an item into a slot. With SaveIt (a pickup): "ItemPickUp", the entry saved, the
    // item armed, the close-up shown with its description and the bar opened. `item` is
    // not used (callers pass the inventory's field of the item).
    void AddItemToInventory(const std::shared_ptr<eng::Image>& item, const std::string& itemName,
                            const std::string& itemImage, int ArrayPos = -1, bool SaveIt = true);
    // The new item takes the held target's slot and is armed; the target goes. Nothing
    // happens when the target is not held.
    void ChangeInventoryItem(const std::shared_ptr<eng::Image>& item, const std::string& itemName,
                             const std::string& itemImage,
                             const std::shared_ptr<eng::Image>& targetRef,
                             const std::string& targetName);
    // Takes the item out of the bar and the saved list; nothing is armed afterwards unless
    // ArmThis (the caller arms again). An item that is not held changes nothing.
    void removeItemFromInventory(const std::shared_ptr<eng::Image>& item,
                                 const std::string& itemName, bool ArmThis = false);
    // Rebuilds the bar from the saved list; runs once, at the build.
    void CheckSavedState();
    // Shows the arming of armedItem: click, highlight, box icon, close-up picture.
    void ArmItem();
    // Opens or closes the item close-up.
    void ToggleCloseUp();

    void dispose() override;

    // ---- questions ----
    bool isArmed(std::string_view itemName) const;
    // The armed item's name, "" when nothing is armed.
    std::string armedItemName() const;
    bool holds(std::string_view itemName) const;
    int slotOf(std::string_view itemName) const;  // -1 when not held
    // Pages the arrows cycle over: the three of the bar, and any further page an item
    // lies on.
    int pagesInUse() const;
    bool barOpen() const { return ToggleBar; }
    bool closeUpOpen() const { return DetailLoaded; }
    bool closeUpFading() const;
    bool built() const { return built_; }
    const std::shared_ptr<InventoryDetail>& detail() const { return DetailObj; }
    const eng::Json& list() const { return SaveArray; }

    std::shared_ptr<eng::Image> toggleButton;
    std::shared_ptr<eng::Image> armedHighlight;
    ArmedItem armedItem;
    eng::EntryId ToggleBarTween = 0;
    int currentSet = 1;
    // The armed-item box at (601, 350): its picture, its icon and its tap region.
    std::shared_ptr<eng::Container> DetailSprite;
    std::shared_ptr<eng::Image> detailBg;
    std::shared_ptr<eng::Image> detailIcon;
    std::shared_ptr<eng::Polygon> hit_Detail;
    std::shared_ptr<InventoryBar> inventoryBarObj;

  private:
    void build();
    int CalculatePos() const;
    void CreateDetailHit();
    void onTouch(eng::TouchEvent& e);
    void ChangeDetail();
    void toggleInvetory();
    void showPage(int n);
    void tapItem(const std::string& itemName);
    bool combine(const std::string& armedName, const std::string& tappedName);
    void disarm();
    void keepCloseUpReady();
    void holdCloseUp(eng::TexturePtr picture);
    void settleCloseUpFade();
    void fadeInWhenPictureReady();
    int entryIndex(std::string_view itemName) const;
    void save();
    Game* game() const;
    ReadOut* readOut() const;

    eng::AssetManager& assets_;
    bool ToggleBar = false;
    std::shared_ptr<InventoryDetail> DetailObj;
    bool DetailLoaded = false;
    eng::Json SaveArray = eng::Json::array();
    eng::EntryId detailFade_ = 0;
    // The armed item's close-up picture, held so that its pixels outlast scene changes.
    eng::TexturePtr closeUpReady_;
    eng::OwnerId owner_ = 0;
    eng::ListenerId added_ = 0;
    bool built_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
