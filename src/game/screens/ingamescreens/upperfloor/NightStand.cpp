/*
 * Builds the nightstand close-up and runs two independent things on it: a drawer left to a Lid,
 * and a book left to a PageOverlay. While the book is open, a modal handler gets the taps: bookTap
 * tries the silver key first and hands the rest to the overlay, whose onPage and onClose callbacks
 * lead back into showPage and close. The page number goes into the record at opening and at each
 * turn, so a rebuilt scene can resume on the page last seen.
 */
#include "screens/ingamescreens/upperfloor/NightStand.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(NightStand);

namespace {
constexpr const char* kKey = "element_key_silver_v001a002";
// The book's page: the cover, page 1 or page 2, as a number.
MC_RECORD_SHAPE(NightStand::kRecord, {{"BookPage", records::wholeOrDigits(0, 2)}});

}  // namespace

NightStand::NightStand(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::NightStand) {}

Scene::FileTable NightStand::files() const {
    return {
        {"nightStand_01", "plate_nightstand_v001a002.jpg"},
        {"nightStand_02", "NightStand_SpriteSheet.png"},
        {"nightStand_03", "NightStand_SpriteSheet.xml"},
        {"nightStand_04", "NightStand_SpriteSheet_02.ktx"},
        {"nightStand_05", "NightStand_SpriteSheet_02.xml"},
    };
}

void NightStand::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_nightstand_v001a002");
    // Created hidden; the Lid gets this picture along with the region and its closed and open
    // shapes.
    drawer = addElement("element_drawer_open_v001a002", false);
    drawer_ = std::make_unique<Lid>(*this, kRecord, "Drawer", "hit_Drawer", "hit_Drawer",
                                    "hit_Drawer_open", drawer);
    drawer_->openSound = &SoundFX::PlaySFX_DrawerOpen;
    drawer_->closeSound = &SoundFX::PlaySFX_DrawerClose;
    drawer_->build();
    book = addElement("element_book_v001a002");
    addRegion("hit_Book");
    addGoBack(SceneName::BedRoom, GamePlayHandler::BedRoomObj);

    // Closing stops only this overlay's own fade: the rest of the clock is left alone.
    book_ = std::make_unique<PageOverlay>(
        *this, PageOverlay::Setup{.record = kRecord,
                                  .openKey = "Book",
                                  .pageKey = "BookPage",
                                  .pages = {"plate_openBedSideBook_cover_v001a002",
                                            "plate_openBedSideBook_page_one_v001a002",
                                            "plate_openBedSideBook_page_two_v001a002"},
                                  .region = "hit_OpenBook",
                                  .regionAtOpen = true,
                                  .hidesReadOut = false,
                                  .onPage =
                                      [this] {
                                          sfx().PlaySFX_PageTurn();
                                          // The turn wraps round: from page 2, (2 + 1) % 3 gives
                                          // 0, so the cover follows the last page.
                                          const int next = (book_->page() + 1) % 3;
                                          showPage(next);
                                          setRecord(kRecord, "BookPage", next);
                                      },
                                  .onClose = [this] { close(); }});
    if (book_->restore()) {
        BookisOpen = true;
        // The key picture has to exist before showPage runs, since showPage decides whether it is
        // visible.
        putKeyInLayer();
        // The stored page counts only as a number; anything else opens on the cover.
        const eng::Json* page = recordValue(kRecord, "BookPage");
        showPage(page && page->is_number() ? book_->page() : 0);
        setModal([this](eng::Point p, bool onGoBack) { return bookTap(p, onGoBack); });
    }

    onTap("hit_Drawer", [this] { drawer_->toggle(); });
    onTap("hit_Book", [this] { openByTap(); });
}

// Makes a fresh key picture at its layout position in the overlay's layer. It starts at alpha 0
// and takes no touches itself; the tap is decided by region in bookTap.
void NightStand::putKeyInLayer() {
    SilverKey = std::make_shared<eng::Image>(sceneTexture(kKey));
    SilverKey->setName(kKey);
    SilverKey->setTouchable(false);
    SilverKey->setAlpha(0);
    if (auto p = layout().picture(kKey)) SilverKey->setPosition(p->x, p->y);
    book_->layer()->addChild(SilverKey);
}

void NightStand::openByTap() {
    BookisOpen = true;
    // A tap always opens on the cover, and says so in the record, so that a resume shows
    // the page the player last saw.
    book_->showPage(0);
    // The overlay is opened before the key is put in its layer, and showPage follows both so that
    // it finds the key to show or hide.
    book_->tapOpen();
    setRecord(kRecord, "BookPage", 0);
    putKeyInLayer();
    showPage(0);
    setModal([this](eng::Point p, bool onGoBack) { return bookTap(p, onGoBack); });
}

// Brings everything that depends on the page into line with n. The cover has its own outline for
// the page region, and pages 1 and 2 share another.
void NightStand::showPage(int n) {
    book_->showPage(n);
    // The key shows on page 2 until the record says it was taken; on pages 0 and 1 its alpha is 0.
    const bool keyHere = n == 2 && !pickedUp(*this, kRecord, "SilverKey");
    if (SilverKey) SilverKey->setAlpha(keyHere ? 1 : 0);
    clearRegion("hit_OpenBook");
    redrawRegion("hit_OpenBook", n == 0 ? "hit_OpenBook_cover" : "hit_OpenBook");
    // The key's region is added on page 2 even after the pick-up; bookTap then checks the record
    // and lets such a tap through to the overlay.
    if (n == 2)
        addRegion("hit_SilverKey");
    else
        clearRegion("hit_SilverKey");
}

bool NightStand::bookTap(eng::Point p, bool onGoBack) {
    // A tap on the go-back is never treated as a tap on the key, even where the two might overlap.
    if (!onGoBack && book_->page() == 2 && inRegion("hit_SilverKey", p) &&
        !pickedUp(*this, kRecord, "SilverKey")) {
        pickUpTap(*this, kRecord, "SilverKey", SilverKey, ItemName::SilverKey,
                  "element_silver_key_iven_v001a001");
        // The tap is used up here, so taking the key does not turn the page as well.
        return true;
    }
    return book_->modalTap(p, onGoBack);
}

// Reached through the overlay's onClose. The modal handler and the key's region go first, so the
// scene's ordinary taps apply again, and the overlay is told to close last.
void NightStand::close() {
    BookisOpen = false;
    clearModal();
    clearRegion("hit_SilverKey");
    SilverKey.reset();
    book_->tapClose();
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("NightStand", {{"Book", records::oneOf({"closed", "open"})},
                               {"Drawer", records::oneOf({"closed", "open"})},
                               {"SilverKey", records::oneOf({"PickedUp"})}});
