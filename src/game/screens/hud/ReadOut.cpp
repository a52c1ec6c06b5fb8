/*
 * Slides a text strip in from above the stage, keeps it a while and slides it out, as a chain of
 * clock callbacks. ToggleReadOut starts the slide in, its end runs scheduleHide, and the delayed
 * call toggles again, whose slide out ends in lowerFlag. slide_ and autoHide_ hold the clock
 * entries of the two timers, 0 for none, and starting either one first removes its predecessor.
 */
#include "screens/hud/ReadOut.h"

#include "engine/platform.h"
#include "screens/GamePlayHandler.h"

ReadOut::ReadOut(eng::AssetManager& assets) : assets_(assets) {
    owner_ = eng::platform().clock().newOwner();
    added_ = addEventListener(eng::EventType::AddedToStage, [this](eng::Event&) {
        removeEventListener(added_);
        added_ = 0;
        build();
    });
}

ReadOut::~ReadOut() {
    dropClock();
}

void ReadOut::dropClock() {
    // The test covers a destructor that runs once the platform is gone. Removing by owner takes
    // the slide and the automatic hide together.
    if (eng::hasPlatform()) eng::platform().clock().removeOwner(owner_);
    slide_ = autoHide_ = 0;
}

void ReadOut::dispose() {
    // Goes first: the clock callbacks hold a weak pointer to it and return at once when it has
    // expired.
    alive_.reset();
    dropClock();
    Container::dispose();
}

void ReadOut::build() {
    containerSprite = std::make_shared<eng::Container>();
    containerSprite->setPosition(0, kHiddenY);
    bg = std::make_shared<eng::Image>(assets_.getTexture(kTexture));
    containerSprite->addChild(bg);
    textBlock =
        std::make_shared<eng::TextField>(640, 95, "", GamePlayHandler::fontMergeBold, 24, 0x00FFFF);
    textBlock->setName("textBlock");
    textBlock->setHAlign(eng::HAlign::Left);
    textBlock->setVAlign(eng::VAlign::Top);
    textBlock->setPosition(16, 16);
    containerSprite->addChild(textBlock);
    CreateContainerHit();
    addChild(containerSprite);
    addEventListener(eng::EventType::Touch,
                     [this](eng::Event& e) { onTouch(static_cast<eng::TouchEvent&>(e)); });
}

void ReadOut::CreateContainerHit() {
    if (!containerSprite) return;
    if (hit_container) containerSprite->removeChild(hit_container, true);
    hit_container = std::make_shared<eng::Polygon>(
        std::vector<eng::Point>{{0, 0}, {650, 0}, {650, 90}, {0, 90}});
    hit_container->setAlpha(0);
    hit_container->setTouchable(false);  // asked by point, never a touch target
    containerSprite->addChild(hit_container);
}

void ReadOut::onTouch(eng::TouchEvent& e) {
    const auto touches = e.getTouches(this);
    if (touches.empty()) return;
    e.stopPropagation();  // nothing under the bar hears a touch on it
    const eng::Touch& t = touches.front();
    if (t.phase != eng::TouchPhase::Began) return;
    const bool onBar = (bg && t.target == bg.get()) || (textBlock && t.target == textBlock.get());
    // Both tests must hold. The text field reaches from y 16 to 111 in the strip but the hit area
    // ends at 90, so a touch on the text at y 100 is swallowed without toggling.
    if (onBar && hit_container->containsStagePoint({t.globalX, t.globalY})) ToggleReadOut();
}

bool ReadOut::autoHidePending() const {
    return autoHide_ && eng::platform().clock().contains(autoHide_);
}

bool ReadOut::sliding() const {
    return slide_ && eng::platform().clock().contains(slide_);
}

void ReadOut::cancelHide() {
    if (autoHide_) eng::platform().clock().remove(autoHide_);
    autoHide_ = 0;
}

void ReadOut::slideTo(float y, void (ReadOut::*then)()) {
    eng::Clock& clock = eng::platform().clock();
    if (slide_) clock.remove(slide_);  // taken over: it never ends
    slide_ = 0;
    if (!containerSprite) return;
    std::weak_ptr<int> alive = alive_;
    slide_ = clock.tween(owner_, containerSprite, eng::Prop::Y, y, kSlideSeconds, eng::Ease::Linear,
                         [this, alive, then] {
                             if (alive.expired()) return;
                             // Cleared before the follow-up runs, so that an entry the follow-up
                             // stored here would not be wiped.
                             slide_ = 0;
                             if (then) (this->*then)();
                         });
}

void ReadOut::scheduleHide() {
    cancelHide();
    std::weak_ptr<int> alive = alive_;
    autoHide_ = eng::platform().clock().delayedCall(owner_, kShowSeconds, [this, alive] {
        if (alive.expired()) return;
        autoHide_ = 0;
        ToggleReadOut();
    });
}

void ReadOut::ToggleReadOut(const std::string& ReadText) {
    if (!Toggle) {
        if (ReadText.empty()) return;  // the bar never shows an empty remark
        Toggle = true;
        if (textBlock) textBlock->setText(ReadText);
        slideTo(kShownY, &ReadOut::scheduleHide);
        return;
    }
    // The flag stays up until the slide out ends. Toggling again at y -60 starts a new slide for
    // the last 53 units, again over the full 0.25 seconds, and only that one lowers the flag.
    cancelHide();
    slideTo(kHiddenY, &ReadOut::lowerFlag);
}

void ReadOut::HideReadOut() {
    if (Toggle) {
        cancelHide();
        // Lowered here and not by the slide, so nullptr is passed: a late lowerFlag could drop the
        // flag of a newer remark.
        Toggle = false;
        slideTo(kHiddenY, nullptr);
        return;
    }
    // Hidden already. Only a strip left part-way by a cleared clock still has to go.
    if (containerSprite && containerSprite->y() != kHiddenY && !sliding())
        slideTo(kHiddenY, nullptr);
}
