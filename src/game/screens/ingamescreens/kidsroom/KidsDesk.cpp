/*
 * Combines a page overlay for the note sheets with a temple model that changes in stages: no
 * house, house with closed lid, open lid. LidAttached and LidOpen hold the model's stage, and
 * showTemple derives picture, outline and wires from them, so it has to run after either changes.
 * The overlay sees taps first through the modal hook; the rest go to the region handlers. Progress
 * is kept in the desk's record.
 */
#include "screens/ingamescreens/kidsroom/KidsDesk.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/inventory/ItemCatalogue.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(KidsDesk);

namespace {

constexpr const char* kRecord = "KidsDesk";

// The sheets' page: 0 or 1, as a number.
MC_RECORD_SHAPE(kRecord, {{"currentPage", records::wholeOrDigits(0, 1)}});

}  // namespace

KidsDesk::KidsDesk(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::KidsDesk) {}

Scene::FileTable KidsDesk::files() const {
    return {
        {"kidsDesk_01", "plate_kidsDesk_v001a002.jpg"},
        {"kidsDesk_02", "KidsDesk_SpriteSheet.png"},
        {"kidsDesk_03", "KidsDesk_SpriteSheet.xml"},
    };
}

void KidsDesk::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_kidsDesk_v001a002");
    templeTop = addElement("element_temple_top_no_house_v001a002");
    wires = addElement("wires_v001a001", false);
    lid_ =
        std::make_unique<Lid>(*this, kRecord, "Lid", "hit_Lid", "hit_Lid", "hit_Lid_open", nullptr);
    LidAttached = recordIs(kRecord, "LittleHouse", "attached");
    // An open lid needs the house in place, so LidOpen is never true on load without LidAttached.
    LidOpen = LidAttached && lid_->isOpen();
    showTemple();
    // The overlay keeps its open state and page in the same record as the temple, under keys of
    // its own. Its close callback comes back through RemoveSheets.
    sheets_ = std::make_unique<PageOverlay>(
        *this, PageOverlay::Setup{.record = kRecord,
                                  .openKey = "Sheets",
                                  .pageKey = "currentPage",
                                  .pages = {"plate_WheelNotes_page_one_v001a002",
                                            "plate_WheelNotes_page_two_v001a002"},
                                  .region = "hit_OpenSheets",
                                  .regionAtOpen = true,
                                  .purgeOnClose = true,
                                  .hidesReadOut = false,
                                  .onClose = [this] { RemoveSheets(); }});
    sheets_->restore();
    for (const char* r : {"hit_Sheets", "hit_globe", "hit_palette"}) addRegion(r);
    addGoBack(SceneName::KidsRoom, GamePlayHandler::KidsRoomObj);

    setModal([this](eng::Point p, bool onGoBack) { return sheets_->modalTap(p, onGoBack); });
    onTap("hit_globe", [this] { remark("A globe of the earth."); });
    onTap("hit_palette", [this] { remark("Ah, an artist."); });
    onTap("hit_Sheets", [this] { OpenSheets(); });
    // The wires lie inside the open temple's outline: every tap on the temple comes here.
    onTap("hit_Lid", [this] {
        // The lid and wires outlines overlap, so the touch point decides. With the lid open, a tap
        // on wires not yet taken picks them up; anywhere else, or once they are gone, the same tap
        // goes to the lid.
        if (LidOpen && inRegion("hit_Wires", tapPoint()) && !pickedUp(*this, kRecord, "Wires"))
            pickUpTap(*this, kRecord, "Wires", wires, ItemName::Wires,
                      "element_wires_inven_v001a001");
        else
            LidHandler();
    });
}

eng::Point KidsDesk::tapPoint() const {
    // With no touch present the point is (-1, -1), which avoids reading the front of an empty
    // list.
    if (touches.empty()) return {-1, -1};
    return {touches.front().globalX, touches.front().globalY};
}

void KidsDesk::showTemple() {
    // The house is tested before the lid: without it the bare top is shown whatever LidOpen says.
    const char* texture = !LidAttached ? "element_temple_top_no_house_v001a002"
                          : LidOpen    ? "element_temple_top_open_v001a002"
                                       : "element_temple_top_with_house_v001a002";
    setPicture(templeTop, texture);
    templeTop->setName(texture);
    // The open and closed outlines share one region name, so the former outline is removed before
    // the current one is added.
    clearRegion("hit_Lid");
    addRegion("hit_Lid", LidOpen ? "hit_Lid_open" : "hit_Lid");
    // Wires are drawn only while the lid is open and the record does not list them as taken.
    wires->setAlpha(LidOpen && !pickedUp(*this, kRecord, "Wires") ? 1 : 0);
    if (LidOpen)
        addRegion("hit_Wires");
    else
        clearRegion("hit_Wires");
}

void KidsDesk::OpenSheets() {
    // The sheets open on the page the record keeps.
    const eng::Json* page = recordValue(kRecord, "currentPage");
    // Only a stored number equal to 1 selects the second page; a missing value or one that is not
    // a number gives the first. The page is set before the overlay opens.
    sheets_->showPage(page && page->is_number() && page->get<double>() == 1 ? 1 : 0);
    sheets_->tapOpen();
}

void KidsDesk::RemoveSheets() {
    sheets_->tapClose();
}

void KidsDesk::LidHandler() {
    if (LidAttached) {
        LidOpen = lid_->toggle();
        // The sound marks an opening that reveals the wires, so it stops once they have been
        // taken.
        if (LidOpen && !pickedUp(*this, kRecord, "Wires")) sfx().PlaySFX_SuccessLow();
        showTemple();
        return;
    }
    if (isArmed(*this, ItemName::LittleHouse)) {
        sfx().PlaySFX_ItemPlace();
        // Set before showTemple, which picks the picture from it. LidOpen is still false at this
        // point, so the model changes to the closed top with the house, and opening it takes
        // another tap.
        LidAttached = true;
        showTemple();
        takeItem(*this, ItemName::LittleHouse);
        setRecord(kRecord, "LittleHouse", "attached");
    } else if (anyArmed(*this)) {
        // Some other item is armed; it is neither used nor taken.
        remark("That doesn't make sense.");
    } else {
        remark("A model of Maya Temple. It looks still incomplete. ");
    }
}

void KidsDesk::dispose() {
    Scene::dispose();
    // The overlay was built with a reference to this scene, so it is released here rather than
    // left until the scene is destroyed.
    sheets_.reset();
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("KidsDesk", {{"Lid", records::oneOf({"closed", "open"})},
                             {"LittleHouse", records::oneOf({"attached"})},
                             {"Sheets", records::oneOf({"closed", "open"})},
                             {"Wires", records::oneOf({"PickedUp"})}});
