/*
 * Ties the lid, the heat sink and the monitor together through one saved record. The motherboard
 * can be reached only with the lid open, the monitor starts only with the heat sink in place, and
 * taking the heat sink out switches the screen off again. ScreenState follows the picture on the
 * monitor and is rebuilt on load from this room's record and the login's. A tap on the running
 * monitor leads to the computer's own scene.
 */
#include "screens/ingamescreens/lab/Desk.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Desk);

Desk::Desk(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Desk) {}

Scene::FileTable Desk::files() const {
    return {
        {"desk_01", "Desk_SpriteSheet_01.png"},
        {"desk_02", "Desk_SpriteSheet_01.xml"},
        {"desk_03", "plate_desk_v001a003.jpg"},
    };
}

void Desk::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_desk_v001a003");
    screen = addElement("computer_screen_on_v001a002", false);
    lid = addElement("computer_cover_v001a002");
    heatSink = addElement("MotherBard_heat_sink_v001a001", false);
    // The tubes are taken in the close-up, so their visibility here comes from that room's record.
    tubeRed = addElement("tube_red_v001a001", !pickedUp(*this, "DeskDetail", "TubeRed"));
    tubeGreen = addElement("tube_green_v001a001", !pickedUp(*this, "DeskDetail", "TubeGreen"));

    showLid(lidOpen());
    // A computer left on comes back without the power-on fade, showing the desktop or the terminal
    // according to whether the login has been solved.
    if (recordIs(kRecord, "Computer", "On")) {
        const bool solved = recordIs("Computer", "Solved", "yes");
        setPicture(screen, solved ? "computer_screen_desktop_v001a002"
                                  : "computer_screen_terminal_v001a002");
        screen->setAlpha(1);
        ScreenState = solved ? "desktop" : "login";
    }
    addRegion("hit_Detail");
    addRegion("hit_Computer");

    onTap("hit_Detail",
          [this] { FadeOut(SceneName::DeskDetail, GamePlayHandler::DeskDetailObj, true); });
    // showLid removes this region with the lid closed, and the test checks the lid once more at
    // the tap.
    onTap(
        "hit_MotherBoard", [this] { return lidOpen(); }, [this] { MoboHandler(); });
    onTap("hit_Lid", [this] { LidHandler(); });
    onTap("hit_Computer", [this] { monitorTap(); });
    addGoBack(SceneName::Lab, GamePlayHandler::LabObj);
}

// The lid's picture and outline, the motherboard's region and the heat sink's picture for
// the lid open or closed.
void Desk::showLid(bool open) {
    setPicture(lid, open ? "computer_cover_off_v001a002" : "computer_cover_v001a002");
    // The open and the closed lid have different outlines but register under the same name, so the
    // one tap handler serves both.
    addRegion("hit_Lid", open ? "hit_Lid_open" : "hit_Lid");
    if (open)
        addRegion("hit_MotherBoard");
    else
        clearRegion("hit_MotherBoard");
    setPicture(heatSink,
               open ? "MotherBard_heat_sink_v001a001" : "MotherBoard_case_on_heat_sink_v001a001");
    // The heat sink is drawn with the lid on as well, in its own picture for that view, so only
    // its presence decides whether it shows.
    heatSink->setAlpha(heatSinkIn() ? 1 : 0);
}

void Desk::LidHandler() {
    // Without any record for this room the lid has not been touched yet, so the tap can only open
    // it. Later taps toggle it with a thump.
    if (!hasRecord(kRecord)) {
        showLid(true);  // the first opening is silent
        setRecord(kRecord, "Lid", "open");
        return;
    }
    sfx().PlaySFX_Thump();
    const bool open = !lidOpen();
    showLid(open);
    setRecord(kRecord, "Lid", open ? "open" : "closed");
}

void Desk::MoboHandler() {
    if (heatSinkIn()) {
        giveItem(*this, ItemName::HeatSink, "element_HeatSink_inven_v001a001");
        heatSink->setAlpha(0);
        screen->setAlpha(0);
        ScreenState = "off";
        // Has to be reset along with the picture. If it stayed "On", a heat sink put back later
        // would bring monitorTap to the branch for a running computer, and the power-on would not
        // play.
        setRecord(kRecord, "Computer", "Off");
        setRecord(kRecord, "HeatSink", "PickedUp");
    } else if (isArmed(*this, ItemName::HeatSink)) {
        sfx().PlaySFX_ItemPlace();
        takeItem(*this, ItemName::HeatSink);
        // Putting the heat sink back does not start the computer; that takes a tap on the monitor.
        heatSink->setAlpha(1);
        setRecord(kRecord, "HeatSink", "attached");
    } else {
        remark("It looks like a piece is missing...");
    }
}

void Desk::monitorTap() {
    if (!heatSinkIn()) {
        remark("The computer doesn't turn on.");
    } else if (recordIs(kRecord, "Computer", "On")) {
        // The record says "On" from the start of the power-on fade, but ScreenState gets one of
        // these values only in SwapScreen, so the way in opens when the fade is done.
        if (ScreenState == "login" || ScreenState == "desktop")
            FadeOut(SceneName::Computer, GamePlayHandler::ComputerObj, true);
    } else {
        animating = true;
        setModal([](eng::Point, bool) { return true; });  // the go-back waits too
        // The picture may still be the desktop or terminal from before the heat sink was taken
        // out, so it is set back to the plain lit screen and faded in from nothing.
        setPicture(screen, "computer_screen_on_v001a002");
        screen->setAlpha(0);
        tween(screen, eng::Prop::Alpha, 1, kPowerOnFade, eng::Ease::Linear,
              [this] { SwapScreen(); });
        // Saved at the start of the fade, so a reload before its end finds the computer running.
        setRecord(kRecord, "Computer", "On");
    }
}

// Ends the power-on. A login solved earlier survives a power cut, so the desktop returns at once
// and without the success sound; otherwise the terminal appears.
void Desk::SwapScreen() {
    if (recordIs("Computer", "Solved", "yes")) {
        setPicture(screen, "computer_screen_desktop_v001a002");
        ScreenState = "desktop";
    } else {
        sfx().PlaySFX_SuccessLow();
        setPicture(screen, "computer_screen_terminal_v001a002");
        ScreenState = "login";
    }
    animating = false;
    // Gives the taps back. Both branches have to reach this, or the modal handler would go on
    // swallowing every touch.
    clearModal();
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Desk", {{"Computer", records::oneOf({"Off", "On"})},
                         {"HeatSink", records::oneOf({"PickedUp", "attached"})},
                         {"Lid", records::oneOf({"open", "closed"})}});
