/*
 * Runs a lock of three wheels, each a clip whose current frame is the wheel's position. A tap on
 * half a wheel calls startTurn, which moves it off its stop and puts stepTurn on the clock;
 * stepTurn advances it frame by frame to the next stop, then lights the symbol, saves the frame
 * and calls Solve. When all three wheels rest on the clue's stops, Solve blocks further taps and
 * the go-back, stores the result and schedules the return to the hall. Leaving the scene takes its
 * entries off the clock.
 */
#include "screens/ingamescreens/upperfloor/WheelLock.h"

#include <algorithm>
#include <cmath>

#include "Clues.h"
#include "Game.h"
#include "engine/platform.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"
#include "screens/ingamescreens/WheelLockEmbedded.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(WheelLock);

namespace {

// These arrays, the rows of kSymbols and the keys in subKey are all indexed by the Wheel value, so
// they must keep the same order.
const char* const kPrefixes[] = {"large_wheel_anima_", "mid_wheel_anima_", "small_wheel_anima_"};
const char* const kClipNames[] = {"LargeWheel_mc", "MidWheel_mc", "SmallWheel_mc"};
const char* const kHighlightNames[] = {"LargeHighLight", "MidHighLight", "SmallHighLight"};
const char* const kWheelNames[] = {"large", "mid", "small"};

// The symbol at the top of each wheel, stop by stop.
const char* const kSymbols[3][9] = {
    {"red_sun", "yellow_star", "blue_sun", "red_star", "yellow_moon", "blue_star", "red_moon",
     "yellow_sun", "blue_moon"},
    {"blue_moon", "red_sun", "yellow_star", "blue_sun", "red_star", "yellow_moon", "blue_star",
     "red_moon", "yellow_sun"},
    {"yellow_star", "blue_moon", "red_sun"},
};

// Gives a frame's place in the wheel's stop list, or -1 between stops: frame 23 gives 2, frame 24
// gives -1.
int stopIndex(WheelLock::Wheel w, int frame) {
    const auto& s = WheelLock::stops(w);
    auto it = std::find(s.begin(), s.end(), frame);
    return it == s.end() ? -1 : int(it - s.begin());
}

// Each wheel rests on a stop frame: the large and the middle wheel within 0 to 95, the small
// one within 0 to 23 (which frames are stops, the reader knows).
MC_RECORD_SHAPE(WheelLock::kRecord, {{"LargeWheel", records::whole(0, 95)},
                                     {"MidWheel", records::whole(0, 95)},
                                     {"SmallWheel", records::whole(0, 23)}});

}  // namespace

WheelLock::WheelLock(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::WheelLock) {}

Scene::FileTable WheelLock::files() const {
    return {
        {"wheelLock_01", "HightLight_Sprite.xml"},
        {"wheelLock_02", "HightLight_Sprite.png"},
        {"wheelLock_03", "plate_wheellock_bg_v001a001.jpg"},
    };
}

// Each list is as long as the wheel's row in kSymbols, because a stop's place in the list picks
// its symbol. On the large wheel frame 35 is at place 3, which is "red_star".
const std::vector<int>& WheelLock::stops(Wheel w) {
    static const std::vector<int> nine = {0, 11, 23, 35, 47, 59, 71, 83, 95};
    static const std::vector<int> three = {0, 11, 23};
    return w == Small ? three : nine;
}

bool WheelLock::isStop(Wheel w, int frame) {
    return stopIndex(w, frame) >= 0;
}

const char* WheelLock::subKey(Wheel w) {
    static const char* const keys[] = {"LargeWheel", "MidWheel", "SmallWheel"};
    return keys[w];
}

// Turns a saved value into a frame, or -1 when it is absent, not a number, not whole or not one of
// this wheel's stops. So 35 is accepted for the large wheel but refused for the small one.
int WheelLock::storedStop(Wheel w, const eng::Json* value) {
    if (!value || !value->is_number()) return -1;
    const double d = value->get<double>();
    // The range is checked before the conversion to int, which would be undefined for a number too
    // large to fit.
    if (!std::isfinite(d) || d != std::floor(d) || d < 0 || d > 1000) return -1;
    return isStop(w, int(d)) ? int(d) : -1;
}

