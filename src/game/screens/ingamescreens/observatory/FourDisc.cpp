/*
 * Turns finger movement into single-frame steps of four linked clips and checks after each move
 * whether all of them stand in their windows. A press picks a disc and notes the finger's angle; a
 * move compares the new angle with the noted one, steps the discs and runs the check; the release
 * saves the frames. state_ decides what is allowed: Waiting until the atlases are loaded, Unsolved
 * while drags count, Solving while touches are blocked before the timed exit, and Solved when the
 * room is built from a finished record.
 */
#include "screens/ingamescreens/observatory/FourDisc.h"

#include <cmath>

#include "Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/SceneRegistry.h"
#include "screens/hud/GoBackButton.h"
#include "screens/ingamescreens/FourDiscEmbedded.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(FourDisc);

namespace {
constexpr const char* kRecord = "FourDisc";
constexpr double kPi = 3.14159265358979323846;
// How often a visit that came before the disc atlases looks for them again.
constexpr double kWaitStep = 0.1;
}  // namespace

// The numbers are the centre's x and y, then the first and last frame of the window, both
// included: disc 1 is accepted on the six frames 65 to 70. The row, not the digit in a picture's
// name, ties a marker to its disc: the third row uses pos4 and the fourth pos3.
const std::array<FourDisc::DiscInfo, 4> FourDisc::kDiscs = {{
    {"disc_01_", 353, 293, 65, 70, "element_node_pos1_v001a001", "element_node_pos1_green_v001a001",
     "Disc_01", "hit_Disc01"},
    {"disc_02_", 596, 202, 1, 4, "element_node_pos2_v001a001", "element_node_pos2_green_v001a001",
     "Disc_02", "hit_Disc02"},
    {"disc_03_", 245, 105, 42, 46, "element_node_pos4_v001a001", "element_node_pos4_green_v001a001",
     "Disc_03", "hit_Disc03"},
    {"disc_04_", 446, 60, 23, 26, "element_node_pos3_v001a001", "element_node_pos3_green_v001a001",
     "Disc_04", "hit_Disc04"},
}};

FourDisc::FourDisc(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::FourDisc) {}

Scene::FileTable FourDisc::files() const {
    return {
        {"fourDisc_01", "render_fourdisc_v005a006.jpg"},
        {"fourDisc_02", "FourDisc_SpriteSheet_03.png"},
        {"fourDisc_03", "FourDisc_SpriteSheet_03.xml"},
    };
}

// ---- the rules ---------------------------------------------------------------------------

double FourDisc::fingerAngle(float cx, float cy, eng::Point p) {
    // atan2 gives -180 to 180, and adding 180 shifts that to 0 to 360. With y growing downward, a
    // finger straight above the centre reads 90, to the right 180 and below 270. Just above the
    // left-hand line it reads nearly 0 and just below it nearly 360, a jump that stepDiscs evens
    // out.
    return std::atan2(double(p.y) - cy, double(p.x) - cx) * 180 / kPi + 180;
}

// The fraction is dropped and the rest wrapped while still a double, because converting a huge
// number to int first would be undefined. fmod keeps the sign, so a negative rest is lifted: with
// 12 frames, 14.7 gives 2 and -1 gives 11.
int FourDisc::storedFrame(const eng::Json* value, int frameCount) {
    if (!value || !value->is_number() || frameCount <= 0) return 0;
    const double v = value->get<double>();
    if (!std::isfinite(v)) return 0;
    const double m = std::fmod(std::trunc(v), double(frameCount));
    return int(m < 0 ? m + frameCount : m);
}

bool FourDisc::stepDiscs(std::array<int, 4>& frames, const std::array<int, 4>& counts, int n,
                         double change) {
    // A move across the seam looks like almost a full turn. From 358 to 3 degrees the change is
    // -355, which becomes 5, so the disc keeps its direction.
    if (change > 180) change -= 360;
    if (change < -180) change += 360;
    if (change == 0) return false;
    // Only the sign counts: 1 degree and 30 degrees both move one frame.
    const int way = change < 0 ? 1 : -1;
    for (int i = 0; i <= n; ++i) {
        // A clip with no frames is skipped, since the remainder by zero below would be undefined.
        // Adding the count before the remainder keeps a backward step from going negative: frame 0
        // of 12 becomes (0 - 1 + 12) % 12 = 11.
        if (counts[std::size_t(i)] <= 0) continue;
        frames[std::size_t(i)] =
            (frames[std::size_t(i)] + way + counts[std::size_t(i)]) % counts[std::size_t(i)];
    }
    return true;
}

