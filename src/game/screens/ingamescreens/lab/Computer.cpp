/*
 * Runs the screen as two stacked layers, a login console and a desktop, with Solved deciding which
 * of them answers taps. The pad keys edit posArray, the letter index of each slot, and the enter
 * key compares it with the clue word. A match puts the desktop above the console, fades it in and
 * then throws the console away with its regions, cursor and blink. A saved solution takes the same
 * path without the fade. The desktop must be added before the console is removed, because its
 * place is found from the console's.
 */
#include "screens/ingamescreens/lab/Computer.h"

#include "Clues.h"
#include "engine/platform.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Computer);

namespace {

constexpr const char* kFont = "Windows Command Prompt";
constexpr std::uint32_t kGreen = 0x00FF00;
// Indexed by the Key enum, so the order has to stay left, up, right, down, enter. For example
// keyTexture(Right, true) takes entry 2 and gives "arrow_right_on_V001a002".
constexpr const char* kKeyNames[] = {"arrow_left", "arrow_up", "arrow_right", "arrow_down",
                                     "enter"};
constexpr const char* kKeyRegions[] = {"hit_LeftButton", "hit_UpButton", "hit_RightButton",
                                       "hit_DownButton", "hit_EnterButton"};
constexpr const char* kPages[] = {"PageOne_v001a004", "PageTwo_v001a002", "PageThree_v001a002"};

std::string keyTexture(int k, bool pressed) {
    return std::string(kKeyNames[k]) + (pressed ? "_on_V001a002" : "_off_V001a002");
}

}  // namespace

Computer::Computer(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::Computer) {}

Computer::~Computer() = default;

Scene::FileTable Computer::files() const {
    return {
        {"computer_01", "Computer_SpriteSheet_01.png"},
        {"computer_02", "Computer_SpriteSheet_01.xml"},
        {"computer_03", "plate_computer_purple_v001a002.jpg"},
        {"computer_04", "plate_computer_ubuntu_v001a002.jpg"},
    };
}

// Adds a picture to one of the two layers instead of to the scene itself. It is placed where the
// layout says, or left at its default position if the layout has no entry, and takes no touches
// unless the caller turns them on.
std::shared_ptr<eng::Image> Computer::layerPicture(eng::Container& layer,
                                                   const std::string& texture) {
    auto pic = std::make_shared<eng::Image>(sceneTexture(texture));
    pic->setName(texture);
    pic->setTouchable(false);
    if (auto place = layout().picture(texture)) pic->setPosition(place->x, place->y);
    layer.addChild(pic);
    return pic;
}

