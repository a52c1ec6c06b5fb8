/*
 * Serves as the hub for the room's close-ups and holds a three-page book as an overlay. Loading
 * reads the records of the desk, bed and box rooms to draw their present state, while this room's
 * own record keeps only the book. The modal hook sees each tap before the region handlers do, so
 * that an open book can claim it. Page turns in both directions meet in turnPage, which also
 * stores the page.
 */
#include "screens/ingamescreens/kidsroom/KidsRoom.h"

#include "Game.h"
#include "Save.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(KidsRoom);

namespace {

constexpr const char* kRecord = "KidsRoom";
// Has to agree with the number of pages given to the overlay and with the 0 to 2 range of the
// stored page.
constexpr int kPages = 3;

}  // namespace

KidsRoom::KidsRoom(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::KidsRoom) {}

Scene::FileTable KidsRoom::files() const {
    return {
        {"kidsroom_01", "KidsRoom_SpriteSheet_v001a001.png"},
        {"kidsroom_02", "KidsRoom_SpriteSheet_v001a001.xml"},
        {"kidsroom_03", "KidsRoom_SpriteSheet_v002a001.ktx"},
        {"kidsroom_04", "KidsRoom_SpriteSheet_v002a001.xml"},
        {"kidsroom_05", "plate_kidsroom_v002a002.jpg"},
    };
}

void KidsRoom::onLoadAssets() {
    addPlate("plate_kidsroom_v002a002");
    // An open lid implies the house is attached, so it is tested first. When neither is recorded,
    // no picture is added and temple stays null.
    if (recordIs("KidsDesk", "Lid", "open"))
        temple = addElement("element_Maya_lidopen_v001a001");
    else if (recordIs("KidsDesk", "LittleHouse", "attached"))
        temple = addElement("element_Maya_house_v001a001");
    const bool pillowOff = recordIs("KidsBed", "pillow", "off");
    // The open box is visible only with the pillow off as well; an open lid under a replaced
    // pillow stays hidden.
    box = addElement("element_KidsBox_lidopen_v001a001",
                     pillowOff && recordIs("KidsBox", "Lid", "open"));
    pillow = addElement(pillowOff ? "element_pillow_off_v001a001" : "element_pillow_v001a001");
    for (const char* r : {"hit_Bed", "hit_Desk", "hit_UnderBed", "hit_SolarPoster", "hit_Book"})
        addRegion(r);
    addGoBack(SceneName::SecondFloor, GamePlayHandler::SecondFloorObj);
    // Closing the book first clears what the room has on the clock.
    book_ = std::make_unique<PageOverlay>(
        *this, PageOverlay::Setup{.record = kRecord,
                                  .openKey = "Book",
                                  .pageKey = "BookCurrentPage",
                                  .pages = {"plate_historyBook_pageOne_v001a002",
                                            "plate_historyBook_pageTwo_v001a002",
                                            "plate_historyBook_pageThree_v001a002"},
                                  .region = "hit_openBookNext",
                                  .regionAtOpen = true,
                                  .purgeOnClose = true,
                                  .hidesReadOut = false,
                                  .onPage = [this] { turnPage(1); },
                                  .onClose = [this] { RemoveBook(); }});
    // A book restored as open needs its back corner too, since OpenBook does not run in that case.
    if (book_->restore()) addRegion("hit_openBookBack");
    for (const char* r : {"hit_rockingHorse", "hit_shelf", "hit_telescope"}) addRegion(r);

    // The back corner of the open book turns a page back.
    setModal([this](eng::Point p, bool onGoBack) {
        // The forward corner has precedence where the two overlap, and a go-back touch never turns
        // a page. The tap still goes on to the overlay after a backward turn, and the overlay's
        // answer is what the hook returns.
        if (BookIsOpen() && !onGoBack && !book_->hitsPage(p) && inRegion("hit_openBookBack", p))
            turnPage(-1);
        return book_->modalTap(p, onGoBack);
    });
    onTap("hit_rockingHorse", [this] { remark("An old rocking horse."); });
    onTap("hit_shelf", [this] { remark("A growing library of knowledge."); });
    onTap("hit_telescope", [this] { remark("Astronomy is a fantastic pursuit."); });
    onTap("hit_Bed", [this] { FadeOut(SceneName::KidsBed, GamePlayHandler::KidsBedObj, true); });
    onTap("hit_Desk", [this] { FadeOut(SceneName::KidsDesk, GamePlayHandler::KidsDeskObj, true); });
    onTap("hit_UnderBed", [this] {
        FadeOut(SceneName::KidsRoomUnderBed, GamePlayHandler::KidsRoomUnderBedObj, true);
    });
    onTap("hit_SolarPoster",
          [this] { FadeOut(SceneName::SolarPoster, GamePlayHandler::SolarPosterObj, true); });
    onTap("hit_Book", [this] { OpenBook(); });
}

void KidsRoom::onGoBack() {
    // This override handles the way out itself: sound, possible music change, then the fade to the
    // landing.
    sfx().PlaySFX_Powm();
    // The reduced theme comes with the first way out in silence once the wires are taken.
    if (recordIs("KidsDesk", "Wires", "PickedUp"))
        PlayMusicCue(*game.MusicObj, save(), "KidsRoom_01", CueGate::NoCurrentSong,
                     &Music::LoadMainThemeReduced, 3, 2);
    FadeOut(SceneName::SecondFloor, GamePlayHandler::SecondFloorObj, false);
}

void KidsRoom::OpenBook() {
    // The back corner's region lives only as long as the book is open: it is added after opening
    // here and cleared in RemoveBook.
    book_->tapOpen();
    addRegion("hit_openBookBack");
}

void KidsRoom::RemoveBook() {
    clearRegion("hit_openBookBack");
    book_->tapClose();
}

void KidsRoom::turnPage(int by) {
    sfx().PlaySFX_PageTurn();
    // Adding kPages keeps the sum from going negative, as % would then give a negative page. Back
    // from page 0 gives (0 - 1 + 3) % 3 = 2, and forward from page 2 gives (2 + 1 + 3) % 3 = 0.
    book_->showPage((book_->page() + by + kPages) % kPages);
    // Stored after showPage, so the record gets the wrapped page.
    setRecord(kRecord, "BookCurrentPage", book_->page());
}

void KidsRoom::dispose() {
    Scene::dispose();
    // Once released, BookIsOpen answers false and openBookcurrentPage answers 0, as both test the
    // pointer first.
    book_.reset();
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("KidsRoom", {{"Book", records::oneOf({"closed", "open"})}});
// The history book's three pages.
MC_RECORD_SHAPE(kRecord, {{"BookCurrentPage", records::wholeOrDigits(0, 2)}});
