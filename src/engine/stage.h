#pragma once
// The stage: the root container of the 800 by 480 logical stage, and the single-finger
// touch processor. Touch coordinates arrive in stage points.
#include <functional>
#include <memory>

#include "display.h"

namespace eng {

class Stage : public Container {
  public:
    Stage(float w = 800, float h = 480);
    float stageWidth() const { return w_; }
    float stageHeight() const { return h_; }

    // One finger. "began" picks the topmost visible, touchable object under the point
    // (the stage itself when nothing else); "moved" and "ended" go to that same object.
    // The event bubbles from the target to its ancestors.
    void touchBegan(float x, float y);
    void touchMoved(float x, float y);
    void touchEnded(float x, float y);
    // A press cut off (focus loss): a synthetic "ended" at the last point, if pressed.
    void cancelTouch();
    bool touchDown() const { return down_; }

    Rect localBounds() const override { return {0, 0, w_, h_}; }
    DisplayObject* hitTest(Point local) override;  // never null inside the stage

  private:
    void send(TouchPhase phase, float x, float y);
    float w_, h_;
    bool down_ = false;
    std::weak_ptr<DisplayObject> target_;
    float lastX_ = 0, lastY_ = 0;
};

}  // namespace eng
