#pragma once
// The chart of the solar system on the child's wall, close up. A tap names the body; once
// the planet book downstairs has been opened, the remark also gives the body's place from
// the Sun and the colour of its symbol: the armillary sphere's order of lights.
#include <string>
#include <string_view>

#include "screens/Scene.h"

class SolarPoster : public Scene {
  public:
    SolarPoster(eng::AssetManager& assets, Game& game);

    // The planet book has been opened (set at the build, for the visit).
    bool BookRead = false;

    // The remark of a body (0 the Sun, 1 Mercury ... 8 Neptune), short or long.
    static std::string bodyRemark(int body, bool opened);
    static constexpr std::string_view kChartRemark = "It is a chart of our solar system.";

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onMissedTap(eng::Point stagePoint) override;

  private:
    void CreatePlanetHits();
};
