/*
 * Converts between a volume and the knob's x and builds the slider's pictures on its first arrival
 * on the stage. Both ways share one travel, from kMinX to kMaxX, and a drag is clamped to it
 * before its volume is read, so knob and volume agree. The store is only read here.
 */
#include "screens/sounds/VolSlider.h"

#include <algorithm>
#include <cmath>

VolSlider::VolSlider(eng::AssetManager& textureRef, std::string identity,
                     const eng::Json& soundStore)
    : assets_(textureRef), _identity(std::move(identity)), soundStore_(soundStore) {
    // The options page tests the knob's region itself; the pictures take no touches.
    setTouchable(false);
    addEventListener(eng::EventType::AddedToStage, [this](eng::Event&) { build(); });
}

float VolSlider::knobXForVolume(double volume) {
    return kMinX + float((kMaxX - kMinX) * std::clamp(volume, 0.0, 1.0));
}

// The travel is 400 points, so x 216 is 203 points in: 203 / 4 = 50.75, floored to 50, gives 0.5.
double VolSlider::volumeForKnobX(float x) {
    // A hair of slack, so that a knob placed from a saved volume stands for that volume.
    return std::floor((double(x) - kMinX) / 4 + 1e-6) / 100;
}

VolSlider::Drag VolSlider::dragTo(float d) {
    const float x = std::clamp(d, kMinX, kMaxX);
    return {x, volumeForKnobX(x)};
}

double VolSlider::moveKnob(float d) {
    const Drag drag = dragTo(d);
    // The holder is null until build has run; the volume is returned either way.
    if (sliderHolder) sliderHolder->setX(drag.knobX);
    return drag.volume;
}

void VolSlider::build() {
    // The slider can be added to a stage again, and a second run would double its children.
    if (built_) return;
    built_ = true;

    bg = std::make_shared<eng::Image>(assets_.getTexture("VolBG"));
    addChild(bg);

    sliderHolder = std::make_shared<eng::Container>();
    sliderHolder->setPosition(kUnsavedX, 16);
    addChild(sliderHolder);
    slider = std::make_shared<eng::Image>(assets_.getTexture("VolButton"));
    sliderHolder->addChild(slider);
    hit_slider = std::make_shared<eng::Polygon>(
        std::vector<eng::Point>{{-20, -20}, {70, -20}, {70, 90}, {-20, 90}});
    hit_slider->setAlpha(0);
    hit_slider->setTouchable(false);
    sliderHolder->addChild(hit_slider);

    std::string key;
    float labelX = 0;
    if (_identity == "Music") {
        key = "MusicVol";
        labelX = -200;
    } else if (_identity == "SoundFX") {
        key = "SoundFXVol";
        labelX = -225;
    } else {
        return;
    }
    auto saved = soundStore_.find(key);
    // A missing or non-numeric value leaves the knob at kUnsavedX.
    if (saved != soundStore_.end() && saved->is_number())
        sliderHolder->setX(knobXForVolume(saved->get<double>()));
    Lable = std::make_shared<eng::Image>(assets_.getTexture(key));
    Lable->setPosition(labelX, -15);
    addChild(Lable);
}