bool FourDisc::inWindow(int disc, int frame) {
    const DiscInfo& d = kDiscs[std::size_t(disc)];
    return frame >= d.windowLow && frame <= d.windowHigh;
}

// Reads 0 until the clips are built, so the frame can be asked for in the Waiting state too.
int FourDisc::frame(int disc) const {
    const auto& c = discs[std::size_t(disc)];
    return c ? c->currentFrame() : 0;
}

int FourDisc::frameCount(int disc) const {
    const auto& c = discs[std::size_t(disc)];
    return c ? c->numFrames() : 0;
}

// ---- building ----------------------------------------------------------------------------

bool FourDisc::discsReady() const {
    return game.FourDiscImages && game.FourDiscImages->Loaded;
}

void FourDisc::onLoadAssets() {
    addPlate("render_fourdisc_v005a006");
    addGoBack(SceneName::Telescope, GamePlayHandler::TelescopeObj);
    // Solving: no touch at all until the scene leaves by itself.
    setModal([this](eng::Point, bool) { return state_ == State::Solving; });
    if (discsReady())
        buildPuzzle();
    else
        waitForDiscs();
}

// Each check books the next one and returns, so the game keeps running meanwhile; the chain ends
// once the puzzle is built.
void FourDisc::waitForDiscs() {
    delayedCall(kWaitStep, [this] {
        if (discsReady())
            buildPuzzle();
        else
            waitForDiscs();
    });
}

// The go-back button is added before the discs, which may come much later, so simply appending
// them would cover it. Each new object goes directly under the button and so above those inserted
// before it.
void FourDisc::insertBelowGoBack(const eng::DisplayPtr& obj) {
    if (goback && goback->parent() == this)
        addChildAt(obj, getChildIndex(goback.get()));
    else
        addChild(obj);
}

void FourDisc::buildPuzzle() {
    auto makeDisc = [this](int i) {
        const DiscInfo& info = kDiscs[std::size_t(i)];
        auto clip = std::make_shared<eng::MovieClip>(assets.getTextures(info.prefix));
        clip->setName(info.prefix);
        clip->setTouchable(false);
        // Puts the middle of the picture on the centre that fingerAngle measures from, so the disc
        // turns about the point the finger circles.
        clip->setPosition(info.cx - clip->width() / 2, info.cy - clip->height() / 2);
        discs[std::size_t(i)] = clip;
        insertBelowGoBack(clip);
    };
    // Built from back to front: discs 4, 3 and 2, then the node with its markers, then disc 1 over
    // them. Changing the order of these calls changes what covers what.
    makeDisc(3);
    makeDisc(2);
    makeDisc(1);
    CenterNode = std::make_shared<eng::Container>();
    CenterNode->setName("CenterNode");
    CenterNode->setTouchable(false);
    auto nodePicture = [this](const std::string& texture) {
        auto pic = std::make_shared<eng::Image>(assets.getTexture(texture));
        pic->setName(texture);
        if (auto place = layout().picture(texture)) pic->setPosition(place->x, place->y);
        CenterNode->addChild(pic);
        return pic;
    };
    nodePicture("element_node_v001a001");
    for (std::size_t i = 0; i < 4; ++i) {
        markers[i] = nodePicture(kDiscs[i].marker);
        markers[i]->setAlpha(0);
    }
    insertBelowGoBack(CenterNode);
    makeDisc(0);
    for (const DiscInfo& info : kDiscs) addRegion(info.region);

    for (std::size_t i = 0; i < 4; ++i) {
        const eng::Json* stored = recordValue(kRecord, kDiscs[i].key);
        if (stored && !stored->is_null())
            discs[i]->setCurrentFrame(storedFrame(stored, discs[i]->numFrames()));
    }
    // state_ is set before the check because PosChecker(false) can itself solve the puzzle, when
    // the saved frames already stand in all four windows, and move the state on to Solving.
    // Setting it afterwards would undo that.
    if (recordIs(kRecord, "Solved", "yes")) {
        state_ = State::Solved;
        PosChecker(true);
    } else {
        state_ = State::Unsolved;
        PosChecker(false);
    }
}

// ---- touches -----------------------------------------------------------------------------

