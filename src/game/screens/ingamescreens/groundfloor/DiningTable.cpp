#include "screens/ingamescreens/groundfloor/DiningTable.h"

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(DiningTable);

namespace {

constexpr const char* kRecord = "DiningTable";

}  // namespace

DiningTable::DiningTable(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, "DiningTable") {}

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
    notepad = addElement("element_notepad_v001a002");
    envelope = addElement("element_letter_v001a002");
    letterOnTable = addElement("element_LetterFromMayor_v001a002");
    addRegion("hit_calculator");
    addRegion("hit_letter");
    addRegion("hit_notepad");
    addRegion("hit_fruit");
    addRegion("hit_wine");
    addGoBack("DiningRoom", GamePlayHandler::DiningRoomObj);

    // The pages answer from the moment they open; closing the pad clears the whole clock.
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
                   .hideReadOut = false});
    letter_ = std::make_unique<PageOverlay>(
        *this, PageOverlay::Setup{.record = kRecord,
                                  .openKey = "Letter",
                                  .pages = {"plate_Letter_from_Mayor_v001a002"},
                                  .region = "hit_openLetter",
                                  .regionAtOpen = true,
                                  .hideReadOut = false});
    if (record(kRecord)) {
        if (recordIs(kRecord, "Calculator", "PickedUp")) calculator->setAlpha(0);
        if (recordIs(kRecord, "NotePad", "open")) OpenNotePad(false);
        if (recordIs(kRecord, "Letter", "open")) OpenLetter(false);
    }
}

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
    hideReadOut(*this);
    letter_->tapClose();
}

// ---- touches ---------------------------------------------------------------------------

void DiningTable::OnClickHandler(eng::TouchEvent& e) {
    const eng::Touch* began = beganTouch(e);
    if (!began) return;
    const eng::Touch& t = *began;
    const eng::Point p{t.globalX, t.globalY};
    const bool onGoBackPicture = isGoBackTarget(targ);
    if (NotePadIsOpen()) {
        if (onGoBackPicture) RemoveNotePad();
        if (notePad_->hitsPage(p)) notePad_->tapPage();
        return;
    }
    if (LetterIsOpen()) {
        if (onGoBackPicture)
            RemoveLetter();
        else if (letter_->hitsPage(p))
            remark(
                "Mayor Pumbleton is who made me a City Inspector explicity to find Dr. Von "
                "Brackwell.");
        return;
    }
    tapTable(p);
}

void DiningTable::tapTable(eng::Point p) {
    // Every test on its own, in this order.
    if (inRegion("hit_fruit", p)) remark("Ah, fresh fruit. I'm not hungry at the moment.");
    if (inRegion("hit_wine", p)) remark("A glass of wine.");
    if (isGoBackTarget(targ)) onGoBack();
    if (inRegion("hit_calculator", p))
        pickUpTap(*this, kRecord, "Calculator", calculator, "item_Calculator",
                  "element_calculator_inventory_v001a001");
    if (inRegion("hit_letter", p)) OpenLetter(true);
    if (inRegion("hit_notepad", p)) OpenNotePad(true);
}

void DiningTable::dispose() {
    Scene::dispose();
    notePad_.reset();
    letter_.reset();
}
