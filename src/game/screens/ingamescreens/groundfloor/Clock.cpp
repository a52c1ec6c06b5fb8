/*
 * Turns drags into hand angles and opens the dial when those angles fall inside a window. Each
 * touch runs through began(), which picks a hand in HandFlag, moved(), which steps both angles by
 * way of turnHands() and setAngles(), and ended(), which saves them and has Solve() test them. The
 * hand angles are kept and saved in radians and become degrees for that test. RunSolve() then
 * swaps the hands and glass for the open face and the key; loading a solved record takes the same
 * step.
 */
#include "screens/ingamescreens/groundfloor/Clock.h"

#include <cmath>

#include "Game.h"
#include "Save.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneHelpers.h"
#include "screens/SceneRegistry.h"
#include "screens/sounds/SoundFX.h"

MC_REGISTER_SCENE(Clock);

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr const char* kRecord = "Clock";

double toRadians(double degrees) {
    return degrees * kPi / 180;
}
double toDegrees(double radians) {
    return radians * 180 / kPi;
}

// Whole-degree steps add up to a hair beside a whole bound; the window's bounds count as
// inside, so they are compared with that much room.
constexpr double kBoundSlack = 1e-6;
bool within(double degrees, double low, double high) {
    return degrees >= low - kBoundSlack && degrees <= high + kBoundSlack;
}

}  // namespace

Clock::Clock(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Clock) {}

Scene::FileTable Clock::files() const {
    return {
        {"clock_01", "plate_clock_v001a002.jpg"},
        {"clock_02", "Clock_SpriteSheet.png"},
        {"clock_03", "Clock_SpriteSheet.xml"},
    };
}

// ---- angles ----------------------------------------------------------------------------

double Clock::normalizeAngle(double radians) {
    // Infinities and NaN stop here, because the remainder below would give NaN for them and the
    // hand would have no usable rotation. An angle just past the half turn comes out on the other
    // side: 3.5 becomes 3.5 - 6.2832 = -2.7832.
    if (!std::isfinite(radians)) return 0;
    if (radians >= -kPi && radians <= kPi) return radians;
    // The remainder of a division by a full turn lies in -pi..pi; for an angle within a
    // few turns of the range it is the very value that adding or taking away whole turns
    // gives.
    double r = std::remainder(radians, kTwoPi);
    if (r < -kPi) r = -kPi;
    if (r > kPi) r = kPi;
    return r;
}

double Clock::savedAngle(const eng::Json* value) {
    if (!value || !value->is_number()) return 0;
    return normalizeAngle(value->get<double>());
}

double Clock::touchAngle(float x, float y) {
    // The arc tangent gives -180 to 180, and adding 180 shifts it to 0 to 360. A point straight
    // below the centre gives 90 + 180 = 270, one straight above gives -90 + 180 = 90.
    return toDegrees(std::atan2(double(y) - kTouchCentreY, double(x) - kTouchCentreX)) + 180;
}

bool Clock::hourHandAttached() const {
    return recordIs(kRecord, "HourHandAttached", "yes");
}

void Clock::setAngles(double minute, double hour) {
    // Loading and dragging both set the angles here, so they stay within a half turn either way.
    // The holders are tested because RunSolve() empties them.
    minuteAngle_ = normalizeAngle(minute);
    hourAngle_ = normalizeAngle(hour);
    if (minuteHandHolder) minuteHandHolder->setRotation(float(minuteAngle_));
    if (hourHandHolder) hourHandHolder->setRotation(float(hourAngle_));
}

void Clock::turnHands(double minuteDegrees, double hourDegrees) {
    // Steps add to the kept angles and may cross the half turn: a minute hand at 175 degrees
    // stepped by 12 reaches 187 and is kept as -173.
    setAngles(minuteAngle_ + toRadians(minuteDegrees), hourAngle_ + toRadians(hourDegrees));
}

// ---- building --------------------------------------------------------------------------

