#include "screens/ingamescreens/lab/BioPuzzle.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(BioPuzzle);

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
constexpr const char* kColourButtons[] = {"blue", "green", "red"};

// The cell's key, "hex01" to "hex63".
std::string keyOf(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "hex%02d", n);
    return buf;
}

// Light: blue, green and red are one bit each; the mixed colours are their sums.
int bitsOf(std::string_view word) {
    constexpr std::pair<std::string_view, int> kBits[] = {
        {"blue", 1},    {"green", 2},  {"red", 4},  {"cyan", 3},
        {"magenta", 5}, {"yellow", 6}, {"white", 7}};
    for (const auto& [w, b] : kBits)
        if (w == word) return b;
    return 0;
}

std::string wordOf(int bits) {
    constexpr std::string_view kWords[] = {"",    "blue",    "green",  "cyan",
                                           "red", "magenta", "yellow", "white"};
    return std::string(kWords[bits & 7]);
}

// The grid is a map of cells; its reader keeps the colour words it knows.
MC_RECORD_SHAPE(BioPuzzle::kRecord, {{"HexArray", records::map()}});

}  // namespace

BioPuzzle::BioPuzzle(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::BioPuzzle) {}

Scene::FileTable BioPuzzle::files() const {
    return {
        {"biopuzzle_01", "BioPuzzle_SpriteSheet_01.png"},
        {"biopuzzle_02", "BioPuzzle_SpriteSheet_01.xml"},
        {"biopuzzle_03", "BioPuzzle_SpriteSheet_02.png"},
        {"biopuzzle_04", "BioPuzzle_SpriteSheet_02.xml"},
        {"biopuzzle_05", "element_hood_v001a002.png"},
        {"biopuzzle_06", "element_background_v002a001.jpg"},
    };
}

// ---- the rules of the grid ----

std::string BioPuzzle::mix(std::string_view cell, std::string_view armed) {
    const int v = bitsOf(cell), a = bitsOf(armed);
    if (a == 0 || v == a) return "";      // nothing armed empties; the same colour takes back
    if (v & a) return std::string(cell);  // already in the mix
    return wordOf(v | a);
}

std::string_view BioPuzzle::targetOf(int n) {
    switch (n) {
        case 4:
        case 30:
        case 32:
        case 56:
            return "white";
        case 8:
        case 22:
        case 27:
        case 29:
        case 43:
        case 46:
            return "cyan";
        case 19:
        case 24:
        case 41:
        case 53:
            return "green";
        case 21:
        case 37:
        case 38:
            return "yellow";
        case 25:
        case 26:
            return "magenta";
        case 54:
        case 58:
            return "blue";
        case 20:
            return "red";
        default:
            return "";
    }
}

eng::Json BioPuzzle::gridFrom(const eng::Json* stored) {
    eng::Json grid = eng::Json::object();
    for (int n = 1; n <= kCells; ++n) {
        eng::Json value;  // null: empty
        if (stored && stored->is_object()) {
            auto it = stored->find(keyOf(n));
            if (it != stored->end() && it->is_string() &&
                std::find(kColours.begin(), kColours.end(), it->get_ref<const std::string&>()) !=
                    kColours.end())
                value = *it;
        }
        grid[keyOf(n)] = value;
    }
    return grid;
}

bool BioPuzzle::matchesTarget(const eng::Json& grid) {
    for (int n = 1; n <= kCells; ++n) {
        auto it = grid.find(keyOf(n));
        const std::string word = it != grid.end() && it->is_string() ? it->get<std::string>() : "";
        if (word != targetOf(n)) return false;
    }
    return true;
}

// ---- building ----

