/*
 * Turns one finger's presses into touch events for the object under it. touchBegan() fixes the
 * target by hit test, and later calls reach it through send() until touchEnded() lets it go.
 */
#include "stage.h"

namespace eng {

Stage::Stage(float w, float h) : w_(w), h_(h) {}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (local.x < 0 || local.y < 0 || local.x > w_ || local.y > h_) return nullptr;
    if (DisplayObject* hit = Container::hitTest(local)) return hit;
    return this;
}

void Stage::touchBegan(float x, float y) {
    if (down_) send(TouchPhase::Ended, lastX_, lastY_);  // a lost "ended": close it first
    DisplayObject* hit = hitTest({x, y});
    if (!hit) hit = this;
    // Held weakly, so a press does not keep a removed object alive.
    target_ = hit->weak_from_this();
    down_ = true;
    send(TouchPhase::Began, x, y);
}

void Stage::touchMoved(float x, float y) {
    if (!down_) return;
    send(TouchPhase::Moved, x, y);
}

void Stage::touchEnded(float x, float y) {
    if (!down_) return;
    // Cleared before sending, so a handler that calls cancelTouch() does not send a second
    // "ended".
    down_ = false;
    send(TouchPhase::Ended, x, y);
    target_.reset();
}

void Stage::cancelTouch() {
    // Reuses the last point that send() stored.
    if (down_) touchEnded(lastX_, lastY_);
}

void Stage::send(TouchPhase phase, float x, float y) {
    lastX_ = x;
    lastY_ = y;
    // The object that took "began" keeps the touch; once it is gone the stage gets it.
    DisplayPtr target = target_.lock();
    DisplayObject* t = target ? target.get() : this;
    TouchEvent e;
    Touch touch;
    touch.phase = phase;
    touch.globalX = x;
    touch.globalY = y;
    touch.target = t;
    e.touches.push_back(touch);
    t->dispatchEvent(e);
}

}  // namespace eng