bool FourDisc::onDragBegan(eng::Point p) {
    if (state_ != State::Unsolved) return false;
    DiscFlag.clear();
    MousePrevAngle = 0;
    // The first region that holds the point wins, so where regions overlap the front disc is
    // taken. A press outside them all leaves DiscFlag empty, and its moves turn nothing.
    for (const DiscInfo& info : kDiscs) {
        if (inRegion(info.region, p)) {
            MousePrevAngle = fingerAngle(info.cx, info.cy, p);
            DiscFlag = info.key;
            break;
        }
    }
    // Every press is followed to its end, where the frames are saved.
    return true;
}

void FourDisc::onDrag(DragPhase phase, eng::Point p) {
    // A move can solve the puzzle while the finger is still down. The release then stops here, and
    // Solve has already saved the frames.
    if (state_ != State::Unsolved) return;
    switch (phase) {
        case DragPhase::Moved:
            for (int i = 0; i < 4; ++i) {
                const DiscInfo& info = kDiscs[std::size_t(i)];
                // Moves outside the picked disc's region are ignored and leave MousePrevAngle
                // alone. When the finger returns, the change is measured from the last angle used
                // inside, and is still worth one frame.
                if (DiscFlag == info.key && inRegion(info.region, p)) DiscScrub(i, p);
            }
            PosChecker(false);
            break;
        case DragPhase::Ended:
            saveAllFrames();
            DiscFlag.clear();
            MousePrevAngle = 0;
            break;
        case DragPhase::Began:
        // Nothing is saved here, but the discs keep the frames they were turned to; the next
        // release or the solve saves those.
        case DragPhase::Cancelled:
            DiscFlag.clear();
            MousePrevAngle = 0;
            break;
    }
}

void FourDisc::DiscScrub(int n, eng::Point p) {
    const DiscInfo& info = kDiscs[std::size_t(n)];
    const double angle = fingerAngle(info.cx, info.cy, p);
    // The frames are copied out, stepped as plain numbers and written back. With n = 2, discs 0, 1
    // and 2 change while disc 3 gets its own frame back.
    std::array<int, 4> frames{}, counts{};
    for (int i = 0; i < 4; ++i) {
        frames[std::size_t(i)] = frame(i);
        counts[std::size_t(i)] = frameCount(i);
    }
    if (!stepDiscs(frames, counts, n, angle - MousePrevAngle)) return;
    sfx().PlaySFX_ClickTiny();
    for (std::size_t i = 0; i < 4; ++i) discs[i]->setCurrentFrame(frames[i]);
    MousePrevAngle = angle;
}

// ---- solving -----------------------------------------------------------------------------

bool FourDisc::PosChecker(bool restoring) {
    bool all = true;
    // The loop doesn't stop at the first disc out of its window, because every marker has to be
    // brought up to date.
    for (int i = 0; i < 4; ++i) {
        const bool in = inWindow(i, frame(i));
        markers[std::size_t(i)]->setAlpha(in ? 1 : 0);
        all = all && in;
    }
    if (!all) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        markers[i]->setTexture(assets.getTexture(kDiscs[i].markerSolved));
        markers[i]->readjustSize();
        if (auto place = layout().picture(kDiscs[i].markerSolved))
            markers[i]->setPosition(place->x, place->y);
    }
    Solve(restoring);
    return true;
}

// A solved puzzle that is only being restored stops here with its green markers. Going on would
// replay the sounds and send the player back out after two seconds.
void FourDisc::Solve(bool restoring) {
    if (restoring) return;
    state_ = State::Solving;
    sfx().PlaySFX_SuccessLow();
    sfx().PlaySFX_BootUp();
    saveAllFrames();
    setRecord(kRecord, "Solved", "yes");
    delayedCall(kReturnDelay,
                [this] { FadeOut(SceneName::Telescope, GamePlayHandler::TelescopeObj, true); });
}

void FourDisc::SaveDiscPos(const std::string& sub, int frame) {
    setRecord(kRecord, sub, frame);
}

void FourDisc::saveAllFrames() {
    for (std::size_t i = 0; i < 4; ++i) SaveDiscPos(kDiscs[i].key, frame(int(i)));
}

// Each disc's frame, from 0 to the last of its sequence (72, 12, 48 and 28 frames), and the
// puzzle solved.
MC_RECORD_SHAPE(kRecord, {{"Disc_01", records::whole(0, 71)},
                          {"Disc_02", records::whole(0, 11)},
                          {"Disc_03", records::whole(0, 47)},
                          {"Disc_04", records::whole(0, 27)},
                          {"Solved", records::oneOf({"yes"})}});
