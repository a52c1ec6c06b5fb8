#pragma once
// The observatory's star chart. Once the power cylinder glows green, the round viewing
// panel shows one of the twelve zodiac constellations with its stars; the arrows, or a
// horizontal swipe across the panel, slide the next or previous one into view, and a tap
// on a named star shows its name on the little display. The target star of Leo syncs the
// guidance system. Without power the chart stays dark and only gives remarks.
#include <map>
#include <memory>
#include <string>

#include "screens/Scene.h"

class StarWheel : public Scene {
  public:
    StarWheel(eng::AssetManager& assets, Game& game);

    static constexpr float kHolderX = 3, kHolderY = 1;
    static constexpr float kSlide = 475;
    static constexpr double kSlideTime = 0.75;
    static constexpr int kSwipe = 50;
    static constexpr const char* kNone = "-----";
    static constexpr const char* kNoSync = "COUNLD NOT SYNC WITH ONBOARD GUIDENCE SYSTEM";
    static constexpr const char* kSync = "Guidence System Sync Established";

    bool ConstelActive = false;
    std::string currentConstel = "Capricornus";
    bool Animating = false;
    int MouseDownX = 0, MouseUpX = 0;

    std::shared_ptr<eng::Quad> deepBg;
    std::shared_ptr<eng::Container> constelHolder;
    std::shared_ptr<eng::Image> buttonLeft, buttonRight;
    std::shared_ptr<eng::TextField> ConstelText, StarText, SyncText;

    // A constellation on show: its container ("<Name>Sprite"), its picture, and the
    // pictures and regions of its stars by field.
    struct Shown {
        std::shared_ptr<eng::Container> sprite;
        std::shared_ptr<eng::Image> picture;
        std::map<std::string, std::shared_ptr<eng::Image>> stars;
        std::map<std::string, std::shared_ptr<eng::Polygon>> hits;
    };
    const Shown* shown(const std::string& constel) const;

    std::string getNextPrevConstel(const std::string& NextPrev);
    void CreateNextPrevConstel(const std::string& NextPrev, const std::string& ConstelName);
    void CreateStars(const std::string& constel);
    void CreateStarHits(const std::string& constel);
    void StarHitCheck(const std::string& constel, eng::Point stagePoint);
    void SaveStar(const std::string& StarName);

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;
    bool onDragBegan(eng::Point p) override;
    void onDrag(DragPhase phase, eng::Point p) override;

  private:
    Shown& makeConstel(const std::string& name, float x);
    void slide(const std::string& NextPrev);
    std::shared_ptr<eng::TextField> makeLine(const std::string& place, float size, eng::HAlign h,
                                             const std::string& text);
    std::map<std::string, Shown> shown_;
};
