/*
 * Runs the scene before the house: a door that needs a key, a newspaper overlay, and objects that
 * answer with a remark. Loading creates the pictures and the overlay, restores the door and
 * newspaper from the FrontDoor record, then attaches the handlers. DoorOpen and LetterIsOpen
 * mirror that state in memory, and tapDoor decides from DoorOpen whether a tap tries the lock or
 * tries to go in. Going in passes through enterFoyer, which changes the music before the
 * black-out.
 */
#include "screens/ingamescreens/groundfloor/FrontDoor.h"

#include "Game.h"
#include "Save.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/hud/GoBackButton.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(FrontDoor);

FrontDoor::FrontDoor(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::FrontDoor) {}

Scene::FileTable FrontDoor::files() const {
    return {
        {"frontdoor_01", "element_birdhouse_open_v001a002.png"},
        {"frontdoor_02", "element_front_door_open_v002a002.png"},
        {"frontdoor_03", "plate_newspaper_v001a004.png"},
        {"frontdoor_04", "plate_front_door_v021a001.jpg"},
    };
}

void FrontDoor::onLoadAssets() {
    // The go-back belongs to the newspaper: it comes and goes with it.
    addGoBack(SceneName::FrontDoor);
    // addGoBack has to run first, since it provides the button that is detached and made invisible
    // here.
    goback->removeFromParent();
    goback->setAlpha(0);

    // The first entry of a game rings the bells, whatever plays.
    PlayMusicCue(*game.MusicObj, save(), "FrontDoor_01", CueGate::None, &Music::LoadKidsBells, 3,
                 2);

    addPlate("plate_front_door_v021a001");
    birdHouseOpen =
        addElement("element_birdhouse_open_v001a002", recordIs("BirdHouse", "cover", "open"));
    // Created hidden; the record check further down raises its alpha when the door was opened
    // earlier, and unlockDoorTap receives it for the moment of unlocking.
    openDoorPicture = addElement("element_front_door_open_v002a002", false);
    for (const char* r :
         {"hit_door", "hit_birdhouse", "hit_letter", "hit_bushes", "hit_window", "hit_house"})
        addRegion(r);

    letter_ = std::make_unique<PageOverlay>(
        *this, PageOverlay::Setup{.record = "FrontDoor",
                                  .openKey = "Letter",
                                  .pages = {"plate_newspaper_v001a004"},
                                  .region = "hit_openLetter",
                                  .fadeGoBack = true,
                                  .onPage = [this] { remark(kNewspaperRemark); },
                                  .onClose =
                                      [this] {
                                          LetterIsOpen = false;
                                          letter_->tapClose();
                                      }});
    // With the newspaper open nothing else of the scene answers; while it fades, nothing
    // at all.
    setModal([this](eng::Point p, bool onGoBack) {
        // The fade test comes first and returns true, so the overlay is not even asked while it
        // fades. Otherwise the overlay decides, and a false result leaves the tap to the scene's
        // own handlers.
        return Animating() || letter_->modalTap(p, onGoBack);
    });

    if (recordIs("FrontDoor", "Door", "open")) {
        openDoorPicture->setAlpha(1);
        DoorOpen = true;
    }
    // Needs letter_ to be built already, because OpenLetter uses it without a test. Passing false
    // shows the newspaper without its fade.
    if (recordIs("FrontDoor", "Letter", "open")) OpenLetter(false);

    onTap("hit_bushes", [this] { remark("Some very thorny bushes."); });
    onTap("hit_house", [this] { remark("The house is quite old, but has been well cared for."); });
    onTap("hit_window", [this] { remark("I see a chair and a fire place though the window."); });
    onTap("hit_birdhouse",
          [this] { FadeOut(SceneName::BirdHouse, GamePlayHandler::BirdHouseObj, true); });
    onTap("hit_door", [this] { tapDoor(); });
    onTap("hit_letter", [this] {
        LetterIsOpen = true;
        letter_->tapOpen();
    });
}

// The page argument is accepted but has no effect; the overlay has just one page.
void FrontDoor::OpenLetter(bool Fade, int) {
    LetterIsOpen = true;
    letter_->open(Fade);
}

void FrontDoor::RemoveLetter() {
    LetterIsOpen = false;
    letter_->close();
}

void FrontDoor::tapDoor() {
    if (!DoorOpen) {
        // The null stands where the foyer passes its closed-door picture; here a picture of the
        // open door is supplied instead, with two sounds of its own. Success ends the tap, so
        // going inside takes another one.
        if (unlockDoorTap(*this, "FrontDoor", "Door", ItemName::FrontDoorKey, nullptr,
                          openDoorPicture, &SoundFX::PlaySFX_SuccessLow,
                          &SoundFX::PlaySFX_CreakyDoor)) {
            DoorOpen = true;
            return;
        }
        sfx().PlaySFX_LockedDoor();
        // The hint follows progress at the bird house. No record at all suggests finding a key; a
        // key marked PickedUp suggests using it; a record without that, such as one holding only
        // the cover as open, suggests looking further.
        if (!hasRecord("BirdHouse"))
            remark("Hmm... maybe I can find a key.");
        else if (recordIs("BirdHouse", "key", "PickedUp"))
            remark("I should use the key use the key I found.");
        else
            remark("I should look around more.");
        return;
    }
    // Checked on each tap on the open door, so leaving the lid open blocks the way in even long
    // after the door was unlocked.
    if (recordIs("BirdHouse", "cover", "open")) {
        remark("Errr... I should close the birdhouse before going inside...");
        return;
    }
    enterFoyer();
}

void FrontDoor::enterFoyer() {
    // Not a cue: every way in changes the music.
    game.MusicObj->LoadMainThemeReduced(true, 2, 3);
    // The bells from the first entry are brought down to zero volume over 1.5 instead of being cut
    // off.
    game.MusicObj->soundManager.tweenVolume("KidsBells", 0, 1.5);
    FadeOut(SceneName::Foyer, GamePlayHandler::FoyerObj, false);
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("FrontDoor", {{"Door", records::oneOf({"open"})},
                              {"Letter", records::oneOf({"closed", "open"})}});
