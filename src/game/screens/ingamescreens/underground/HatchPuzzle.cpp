/*
 * Runs a seven-wheel letter lock that can open only when conditions set in other scenes hold too.
 * stage() works these out from the saved records, and showStage() turns the result into lights and
 * an error line at load. Each wheel tap steps a letter, saves it and calls Solve(), which compares
 * the wheels with the target word. On success it saves the result, locks input and returns to the
 * hatch after a short wait.
 */
#include "screens/ingamescreens/underground/HatchPuzzle.h"

#include "Clues.h"
#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(HatchPuzzle);

namespace {

std::string wheelKey(int n) {
    // The same key names the wheel's saved value, its text field and its place in the layout. The
    // fixed "0" suits one-digit wheel numbers, here 1 to 7.
    return "tBlock0" + std::to_string(n);
}

constexpr std::uint32_t kLetterColour = 0x00CCFF;
constexpr std::uint32_t kErrorColour = 0x0099AA;
// The dotted face's descenders (g, j, p, q, y) keep inside a wheel's 100 by 100 box up to
// this size.
constexpr float kLetterSize = 94;

// A wheel shows one lower-case letter: a stored text it cannot step reads as none stored.
MC_RECORD_SHAPE("HatchPuzzle", records::each({"tBlock01", "tBlock02", "tBlock03", "tBlock04",
                                              "tBlock05", "tBlock06", "tBlock07"},
                                             records::letter("abcdefghijklmnopqrstuvwxyz")));
// A separate shape for the same record, since this key takes one fixed word where the wheels take
// a letter.
MC_RECORD_SHAPE("HatchPuzzle", {{"Solved", records::oneOf({"yes"})}});

}  // namespace

HatchPuzzle::HatchPuzzle(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::HatchPuzzle) {}

Scene::FileTable HatchPuzzle::files() const {
    return {
        {"hatchPuzzle_01", "HatchPuzzle_SpriteSheet_01.ktx"},
        {"hatchPuzzle_02", "HatchPuzzle_SpriteSheet_01.xml"},
        {"hatchPuzzle_03", "plate_hatchPuzzle_v002a001.ktx"},
        {"hatchPuzzle_04", "render_hatchPuzzle_v002a001.jpg"},
    };
}

std::string HatchPuzzle::stepLetter(const std::string& letter, bool up) {
    // Anything but one letter from a to z is returned unchanged, which also keeps the index below
    // within 0 to 25.
    if (letter.size() != 1 || letter[0] < 'a' || letter[0] > 'z') return letter;
    const int i = letter[0] - 'a';
    // Up adds 25, not -1, because % gives a negative result for a negative number in C++. "a" up
    // is (0 + 25) % 26 = 25, "z"; "z" down is (25 + 1) % 26 = 0, "a".
    return std::string(1, char('a' + (i + (up ? 25 : 1)) % 26));
}

HatchPuzzle::Stage HatchPuzzle::stage() const {
    // The lever is tested first, so a closed hangar reads as Closed even if tube and star are
    // already right. Those two count only together: either one alone is still Unsynced.
    if (!recordIs("HangerSwitch", "Lever", "open")) return Stage::Closed;
    if (recordIs("Quantum", "PowerTubed", "green") &&
        recordIs("StarWheel", "currentStar", std::string(clues::kTargetStar)))
        return Stage::Synced;
    return Stage::Unsynced;
}

const std::string& HatchPuzzle::letter(int wheel) const {
    // Wheels count from 1 and the array from 0. The text field itself holds the current letter, so
    // this is valid only after loading has filled tBlocks.
    return tBlocks[std::size_t(wheel - 1)]->text();
}