// Builds a texture name from wheel and symbol: the middle wheel at frame 23 gives
// "mid_yellow_star". Between stops the name is empty, so callers must pass a stop.
std::string WheelLock::highlightOf(Wheel w, int frame) {
    const int i = stopIndex(w, frame);
    return i < 0 ? "" : std::string(kWheelNames[w]) + "_" + kSymbols[w][i];
}

int WheelLock::solvedStop(Wheel w) {
    return w == Large ? clues::kWheelLockLargeStop
           : w == Mid ? clues::kWheelLockMidStop
                      : clues::kWheelLockSmallStop;
}

// The symbol in words, with the underscore turned into a space: "red_sun" becomes "red sun". Every
// entry in kSymbols needs its underscore for this.
std::string WheelLock::symbolOf(Wheel w, int frame) {
    const int i = stopIndex(w, frame);
    if (i < 0) return "";
    std::string words = kSymbols[w][i];
    words[words.find('_')] = ' ';
    return words;
}

// The solved highlight drops the colour: a small wheel solved on "blue_moon" would use
// "small_white_moon". The clue's stop must be in the wheel's list, because its place goes straight
// into kSymbols.
std::string WheelLock::successOf(Wheel w) {
    const std::string symbol = kSymbols[w][stopIndex(w, solvedStop(w))];
    return std::string(kWheelNames[w]) + "_white_" + symbol.substr(symbol.find('_') + 1);
}

int WheelLock::frameOf(Wheel w) const {
    return wheels[w] ? wheels[w]->currentFrame() : 0;
}

void WheelLock::onLoadAssets() {
    addPlate("plate_wheellock_bg_v001a001");
    WheelLockEmbedded* images = game.WheelLockImages.get();
    // Wheels and highlights are built only when the embedded images are loaded. Without them the
    // plate, regions and go-back still work, and the wheel taps do nothing because they ask
    // hasWheels first.
    if (images && images->Loaded) {
        for (Wheel w : {Large, Mid, Small}) {
            auto clip = std::make_shared<eng::MovieClip>(images->assets.getTextures(kPrefixes[w]));
            clip->setName(kClipNames[w]);
            clip->setTouchable(false);
            clip->pause();
            clip->setCurrentFrame(0);
            // The frames are cut to the wheel and drawn smaller than it: each is stretched
            // to the wheel's box.
            if (auto p = layout().picture(kClipNames[w])) {
                clip->setPosition(p->x, p->y);
                clip->setWidth(p->w);
                clip->setHeight(p->h);
            }
            addChild(clip);
            wheels[w] = clip;
        }
        for (Wheel w : {Large, Mid, Small}) {
            auto pic = std::make_shared<eng::Image>(assets.getTexture(highlightOf(w, 0)));
            pic->setName(kHighlightNames[w]);
            pic->setTouchable(false);
            // A highlight stays dark until its wheel has a saved stop restored or finishes a turn.
            pic->setAlpha(0);
            if (auto p = layout().picture(kHighlightNames[w])) {
                pic->setPosition(p->x, p->y);
                pic->setWidth(p->w);
                pic->setHeight(p->h);
            }
            addChild(pic);
            highlights[w] = pic;
        }
        if (hasRecord(kRecord)) {
            for (Wheel w : {Large, Mid, Small}) {
                const int frame = storedStop(w, recordValue(kRecord, subKey(w)));
                // A wheel without a usable saved stop, or with one beyond its clip's last frame,
                // stays at frame 0 with its highlight dark; the other wheels are still restored.
                if (frame < 0 || frame >= wheels[w]->numFrames()) continue;
                wheels[w]->setCurrentFrame(frame);
                HighLightChanger(w);
            }
        }
    }
    for (const char* r :
         {"hit_symbol", "hit_LargeWheel_Left", "hit_LargeWheel_Right", "hit_MidWheel_Left",
          "hit_MidWheel_Right", "hit_SmallWheel_Left", "hit_SmallWheel_Right"})
        addRegion(r);
    addGoBack(SceneName::Hall, GamePlayHandler::HallObj);

    // The shared condition of the symbol and wheel taps: once the lock is solved, none of them
    // answers.
    auto open = [this] { return !Solved; };
    onTap("hit_symbol", open, [this] { remark("An equation drawn in chalk."); });
    struct Half {
        const char* region;
        Wheel wheel;
        bool forward;
    };
    // The small wheel runs opposite to the others: its left half steps backward, where theirs step
    // forward.
    static const Half kHalves[] = {
        {"hit_LargeWheel_Left", Large, true},  {"hit_LargeWheel_Right", Large, false},
        {"hit_MidWheel_Left", Mid, true},      {"hit_MidWheel_Right", Mid, false},
        {"hit_SmallWheel_Left", Small, false}, {"hit_SmallWheel_Right", Small, true},
    };
    for (const Half& h : kHalves)
        onTap(h.region, open, [this, h] {
            // A turning wheel ignores taps until it rests, but the flag is kept per wheel, so the
            // others can be turned meanwhile.
            if (hasWheels() && !animating[h.wheel]) startTurn(h.wheel, h.forward);
        });
}

