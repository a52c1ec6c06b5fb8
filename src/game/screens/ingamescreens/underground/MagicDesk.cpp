/*
 * Offers three items to pick up, a skull to remark on and a one-page book to read. The items
 * depend only on their saved pick-up values, while the book is handed to a PageOverlay that also
 * keeps its open or closed state in the record. A modal test stays in place for the whole visit
 * and gives the open book first claim on each tap; what it declines goes on to the go-back and the
 * desk's regions.
 */
#include "screens/ingamescreens/underground/MagicDesk.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/inventory/ItemCatalogue.h"

MC_REGISTER_SCENE(MagicDesk);

MagicDesk::MagicDesk(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::MagicDesk) {}

Scene::FileTable MagicDesk::files() const {
    return {
        {"magicDesk_01", "MagicDesk_SpriteSheet.png"},
        {"magicDesk_02", "MagicDesk_SpriteSheet.xml"},
        {"magicDesk_03", "plate_CreepyBook_v001a002.ktx"},
        {"magicDesk_04", "plate_MagicDesk_v001a002.jpg"},
    };
}

void MagicDesk::onLoadAssets() {
    addPlate("plate_MagicDesk_v001a002");
    // An item is shown only while its key has no pick-up saved. The same key is passed to
    // pickUpTap() below; if the two differed, a taken item would be back on the next visit.
    ToguRoot = addElement("element_ToguRoot_v001a002", !pickedUp(*this, kRecord, "ToguRoot"));
    FetusCoin = addElement("element_coin_fetus_v001a002", !pickedUp(*this, kRecord, "FetusCoin"));
    SunCoin = addElement("element_coin_sun_v001a002", !pickedUp(*this, kRecord, "SunCoin"));
    for (const char* r :
         {"hit_SunCoin", "hit_FetusCoin", "hit_ToguRoot", "hit_letter", "hit_Skull"})
        addRegion(r);
    addGoBack(SceneName::Cave, GamePlayHandler::CaveObj);
    // One page, no page number; the page region comes with the opening and never answers
    // where the go-back lies.
    bookOverlay = std::make_unique<PageOverlay>(
        *this, PageOverlay::Setup{.record = kRecord,
                                  .openKey = "Letter",
                                  .pages = {"plate_CreepyBook_v001a002"},
                                  .region = "hit_openLetter",
                                  .regionAtOpen = true,
                                  .hidesReadOut = false,
                                  .onPage =
                                      [this] {
                                          remark(
                                              "A poem and a picture of a wheel composed of "
                                              "eight symbols.");
                                      },
                                  .onClose =
                                      [this] {
                                          // The overlay is set not to hide the read-out itself, so
                                          // the poem's remark is cleared here as the page goes.
                                          // RemoveLetter() then does the actual closing.
                                          hideReadOutBar(*this);
                                          RemoveLetter();
                                      }});
    // A book saved as open is open again on entry, so the flag takes its value from the overlay
    // instead of starting at false.
    LetterIsOpen = bookOverlay->restore();

    // Set after bookOverlay is created, because tapOpenBook() uses it without a null check. Unlike
    // a timed lock this test is not cleared; it answers afresh for each tap.
    setModal([this](eng::Point p, bool onGoBack) { return tapOpenBook(p, onGoBack); });
    setTapMode(TapMode::Independent);
    onTap("hit_Skull", [this] { remark("A human skull."); });
    onTap("hit_SunCoin", [this] {
        // The record key and the item's name are separate: "SunCoin" marks the desk as emptied,
        // while ItemName::CoinSun is what goes to the inventory.
        pickUpTap(*this, kRecord, "SunCoin", SunCoin, ItemName::CoinSun,
                  "element_Coin_Sun_inven_v001a001");
    });
    onTap("hit_FetusCoin", [this] {
        pickUpTap(*this, kRecord, "FetusCoin", FetusCoin, ItemName::CoinFetus,
                  "element_Coin_Fetus_inven_v001a001");
    });
    onTap("hit_ToguRoot", [this] {
        pickUpTap(*this, kRecord, "ToguRoot", ToguRoot, ItemName::ToguRoot,
                  "element_ToguRoot_inven_v001a001");
    });
    onTap("hit_letter", [this] { OpenLetter(true); });
}

bool MagicDesk::tapOpenBook(eng::Point p, bool onGoBack) {
    // True keeps the tap from everything else. While an animation runs the overlay is not even
    // asked, so a page in mid-fade cannot be closed or opened by a second tap.
    return animating() || bookOverlay->modalTap(p, onGoBack);
}

void MagicDesk::OpenLetter(bool Fade) {
    // LetterIsOpen repeats the overlay's state for this scene, so opening and closing should go
    // through OpenLetter() and RemoveLetter() to keep the two in step.
    LetterIsOpen = true;
    if (Fade)
        bookOverlay->tapOpen();  // "PageTurn", "open" saved, the fade in
    else
        bookOverlay->open(false);
}

void MagicDesk::RemoveLetter() {
    LetterIsOpen = false;
    bookOverlay->tapClose();  // "PageTurn", "closed" saved, the fade out
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("MagicDesk", {{"FetusCoin", records::oneOf({"PickedUp"})},
                              {"Letter", records::oneOf({"closed", "open"})},
                              {"SunCoin", records::oneOf({"PickedUp"})},
                              {"ToguRoot", records::oneOf({"PickedUp"})}});
