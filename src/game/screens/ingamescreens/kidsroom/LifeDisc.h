#pragma once
// The ring of coins on the attic cabinet's door, close up. Eight coin sections turn with
// the ring about a small centre disc; a second small disc stands beside the right-hand
// section. The player lays the eight coins on the sections, swipes to turn the ring by one
// section, drags a coin between a section and the centre disc, and between the right-hand
// section and the right disc. With the eight coins in their order clockwise from the top
// the cabinet opens, and the close-up returns to the attic.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/geom.h"
#include "screens/Scene.h"

class LifeDiscContainter;

class LifeDisc : public Scene {
  public:
    LifeDisc(eng::AssetManager& assets, Game& game);

    // The disc centre on the stage, and the scale at which the disc's drawing (its frames
    // and coin layer, made about kArtCentre) is shown there: all of the disc stands above
    // the open inventory bar, which stays open while the coins are laid.
    static constexpr eng::Point kCentre{324, 196}, kArtCentre{324, 231};
    static constexpr float kScale = 0.78f;
    static constexpr int kSlots = 10, kCentreSlot = 8, kRightSlot = 9;
    // A swipe of more than this many degrees about the centre turns the ring.
    static constexpr double kTurnThreshold = 15;
    static constexpr int kRingSteps = 15;                       // of 3 degrees: one section
    static constexpr int kRingFrames = 16, kCentreFrames = 35;  // at least
    static const std::array<const char*, 8>& solution();
    // The centre clip's frame facing each section.
    static int stopFrame(int section);
    // The swipe's change of angle about the centre, in degrees, brought into -180..180.
    static double swipeChange(eng::Point press, eng::Point release);
    // The centre clip's way to its stop frame: +1 forward, -1 backward.
    static int centreDirection(int current, int stop);
    // A stored slot: a coin name, else "empty".
    static std::string slotValue(const eng::Json* stored);

    // ---- state ----
    std::vector<std::string> CoinArr = std::vector<std::string>(kSlots, "empty");
    int CurrentRelativePos = 0;
    int MouseDownSection = -1;
    bool CenterDownSection = false, RightDownSection = false;
    float MouseDownX = -1, MouseDownY = -1;
    int CenterStopFrame = -1;
    bool animating = false;

    std::shared_ptr<LifeDiscContainter> display;

    // Called by the coin layer at the end of every slide, in this order.
    void NullIt();
    void Solve();
    void RightCoinSwap(bool posNeg);
    void CenterCoinSwap(bool posNeg, int Section);

    void dispose() override;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    bool onDragBegan(eng::Point p) override;
    void onDrag(DragPhase phase, eng::Point p) override;
    void onExit() override;

  private:
    void CreateSectionalHits();
    void createCenterDiscHit();
    void createRightDiscHit();
    int sectionAt(eng::Point p) const;
    void release(eng::Point p);
    void SectionUpHandler(int k, eng::Point p);
    void RotateCoins(bool clockwise);
    void PosPusher(bool clockwise);
    void CenterOutHandler(int k);
    void ScrubCenterDisc();
    void arriveAtCentre();
    void rightDiscMove();
    bool exactlyOneRight() const;
    void DoubleClickHandler(int k);
    void AddCoin(int k, const std::string& coin);
    void RunSolve();
    void saveSlots(std::initializer_list<int> slots);
    void stopStep();
    void stopGears();

    eng::EntryId step_ = 0;
    int stepsTaken_ = 0;
    int centreWay_ = 0;
    bool gearsPlaying_ = false;
};
