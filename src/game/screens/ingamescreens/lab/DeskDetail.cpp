/*
 * Sets up a close-up whose pictures follow the saved record: a tube is shown only while the record
 * doesn't say it was taken, and the tap that takes it uses the same record and key. The page
 * overlay is made after the regions and tap handlers, hooked in as the modal filter, and then
 * restored, which can bring the page back open. From then on the filter passes taps to the overlay
 * first, and leaving the scene takes the two apart again.
 */
#include "screens/ingamescreens/lab/DeskDetail.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"

MC_REGISTER_SCENE(DeskDetail);

DeskDetail::DeskDetail(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::DeskDetail) {}

DeskDetail::~DeskDetail() = default;

Scene::FileTable DeskDetail::files() const {
    return {
        {"deskDetail_01", "DeskDetail_SpriteSheet_01.png"},
        {"deskDetail_02", "DeskDetail_SpriteSheet_01.xml"},
        {"deskDetail_03", "plate_labNote_v001a002.png"},
        {"deskDetail_04", "plate_desk_detail_v001a003.jpg"},
    };
}

void DeskDetail::onLoadAssets() {
    addPlate("plate_desk_detail_v001a003");
    tubeGreen = addElement("element_tube_green_v001a001", !pickedUp(*this, kRecord, "TubeGreen"));
    tubeRed = addElement("element_tube_red_v001a001", !pickedUp(*this, kRecord, "TubeRed"));
    tubeGreen->setSmoothing(false);
    tubeRed->setSmoothing(false);
    for (const char* r : {"hit_letter", "hit_TubeGreen", "hit_TubeRed"}) addRegion(r);

    onTap("hit_TubeGreen", [this] {
        pickUpTap(*this, kRecord, "TubeGreen", tubeGreen, ItemName::TubeGreen,
                  "element_tube_green_inven_v001a001");
    });
    onTap("hit_TubeRed", [this] {
        pickUpTap(*this, kRecord, "TubeRed", tubeRed, ItemName::TubeRed,
                  "element_tube_red_inven_v001a001");
    });
    // The handler looks up letter when the tap comes, not when it is registered, so it may be set
    // before the overlay exists.
    onTap("hit_letter", [this] { letter->tapOpen(); });
    addGoBack(SceneName::Desk, GamePlayHandler::DeskObj);

    // The open note takes every tap: the go-back closes it, the page has its remark.
    PageOverlay::Setup note{kRecord, "Letter", "", {"plate_labNote_v001a002"}, "hit_openLetter"};
    note.hidesReadOut = false;  // opening leaves the bar be; closing hides it
    note.onPage = [this] { remark("Notes on a formula the doctor must have been working on."); };
    note.onClose = [this] {
        hideReadOutBar(*this);
        letter->tapClose();
    };
    letter = std::make_unique<PageOverlay>(*this, note);
    setModal([this](eng::Point p, bool onGoBack) { return letter->modalTap(p, onGoBack); });
    letter->restore();
}

// The modal filter calls through letter, so it has to go before the overlay does; the other way
// round it would be left holding a null pointer.
void DeskDetail::onExit() {
    clearModal();
    letter.reset();
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("DeskDetail", {{"Letter", records::oneOf({"closed", "open"})},
                               {"TubeGreen", records::oneOf({"PickedUp"})},
                               {"TubeRed", records::oneOf({"PickedUp"})}});