void Computer::onLoadAssets() {
    setTapMode(TapMode::Independent);
    LoginScreen = std::make_shared<eng::Container>();
    LoginScreen->setName("LoginScreen");
    addChild(LoginScreen);
    // Filled here but not yet added to the scene; showDesktop does that, so nothing of the desktop
    // can be seen during the login.
    UbuntuScreen = std::make_shared<eng::Container>();
    UbuntuScreen->setName("UbuntuScreen");
    // the two backgrounds take the touches, as a plate does
    auto desktop = layerPicture(*UbuntuScreen, "plate_computer_ubuntu_v001a002");
    desktop->setPosition(0, 0);
    desktop->setTouchable(true);
    Windows = layerPicture(*UbuntuScreen, kPages[0]);
    Windows->setVisible(false);
    // This region exists during the login as well. The test on its tap below keeps it without
    // effect until the desktop is up and a page is open.
    addRegion("hit_Windows");

    auto console = layerPicture(*LoginScreen, "plate_computer_purple_v001a002");
    console->setPosition(0, 0);
    console->setTouchable(true);
    // Makes one line of console text at a named layout place, shifted right by dx. The shift lets
    // several fields share a single place.
    auto field = [this](const char* place, float w, float h, const char* text, float size,
                        float dx) {
        auto f = std::make_shared<eng::TextField>(w, h, text, kFont, size, kGreen);
        f->setName(place);
        f->setTouchable(false);
        if (auto p = layout().picture(place)) f->setPosition(p->x + dx, p->y);
        LoginScreen->addChild(f);
        return f;
    };
    leadText = field("leadText", 300, 80, "Password >>", 60, 0);
    leadText->setHAlign(eng::HAlign::Left);
    bottomText = field("bottomText", 400, 100, "", 48, 0);
    bottomText->setHAlign(eng::HAlign::Left);
    for (int i = 0; i < kSlots; ++i) {
        // The layout place of the first slot serves all five, each 50 further right, so the third
        // slot sits 100 beyond the first. The name is set afterwards, since the field starts with
        // the name of the shared place.
        textPos[i] = field("textPos01", 80, 80, "*", 72, kSlotStep * i);
        textPos[i]->setName("textPos0" + std::to_string(i + 1));
    }
    for (int k = 0; k < 5; ++k) keys[k] = layerPicture(*LoginScreen, keyTexture(k, false));
    CreateControllerHits();
    // Needs the slots made above, as the cursor takes its position from the selected one. The
    // blink in turn needs the cursor.
    DrawCursor();
    FadeCursor(1);

    // The console is built even for a solved computer and then removed again, so both cases share
    // one path. showDesktop has to come first: it reads the console's place in the scene, which
    // removeLogin gives up.
    if (recordIs(kRecord, "Solved", "yes")) {
        Solved = true;
        showDesktop(false);
        removeLogin();
    }

    // The test is run at the tap, not here, so the pad stops answering the moment Solved is set,
    // even while the console is still visible under the fading desktop.
    onTap(
        "hit_RightButton", [this] { return !Solved; }, [this] { pressKey(Right); });
    onTap(
        "hit_LeftButton", [this] { return !Solved; }, [this] { pressKey(Left); });
    onTap(
        "hit_UpButton", [this] { return !Solved; }, [this] { pressKey(Up); });
    onTap(
        "hit_DownButton", [this] { return !Solved; }, [this] { pressKey(Down); });
    onTap(
        "hit_EnterButton", [this] { return !Solved; }, [this] { pressKey(Enter); });
    for (int n = 1; n <= 3; ++n)
        onTap(
            "hit_icon0" + std::to_string(n), [this] { return Solved; }, [this, n] { iconTap(n); });
    onTap(
        "hit_Windows", [this] { return Solved && Windows->visible(); },
        [this] {
            sfx().PlaySFX_Click();
            Windows->setVisible(false);
        });
    addGoBack(SceneName::Desk, GamePlayHandler::DeskObj);
}

void Computer::CreateControllerHits() {
    for (const char* r : kKeyRegions) addRegion(r);
}

void Computer::CreateIconHits() {
    for (const char* r : {"hit_icon01", "hit_icon02", "hit_icon03"}) addRegion(r);
}

// ---- the cursor ----

void Computer::DrawCursor() {
    // Made on the first call and only moved on later ones. It starts transparent, so the blink
    // begins with a fade in.
    if (!cursor) {
        cursor = std::make_shared<eng::Quad>(45, 6, kGreen);
        cursor->setTouchable(false);
        cursor->setAlpha(0);
        LoginScreen->addChild(cursor);
    }
    cursor->setPosition(textPos[SelectedPos]->x() + 15, textPos[SelectedPos]->y() + 65);
}

// Blinks for as long as the login shows: up over a second, down over a second, again.
void Computer::FadeCursor(float to) {
    // Each half of the blink is a new tween, and blink_ is overwritten with its id. That way
    // removeLogin can stop whichever half is running.
    blink_ = tween(cursor, eng::Prop::Alpha, to, kBlink, eng::Ease::Linear,
                   [this, to] { FadeCursor(to > 0 ? 0 : 1); });
}

// ---- the pad ----

bool Computer::onDragBegan(eng::Point p) {
    // Taps run on the touch's start, so a key shows as pressed while the finger is down.
    runTapTests(p);
    return true;  // the release comes to onDrag
}

void Computer::onDrag(DragPhase phase, eng::Point) {
    // Which key was pressed is not remembered, so the release redraws all five as up. After the
    // login is removed the entries are null and are skipped.
    if (phase != DragPhase::Ended) return;
    for (int k = 0; k < 5; ++k)
        if (keys[k]) setPicture(keys[k], keyTexture(k, false));
}

