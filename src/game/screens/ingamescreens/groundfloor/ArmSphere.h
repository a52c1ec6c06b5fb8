#pragma once
// The armillary sphere on its device, close up. Four buttons turn the sphere into four
// poses; once the winged statuette stands on top, every press also lights the next of nine
// lights in its button's colour. The ninth light of the right order opens a shelf with the
// lab key. Everything but the plate comes from the sphere atlases preloaded at start-up
// (the root's ArmSphereImages), which stay loaded for every visit.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/clock.h"
#include "screens/Scene.h"

class ArmSphereEmbedded;

class ArmSphere : public Scene {
  public:
    ArmSphere(eng::AssetManager& assets, Game& game);

    // The clip's ten turns of 15 frames, one per pair of poses, in this order.
    static constexpr const char* kSegments[] = {"AB", "AC", "AD", "AE", "BC",
                                                "BD", "BE", "CD", "CE", "DE"};
    static constexpr int kFramesPerSegment = 15;
    static constexpr int kLastFrame = 149;
    // The button colours, 1 to 4, and the poses they turn the sphere to.
    static constexpr const char* kColours[] = {"red", "green", "blue", "yellow"};
    static constexpr char kPoses[] = {'B', 'C', 'D', 'E'};
    // The order that opens the shelf, light 1 to 9.
    static constexpr const char* kSolution[] = {"yellow", "red",    "yellow", "blue", "red",
                                                "red",    "yellow", "green",  "blue"};
    static constexpr int kLights = 9;

    // First frame of a segment ("BC" -> 60); -1 for a name that is no segment.
    static int segmentFirstFrame(const std::string& segment);
    // One of the four colour words.
    static bool isColour(const eng::Json* value);
    // "Pos01" .. "Pos09".
    static std::string lightKey(int n);

    std::string SphereState = "CD";
    int StopFrame = 0;
    bool Animating = false;
    std::map<std::string, std::string> lightArray;
    ArmSphereEmbedded* preloadedAssets = nullptr;

    std::shared_ptr<eng::Container> lightSprite;
    std::array<std::shared_ptr<eng::Image>, kLights> lights;
    std::shared_ptr<eng::Image> statuette, LabKey;
    std::array<std::shared_ptr<eng::Image>, 4> buttonColoured, buttonPressed;
    std::shared_ptr<eng::MovieClip> SphereAnimation_mc;

    // The pose the sphere stands in (between moves), 'B' to 'E'.
    char pose() const;
    int currentFrame() const;
    bool statuetteAttached() const;
    bool solved() const;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void CreateSphereHit();
    void CreateKeyHit();
    void CreateStatuetteHit();
    void CreateButtonHits();
    void LightPusher(const std::string& colour);
    void Solve();
    void runSolve(bool SaveIt = true);
    void ButtonHandler(int btn);
    void SphereFrameEnter();
    void SphereFrameEnterRev();
    void endMove();
    void tapDeviceTop();
    void attachStatuette();
    void restoreFromRecord();
    std::shared_ptr<eng::Image> preloaded(const std::string& texture, const std::string& place,
                                          bool shown);
    // The stored ArmSphere record, or SaveArray while there is none (the room-record rule).
    eng::Json& recordForWrite();

    eng::EntryId stepper_ = 0;
};
