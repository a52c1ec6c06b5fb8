/*
 * Sends touches into a small stage and checks which objects hear of them, in what order and with
 * what target. The fixture puts a button in a panel on the stage and gives all three a listener
 * that appends to one shared list. A touch goes through touchBegan, touchMoved and touchEnded or
 * cancelTouch on the stage, which remembers the target in between. Tests clear the list between
 * steps, so that they compare only what the last calls sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stage.h"

using namespace eng;

namespace {

// One call of a listener. The target is a plain pointer kept for comparing addresses; it does not
// keep the object alive.
struct Seen {
    std::string who;
    TouchPhase phase;
    DisplayObject* target;
    float x, y;
};

class TouchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage = std::make_shared<Stage>();
        panel = std::make_shared<Container>();
        panel->setName("panel");
        button = std::make_shared<Quad>(50, 50);
        button->setName("button");
        // The button covers 100 to 150 on both axes, so (120, 120) hits it and (10, 10) misses.
        button->setPosition(100, 100);
        panel->addChild(button);
        stage->addChild(panel);
        for (DisplayObject* o :
             {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(panel.get()),
              static_cast<DisplayObject*>(button.get())})
            listen(o);
    }
    void listen(DisplayObject* o) {
        // Plain pointers are captured, since an object that held a shared pointer to itself in its
        // own listener would never be freed.
        o->addEventListener(EventType::Touch, [this, o](Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            ASSERT_EQ(te.touches.size(), 1u);
            const Touch& t = te.touches[0];
            // The stage gets a fixed label, as the fixture sets no name on it.
            seen.push_back(
                {o == stage.get() ? "stage" : o->name(), t.phase, t.target, t.globalX, t.globalY});
        });
    }
    std::vector<std::string> who() const {
        std::vector<std::string> w;
        for (const auto& s : seen) w.push_back(s.who);
        return w;
    }
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Container> panel;
    std::shared_ptr<Quad> button;
    std::vector<Seen> seen;
};

}  // namespace

TEST_F(TouchTest, BubblesFromTargetToStage) {
    stage->touchBegan(120, 120);
    EXPECT_EQ(who(), (std::vector<std::string>{"button", "panel", "stage"}));
    // The target stays the button on every level; only the listening object changes as the event
    // rises.
    for (const auto& s : seen) {
        EXPECT_EQ(s.target, button.get());
        EXPECT_EQ(s.phase, TouchPhase::Began);
        EXPECT_EQ(s.x, 120);
    }
    EXPECT_TRUE(stage->touchDown());
}

TEST_F(TouchTest, StopPropagationEndsTheBubble) {
    // The panel now has two listeners. The fixture's one still notes the event; only the stage
    // above goes without it.
    panel->addEventListener(EventType::Touch, [](Event& e) { e.stopPropagation(); });
    stage->touchBegan(120, 120);
    EXPECT_EQ(who(), (std::vector<std::string>{"button", "panel"}));
}

TEST_F(TouchTest, MovedAndEndedGoToTheObjectThatTookBegan) {
    stage->touchBegan(120, 120);
    seen.clear();
    stage->touchMoved(400, 300);  // far outside the button
    stage->touchEnded(450, 310);
    // Two events times three listeners: entries 0 to 2 are the move and 3 to 5 the end, each
    // starting at the button.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].who, "button");
    EXPECT_EQ(seen[0].phase, TouchPhase::Moved);
    EXPECT_EQ(seen[3].who, "button");
    EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[3].x, 450);
    EXPECT_FALSE(stage->touchDown());
    seen.clear();
    stage->touchMoved(10, 10);  // no finger down: nothing
    stage->touchEnded(10, 10);
    EXPECT_TRUE(seen.empty());
}

TEST_F(TouchTest, EmptySpotAndHiddenObjectsGiveTheStage) {
    stage->touchBegan(10, 10);
    EXPECT_EQ(who(), (std::vector<std::string>{"stage"}));
    EXPECT_EQ(seen[0].target, stage.get());
    stage->touchEnded(10, 10);
    seen.clear();
    // With the button out, the panel has nothing left to hit at this spot, so the touch falls
    // through to the stage alone.
    button->setTouchable(false);
    stage->touchBegan(120, 120);
    EXPECT_EQ(who(), (std::vector<std::string>{"stage"}));
    stage->touchEnded(120, 120);
    seen.clear();
    button->setTouchable(true);
    button->setAlpha(0);  // invisible by alpha still takes touches
    stage->touchBegan(120, 120);
    EXPECT_EQ(seen[0].who, "button");
}

TEST_F(TouchTest, ReleasedTargetHandsTheTouchToTheStage) {
    button->addEventListener(EventType::Touch, [this](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        if (te.touches[0].phase == TouchPhase::Began) {
            // Removing it drops the parent's reference and reset() drops the fixture's. This order
            // is needed because the first call goes through the pointer that the second one
            // empties.
            button->removeFromParent();
            button.reset();
        }
    });
    stage->touchBegan(120, 120);
    ASSERT_EQ(button, nullptr);
    seen.clear();
    stage->touchEnded(130, 130);
    // The panel is left out too: the touch is not passed to the old parent.
    EXPECT_EQ(who(), (std::vector<std::string>{"stage"}));
    EXPECT_EQ(seen[0].target, stage.get());
}

TEST_F(TouchTest, CancelTouchEndsAtTheLastPoint) {
    stage->touchBegan(120, 120);
    stage->touchMoved(130, 140);
    seen.clear();
    stage->cancelTouch();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].who, "button");
    EXPECT_EQ(seen[0].phase, TouchPhase::Ended);
    // The end is sent at the last moved point (130, 140), not at (120, 120) where the touch began.
    EXPECT_EQ(seen[0].x, 130);
    EXPECT_EQ(seen[0].y, 140);
    EXPECT_FALSE(stage->touchDown());
    seen.clear();
    stage->cancelTouch();  // nothing held: nothing sent
    EXPECT_TRUE(seen.empty());
}

TEST_F(TouchTest, GetTouchesFindsTouchesInsideAnObject) {
    // 99 is a count that one touch cannot give, so a listener that never ran would fail the
    // checks.
    std::size_t forPanel = 99, forStage = 99, forOther = 99;
    auto other = std::make_shared<Quad>(5, 5);
    stage->addChild(other);
    stage->addEventListener(EventType::Touch, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        // The touch on the button counts for the objects that contain it, the panel and the stage,
        // but not for the separate quad beside the panel.
        forPanel = te.getTouches(panel.get()).size();
        forStage = te.getTouches(stage.get()).size();
        forOther = te.getTouches(other.get()).size();
    });
    stage->touchBegan(120, 120);
    EXPECT_EQ(forPanel, 1u);
    EXPECT_EQ(forStage, 1u);
    EXPECT_EQ(forOther, 0u);
}
