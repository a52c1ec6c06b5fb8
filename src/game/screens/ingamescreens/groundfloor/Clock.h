#pragma once
// The grandfather clock of the dining room, close up. Its hour hand is missing: armed with
// the clock hand, a tap on the face puts it back, and from then on both hands can be
// dragged round their pivot. Dragging either hand turns both, by steps of fixed size (one
// step per move event, whichever way the finger went about the face). When a touch ends
// with the clock showing a quarter to four, the dial swings open on the gold key.
//
// The scene is the global ::Clock; the engine's animation clock is eng::Clock.
#include <memory>
#include <string>

#include "screens/Scene.h"

class Clock : public Scene {
  public:
    Clock(eng::AssetManager& assets, Game& game);

    // The hands turn about this point of the stage; touch angles are measured about a point
    // ten points to its left.
    static constexpr float kPivotX = 400, kPivotY = 235;
    static constexpr float kTouchCentreX = 390, kTouchCentreY = 235;
    // One step of each hand, in degrees, by the hand that is held.
    static constexpr double kMinuteStepByMinute = 1, kHourStepByMinute = 0.085;
    static constexpr double kMinuteStepByHour = 12, kHourStepByHour = 1;
    // The open window, in degrees from twelve, both bounds included: 3:45.
    static constexpr double kMinuteLow = -97, kMinuteHigh = -85;
    static constexpr double kHourLow = 110, kHourHigh = 116;

    // An angle in radians brought into -pi..pi in one step. Values already in range are
    // kept as they are; anything that is not a finite number gives 0 (twelve o'clock).
    static double normalizeAngle(double radians);
    // A saved hand angle: a finite number, normalised; anything else is twelve o'clock.
    static double savedAngle(const eng::Json* value);
    // The touch angle of a stage point in degrees, 0 to 360, growing clockwise; 180 lies to
    // the right of the touch centre.
    static double touchAngle(float x, float y);

    // The hand held by the current touch: "MinuteHand", "HourHand" or "" (none).
    std::string HandFlag;
    double MousePrevAngle = 180;
    double MouseCurrentAngle = 180;
    bool Solved = false;
    bool WindUpPlaying = false;
    // The angles, in degrees, that the last solved check read.
    double minRot = 0, horRot = 0;

    std::shared_ptr<eng::Image> face;
    std::shared_ptr<eng::Container> minuteHandHolder, hourHandHolder;
    std::shared_ptr<eng::Image> minuteHand, hourHand, brokenGlass, goldKey;

    // The hands' angles in radians, -pi..pi (0 is twelve, growing clockwise).
    double minuteAngle() const { return minuteAngle_; }
    double hourAngle() const { return hourAngle_; }
    bool hourHandAttached() const;

    // Writes both hand angles into the record, saves it, then runs the solved check.
    void SaveHandPositions();
    void Solve();
    void RunSolve();

    void dispose() override;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    bool onDragBegan(eng::Point p) override;
    void onDrag(DragPhase phase, eng::Point p) override;

  private:
    void began(eng::Point p);
    void moved(eng::Point p);
    void ended();
    void attachHourHand();
    void turnHands(double minuteDegrees, double hourDegrees);
    void setAngles(double minute, double hour);
    void stopWindUp();
    // A hand and its holder at the pivot, its region drawn from the layout at twelve.
    std::shared_ptr<eng::Container> makeHand(const std::string& texture, const std::string& region,
                                             std::shared_ptr<eng::Image>& pic);
    void MakeKey();
    void CreateGoldKeyHit();

    double minuteAngle_ = 0, hourAngle_ = 0;
};