void WheelLock::onGoBack() {
    // After the solution the go-back does nothing; the delayed call set in Solve leads back to the
    // hall.
    if (!Solved) Scene::onGoBack();
}

// Both directions wrap round. Adding n before subtracting keeps the backward step from going
// negative: with 96 frames, 0 becomes (0 + 96 - 1) % 96 = 95.
void WheelLock::moveOne(Wheel w, bool forward) {
    auto& clip = *wheels[w];
    const int n = clip.numFrames();
    clip.setCurrentFrame(forward ? (clip.currentFrame() + 1) % n
                                 : (clip.currentFrame() + n - 1) % n);
}

void WheelLock::startTurn(Wheel w, bool forward) {
    sfx().PlaySFX_StoneDrag();
    animating[w] = true;
    highlights[w]->setAlpha(0);
    // The first step is taken here because the wheel is resting on a stop; otherwise stepTurn
    // would see that stop and end the turn at once.
    moveOne(w, forward);
    steppers_[w] = eng::platform().clock().onFrame(
        owner(), [this, w, forward](double) { stepTurn(w, forward); });
}

// Looks at the current frame before moving. Going forward from 0, startTurn has moved to 1, the
// calls step on to 11, and the call that finds 11 ends the turn without moving further.
void WheelLock::stepTurn(Wheel w, bool forward) {
    const int frame = frameOf(w);
    if (!isStop(w, frame)) {
        moveOne(w, forward);
        return;
    }
    animating[w] = false;
    HighLightChanger(w);
    // The entry comes off the clock once the wheel rests; left there, it would save and test the
    // lock again on every frame.
    eng::platform().clock().remove(steppers_[w]);
    steppers_[w] = 0;
    SaveFrame(w, frame);
    // Comes last, after the coloured highlight is lit, so that a solved lock can replace it with
    // the white one.
    Solve();
}

// Needs the wheel on a stop, as only a stop has a symbol. Both callers, the restore and the end of
// a turn, see to that.
void WheelLock::HighLightChanger(Wheel w) {
    highlights[w]->setTexture(assets.getTexture(highlightOf(w, frameOf(w))));
    highlights[w]->setAlpha(1);
}

void WheelLock::SaveFrame(Wheel w, int frame) {
    setRecord(kRecord, subKey(w), frame);
}

// Compares the frames the clips show now, not the saved ones, and gives up at the first wheel that
// differs.
bool WheelLock::Solve() {
    for (Wheel w : {Large, Mid, Small})
        if (frameOf(w) != solvedStop(w)) return false;
    sfx().PlaySFX_SuccessLow();
    for (Wheel w : {Large, Mid, Small}) highlights[w]->setTexture(assets.getTexture(successOf(w)));
    Solved = true;
    // One return per visit, and none once the scene has begun to leave.
    if (!returnCall && !leaving())
        returnCall = delayedCall(kReturnDelay, [this] {
            // Asked again when the delay runs out, since the scene may have begun to leave in the
            // meantime.
            if (!leaving()) FadeOut(SceneName::Hall, GamePlayHandler::HallObj, true);
        });
    setRecord(kRecord, "Solved", "yes");
    return true;
}

void WheelLock::onExit() {
    // The turns and the return are the scene's own entries on the clock; nothing else is
    // touched.
    auto& clock = eng::platform().clock();
    for (eng::EntryId& id : steppers_) {
        clock.remove(id);
        // An id of 0 means no entry, so a cleared one cannot be mistaken for a turn still running.
        id = 0;
    }
    clock.remove(returnCall);
    returnCall = 0;
}

// The lock opened.
MC_RECORD_SHAPE(WheelLock::kRecord, {{"Solved", records::oneOf({"yes"})}});
