#pragma once
// The chemistry set of the laboratory, close up: the oil spritzer oils the burner, the
// matches light it and a chain of fades runs the liquid through the glass into the
// beaker; the pipette taken here is filled there and turns the yellow test tube red; the
// empty test tube is for the cauldron. The matches are used up by whichever of the burner
// and the cauldron's fire is lit second.
#include <memory>

#include "screens/Scene.h"

class ChemSet : public Scene {
  public:
    ChemSet(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "ChemSet";

    std::shared_ptr<eng::Image> blueLiquid, blueSpiral, greenBeeker, pinkSpiral, redBeeker, oil,
        Pipette, YellowTestTube, RedTestTube, EmptyTestTube, fire;
    // Which of the burner's two look-at remarks comes next.
    int flag_burner = 0;
    // The beaker holds the red-purple liquid: the pipette can be filled.
    bool redBeekerReady = false;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    void testTubeTap();
    void burnerTap();
    void beakerTap();
    void EmptyTestubeHandler();
    void RedTestTubeAnimation();
    // The burner chain, one step started by the end of a fade of the one before.
    void FireAnimation();
    void FireAnimationFadeOut();
    void AnimationStepTwo();
    void GreenBeekerFadeIn();
    void AnimationStepThree();
    void AnimationStepFour();
    void readyBeeker();

    eng::EntryId redFade_ = 0;
};
