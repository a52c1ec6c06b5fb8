/*
 * Shows the dome's state through stacked coloured plates and plays the transitions that are due on
 * entry. Once the plates exist, discsStep and powerStep read the saved records and either set a
 * finished state at once or start a delayed fade. Each started transition raises `pending_` and
 * transitionDone lowers it, and taps are held back while it is above zero. The other taps give
 * remarks or lead to neighbouring scenes.
 */
#include "screens/ingamescreens/observatory/Telescope.h"

#include <array>

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Telescope);

namespace {

constexpr std::array<const char*, 3> kDomeRemarks = {
    "The dome of the observatory.",
    "The dome is composed of interlocking geodesic triangles.",
    "The observatory walls are made of cold metal.",
};
constexpr std::array<const char*, 3> kTelescopeRemarks = {
    "That is a large telescope.",
    "The telescope has several large lenses.",
    "The end of the telescope protrudes from the opening in the dome.",
};

}  // namespace

Telescope::Telescope(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::Telescope) {}

Scene::FileTable Telescope::files() const {
    return {
        {"telescope_01", "Telescope_SpriteSheet_v001a001.ktx"},
        {"telescope_02", "Telescope_SpriteSheet_v001a001.xml"},
        {"telescope_03", "element_telescope_screen_on_v001a001.png"},
    };
}

void Telescope::onLoadAssets() {
    // Plates are stacked in this order, so red shows when blue above it fades, and yellow and
    // green cover both once their alpha is raised.
    bg_red = addElement("telescope_red_plate_v002a002");
    bg_blue = addElement("telescope_blue_plate_v002a002");
    bg_yellow = addElement("telescope_yellow_plate_v002a002", false);
    bg_green = addElement("telescope_green_plate_v002a002", false);
    screen = addElement("element_telescope_screen_on_v001a001", false);
    // The red plate lies at the bottom and takes the taps that miss every region.
    bg_red->setTouchable(true);

    // Both steps work on the plates directly and so must follow their creation. They can each
    // start a transition in the same visit, which is why `pending_` is a count and not a flag.
    discsStep();
    powerStep();

    setTapMode(TapMode::Independent);
    addRegion("hit_Dome");
    addRegion("hit_Telescope");
    addRegion("hit_StarWheel");
    addRegion("hit_FourDisc");
    addRegion("hit_Quantum");
    onTap("hit_Dome", [this] {
        remark(kDomeRemarks[std::size_t(flag_dome)]);
        // Steps through the remarks and wraps: 0, 1, 2, then (2 + 1) % 3 = 0.
        flag_dome = (flag_dome + 1) % int(kDomeRemarks.size());
    });
    onTap("hit_Telescope", [this] {
        remark(kTelescopeRemarks[std::size_t(flag_Telescope)]);
        flag_Telescope = (flag_Telescope + 1) % int(kTelescopeRemarks.size());
    });
    onTap("hit_StarWheel",
          [this] { FadeOut(SceneName::StarWheel, GamePlayHandler::StarWheelObj); });
    onTap("hit_FourDisc",
          [this] { FadeOut(SceneName::FourDisc, GamePlayHandler::FourDiscObj, true); });
    onTap("hit_Quantum",
          [this] { FadeOut(SceneName::Quantum, GamePlayHandler::QuantumObj, true); });
    addGoBack(SceneName::Hall, GamePlayHandler::HallObj);
    // While a transition runs every touch is swallowed, the go-back's too.
    setModal([this](eng::Point, bool) { return Animating(); });
}

void Telescope::onGoBack() {
    sfx().PlaySFX_Powm();
    FadeOut(SceneName::Hall, GamePlayHandler::HallObj);
}

void Telescope::discsStep() {
    if (!recordIs("FourDisc", "Solved", "yes")) return;
    if (recordIs("Telescope", "Red", "yes")) {
        bg_blue->setVisible(false);
        return;
    }
    // Counted before the delay, so the waiting second is locked as well as the two-second fade.
    ++pending_;
    sfx().PlaySFX_EnergyPulse();
    delayedCall(kRedDelay, [this] { ChangeColor("blue", kFade, 0); });
}

// "green" is the settled state and is shown at once. "attached" shows yellow for 1.5 seconds and
// then fades green in over 2. Any other value changes nothing.
void Telescope::powerStep() {
    if (!hasRecord("Quantum")) return;
    if (recordIs("Quantum", "PowerTubed", "green")) {
        bg_green->setAlpha(1);
        screen->setAlpha(1);
    } else if (recordIs("Quantum", "PowerTubed", "attached")) {
        ++pending_;
        bg_yellow->setAlpha(1);
        sfx().PlaySFX_PowerUp();
        delayedCall(kYellowTime, [this] {
            sfx().PlaySFX_EnergyPulse();
            ChangeColor("green", kFade, 1);
        });
    }
}

// Every colour but "blue" takes the green branch.
void Telescope::ChangeColor(const std::string& color, double seconds, float alpha) {
    if (color == "blue") {
        // Written when the fade starts, so the next entry finds the red state settled even if this
        // fade was not seen to its end.
        setRecord("Telescope", "Red", "yes");
        tween(bg_blue, eng::Prop::Alpha, alpha, seconds, eng::Ease::Linear,
              [this] { transitionDone(); });
    } else {
        sfx().PlaySFX_ComputerBeepsTwo();
        // This goes into the Quantum record, where the star chart looks for "green" to decide
        // whether its panel works.
        setRecord("Quantum", "PowerTubed", "green");
        tween(bg_green, eng::Prop::Alpha, alpha, seconds, eng::Ease::Linear, [this] {
            screen->setAlpha(1);
            transitionDone();
        });
    }
}

void Telescope::transitionDone() {
    if (pending_ > 0) --pending_;
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Telescope", {{"Red", records::oneOf({"yes"})}});
