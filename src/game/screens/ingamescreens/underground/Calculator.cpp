/*
 * Runs a three-screen calculator whose entries double as the codes that open the vault. Four
 * static functions do the text arithmetic without touching the scene: TextAdder() grows an entry
 * by one key, and Compute() splits it at its operator, reads both sides with parseOperand() and
 * writes the outcome with formatResult(). The scene sends each key to the focused screen's entry
 * and copies that entry into its text field. Character keys then save and call Solve(), which
 * compares the shown texts with the vault codes. Solving sets Solved, which shuts out further
 * input until the delayed return to the cave.
 */
#include "screens/ingamescreens/underground/Calculator.h"

#include <charconv>
#include <cmath>

#include "Clues.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Calculator);

namespace {

// TextAdder() accepts one of these per entry, and Compute() looks for them in this order.
// Multiplication is the letter x.
constexpr std::string_view kOperators = "/x-+";
constexpr const char* kEntryKeys[3] = {"screenOne", "screenTwo", "screenThree"};
constexpr const char* kHighlights[3] = {"element_cyan_Screen_v001a002",
                                        "element_magent_Screen_v001a002",
                                        "element_yellow_Screen_v001a002"};
constexpr const char* kTextPlaces[3] = {"text_screenOne", "text_screenTwo", "text_screenThree"};
// Minus 3.7 degrees in radians, about -0.0646.
constexpr float kSlant = -3.7f * 3.14159265358979f / 180.0f;
constexpr float kScreenWidth = 330, kScreenHeight = 100;

// Each screen holds at most the eight characters the keypad lets the player type.
MC_RECORD_SHAPE(Calculator::kRecord,
                records::each({kEntryKeys[0], kEntryKeys[1], kEntryKeys[2]}, records::text(8)));
// Screens are numbered from 1 in the record and in currentScreen, while the arrays count from 0,
// hence the i + 1 and screen - 1 in the scene's code.
MC_RECORD_SHAPE(Calculator::kRecord,
                {{"currentScreen", records::whole(1, 3)}, {"Solved", records::oneOf({"yes"})}});

bool isOperator(char k) {
    return kOperators.find(k) != std::string_view::npos;
}

struct CharKey {
    const char* region;
    char key;
};
// These fifteen keys share key(); clear, equals and the two arrows have handlers of their own.
constexpr CharKey kCharKeys[] = {
    {"hit_zero", '0'},     {"hit_one", '1'},      {"hit_two", '2'},     {"hit_three", '3'},
    {"hit_four", '4'},     {"hit_five", '5'},     {"hit_six", '6'},     {"hit_seven", '7'},
    {"hit_eight", '8'},    {"hit_nine", '9'},     {"hit_decimal", '.'}, {"hit_divide", '/'},
    {"hit_multiply", 'x'}, {"hit_subtract", '-'}, {"hit_add", '+'},
};

}  // namespace

Calculator::Calculator(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::Calculator) {}

Scene::FileTable Calculator::files() const {
    return {
        {"calcultor_01", "Calculator_SpriteSheet_01.png"},
        {"calcultor_02", "Calculator_SpriteSheet_01.xml"},
        {"calcultor_03", "plate_ControllerPuzzle_v001a002.jpg"},
    };
}

// ---- the arithmetic ------------------------------------------------------------------

std::string Calculator::TextAdder(const std::string& entry, char key) {
    const bool op = isOperator(key);
    // A full entry takes no more keys. "Infinity" is exactly eight characters long, so it is told
    // apart here: a digit or point starts afresh, an operator leaves "0".
    if (entry.size() >= kMaxChars) {
        if (entry == "Infinity") return op ? "0" : std::string(1, key);
        return entry;
    }
    if (entry == "NaN") return op ? entry : std::string(1, key);
    // A lone "0" is replaced, not extended: 7 gives "7" and not "07", and the point gives ".". An
    // operator is refused.
    if (entry == "0") return op ? entry : std::string(1, key);
    // One point is allowed per entry, not per operand: "1.5+2" refuses a second one.
    if (key == '.') return entry.find('.') == std::string::npos ? entry + key : entry;
    // A leading minus counts as the one operator: once "3-8" has become "-5", a further operator
    // is refused.
    if (op) return entry.find_first_of(kOperators) == std::string::npos ? entry + key : entry;
    return entry + key;
}

