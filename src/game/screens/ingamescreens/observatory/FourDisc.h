#pragma once
// The observatory's machine with four stacked discs, close up. A finger dragged about a
// disc's centre turns it one frame per move event; every step of a disc also turns each
// disc in front of it (the lower-numbered ones) by the same step. The centre node lights a
// marker for each disc standing in its window; with all four lit the markers turn green,
// the puzzle is solved, and two seconds later the scene goes back to the dome.
//
// The discs' frames come from the atlases loaded at start-up. A visit that comes before
// they are in shows the plate and builds the discs as soon as they are.
#include <array>
#include <memory>
#include <string>

#include "screens/Scene.h"

class FourDisc : public Scene {
  public:
    FourDisc(eng::AssetManager& assets, Game& game);

    struct DiscInfo {
        const char* prefix;  // frame sequence
        float cx, cy;        // centre of rotation on the stage
        int windowLow, windowHigh;
        const char* marker;
        const char* markerSolved;
        const char* key;  // sub-key of the record
        const char* region;
    };
    // Disc 1 (front) to disc 4 (rear).
    static const std::array<DiscInfo, 4> kDiscs;
    static constexpr double kReturnDelay = 2;

    // The finger's angle about a centre in degrees, 0 to 360, growing clockwise; the seam
    // lies straight to the left of the centre.
    static double fingerAngle(float cx, float cy, eng::Point p);
    // A stored frame: a number is taken modulo the frame count, anything else is frame 0.
    static int storedFrame(const eng::Json* value, int frameCount);
    // One step: `change` in degrees below 0 advances, above 0 goes back; the disc `n`
    // (0 = front) and every disc in front of it move, each wrapping at its own length.
    // Gives false when nothing moved.
    static bool stepDiscs(std::array<int, 4>& frames, const std::array<int, 4>& counts, int n,
                          double change);
    static bool inWindow(int disc, int frame);

    enum class State { Waiting, Unsolved, Solving, Solved };
    State state() const { return state_; }
    int frame(int disc) const;
    int frameCount(int disc) const;

    std::string DiscFlag;  // "Disc_01" .. "Disc_04", or "" for none
    double MousePrevAngle = 0;

    std::array<std::shared_ptr<eng::MovieClip>, 4> discs;
    std::shared_ptr<eng::Container> CenterNode;
    std::array<std::shared_ptr<eng::Image>, 4> markers;

    bool PosChecker(bool restoring = false);
    void SaveDiscPos(const std::string& sub, int frame);

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    bool onDragBegan(eng::Point p) override;
    void onDrag(DragPhase phase, eng::Point p) override;

  private:
    bool discsReady() const;
    void waitForDiscs();
    void buildPuzzle();
    void DiscScrub(int n, eng::Point p);
    void Solve(bool restoring);
    void saveAllFrames();
    void insertBelowGoBack(const eng::DisplayPtr& obj);

    State state_ = State::Waiting;
};