std::shared_ptr<eng::Container> Clock::makeHand(const std::string& texture,
                                                const std::string& region,
                                                std::shared_ptr<eng::Image>& pic) {
    auto holder = std::make_shared<eng::Container>();
    holder->setName(texture + "_holder");
    // The holder's origin sits on the pivot, so rotating the holder turns the hand about that
    // point. Picture and corners are therefore shifted by the pivot: a corner at (400, 135) on the
    // stage becomes (0, -100) in the holder.
    holder->setPosition(kPivotX, kPivotY);
    pic = std::make_shared<eng::Image>(assets.getTexture(texture));
    pic->setName(texture);
    pic->setTouchable(false);
    if (auto place = layout().picture(texture))
        pic->setPosition(place->x - kPivotX, place->y - kPivotY);
    holder->addChild(pic);
    addChild(holder);
    // The region is drawn with the hand at twelve; inside the holder it turns with it.
    std::vector<eng::Point> corners = layout().region(region);
    for (eng::Point& c : corners) c = {c.x - kPivotX, c.y - kPivotY};
    holder->addChild(addRegion(region, std::move(corners)));
    return holder;
}

void Clock::onLoadAssets() {
    addPlate("plate_clock_v001a002");
    face = addElement("element_clock_face_closed_v001a002");
    addRegion("hit_face");
    minuteHandHolder = makeHand("element_minute_hand", "hit_minuteHand", minuteHand);
    hourHandHolder = makeHand("element_hour_hand", "hit_hourHand", hourHand);
    // The hour hand is built even while it is missing and hidden by alpha alone, so its holder can
    // already turn with the minute hand.
    hourHand->setAlpha(0);
    if (hasRecord(kRecord)) {
        setAngles(savedAngle(recordValue(kRecord, "MinuteHand")),
                  savedAngle(recordValue(kRecord, "HourHand")));
        hourHand->setAlpha(hourHandAttached() ? 1 : 0);
    }
    brokenGlass = std::make_shared<eng::Image>(assets.getTexture("broken_glass_001a001"));
    brokenGlass->setName("broken_glass_001a001");
    brokenGlass->setTouchable(false);
    if (auto place = layout().picture("broken_glass_001a001"))
        brokenGlass->setPosition(place->x, place->y);
    addChild(brokenGlass);
    // This waits until hands, regions and glass exist, since RunSolve() removes them. Solved is
    // set by hand because RunSolve() leaves it alone, and no success sounds play on a return
    // visit.
    if (recordIs(kRecord, "Solved", "yes")) {
        Solved = true;
        RunSolve();
    }
    addGoBack(SceneName::DiningRoom, GamePlayHandler::DiningRoomObj);
}

// ---- touches ---------------------------------------------------------------------------

// Every touch is a drag of the clock: it takes the hands (or the key) when it begins, turns
// them while it moves and saves them when it ends.
bool Clock::onDragBegan(eng::Point p) {
    began(p);
    return true;
}

void Clock::onDrag(DragPhase phase, eng::Point p) {
    if (phase == DragPhase::Moved) moved(p);
    if (phase == DragPhase::Ended) ended();
}

void Clock::began(eng::Point p) {
    if (Solved) {
        if (inRegion("hit_GoldKey", p))
            pickUpTap(*this, kRecord, "GoldKey", goldKey, ItemName::GoldKey,
                      "element_GoldKey_inven_v001a001");
        return;
    }
    bool heldByThisTouch = false;
    if (inRegion("hit_minuteHand", p)) {
        HandFlag = "MinuteHand";
        heldByThisTouch = true;
    }
    // Tested after the minute hand without an else, so where the two regions overlap the hour hand
    // wins. A missing hour hand has a region too, hence the check that it is attached.
    if (inRegion("hit_hourHand", p) && hourHandAttached()) {
        HandFlag = "HourHand";
        heldByThisTouch = true;
    }
    if (inRegion("hit_face", p)) {
        // Being armed is tested before the held hand, so the clock hand goes on even when the
        // touch lands on the minute hand.
        if (isArmed(*this, ItemName::ClockHand)) {
            attachHourHand();
        } else if (!heldByThisTouch) {
            remark(hourHandAttached()
                       ? "Hmm... I can adjust the time indicated by turning the clocks hands."
                       : "The clock appears to have a slight malfunction.");
        }
    }
}

void Clock::attachHourHand() {
    takeItem(*this, ItemName::ClockHand);
    sfx().PlaySFX_ItemPlace();
    sfx().PlaySFX_SuccessLow();
    hourHand->setAlpha(1);
    // hourHandAttached() reads this record, not the picture's alpha, so this write is what makes
    // the hand draggable and lets Solve() get past its first check.
    setRecord(kRecord, "HourHandAttached", "yes");
}