void Computer::pressKey(Key k) {
    sfx().PlaySFX_Click();
    setPicture(keys[k], keyTexture(k, true));
    switch (k) {
        case Right:
            // Both directions wrap around. With five slots, right from 4 gives 5 % 5 = 0, and left
            // from 0 gives (0 + 4) % 5 = 4; adding kSlots - 1 avoids a negative remainder.
            select((SelectedPos + 1) % kSlots);
            break;
        case Left:
            select((SelectedPos + kSlots - 1) % kSlots);
            break;
        case Up:
            step(1);
            break;
        case Down:
            step(-1);
            break;
        case Enter:
            // Enter with an unset slot only clicks. The check also protects Solve, which uses each
            // entry as an index into the alphabet and could not take -1.
            if (std::all_of(posArray.begin(), posArray.end(), [](int i) { return i >= 0; }))
                Solve();
            break;
    }
}

void Computer::select(int slot) {
    SelectedPos = slot;
    DrawCursor();
}

void Computer::step(int by) {
    int& i = posArray[SelectedPos];
    const int n = int(alphabet.size());
    // An unset slot starts at "a" going up and at "z" going down. After that the index wraps: 25
    // up is (25 + 1 + 26) % 26 = 0, and 0 down is (0 - 1 + 26) % 26 = 25. Stepping never leads
    // back to unset; only a wrong word does.
    i = i < 0 ? (by > 0 ? 0 : n - 1) : (i + by + n) % n;
    textPos[SelectedPos]->setText(std::string(1, alphabet[i]));
}

void Computer::Solve() {
    // The length is tested first, so the loop never reads past the end of the clue word; a word of
    // another length cannot be matched. The loop stops at the first wrong letter.
    bool correct = clues::kLoginWord.size() == kSlots;
    for (int s = 0; correct && s < kSlots; ++s)
        correct = alphabet[posArray[s]] == clues::kLoginWord[s];
    if (!correct) {
        sfx().PlaySFX_Error();
        // A wrong word clears all five slots, so enter does nothing but click until each has been
        // set again.
        for (int s = 0; s < kSlots; ++s) {
            posArray[s] = -1;
            textPos[s]->setText("*");
        }
        select(0);
        bottomText->setText("Incorrect: Please try again.");
        return;
    }
    sfx().PlaySFX_SuccessLow();
    // Set before the fade starts, which shuts off the pad and opens the icons for its whole
    // length.
    Solved = true;
    bottomText->setText("Correct: Welcome.");
    showDesktop(true);
    setRecord(kRecord, "Solved", "yes");
}

// ---- the desktop ----

void Computer::showDesktop(bool fade) {
    // One above the console covers it but leaves anything already higher in the scene on top.
    addChildAt(UbuntuScreen, getChildIndex(LoginScreen.get()) + 1);
    CreateIconHits();
    UbuntuScreen->setAlpha(fade ? 0 : 1);
    if (fade)
        tween(UbuntuScreen, eng::Prop::Alpha, 1, kDesktopFade, eng::Ease::Linear, [this] {
            // Until the fade is over the console has to stay, because it shows through. If the
            // scene is being left by then, it is not taken apart here.
            if (!leaving()) removeLogin();
        });
}

void Computer::removeLogin() {
    if (!LoginScreen) return;
    // The blink restarts itself at every end, so it must be stopped before its cursor is dropped;
    // otherwise FadeCursor would go on with an empty pointer.
    eng::platform().clock().remove(blink_);
    for (const char* r : kKeyRegions) clearRegion(r);
    LoginScreen->removeFromParent();
    LoginScreen->dispose();
    LoginScreen.reset();
    cursor.reset();
    // Emptying the array is what makes onDrag skip the keys on later releases.
    keys = {};
}

// A closed window opens on the tapped page. With the window open, the icon of the page shown
// closes it and another icon switches pages: 2, 2, 3, 1 opens page two, closes it, opens page
// three and turns to page one.
void Computer::iconTap(int n) {
    sfx().PlaySFX_Click();
    if (!Windows->visible()) {
        Windows->setVisible(true);
    } else if (WindowState == n) {
        Windows->setVisible(false);
        return;
    }
    WindowState = n;
    setPicture(Windows, kPages[n - 1]);
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE(Computer::kRecord, {{"Solved", records::oneOf({"yes"})}});
