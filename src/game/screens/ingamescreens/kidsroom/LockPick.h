#pragma once
// The chest's lock, close up. The screwdriver goes into the keyway and the hair pin at the
// top; a tool missing from the lock is placed by tapping the lock face with it armed. The
// pin turns when dragged about its turning point, 3 degrees per move; dragging the
// screwdriver sideways turns the cylinder (both disc halves) and carries the pin along.
// With the pin turned far enough and the screwdriver at its end the lock opens and the
// close-up returns to the chest. The pick's rasp loops while a tool is dragged.
#include <memory>

#include "engine/display.h"
#include "engine/geom.h"
#include "screens/Scene.h"

class LockPick : public Scene {
  public:
    LockPick(eng::AssetManager& assets, Game& game);

    // ---- the lock's geometry ----
    static constexpr eng::Point kDiscPivot{408, 214};
    static constexpr eng::Point kPinPivot{400, 230};
    // Pin drags are measured about this point.
    static constexpr eng::Point kPinTouchCentre{230, 415};
    static constexpr float kBandLeft = 120, kBandWidth = 680;
    static constexpr int kScrewDriverFrames = 36;  // 0 at rest ... 35 fully turned
    static constexpr int kLeftHalfGoneFrame = 28;
    static constexpr int kOpenFrameAbove = 33;
    static constexpr int kOpenPinAbove = 130;
    static constexpr int kPinStep = 3, kPinMax = 140, kPinSpringBack = 135;

    // The touch's direction from the pin's touch centre, 0 to 360 degrees, clockwise.
    static double pinTouchAngle(eng::Point p);
    // The pin's angle after one step from `pin`, by the previous and current touch angles.
    static int nextPinAngle(int pin, double prevAngle, double currentAngle);
    // The screwdriver's frame for a touch at x (35 at the band's left edge).
    static int screwDriverFrame(float x);
    // The cylinder's turn in degrees for a screwdriver frame.
    static int cylinderDegrees(int frame);

    bool ScrewDriverAttached = false, HairPinAttached = false;
    bool ScrubbingScrewDriver = false, ScrubbingHairPin = false;
    double MousePrevAngle = 0, MouseCurrentAngle = 0;
    bool Solving = false;
    bool soundPlaying = false;

    int pinAngle() const { return pinAngle_; }
    int screwDriverFrameShown() const;

    std::shared_ptr<eng::Image> ring, HairPinImage;
    std::shared_ptr<eng::MovieClip> ScrewDriver_mc;
    std::shared_ptr<eng::Container> HairPinMotherContainer, HairPinContainer;
    Pivot discRight, discLeft;

    void dispose() override;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    bool onDragBegan(eng::Point p) override;
    void onDrag(DragPhase phase, eng::Point p) override;
    void onExit() override;

  private:
    void CreateFaceHit();
    void CreateScrewDriverHit();
    void CreateHairPinHit();
    void FaceHandler();
    void HairPinScrub(eng::Point p);
    void ScrewDriverScrub(float x);
    void Solve();
    void startLoop();
    void stopLoop();

    int pinAngle_ = 0;
};