// The NaN returned for bad text carries through the arithmetic in Compute() and comes out as "NaN"
// on the screen.
double Calculator::parseOperand(std::string_view text) {
    if (text.empty()) return 0;
    int points = 0, digits = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return std::nan("");
    }
    if (points > 1 || digits == 0) return std::nan("");
    // "5." and ".5" read as "05.0" and "0.50": always a complete decimal.
    const std::string full = "0" + std::string(text) + (points ? "0" : "");
    double value = 0;
    const auto [end, ec] = std::from_chars(full.data(), full.data() + full.size(), value);
    if (ec != std::errc() || end != full.data() + full.size()) return std::nan("");
    return value;
}

std::string Calculator::formatResult(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";  // no "-0"
    char buf[512];
    // Fixed notation keeps exponents out of the entry. The largest finite double takes 309 digits,
    // which the buffer holds.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc()) return "NaN";
    return std::string(buf, end);
}

// An entry without an operator comes back unchanged. An empty side counts as 0, so "-5" is worked
// out as 0 - 5 and stays "-5", while "5/" divides by zero and gives "Infinity".
std::string Calculator::Compute(const std::string& entry) {
    std::size_t at = std::string::npos;
    char op = 0;
    for (char o : kOperators) {
        at = entry.find(o);
        if (at != std::string::npos) {
            op = o;
            break;
        }
    }
    if (!op) return entry;
    const double a = parseOperand(std::string_view(entry).substr(0, at));
    const double b = parseOperand(std::string_view(entry).substr(at + 1));
    double r = 0;
    switch (op) {
        case '/':
            r = a / b;
            break;
        case 'x':
            r = a * b;
            break;
        case '-':
            r = a - b;
            break;
        default:
            r = a + b;
            break;
    }
    std::string out = formatResult(r);
    // The surplus is cut off, not rounded: 2/3 comes as 0.6666666666666666 and shows as
    // "0.666666".
    if (out.size() > kMaxChars) out.resize(kMaxChars);
    return out;
}

// ---- the scene -----------------------------------------------------------------------

std::string& Calculator::entry(int screen) {
    return screen == 1 ? screenOneVal : screen == 2 ? screenTwoVal : screenThreeVal;
}

void Calculator::onLoadAssets() {
    addPlate("plate_ControllerPuzzle_v001a002");
    for (int i = 0; i < 3; ++i) highlights[i] = addElement(kHighlights[i], false);
    for (int i = 0; i < 3; ++i) {
        // The face's tall, narrow digits: eight of size 98 fill the screen's 330 by 100 box.
        auto text = std::make_shared<eng::TextField>(kScreenWidth, kScreenHeight, "",
                                                     GamePlayHandler::digitalDisplay, 98, 0x000000);
        text->setName(kTextPlaces[i]);
        text->setHAlign(eng::HAlign::Right);
        text->setVAlign(eng::VAlign::Top);
        text->setRotation(kSlant);
        text->setTouchable(false);
        placeAt(text, kTextPlaces[i]);
        addChild(text);
        screens[i] = text;
    }
    if (recordIs(kRecord, "Solved", "yes")) {
        Solved = true;
        // Entered again after solving, the keypad loads no entries, lights no screen and goes back
        // to the cave by itself.
        delayedCall(kReturnDelay, [this] { returnToCave(); });
    } else {
        // A stored value of the wrong kind reads as absent.
        if (const eng::Json* s = recordValue(kRecord, "currentScreen"); s && s->is_number()) {
            // Comparing as a double ignores a fraction such as 2.5, which a plain cast to int
            // would turn into screen 2.
            const double n = s->get<double>();
            if (n == 1 || n == 2 || n == 3) currentScreen = int(n);
        }
        for (int i = 0; i < 3; ++i) {
            const eng::Json* v = recordValue(kRecord, kEntryKeys[i]);
            entry(i + 1) = v && v->is_string() ? v->get<std::string>() : "";
            showEntry(i + 1);
        }
        focus(currentScreen);
    }
    for (const char* r :
         {"hit_clear", "hit_down", "hit_up", "hit_divide", "hit_multiply", "hit_subtract",
          "hit_add", "hit_seven", "hit_eight", "hit_nine", "hit_four", "hit_five", "hit_six",
          "hit_one", "hit_two", "hit_three", "hit_zero", "hit_decimal", "hit_equals"})
        addRegion(r);
    addGoBack(SceneName::Vault, GamePlayHandler::VaultObj);

    // Once solved, nothing answers any more, the go-back neither.
    setModal([this](eng::Point, bool) { return Solved; });
    setTapMode(TapMode::Chain);  // the keys do not overlap: a tap acts on one key at most
    onTap("hit_down", [this] { moveFocus(1); });
    onTap("hit_up", [this] { moveFocus(-1); });
    for (const CharKey& k : kCharKeys) onTap(k.region, [this, c = k.key] { key(c); });
    onTap("hit_equals", [this] { equals(); });
    onTap("hit_clear", [this] { clear(); });
}