void BioPuzzle::onLoadAssets() {
    setTapMode(TapMode::Chain);
    hexes = gridFrom(nullptr);
    addPlate("element_background_v002a001");
    CreateHex();
    blueNozzleBody = addElement("element_blue_fill_body_v001a001");
    blueNozzleTip = addElement("element_blue_fill_tip_v001a001", false);
    greenNozzleBody = addElement("element_green_fill_body_v001a001", false);
    greenNozzleTip = addElement("element_green_fill_tip_v001a001", false);
    redNozzleBody = addElement("element_red_fill_body_v001a001", false);
    redNozzleTip = addElement("element_red_fill_tip_v001a001", false);
    hood = addElement("element_hood_v001a002");
    hood->setPosition(0, 0);
    hood->setWidth(800);
    hood->setHeight(480);
    topPlate = addElement("top_plate_bg_v002a002");
    topPlateBlueButton = addElement("top_blue_half_v001a001");
    topPlateGreenButton = addElement("top_green_half_v001a001", false);
    topPlateRedButton = addElement("top_red_half_v001a001", false);
    clearButton = addElement("off_plate_bg_v001a002");

    addRegion("hit_clearButton");
    for (const char* r :
         {"hit_topPlateBlueButton", "hit_topPlateGreenButton", "hit_topPlateRedButton"})
        addRegion(r);
    CreateHexHits();
    for (const char* r : {"hit_blueNozzle", "hit_greenNozzle", "hit_redNozzle"}) addRegion(r);

    onTap("hit_topPlateBlueButton", [this] { toggle("blue"); });
    onTap("hit_blueNozzle", [this] { toggle("blue"); });
    onTap("hit_topPlateGreenButton", [this] { toggle("green"); });
    onTap("hit_greenNozzle", [this] { toggle("green"); });
    onTap("hit_topPlateRedButton", [this] { toggle("red"); });
    onTap("hit_redNozzle", [this] { toggle("red"); });
    onTap("hit_clearButton", [this] { ClearAllHexes(); });
    for (int n = 1; n <= kCells; ++n)
        onTap("hit_" + keyOf(n), [this, n] { HexHandler(n, ArmedColor); });
    addGoBack(SceneName::Lab, GamePlayHandler::LabObj);

    if (recordIs("Lab", "TubeGreenFilled", "attached")) {
        topPlateGreenButton->setAlpha(1);
        greenNozzleBody->setAlpha(1);
    }
    if (recordIs("Lab", "TubeRedFilled", "attached")) {
        topPlateRedButton->setAlpha(1);
        redNozzleBody->setAlpha(1);
    }
    CheckSavedState();
}

void BioPuzzle::CreateHex() {
    for (int n = 1; n <= kCells; ++n) hex[n - 1] = addElement("hex_blue_v002a001", false, keyOf(n));
}

void BioPuzzle::CreateHexHits() {
    // A cell that the hood covers whole has no region.
    for (int n = 1; n <= kCells; ++n)
        if (layout().hasRegion("hit_" + keyOf(n))) addRegion("hit_" + keyOf(n));
}

void BioPuzzle::CheckSavedState() {
    if (!hasRecord(kRecord)) return;
    if (const eng::Json* stored = recordValue(kRecord, "HexArray")) {
        hexes = gridFrom(stored);
        for (int n = 1; n <= kCells; ++n) {
            const eng::Json& v = hexes[keyOf(n)];
            HexHandler(n, v.is_string() ? v.get<std::string>() : "", true);
        }
    }
    if (recordIs(kRecord, "Solved", "yes")) RunSolve(true);
}

void BioPuzzle::onGoBack() {
    sfx().PlaySFX_Powm();
    FadeOut(SceneName::Lab, GamePlayHandler::LabObj, false);
}

// ---- taps ----

bool BioPuzzle::onDragBegan(eng::Point p) {
    if (Solved)
        remark("I think I'm done with this experiment");
    else
        runTapTests(p);
    return true;  // the release comes to onDrag
}

void BioPuzzle::onDrag(DragPhase phase, eng::Point p) {
    if (phase != DragPhase::Ended || leaving()) return;
    if (!Solved)
        CheckSolve();
    else if (ExtractReady && inRegion("hit_ExtractButton", p))
        pressExtract();
}

bool BioPuzzle::available(const std::string& colour) const {
    if (colour == "blue") return true;
    return recordIs("Lab", colour == "green" ? "TubeGreenFilled" : "TubeRedFilled", "attached");
}

std::shared_ptr<eng::Image> BioPuzzle::buttonOf(const std::string& colour) const {
    return colour == "blue"    ? topPlateBlueButton
           : colour == "green" ? topPlateGreenButton
                               : topPlateRedButton;
}

std::shared_ptr<eng::Image> BioPuzzle::tipOf(const std::string& colour) const {
    return colour == "blue" ? blueNozzleTip : colour == "green" ? greenNozzleTip : redNozzleTip;
}

void BioPuzzle::toggle(const std::string& colour) {
    if (!available(colour)) return;
    if (ArmedColor == colour) {
        sfx().PlaySFX_Thump();
        ArmedColor.clear();
        setPicture(buttonOf(colour), "top_" + colour + "_half_v001a001");
        for (const char* c : kColourButtons) tipOf(c)->setAlpha(0);
        return;
    }
    sfx().PlaySFX_Click();
    ArmedColor = colour;
    for (const char* c : kColourButtons) {
        const bool armed = c == colour;
        setPicture(buttonOf(c),
                   std::string("top_") + c + (armed ? "_full_v001a001" : "_half_v001a001"));
        tipOf(c)->setAlpha(armed ? 1 : 0);
    }
}

