/*
 * Builds the chair's close-up: an ornament to pick up, two things that only draw a remark, and a
 * letter of three pages. The letter's state lives in a PageOverlay, which is set up and restored
 * from the record before any tap is handled. Opening, turning and closing each go through this
 * class, which passes the tap on and then copies the result into its public fields.
 */
#include "screens/ingamescreens/groundfloor/VantrelChair.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"

MC_REGISTER_SCENE(VantrelChair);

VantrelChair::VantrelChair(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::VantrelChair) {}

VantrelChair::~VantrelChair() = default;

Scene::FileTable VantrelChair::files() const {
    return {
        {"vantrelChair_01", "VantrelChair_Sprite_001.ktx"},
        {"vantrelChair_02", "VantrelChair_Sprite_001.xml"},
        {"vantrelChair_03", "plate_VantrelChair_v001a002.jpg"},
        {"vantrelChair_04", "element_dragonfly_v001a002.png"},
    };
}

void VantrelChair::onLoadAssets() {
    addPlate("plate_VantrelChair_v001a002");
    // The picture is made even when the dragonfly was taken, only hidden, so the tap handler has a
    // picture to work with.
    dragonfly = addElement("element_dragonfly_v001a002", !pickedUp(*this, kRecord, "DragonFly"));
    addRegion("hit_DragonFly");
    addRegion("hit_notepad");
    addRegion("hit_well");
    addRegion("hit_candle");
    addGoBack(SceneName::LivingRoom, GamePlayHandler::LivingRoomObj);

    PageOverlay::Setup setup;
    setup.record = kRecord;
    setup.openKey = "NotePad";
    setup.pageKey = "NotePadcurrentPage";
    setup.pages = {"plate_TornLetter_PageOne_v001a002", "plate_TornLetter_PageTwo_v001a002",
                   "plate_TornLetter_PageThree_v001a002"};
    setup.region = "hit_openNotePad";
    setup.regionAtOpen = true;  // the pages turn from the moment the letter opens
    setup.purgeOnClose = true;
    setup.hidesReadOut = false;  // only opening hides the read-out bar
    // The callbacks reach letter_ through this when they run, so they can be set before the
    // overlay itself is made.
    setup.onPage = [this] { turnPage(); };
    setup.onClose = [this] { RemoveNotePad(); };
    letter_ = std::make_unique<PageOverlay>(*this, setup);
    // Restoring must come before the copy below; otherwise the public fields would miss a letter
    // left open or its page.
    letter_->restore();
    syncLetter();
    // Hands the overlay the point and whether it fell on the go-back, so the letter decides what
    // such a tap means.
    setModal([this](eng::Point p, bool onGoBack) { return letter_->modalTap(p, onGoBack); });

    // Every test that matches acts.
    setTapMode(TapMode::Independent);
    onTap("hit_candle", [this] { remark("A candle."); });
    onTap("hit_well", [this] { remark("A writing quill and ink well."); });
    onTap("hit_DragonFly", [this] {
        pickUpTap(*this, kRecord, "DragonFly", dragonfly, ItemName::DragonFly,
                  "element_inven_dragonfly_v001a001");
    });
    onTap("hit_notepad", [this] { openNotePad(); });
}

// The read-out bar is hidden here, on opening; the setup leaves it alone otherwise.
void VantrelChair::openNotePad() {
    hideReadOutBar(*this);
    letter_->tapOpen();
    syncLetter();
}

// Closing first clears what the chair has on the clock, then fades the letter out.
void VantrelChair::RemoveNotePad() {
    letter_->tapClose();
    syncLetter();
}

void VantrelChair::turnPage() {
    letter_->tapPage();
    syncLetter();
}

// Must follow each change to the letter, since the two public fields are copies and do not update
// by themselves.
void VantrelChair::syncLetter() {
    NotePadIsOpen = letter_->isOpen();
    NotePadcurrentPage = letter_->page();
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("VantrelChair", {{"DragonFly", records::oneOf({"PickedUp"})},
                                 {"NotePad", records::oneOf({"closed", "open"})}});
// The torn letter's three pages.
MC_RECORD_SHAPE("VantrelChair", {{"NotePadcurrentPage", records::wholeOrDigits(0, 2)}});