void Calculator::onGoBack() {
    // Refuses the go-back however it is called, leaving the exit to the pending returnToCave().
    if (!Solved) Scene::onGoBack();
}

void Calculator::showEntry(int screen) {
    screens[screen - 1]->setText(entry(screen));
}

void Calculator::focus(int screen) {
    for (int i = 0; i < 3; ++i) highlights[i]->setAlpha(i + 1 == screen ? 1 : 0);
    currentScreen = screen;
}

// Down: 1 to 2, 2 to 3, 3 to 1; up the other way.
void Calculator::moveFocus(int step) {
    sfx().PlaySFX_Click();
    // Adding 3 keeps the remainder from going negative: up from screen 1 is (0 - 1 + 3) % 3 + 1 =
    // 3, and down from screen 3 is (2 + 1 + 3) % 3 + 1 = 1.
    focus((currentScreen - 1 + step + 3) % 3 + 1);
    setRecord(kRecord, "currentScreen", currentScreen);
}

// Writes the three entries together, so a screen cleared earlier and since left by the arrows is
// stored as well.
void Calculator::saveEntries() {
    setRecords(kRecord, {{kEntryKeys[0], screenOneVal},
                         {kEntryKeys[1], screenTwoVal},
                         {kEntryKeys[2], screenThreeVal}});
}

// A refused key changes nothing but still clicks, saves and runs the solve test.
void Calculator::key(char k) {
    sfx().PlaySFX_Click();
    entry(currentScreen) = TextAdder(entry(currentScreen), k);
    showEntry(currentScreen);
    saveEntries();
    Solve();
}

void Calculator::equals() {
    sfx().PlaySFX_Click();
    entry(currentScreen) = Compute(entry(currentScreen));
    showEntry(currentScreen);
    // Stores the focused screen alone; the solve test is left to the character keys.
    setRecord(kRecord, kEntryKeys[currentScreen - 1], entry(currentScreen));
}

// The screen shows "0"; the record keeps the former entry until the next key writes it.
void Calculator::clear() {
    sfx().PlaySFX_Click();
    entry(currentScreen) = "0";
    showEntry(currentScreen);
}

void Calculator::Solve() {
    if (screens[0]->text() != clues::kVaultCodes[0] ||
        screens[1]->text() != clues::kVaultCodes[1] || screens[2]->text() != clues::kVaultCodes[2])
        return;
    sfx().PlaySFX_ComputerBeepsTwo();
    // Set before the delay, so the modal check swallows taps during the last second and a further
    // key cannot run the solve again.
    Solved = true;
    for (auto& h : highlights) h->setAlpha(0);
    screens[0]->setText("Clear");
    screens[1]->setText("For");
    screens[2]->setText("Entry");
    setRecord(kRecord, "Solved", "yes");
    delayedCall(kReturnDelay, [this] { returnToCave(); });
}

// Leaves for the cave, not for the vault close-up that the go-back leads to. The cave reads the
// "Solved" word on loading and opens its vault door.
void Calculator::returnToCave() {
    FadeOut(SceneName::Cave, GamePlayHandler::CaveObj, false);
}