void BioPuzzle::showCell(int n, const std::string& colour) {
    const auto& pic = hex[n - 1];
    if (colour.empty()) {
        pic->setAlpha(0);
        return;
    }
    setPicture(pic, "hex_" + colour + "_v002a001", keyOf(n));
    pic->setAlpha(1);
}

void BioPuzzle::HexHandler(int n, const std::string& colour, bool fromSave) {
    if (fromSave) {
        showCell(n, colour);
        return;
    }
    eng::Json& cell = hexes[keyOf(n)];
    const std::string was = cell.is_string() ? cell.get<std::string>() : "";
    const std::string now = mix(was, colour);
    if (!was.empty() && now.empty())
        sfx().PlaySFX_PowmTwo();
    else if (!colour.empty())
        sfx().PlaySFX_WaterDroplet();
    cell = now.empty() ? eng::Json() : eng::Json(now);
    showCell(n, now);
    SaveHexArray();
}

void BioPuzzle::ClearAllHexes() {
    sfx().PlaySFX_PowmTwo();
    for (int n = 1; n <= kCells; ++n) {
        hexes[keyOf(n)] = nullptr;
        hex[n - 1]->setAlpha(0);
    }
    SaveHexArray();
}

void BioPuzzle::SaveHexArray() {
    setRecord(kRecord, "HexArray", hexes);
}

void BioPuzzle::CheckSolve() {
    if (matchesTarget(hexes)) RunSolve();
}

// ---- the solve and the extract panel ----

void BioPuzzle::RunSolve(bool fromSave) {
    Solved = true;
    for (const char* c : kColourButtons) {
        setPicture(buttonOf(c), std::string("top_") + c + "_full_v001a001");
        tipOf(c)->setAlpha(0);
    }
    for (int n = 1; n <= kCells; ++n)
        if (!targetOf(n).empty()) showCell(n, "white");

    extractButtonSprite = std::make_shared<eng::Container>();
    extractButtonSprite->setName("extractButtonSprite");
    extractButtonSprite->setTouchable(false);
    extractButtonSprite->setPosition(kPivotX, kPivotY);
    auto part = [this](const char* texture, float w, float h) {
        auto pic = std::make_shared<eng::Image>(sceneTexture(texture));
        pic->setName(texture);
        if (auto place = layout().picture(texture))
            pic->setPosition(place->x - kPivotX, place->y - kPivotY);
        pic->setWidth(w);
        pic->setHeight(h);
        extractButtonSprite->addChild(pic);
        return pic;
    };
    extractButton = part("element_extract_button_bg_v001a001", 353, 126);
    extractButtonMessage = part("element_extract_button_message_one_v001a001", 240, 88);
    extractButtonMessage->setAlpha(0);
    extractButtonGlass = part("element_extract_button_glass_v001a001", 240, 88);
    extractButtonSprite->setRotation(kQuarterTurn);
    addChildAt(extractButtonSprite, getChildIndex(hood.get()));

    if (!fromSave) {
        sfx().PlaySFX_SuccessLow();
        sfx().PlaySFX_WindUp(0);
        setRecord(kRecord, "Solved", "yes");
        tween(extractButtonSprite, eng::Prop::Rotation, 0, 1, eng::Ease::EaseOut, [this] {
            if (leaving()) return;  // left during the swing
            CreateExtractHit();
        });
        return;
    }
    if (!recordIs(kRecord, "Extracted", "yes")) {
        extractButtonSprite->setRotation(0);
        CreateExtractHit();
    }
}

void BioPuzzle::CreateExtractHit() {
    addRegion("hit_ExtractButton");
    extractButtonMessage->setAlpha(1);
    ExtractReady = true;
}

void BioPuzzle::pressExtract() {
    sfx().PlaySFX_Click();
    sfx().PlaySFX_WindUp(0);
    extractButtonMessage->setAlpha(0);
    ExtractReady = false;
    clearRegion("hit_ExtractButton");
    setRecord(kRecord, "Extracted", "yes");
    tween(extractButtonSprite, eng::Prop::Rotation, -kQuarterTurn, 1, eng::Ease::EaseIn);
    tween(extractButtonSprite, eng::Prop::X, kPivotX - 100, 1, eng::Ease::EaseIn, [this] {
        if (leaving()) return;  // the go-back was quicker
        Exiting = true;
        setModal([](eng::Point, bool) { return true; });
        FadeOut(SceneName::Lab, GamePlayHandler::LabObj, false);
    });
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("BioPuzzle",
                {{"Extracted", records::oneOf({"yes"})}, {"Solved", records::oneOf({"yes"})}});