void HatchPuzzle::onLoadAssets() {
    setTapMode(TapMode::Independent);
    deepbg = std::make_shared<eng::Image>(sceneTexture("render_hatchPuzzle_v002a001"));
    deepbg->setName("deepbg");
    deepbg->setTouchable(true);  // takes the taps for the regions above it
    addChildAt(deepbg, 0);
    for (int n = 1; n <= kWheels; ++n) {
        // The start word fills a wheel that has no saved letter. Each wheel is decided by itself,
        // so saved and starting letters can stand side by side.
        std::string text(1, clues::kHatchStartWord[std::size_t(n - 1)]);
        if (const eng::Json* v = recordValue("HatchPuzzle", wheelKey(n)); v && v->is_string())
            text = v->get<std::string>();
        auto field = std::make_shared<eng::TextField>(100, 100, text, GamePlayHandler::fontFake,
                                                      kLetterSize, kLetterColour);
        field->setName(wheelKey(n));
        field->setHAlign(eng::HAlign::Left);
        placeAt(field, wheelKey(n));  // behind its window of the face plate
        field->setTouchable(false);
        addChild(field);
        tBlocks[std::size_t(n - 1)] = field;
    }
    errorText = std::make_shared<eng::TextField>(280, 60, "Error: Hanger door closed",
                                                 GamePlayHandler::fontFake, 20, kErrorColour);
    errorText->setName("errorText");
    errorText->setHAlign(eng::HAlign::Left);
    errorText->setVAlign(eng::VAlign::Top);
    placeAt(errorText, "errorText");
    errorText->setTouchable(false);
    addChild(errorText);
    // The face plate lies over the letters and the error line, which show through its
    // windows; it takes no touches (the regions do).
    addPlate("plate_hatchPuzzle_v002a001");
    // Taking the plate out and adding it again moves it to the end of the child list, above the
    // letters and error line. The lights are added after it and so lie on top of the plate.
    removeChild(bg);
    addChild(bg);
    bg->setTouchable(false);
    redLight = addElement("redLight_v001a001", false);
    yellowLight = addElement("yellowLight_v001a001", false);
    greenLight = addElement("greenLight_v001a001", false);
    CreateTBlockHits();
    // Done once per entry: the records behind stage() belong to other scenes, so the stage does
    // not change through taps on the wheels.
    showStage(stage());
    addRegion("hit_screen");
    addRegion("hit_lights");

    onTap("hit_lights", [this] {
        switch (stage()) {
            case Stage::Closed:
                remark("There are three colored lights; none are on.");
                break;
            case Stage::Unsynced:
                remark("The red light is on. The yellow and the green are still off.");
                break;
            case Stage::Synced:
                remark("Only the green light off.");
                break;
        }
    });
    onTap("hit_screen", [this] {
        switch (stage()) {
            case Stage::Closed:
                remark("The screen says that the hanger is closed.");
                break;
            case Stage::Unsynced:
                remark("The screen says that the telescope is not in the proper position.");
                break;
            case Stage::Synced:
                remark("Its an incorrect code has been entered.");
                break;
        }
    });
    for (int n = 1; n <= kWheels; ++n) {
        // n is captured by value, so each handler keeps its own wheel number after the loop has
        // moved on.
        onTap("hit_tBlock0" + std::to_string(n) + "Up", [this, n] { BlockHandler(n, true); });
        onTap("hit_tBlock0" + std::to_string(n) + "Down", [this, n] { BlockHandler(n, false); });
    }
    // The wheels can be set before the other conditions hold, since their letters are saved at
    // every stage. An entry that finds the right word and the Synced stage therefore solves at
    // once, without a tap.
    Solve();
    addGoBack(SceneName::Hatch, GamePlayHandler::HatchObj);
}

void HatchPuzzle::CreateTBlockHits() {
    for (int n = 1; n <= kWheels; ++n) {
        addRegion("hit_tBlock0" + std::to_string(n) + "Up");
        addRegion("hit_tBlock0" + std::to_string(n) + "Down");
    }
}

void HatchPuzzle::showStage(Stage s) {
    // The lights add up: Closed shows none, Unsynced red, Synced red and yellow. Green is left to
    // Solve().
    redLight->setAlpha(s == Stage::Closed ? 0 : 1);
    yellowLight->setAlpha(s == Stage::Synced ? 1 : 0);
    switch (s) {
        case Stage::Closed:
            errorText->setText("Error: Hanger door closed");
            break;
        case Stage::Unsynced:
            errorText->setText("ERROR: Telescope is not synced");
            break;
        case Stage::Synced:
            errorText->setText("ERROR: Incorrect Code");
            break;
    }
}

void HatchPuzzle::BlockHandler(int blockNum, bool up) {
    sfx().PlaySFX_Click();
    auto& field = tBlocks[std::size_t(blockNum - 1)];
    // The order matters: the save reads the letter back from the field, and Solve() compares what
    // the fields show, so the new text has to be in place first.
    field->setText(stepLetter(field->text(), up));
    SaveBlockVal(blockNum);
    Solve();
}

void HatchPuzzle::SaveBlockVal(int blockNum) {
    setRecord("HatchPuzzle", wheelKey(blockNum), letter(blockNum));
}

void HatchPuzzle::Solve() {
    // The right word does nothing before the Synced stage, and a solve already under way is not
    // started again.
    if (animating || stage() != Stage::Synced) return;
    for (int n = 1; n <= kWheels; ++n)
        if (letter(n) != std::string(1, clues::kHatchWord[std::size_t(n - 1)])) return;
    animating = true;
    // Nothing answers until the return, the go-back included.
    setModal([](eng::Point, bool) { return true; });
    sfx().PlaySFX_SuccessLow();
    sfx().PlaySFX_ComputerBeepsTwo();
    greenLight->setAlpha(1);
    errorText->setText("Opening Capsule Hatch...");
    // Saved before the wait, so the panel counts as solved even if the game ends before the
    // return, and the hatch opens on its next entry.
    setRecord("HatchPuzzle", "Solved", "yes");
    delayedCall(kReturnDelay, [this] {
        sfx().PlaySFX_Click();
        // One letter for each of the seven wheels. It goes straight into the fields and past
        // SaveBlockVal(), so the record keeps the solving word.
        static constexpr const char* kWelcome = "welcome";
        for (int n = 1; n <= kWheels; ++n)
            tBlocks[std::size_t(n - 1)]->setText(std::string(1, kWelcome[n - 1]));
        FadeOut(SceneName::Hatch, GamePlayHandler::HatchObj, true);
        animating = false;
        clearModal();
    });
}
