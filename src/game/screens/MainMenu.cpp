/*
 * Runs the menu as one tall picture seen through an 800 by 480 view: changing page means tweening
 * this container's own x or y, and taps are matched against invisible polygons. Once the files are
 * in, control goes through the title (fade in, tap, roll down, buttons drop) or straight to the
 * menu page, and both paths meet in ArmMenu. Flags such as titleLoaded, MenuLoaded and
 * OptionsLoaded choose which page gets a tap; a page's flag is cleared as it is left and the next
 * one is set only when the move has ended, so taps in between do nothing. Starting play ends in
 * Exit, which empties the menu before calling addGamePlay.
 */
#include "screens/MainMenu.h"

#include <algorithm>

#include "Game.h"
#include "Save.h"
#include "engine/platform.h"
#include "engine/trace.h"
#include "screens/MenuResetDialogue.h"
#include "screens/sounds/Music.h"
#include "screens/sounds/SoundFX.h"
#include "screens/sounds/VolSlider.h"

namespace {

struct MenuFile {
    const char* tag;
    const char* file;
};

// Tags must be unique: onAddedToStage skips a tag the game already tracks, so a second row with
// the same tag would leave its file unqueued.
const MenuFile kFiles[] = {
    {"mainMenu_01", "MainMenu_spriteSheet_01.ktx"},
    {"mainMenu_02", "MainMenu_spriteSheet_01.xml"},
    {"mainMenu_03", "MainMenu_spriteSheet_02.ktx"},
    {"mainMenu_04", "MainMenu_spriteSheet_02.xml"},
    {"mainMenu_05", "plate_exterior_wide_v002a006.jpg"},
    {"mainMenu_06", "Reset_bg.png"},
    {"mainMenu_07", "VolButton.png"},
    {"mainMenu_08", "MainMenu_spriteSheet_03.ktx"},
    {"mainMenu_09", "MainMenu_spriteSheet_03.xml"},
};
constexpr const char* kFolder = "media/graphics/MainMenu/MainMenu/";

constexpr const char* kResume = "Resume";
constexpr const char* kStart = "menu_element_start_v003a001";
// Places are in the container's own coordinates, so they run well past 480 and come into view only
// as the container moves. The resume and start pictures have different left edges, which the
// picture and its hit region must both follow.
constexpr float kStartY = 950, kResumeX = 70, kStartX = 40;
constexpr float kOptionsX = 85, kOptionsRestY = 1065;
constexpr float kMoreX = 50, kMoreY = 1310;
// One view width to the right of the menu: with the container at x = -800 the panel's left edge
// shows at 800 - 800 = 0.
constexpr float kPanelX = 800, kPanelY = 930;
constexpr float kOptionsTop = 1420;
constexpr float kHintsY = 1710;

}  // namespace

MainMenu::MainMenu(eng::AssetManager& assets, bool fromGame)
    : _fromGame(fromGame), assets_(assets) {
    // All the menu's tweens are filed under this one id, so that a single removeOwner call can
    // drop them together.
    owner_ = eng::platform().clock().newOwner();
    added_ =
        addEventListener(eng::EventType::AddedToStage, [this](eng::Event&) { onAddedToStage(); });
}

// Covers a menu destroyed without dispose, since the clock's entries capture this. The platform
// may already be gone at that point, hence the check.
MainMenu::~MainMenu() {
    if (eng::hasPlatform()) eng::platform().clock().removeOwner(owner_);
}

void MainMenu::dispose() {
    if (disposed_) return;
    disposed_ = true;
    // Expires the weak pointers held by callbacks that are not filed under owner_, namely the
    // asset queue's and the game's black-out, which removeOwner cannot reach.
    alive_.reset();
    if (eng::hasPlatform()) eng::platform().clock().removeOwner(owner_);
    still_.reset();
    stillTex_.reset();
    Container::dispose();
}

// ---- helpers ------------------------------------------------------------------------

// The menu's own tweens and delayed calls; the root's black-out, the music's fades and the
// rest of the game run on.
void MainMenu::dropPendingSteps() {
    // Ids kept in the tween fields are stale after this, so callers zero theirs around the call. A
    // tween that should survive has to be started afterwards.
    eng::platform().clock().removeOwner(owner_);
}