void Clock::moved(eng::Point p) {
    if (Solved || HandFlag.empty()) return;
    if (!WindUpPlaying) {
        sfx().PlaySFX_WindUp();
        WindUpPlaying = true;
    }
    MouseCurrentAngle = touchAngle(p.x, p.y);
    // Only the direction of the change counts, not its size. Going from 200 to 230 gives 1, which
    // with the hour hand held turns the minute hand 12 degrees and the hour hand 1; an unchanged
    // angle turns nothing.
    const double way = MouseCurrentAngle > MousePrevAngle   ? 1
                       : MouseCurrentAngle < MousePrevAngle ? -1
                                                            : 0;
    if (way != 0) {
        if (HandFlag == "MinuteHand")
            turnHands(way * kMinuteStepByMinute, way * kHourStepByMinute);
        else
            turnHands(way * kMinuteStepByHour, way * kHourStepByHour);
    }
    MousePrevAngle = MouseCurrentAngle;
}

void Clock::ended() {
    // The sound stops before the Solved test, so it ends with the touch in either state. Saving
    // follows even when no hand was held, and with it the solved check.
    stopWindUp();
    if (Solved) return;
    HandFlag.clear();
    SaveHandPositions();
}

void Clock::stopWindUp() {
    if (game.SoundFXObj) game.SoundFXObj->soundManager.stopSound("WindUp");
    WindUpPlaying = false;
}

// ---- saving and solving ----------------------------------------------------------------

void Clock::SaveHandPositions() {
    setRecords(kRecord, {{"HourHand", hourAngle_}, {"MinuteHand", minuteAngle_}});
    Solve();
}

void Clock::Solve() {
    if (!hourHandAttached()) return;
    minRot = toDegrees(minuteAngle_);
    horRot = toDegrees(hourAngle_);
    // The minute window is negative because angles run from -180 to 180: at 3:45 the minute hand's
    // 270 degrees are kept as -90, and the hour hand stands at 3.75 * 30 = 112.5, both inside.
    if (!within(minRot, kMinuteLow, kMinuteHigh) || !within(horRot, kHourLow, kHourHigh)) return;
    Solved = true;
    setRecord(kRecord, "Solved", "yes");
    sfx().PlaySFX_SuccessLow();
    sfx().PlaySFX_ClockChime();
    RunSolve();
}

void Clock::RunSolve() {
    // The hand regions live inside the holders, so they are cleared before the holders go.
    clearRegion("hit_minuteHand");
    clearRegion("hit_hourHand");
    clearRegion("hit_face");
    for (auto* part : {&minuteHandHolder, &hourHandHolder}) {
        if (*part) removeChild(*part, true);
        part->reset();
    }
    minuteHand.reset();
    hourHand.reset();
    if (brokenGlass) removeChild(brokenGlass, true);
    brokenGlass.reset();
    face->setTexture(assets.getTexture("element_clock_face_open_v001a002"));
    face->readjustSize();
    face->setPosition(0, 0);
    face->setWidth(242);
    face->setHeight(480);
    MakeKey();
    CreateGoldKeyHit();
}

void Clock::MakeKey() {
    // The key's picture is made even after it was taken, only hidden, so goldKey is set whenever
    // the clock is solved.
    goldKey = addElement("element_gold_key_v002", !pickedUp(*this, kRecord, "GoldKey"));
}

void Clock::CreateGoldKeyHit() {
    addRegion("hit_GoldKey");
}

// ---- release ---------------------------------------------------------------------------

void Clock::dispose() {
    // A drag cut short by leaving play (or by the scene's exit) never sees its touch end:
    // the wind-up loop goes with the clock.
    if (WindUpPlaying) stopWindUp();
    Scene::dispose();
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Clock", {{"GoldKey", records::oneOf({"PickedUp"})},
                          {"HourHandAttached", records::oneOf({"yes"})},
                          {"Solved", records::oneOf({"yes"})}});
// The hands' turns, in radians as the clock keeps them (a half turn either way).
MC_RECORD_SHAPE(kRecord, records::each({"HourHand", "MinuteHand"}, records::number(-kPi, kPi)));
