/*
 * Runs a close-up with two page overlays, a note pad and a letter, on top of a few tappable
 * objects. Loading builds the pictures and regions first, then the overlays, then puts back what
 * the saved record says was open, and last attaches the tap handlers. Taps are offered to the
 * overlays through the modal hook. Closing goes through the overlays' onClose callbacks to
 * RemoveNotePad and RemoveLetter, which hand the work back to the overlay.
 */
#include "screens/ingamescreens/groundfloor/DiningTable.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(DiningTable);

namespace {

// One key for the overlays, the calculator and the reads at load. The first record shape at the
// end of the file spells the same name out as a literal, so a rename must change both.
constexpr const char* kRecord = "DiningTable";

}  // namespace

DiningTable::DiningTable(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::DiningTable) {}

Scene::FileTable DiningTable::files() const {
    return {
        {"diningTable_01", "DiningTable_SpriteSheet.png"},
        {"diningTable_02", "DiningTable_SpriteSheet.xml"},
        {"diningTable_03", "plate_diningtable_v001a002.jpg"},
    };
}

void DiningTable::onLoadAssets() {
    addPlate("plate_diningtable_v001a002");
    calculator = addElement("element_calculator_v001a002");
    notepadOnTable = addElement("element_notepad_v001a002");
    envelope = addElement("element_letter_v001a002");
    letterOnTable = addElement("element_LetterFromMayor_v001a002");
    addRegion("hit_calculator");
    addRegion("hit_letter");
    addRegion("hit_notepad");
    addRegion("hit_fruit");
    addRegion("hit_wine");
    addGoBack(SceneName::DiningRoom, GamePlayHandler::DiningRoomObj);

    // The pages answer from the moment they open; closing the pad first clears
    // what the table has on the clock.
    notePad_ = std::make_unique<PageOverlay>(
        *this, PageOverlay::Setup{
                   .record = kRecord,
                   .openKey = "NotePad",
                   .pageKey = "NotePadcurrentPage",
                   .pages = {"plate_notepad_page_one_v001a002", "plate_notepad_page_two_v001a002",
                             "plate_notepad_page_three_v001a002"},
                   .region = "hit_openNotePad",
                   .regionAtOpen = true,
                   .purgeOnClose = true,
                   .hidesReadOut = false,
                   .onClose = [this] { RemoveNotePad(); }});
    // With no pageKey the letter keeps no page number in the record, unlike the pad; it has a
    // single page.
    letter_ = std::make_unique<PageOverlay>(
        *this, PageOverlay::Setup{.record = kRecord,
                                  .openKey = "Letter",
                                  .pages = {"plate_Letter_from_Mayor_v001a002"},
                                  .region = "hit_openLetter",
                                  .regionAtOpen = true,
                                  .hidesReadOut = false,
                                  .onPage =
                                      [this] {
                                          remark(
                                              "Mayor Pumbleton is who made me a City Inspector "
                                              "explicity to find Dr. Von Brackwell.");
                                      },
                                  .onClose = [this] { RemoveLetter(); }});
    // The overlays must exist by now, because OpenNotePad and OpenLetter use their pointers
    // without a test. With NotePad at "open" and Letter at "closed", only the pad is put back; on
    // a game without this record the whole step is skipped.
    if (hasRecord(kRecord)) {
        // The picture is made invisible, not removed, so the pointer stays valid for the
        // calculator handler below, which passes it to pickUpTap.
        if (recordIs(kRecord, "Calculator", "PickedUp")) calculator->setAlpha(0);
        if (recordIs(kRecord, "NotePad", "open")) OpenNotePad(false);
        if (recordIs(kRecord, "Letter", "open")) OpenLetter(false);
    }
    // The pad is asked first, and the letter sees the tap only when the pad returns false. The
    // result is true as soon as one of them takes the tap.
    setModal([this](eng::Point p, bool onGoBack) {
        return notePad_->modalTap(p, onGoBack) || letter_->modalTap(p, onGoBack);
    });
    // Every test on its own, in this order.
    setTapMode(TapMode::Independent);
    onTap("hit_fruit", [this] { remark("Ah, fresh fruit. I'm not hungry at the moment."); });
    onTap("hit_wine", [this] { remark("A glass of wine."); });
    onTap("hit_calculator", [this] {
        pickUpTap(*this, kRecord, "Calculator", calculator, ItemName::Calculator,
                  "element_calculator_inventory_v001a001");
    });
    onTap("hit_letter", [this] { OpenLetter(true); });
    onTap("hit_notepad", [this] { OpenNotePad(true); });
}

// True is the player's tap, false the rebuild from the record during loading; the two take
// different paths through the overlay. OpenLetter follows the same rule.
void DiningTable::OpenNotePad(bool fade) {
    if (fade)
        notePad_->tapOpen();
    else
        notePad_->restore();
}

void DiningTable::OpenLetter(bool fade) {
    if (fade)
        letter_->tapOpen();
    else
        letter_->restore();
}

void DiningTable::RemoveNotePad() {
    notePad_->tapClose();
}

void DiningTable::RemoveLetter() {
    // Showing the letter's page puts the remark about the mayor on the read-out bar, and the
    // overlay is set up with hidesReadOut off, so the bar is cleared here. The pad makes no such
    // remark and skips this.
    hideReadOutBar(*this);
    letter_->tapClose();
}

void DiningTable::dispose() {
    Scene::dispose();
    // The overlays were built with a reference to this scene, and their callbacks capture it, so
    // they are released with it. Afterwards the getters in the header report closed and page 0,
    // since they test these pointers.
    notePad_.reset();
    letter_.reset();
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("DiningTable", {{"Calculator", records::oneOf({"PickedUp"})},
                                {"Letter", records::oneOf({"closed", "open"})},
                                {"NotePad", records::oneOf({"closed", "open"})}});
// The note pad's three pages.
MC_RECORD_SHAPE(kRecord, {{"NotePadcurrentPage", records::wholeOrDigits(0, 2)}});