// Wraps done so that it runs only while the menu is undisposed; done may be empty. The returned id
// is what clock.remove needs to stop the tween early.
eng::EntryId MainMenu::tween(const eng::DisplayPtr& obj, eng::Prop prop, float to, double seconds,
                             eng::Ease ease, std::function<void()> done) {
    std::weak_ptr<int> alive = alive_;
    return eng::platform().clock().tween(owner_, obj, prop, to, seconds, ease,
                                         [alive, done = std::move(done)] {
                                             if (!alive.expired() && done) done();
                                         });
}

std::shared_ptr<eng::Image> MainMenu::picture(const std::string& texture, float x, float y) {
    auto pic = std::make_shared<eng::Image>(assets_.getTexture(texture));
    pic->setName(texture);
    pic->setPosition(x, y);
    // Pictures let touches through to the backdrop, which is made touchable on its own; what was
    // hit is worked out from regions, not from the picture touched.
    pic->setTouchable(false);
    addChild(pic);
    return pic;
}

// The corners are container coordinates and the polygon is a child, so it travels with the page.
// For example the hints switch at 500, 1710 with size 230 by 122 ends at 730, 1832. Being
// transparent and untouchable, it serves only the test in in().
std::shared_ptr<eng::Polygon> MainMenu::rectRegion(const std::string& name, float x, float y,
                                                   float w, float h) {
    auto poly = std::make_shared<eng::Polygon>(
        std::vector<eng::Point>{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    poly->setName(name);
    poly->setAlpha(0);
    poly->setTouchable(false);
    addChild(poly);
    return poly;
}

// Size comes from the picture, place from the arguments; a null picture gives a region of zero
// size.
std::shared_ptr<eng::Polygon> MainMenu::pictureRegion(const std::string& name,
                                                      const std::shared_ptr<eng::Image>& pic,
                                                      float x, float y) {
    return rectRegion(name, x, y, pic ? pic->width() : 0, pic ? pic->height() : 0);
}

// Takes the field by reference so that it ends up null, which in() answers with false. A region
// already cleared is accepted.
void MainMenu::clearRegion(std::shared_ptr<eng::Polygon>& region) {
    if (!region) return;
    region->clear();
    region->removeFromParent();
    region.reset();
}

// The point is in stage coordinates, as touches report it, so callers need not allow for the
// container's present offset.
bool MainMenu::in(const std::shared_ptr<eng::Polygon>& region, eng::Point p) {
    return region && region->containsStagePoint(p);
}

bool MainMenu::hasSavedGame() const {
    const Game* game = Game::root(this);
    return game && game->SavedGame->HasSavedGame();
}

void MainMenu::listen() {
    // Keeps a second call from adding another listener, which would handle each tap twice.
    if (touch_) return;
    touch_ = addEventListener(eng::EventType::Touch, [this](eng::Event& e) {
        onClickHandler(static_cast<eng::TouchEvent&>(e));
    });
}

// ---- loading -----------------------------------------------------------------------

void MainMenu::onAddedToStage() {
    // Loading is done for the first addition only; without this, adding the menu again would
    // repeat it.
    removeEventListener(added_);
    Game* game = Game::root(this);
    for (const MenuFile& f : kFiles) {
        if (game && game->CheckAsset(f.tag)) continue;
        assets_.enqueue(std::string(kFolder) + f.file);
        // Tagged when queued, not when loaded, so a menu built later does not queue the file
        // again. Without a game there is nothing to ask and every file is queued.
        if (game) game->TrackAssets(f.tag);
    }
    std::weak_ptr<int> alive = alive_;
    assets_.loadQueue([this, alive](double progress) {
        // The queue reports partial progress too, so values below 1 are passed over, and loaded_
        // stops a repeated 1 from building the page twice. The alive test comes first because
        // loaded_ may not be read once the menu is gone.
        if (alive.expired() || progress < 1 || loaded_) return;
        loaded_ = true;
        onAssetsLoaded();
    });
}

void MainMenu::onAssetsLoaded() {
    startMusic();
    if (_fromGame)
        onLoadAssetsFromGame();
    else
        onLoadAssets();
}

void MainMenu::startMusic() {
    Game* game = Game::root(this);
    if (!game) return;
    Music& music = *game->MusicObj;
    SoundFX& sfx = *game->SoundFXObj;
    // The theme may still be on its way: the music player then starts it once it is in.
    music.Play_MainTheme(999);
    // The test is for presence, so a stored volume of 0 stays silent; half volume is used only
    // when nothing was stored. The effects volume below follows the same rule.
    if (auto v = game->SavedGame->MusicVol()) {
        music.soundManager.setGlobalVolume(float(*v));
        music.globalVol = float(*v);
    } else {
        music.soundManager.setGlobalVolume(0.5f);
    }
    if (auto v = game->SavedGame->SoundFXVol()) {
        sfx.soundManager.setGlobalVolume(float(*v));
        sfx.globalVol = float(*v);
    } else {
        sfx.soundManager.setGlobalVolume(0.5f);
    }
}

// ---- title path ---------------------------------------------------------------------

void MainMenu::onLoadAssets() {
    setY(kTitleY);
    bg = picture("plate_exterior_wide_v002a006", 0, 0);
    bg->setTouchable(true);
    title = picture(kTitlePicture, 0, 0);
    TapToStart = picture("TapToStart", 0, 0);
    // in the sky at the left, clear of the house's lit tower window
    TapToStart->setPosition(40, 336);
    notice = picture(kNoticePicture, 0, 0);
    // Centred, with its bottom edge 8 units above y = 480: a notice 600 wide and 60 high would go
    // to 100, 412.
    notice->setPosition((800 - notice->width()) / 2, 480 - notice->height() - 8);
    for (const auto& p : {title, TapToStart, notice}) p->setAlpha(0);
    titleTween = tween(title, eng::Prop::Alpha, 1, 2, eng::Ease::Linear, [this] { titleIn(); });
}

// The prompt and the notice start fading in together, and taps are accepted from this moment,
// before either is fully visible. That is why titleOut has to stop fades that may still be
// running.
void MainMenu::titleIn() {
    titleTween = 0;
    promptTween =
        tween(TapToStart, eng::Prop::Alpha, 1, 2, eng::Ease::Linear, [this] { pulsePrompt(true); });
    noticeTween = tween(notice, eng::Prop::Alpha, 1, 2, eng::Ease::Linear, [this] {
        // Finished, so the id is zeroed before titleOut could try to remove it.
        noticeTween = 0;
        holdTitleStill();
    });
    titleLoaded = true;
    hit_generalHit = rectRegion("hit_generalHit", 0, 0, 800, 480);
    listen();
}

// Each step starts the opposite one when it ends, so the prompt goes 1 to 0 to 1 in 4 seconds and
// repeats until titleOut removes promptTween.
void MainMenu::pulsePrompt(bool out) {
    if (!TapToStart) return;
    if (still_) holdTitleStill();  // made again if the screen's size changed
    promptTween =
        tween(TapToStart, eng::Prop::Alpha, out ? 0 : 1, 2,
              out ? eng::Ease::EaseIn : eng::Ease::EaseOut, [this, out] { pulsePrompt(!out); });
}

// Once the title and the notice are in, only the prompt changes: the backdrop, the title and
// the notice are drawn once into one picture at the screen's own pixel size, and a frame
// draws that picture and the prompt over it.
void MainMenu::holdTitleStill() {
    if (!titleLoaded || !bg || !title || !notice || !TapToStart || !eng::hasPlatform()) return;
    eng::Renderer& r = eng::platform().renderer();
    if (still_ && stillViewport_ == r.viewport()) return;
    // Must come before the drawing below: it shows the backdrop, title and notice again, which
    // would otherwise be missing from the new picture.
    releaseStillTitle();
    // Target pixels per unit: a viewport 1600 wide gives 1600 / 800 = 2. A width of zero falls
    // back to 1 below.
    const float scale = float(r.viewport().w) / 800.0f;
    auto tex = std::make_shared<eng::RenderTexture>(r, 800, 480, scale > 0 ? scale : 1.0f);
    if (!tex->texture()->source) return;  // no target textures here: drawn as before
    // Hidden for the drawing only; a prompt baked into the still picture would show through its
    // own pulse.
    TapToStart->setVisible(false);
    tex->draw(*this, 0xFF000000);  // over black, as the screen is: opaque throughout
    TapToStart->setVisible(true);
    still_ = std::make_shared<eng::Image>(tex->texture());
    still_->setName("stillTitle");
    // Redrawn for every step of the pulse, the still page is the frame's main cost: drawn
    // without blending, and without smoothing where its pixels are the screen's own.
    still_->setOpaque(true);
    const SDL_Rect& px = tex->texture()->region;
    still_->setSmoothing(px.w != r.viewport().w || px.h != r.viewport().h);
    still_->setWidth(800);
    still_->setHeight(480);
    // Cancels the container's offset: with the container at y = -100 the picture is placed at 100
    // and shows at 0.
    still_->setY(-y());
    // Index 0 keeps it beneath the prompt. The three pictures it replaces are only hidden, because
    // titleOut still has to fade them.
    addChildAt(still_, 0);
    for (const auto& p : {bg, title, notice}) p->setVisible(false);
    stillTex_ = std::move(tex);
    stillViewport_ = r.viewport();
}

void MainMenu::releaseStillTitle() {
    if (!still_) return;
    for (const auto& p : {bg, title, notice})
        if (p) p->setVisible(true);
    removeChild(still_, true);
    still_.reset();
    stillTex_.reset();
}

// The still picture goes first so that the separate pictures can fade. Clearing titleLoaded makes
// further taps do nothing, and the running tweens are removed so that the pulse does not pull
// against the fade-out.
void MainMenu::titleOut() {
    releaseStillTitle();
    titleLoaded = false;
    clearRegion(hit_generalHit);
    eng::Clock& clock = eng::platform().clock();
    for (eng::EntryId* id : {&titleTween, &promptTween, &noticeTween}) {
        if (*id) clock.remove(*id);
        *id = 0;
    }
    titleTween = tween(title, eng::Prop::Alpha, 0, 1, eng::Ease::Linear);
    promptTween = tween(TapToStart, eng::Prop::Alpha, 0, 1, eng::Ease::Linear);
    // The three fades last the same 1 second, so the roll can hang on the last one started.
    noticeTween = tween(notice, eng::Prop::Alpha, 0, 1, eng::Ease::Linear, [this] { RollDown(); });
}

void MainMenu::RollDown() {
    for (auto* p : {&title, &TapToStart, &notice}) {
        if (*p) removeChild(*p, true);
        p->reset();
    }
    titleTween = promptTween = noticeTween = 0;
    // Has to precede the roll tween, which has the same owner and would be dropped with the rest.
    dropPendingSteps();
    rollTween = tween(shared_from_this(), eng::Prop::Y, kMenuY, 2, eng::Ease::EaseInOut,
                      [this] { AddOptionButton(); });
}

// Replaces the picture but not the region; hit_start is set separately by CreateMenuHit, so a
// change of picture later on needs both calls.
void MainMenu::setStartPicture(bool resume) {
    showsResume_ = resume;
    if (startButton) removeChild(startButton, true);
    startButton = picture(resume ? kResume : kStart, resume ? kResumeX : kStartX, kStartY);
}

void MainMenu::AddOptionButton() {
    rollTween = 0;
    setStartPicture(hasSavedGame());
    // Both buttons begin above their resting places and fall one after the other: Options from 800
    // to 1065, then the start button from 700 to 950.
    startButton->setY(700);
    Options = picture("Options", kOptionsX, 800);
    MoreGames = picture("MoreGames", kMoreX, kMoreY);
    MoreGames->setAlpha(0);
    dropTween = tween(Options, eng::Prop::Y, kOptionsRestY, 1, eng::Ease::EaseOutBounce,
                      [this] { AddStartButton(); });
    moreGamesTween = tween(MoreGames, eng::Prop::Alpha, 1, 2, eng::Ease::Linear);
}

// The two drops take 1 + 1 seconds, as long as the 2 second fade of MoreGames. This matters
// because ArmMenu drops whatever tweens the menu still has.
void MainMenu::AddStartButton() {
    dropTween = tween(startButton, eng::Prop::Y, kStartY, 1, eng::Ease::EaseOutBounce,
                      [this] { ArmMenu(true); });
}

// ---- direct path ---------------------------------------------------------------------

void MainMenu::onLoadAssetsFromGame() {
    setY(kMenuY);
    bg = picture("plate_exterior_wide_v002a006", 0, 0);
    bg->setTouchable(true);
    Options = picture("Options", kOptionsX, kOptionsRestY);
    setStartPicture(true);
    MoreGames = picture("MoreGames", kMoreX, kMoreY);
    ArmMenu(true);
    // The black rectangle is lifted only after the page has been built and armed, so the page
    // appears complete.
    if (Game* game = Game::root(this)) game->BlackOutRectangleFade(0, 1);
    listen();
}

// ---- the menu page ---------------------------------------------------------------------

void MainMenu::ArmMenu(bool createHits) {
    // Once per menu: a second run would add another set of sliders and option pictures.
    if (armed_) return;
    armed_ = true;
    eng::Clock& clock = eng::platform().clock();
    if (rollTween) clock.remove(rollTween);
    if (optionsReturnTween) clock.remove(optionsReturnTween);
    rollTween = optionsReturnTween = dropTween = moreGamesTween = 0;
    dropPendingSteps();
    if (createHits) CreateMenuHit();
    MenuLoaded = true;
    buildOptions();
}

// With savedGameOverride the start outline is used even though a save still exists. The reset
// needs this, as it rebuilds the regions before ResetGame is called.
void MainMenu::CreateMenuHit(bool savedGameOverride) {
    clearRegion(hit_start);
    clearRegion(hit_options);
    clearRegion(hit_MoreGames);
    // The start region follows the picture the action stands for: the resume outline
    // when a game is saved, the larger start outline otherwise.
    const bool resume = !savedGameOverride && hasSavedGame();
    // Never added to the menu; it is made only to measure the outline.
    auto outline = std::make_shared<eng::Image>(assets_.getTexture(resume ? kResume : kStart));
    hit_start = rectRegion("hit_start", resume ? kResumeX : kStartX, kStartY, outline->width(),
                           outline->height());
    hit_options = pictureRegion("hit_options", Options, kOptionsX, kOptionsRestY);
    hit_MoreGames = pictureRegion("hit_MoreGames", MoreGames, kMoreX, kMoreY);
    buildPanel();
}

// Runs again whenever the regions are rebuilt, so the earlier panel is removed first. The children
// use panel coordinates, from 0, 0 to 800, 480.
void MainMenu::buildPanel() {
    if (panel) removeChild(panel, true);
    panel = std::make_shared<eng::Container>();
    panel->setPosition(kPanelX, kPanelY);
    // The panel's black backdrop catches the touches there, as the menu backdrop does.
    auto black = std::make_shared<eng::Quad>(800.0f, 480.0f, 0x000000);
    panel->addChild(black);
    auto add = [this](const char* texture) {
        auto pic = std::make_shared<eng::Image>(assets_.getTexture(texture));
        pic->setTouchable(false);
        panel->addChild(pic);
        return pic;
    };
    TarnquillTitle = add("TarnquillTitle");
    TarnquillTitle->setPosition((800 - TarnquillTitle->width()) / 2, 30);
    TarnquillIcon = add("TarnquillIcon");
    // Scaled before the centring below reads its width and height.
    TarnquillIcon->setScale(0.5f);
    TarnquillIcon->setPosition((800 - TarnquillIcon->width()) / 2,
                               (480 - TarnquillIcon->height()) / 2);
    AvailableOnGooglePlay = add("AvailableOnGooglePlay");
    AvailableOnGooglePlay->setPosition((800 - AvailableOnGooglePlay->width()) / 2,
                                       480 - AvailableOnGooglePlay->height() - 30);
    back_arrow = add("back_arrow");
    back_arrow->setPosition(20, 480 - back_arrow->height() - 20);
    addChild(panel);
}

// Each hit clears MenuLoaded before anything starts to move, so a quick second tap cannot start a
// second action. With a saved game play begins with the fade at once; a new game scrolls the page
// up first.
void MainMenu::menuTap(eng::Point p) {
    if (in(hit_start, p)) {
        MenuLoaded = false;
        Game* game = Game::root(this);
        if (game) game->SoundFXObj->PlaySFX_PowmThree();
        if (hasSavedGame()) {
            fadeOut();
        } else {
            RollUp();
        }
        return;
    }
    if (in(hit_options, p)) {
        MenuLoaded = false;
        if (Game* game = Game::root(this)) game->SoundFXObj->PlaySFX_PowmThree();
        ShowOptions();
        return;
    }
    if (in(hit_MoreGames, p)) {
        MenuLoaded = false;
        if (Game* game = Game::root(this)) game->SoundFXObj->PlaySFX_PowmThree();
        animating = true;
        panelTween = tween(shared_from_this(), eng::Prop::X, -800, 1, eng::Ease::EaseInOut, [this] {
            animating = false;
            TarnquillLoaded = true;
            // Made only after the slide and added to the panel, because back_arrow's position is
            // in panel coordinates; rectRegion would add it to the menu itself. An arrow 60 high
            // gives y = 480 - 60 - 20 = 400.
            hit_back = std::make_shared<eng::Polygon>(std::vector<eng::Point>{
                {back_arrow->x(), back_arrow->y()},
                {back_arrow->x() + back_arrow->width(), back_arrow->y()},
                {back_arrow->x() + back_arrow->width(), back_arrow->y() + back_arrow->height()},
                {back_arrow->x(), back_arrow->y() + back_arrow->height()}});
            hit_back->setName("hit_back");
            hit_back->setAlpha(0);
            hit_back->setTouchable(false);
            panel->addChild(hit_back);
        });
    }
}

void MainMenu::RollUp() {
    if (Game* game = Game::root(this)) game->MusicObj->soundManager.tweenVolume("MainTheme", 0, 2);
    rollTween = tween(shared_from_this(), eng::Prop::Y, kBetweenY, 1, eng::Ease::EaseInOut,
                      [this] { fadeOut(); });
}

void MainMenu::fadeOut() {
    Game* game = Game::root(this);
    if (!game) return;
    // The music takes 2 seconds to fade and stop but the black-out only 1, so the fade is left to
    // the sound manager and outlasts the menu.
    game->MusicObj->soundManager.tweenVolumeComplex("MainTheme", 0, 2, "stop");
    std::weak_ptr<int> alive = alive_;
    // The black-out belongs to the game and not to owner_, so its callback checks for itself that
    // the menu is still there.
    game->BlackOutRectangleFade(1, 1, [this, alive] {
        if (!alive.expired()) Exit();
    });
}

void MainMenu::Exit() {
    if (exited_) return;
    exited_ = true;
    // Holds the menu until the function returns, even if addGamePlay lets go of the last other
    // reference. The game is looked up before the menu is taken apart, and called last.
    auto self = shared_from_this();
    Game* game = Game::root(this);
    removeEventListeners();
    touch_ = 0;
    eng::platform().clock().removeOwner(owner_);
    removeChildren(true);
    if (game) game->addGamePlay();
}

// ---- the options page -------------------------------------------------------------------

void MainMenu::buildOptions() {
    Game* game = Game::root(this);
    if (!game) return;
    MusicVolSliderObj = std::make_shared<VolSlider>(assets_, "Music", game->SavedGame->sounds());
    MusicVolSliderObj->setPosition(kSliderX, 1450);
    addChild(MusicVolSliderObj);
    SoundFXVolSliderObj =
        std::make_shared<VolSlider>(assets_, "SoundFX", game->SavedGame->sounds());
    SoundFXVolSliderObj->setPosition(kSliderX, 1575);
    addChild(SoundFXVolSliderObj);
    Reset = picture("Reset", 60, kHintsY);
    HintsButton = picture("HintsDisabled", 500, kHintsY);
    showHints(game->SavedGame->HintsEnabled());
    // The return picture sits in the strip below the switch, shrunk to fit when needed.
    mainMenu = picture("mainMenu", 0, 0);
    // The height left for the return picture: 1420 + 480 - (1710 + 122) - 6 = 62. A picture 124
    // high is scaled by 62 / 124 = 0.5; one of 62 or less keeps its size. Its top is at 1834, so
    // it ends by 1896, inside the page's 1900.
    const float room = kOptionsTop + 480 - (kHintsY + 122) - 6;
    if (mainMenu->height() > room) mainMenu->setScale(room / mainMenu->height());
    mainMenu->setPosition((800 - mainMenu->width()) / 2, kHintsY + 122 + 2);
}

// The enabled picture spans x 512 to 718, within the 500 to 730 of the disabled one, so one fixed
// hit region serves both states.
void MainMenu::showHints(bool enabled) {
    if (!HintsButton) return;
    if (enabled) {
        HintsButton->setTexture(assets_.getTexture("HintsEnabled"));
        HintsButton->setWidth(206);
        HintsButton->setHeight(122);
        HintsButton->setX(512);
    } else {
        HintsButton->setTexture(assets_.getTexture("HintsDisabled"));
        HintsButton->setWidth(230);
        HintsButton->setHeight(122);
        HintsButton->setX(500);
    }
}

void MainMenu::ShowOptions() {
    optionsReturnTween = tween(shared_from_this(), eng::Prop::Y, kOptionsY, 1, eng::Ease::EaseInOut,
                               [this] { ArmOptions(); });
}

// Runs each time the page arrives, unlike ArmMenu: the three regions are cleared on leaving and
// made anew here.
void MainMenu::ArmOptions() {
    optionsReturnTween = 0;
    dropPendingSteps();
    CreateReturnToMainHit();
    CreatResetHit();
    CreatHintHit();
    OptionsLoaded = true;
}

void MainMenu::CreateReturnToMainHit() {
    clearRegion(hit_return);
    hit_return = pictureRegion("hit_return", mainMenu, mainMenu->x(), mainMenu->y());
}

void MainMenu::CreatResetHit() {
    clearRegion(hit_reset);
    hit_reset = pictureRegion("hit_reset", Reset, Reset->x(), Reset->y());
}

void MainMenu::CreatHintHit() {
    clearRegion(hit_Hints);
    hit_Hints = rectRegion("hit_Hints", 500, kHintsY, 230, 122);
}

void MainMenu::optionsTap(eng::Point p) {
    Game* game = Game::root(this);
    if (!game) return;
    if (in(hit_reset, p)) {
        game->SoundFXObj->PlaySFX_PowmThree();
        // Blocks touches during the fade-in; ResetLoaded then sends taps to the dialogue while
        // OptionsLoaded stays set beneath it.
        animating = true;
        ResetDialogue = std::make_shared<MenuResetDialogue>(assets_);
        ResetDialogue->setPosition(0, kOptionsTop);
        ResetDialogue->setAlpha(0);
        addChild(ResetDialogue);
        resetTween = tween(ResetDialogue, eng::Prop::Alpha, 1, 1, eng::Ease::Linear, [this] {
            animating = false;
            ResetLoaded = true;
        });
    } else if (in(hit_return, p)) {
        game->SoundFXObj->PlaySFX_PowmThree();
        OptionsLoaded = false;
        clearRegion(hit_return);
        clearRegion(hit_reset);
        clearRegion(hit_Hints);
        optionsReturnTween =
            tween(shared_from_this(), eng::Prop::Y, kMenuY, 1, eng::Ease::EaseInOut, [this] {
                optionsReturnTween = 0;
                // Before MenuLoaded is set, so that no tween of the options page is left when the
                // menu takes taps again.
                dropPendingSteps();
                MenuLoaded = true;
            });
    } else if (MusicVolSliderObj && in(MusicVolSliderObj->hit_slider, p)) {
        // Pressing a slider only marks it as held. The volume changes with the moves that follow,
        // in drag, so a tap without movement leaves it as it was.
        MusicVolActive = true;
    } else if (SoundFXVolSliderObj && in(SoundFXVolSliderObj->hit_slider, p)) {
        SoundFXVolActive = true;
    } else if (in(hit_Hints, p)) {
        game->SoundFXObj->PlaySFX_PowmThree();
        const bool on = game->SavedGame->HintsEnabled();
        game->SavedGame->SaveHintsToggle(!on);
        showHints(!on);
    }
}

// The dialogue and its flags stay until the fade has ended; animating keeps taps away meanwhile.
// Clearing ResetLoaded hands taps back to the options page.
void MainMenu::closeResetDialogue() {
    if (Game* game = Game::root(this)) game->SoundFXObj->PlaySFX_PowmThree();
    animating = true;
    resetTween = tween(ResetDialogue, eng::Prop::Alpha, 0, 1, eng::Ease::Linear, [this] {
        animating = false;
        if (ResetDialogue) {
            removeChild(ResetDialogue, true);
            ResetDialogue.reset();
        }
        ResetLoaded = false;
        ResetComplete = false;
    });
}

void MainMenu::resetTap(eng::Point p) {
    if (!ResetDialogue) return;
    // After the reset has been done, yes and no no longer count: a tap within transbg closes the
    // dialogue and one outside it is ignored.
    if (ResetComplete) {
        if (ResetDialogue->transbg && ResetDialogue->transbg->boundsIn(nullptr).contains(p))
            closeResetDialogue();
        return;
    }
    if (in(ResetDialogue->hit_no, p)) {
        closeResetDialogue();
    } else if (in(ResetDialogue->hit_yes, p)) {
        if (Game* game = Game::root(this)) game->SoundFXObj->PlaySFX_PowmThree();
        // The picture and the regions are switched to a new game together, so the menu beneath
        // agrees with what the start button will do after the reset.
        setStartPicture(false);
        clearRegion(hit_start);
        clearRegion(hit_options);
        CreateMenuHit(true);
        ResetDialogue->ResetGame();
        ResetComplete = true;
    }
}

// ---- touches --------------------------------------------------------------------------

void MainMenu::onClickHandler(eng::TouchEvent& e) {
    const auto touches = e.getTouches(this);
    // Only the first touch is used, and while something animates no phase of it gets through.
    if (touches.empty() || animating) return;
    const eng::Touch& t = touches.front();
    const eng::Point p{t.globalX, t.globalY};
    if (t.phase == eng::TouchPhase::Began) {
        if (titleLoaded) {
            if (in(hit_generalHit, p)) titleOut();
        } else if (MenuLoaded) {
            menuTap(p);
        } else if (TarnquillLoaded) {
            if (in(hit_back, p)) {
                if (Game* game = Game::root(this)) game->SoundFXObj->PlaySFX_PowmThree();
                animating = true;
                TarnquillLoaded = false;
                if (hit_back) hit_back->removeFromParent();
                hit_back.reset();
                panelTween =
                    tween(shared_from_this(), eng::Prop::X, 0, 1, eng::Ease::EaseInOut, [this] {
                        animating = false;
                        MenuLoaded = true;
                    });
            }
        } else if (OptionsLoaded && ResetLoaded) {
            resetTap(p);
        } else if (OptionsLoaded) {
            optionsTap(p);
        }
    }
    // Tested again because the tap just handled may have started an animation.
    if (!animating) drag(t);
}

void MainMenu::drag(const eng::Touch& t) {
    if (t.phase == eng::TouchPhase::Ended) {
        MusicVolActive = SoundFXVolActive = false;
        return;
    }
    if (t.phase != eng::TouchPhase::Moved) return;
    // Distance from the slider's left edge: a touch at kSliderX + 50 gives 50. Stage and container
    // x agree here because the options page is shown with the container at x = 0.
    const float d = t.globalX - kSliderX;
    if (SoundFXVolActive && SoundFXVolSliderObj)
        applyVolume(*SoundFXVolSliderObj, SoundFXVolSliderObj->moveKnob(d));
    if (MusicVolActive && MusicVolSliderObj)
        applyVolume(*MusicVolSliderObj, MusicVolSliderObj->moveKnob(d));
}

// Runs for each move of a drag, so the sound follows the finger and the setting is saved along the
// way. The slider's address tells which of the two players is meant.
void MainMenu::applyVolume(VolSlider& slider, double volume) {
    Game* game = Game::root(this);
    if (!game) return;
    const float v = float(volume);
    if (&slider == SoundFXVolSliderObj.get()) {
        game->SoundFXObj->soundManager.setGlobalVolume(v);
        game->SoundFXObj->globalVol = v;
        game->SavedGame->SaveSoundFXVol(volume);
    } else {
        game->MusicObj->soundManager.setGlobalVolume(v);
        game->MusicObj->globalVol = v;
        game->SavedGame->SaveMusicVol(volume);
    }
}
