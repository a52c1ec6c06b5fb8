#pragma once
// One volume slider of the options page: the track, the knob placed from the saved volume,
// the label and the knob's tap region. The options page drags the knob itself (moveKnob)
// and applies the volume; the slider has no touch handling of its own and takes no touches.
#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/display.h"
#include "engine/store.h"

class VolSlider : public eng::Container {
  public:
    // The knob's travel in the slider's coordinates: x 13 (volume 0) to 413 (volume 1).
    static constexpr float kMinX = 13;
    static constexpr float kMaxX = 413;
    // Where the knob rests when no volume was saved.
    static constexpr float kUnsavedX = 220;

    // textureRef: the shared asset manager (the menu's files are loaded); identity: "Music"
    // or "SoundFX"; soundStore: the sound store's data, read for "MusicVol" or
    // "SoundFXVol" when the slider is added to the stage.
    VolSlider(eng::AssetManager& textureRef, std::string identity, const eng::Json& soundStore);

    // The knob's x for a saved volume.
    static float knobXForVolume(double volume);
    // The volume a knob at x stands for: whole 4-point steps from the left end, / 100.
    static double volumeForKnobX(float x);
    struct Drag {
        float knobX;
        double volume;
    };
    // A drag to d, the finger's x in the slider's coordinates: the knob follows the
    // finger within its travel and stops at either end.
    static Drag dragTo(float d);
    // Moves the knob as dragTo(d) says and gives the volume.
    double moveKnob(float d);

    const std::string& identity() const { return _identity; }

    std::shared_ptr<eng::Image> bg;
    std::shared_ptr<eng::Container> sliderHolder;
    std::shared_ptr<eng::Image> slider;
    std::shared_ptr<eng::Polygon> hit_slider;
    std::shared_ptr<eng::Image> Lable;  // null for an identity other than the two

  private:
    void build();

    eng::AssetManager& assets_;
    std::string _identity;
    const eng::Json& soundStore_;
    bool built_ = false;
};
