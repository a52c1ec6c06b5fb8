/*
 * Checks the display tree: child order and ownership, bounds, hit tests, events, images and movie
 * clips. The tests build small trees of containers and quads, change them, and read back order,
 * geometry or logged events. Textures carry a size and no pixels, as layout and clip timing need
 * none. Hit points are given in stage space and have to be carried back through the container's
 * position, scale, rotation and pivot. The dirty flag is read through a static call, so other
 * objects may have set it, and its test clears it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/stage.h"

using namespace eng;

namespace {

// A texture with a size and no pixels: enough for layout and clips.
TexturePtr fakeTexture(int w, int h, const std::string& name = "t") {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->region = {0, 0, w, h};
    return t;
}

std::shared_ptr<Quad> quad(const std::string& name, float w = 10, float h = 10) {
    auto q = std::make_shared<Quad>(w, h);
    q->setName(name);
    return q;
}

std::string order(const Container& c) {
    std::string s;
    for (const auto& ch : c.children()) s += ch->name();
    return s;
}

}  // namespace

TEST(Container, ChildOrderOperations) {
    auto box = std::make_shared<Container>();
    auto a = quad("a"), b = quad("b"), c = quad("c"), d = quad("d");
    box->addChild(a);
    box->addChild(b);
    box->addChildAt(c, 0);   // the bottom
    box->addChildAt(d, 99);  // clamped: on top
    EXPECT_EQ(order(*box), "cabd");
    box->setChildIndex(d, 0);
    EXPECT_EQ(order(*box), "dcab");
    box->setChildIndex(d, -5);
    EXPECT_EQ(order(*box), "dcab");
    // The index counts places after the child has been taken out: d, c, a, b without c is d, a, b,
    // and c then goes in at 3, the new end. The negative index above was taken as 0.
    box->setChildIndex(c, 3);
    EXPECT_EQ(order(*box), "dabc");
    box->addChildAt(a, 3);  // already a child: just moves
    EXPECT_EQ(order(*box), "dbca");
    EXPECT_EQ(box->getChildIndex(b.get()), 1);
    EXPECT_EQ(box->getChildAt(2), c);
    EXPECT_EQ(box->getChildAt(4), nullptr);
    EXPECT_EQ(box->getChildAt(-1), nullptr);
    EXPECT_EQ(box->getChildByName("b"), b);
    EXPECT_EQ(box->getChildByName("zz"), nullptr);
    box->removeChildAt(0);
    EXPECT_EQ(order(*box), "bca");
    EXPECT_EQ(d->parent(), nullptr);
    box->removeChild(c);
    EXPECT_EQ(order(*box), "ba");
    box->removeChildAt(7);  // out of range: nothing
    EXPECT_EQ(box->numChildren(), 2);
    box->removeChildren();
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(Container, AddingAChildOfAnotherParentMovesIt) {
    auto p1 = std::make_shared<Container>(), p2 = std::make_shared<Container>();
    auto a = quad("a"), b = quad("b");
    p1->addChild(a);
    p1->addChild(b);
    // The pointer passed lives in the old parent's list.
    p2->addChild(p1->children()[0]);
    // Leaving the first parent erases the list slot the argument referred to, so addChild must
    // have kept a share of its own by then.
    EXPECT_EQ(order(*p1), "b");
    EXPECT_EQ(order(*p2), "a");
    EXPECT_EQ(a->parent(), p2.get());
    a->removeFromParent();
    EXPECT_EQ(p2->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(Container, RefusesCycles) {
    auto outer = std::make_shared<Container>(), inner = std::make_shared<Container>();
    outer->addChild(inner);
    // An object inside itself would make walks over the tree endless and keep its shares alive for
    // good. Both attempts, with the object itself and with its ancestor, are ignored and change no
    // parent.
    outer->addChild(outer);
    inner->addChild(outer);
    EXPECT_EQ(outer->numChildren(), 1);
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_EQ(outer->parent(), nullptr);
    EXPECT_TRUE(outer->contains(inner.get()));
    EXPECT_TRUE(outer->contains(outer.get()));
    EXPECT_FALSE(inner->contains(outer.get()));
    EXPECT_EQ(inner->root(), outer.get());
}

TEST(Container, StageEventsReachTheWholeSubtree) {
    auto stage = std::make_shared<Stage>();
    auto scene = std::make_shared<Container>();
    auto group = std::make_shared<Container>();
    auto leaf = quad("leaf");
    scene->addChild(group);
    group->addChild(leaf);
    std::vector<std::string> log;
    // The listeners capture plain pointers: a shared pointer kept in an object's own listener
    // would keep that object alive. Names are read when the event arrives, so setting them after
    // this loop is early enough.
    for (auto* o : std::vector<DisplayObject*>{scene.get(), group.get(), leaf.get()}) {
        o->addEventListener(EventType::AddedToStage,
                            [&log, o](Event&) { log.push_back("+" + o->name()); });
        o->addEventListener(EventType::RemovedFromStage,
                            [&log, o](Event&) { log.push_back("-" + o->name()); });
    }
    scene->setName("s");
    group->setName("g");
    stage->addChild(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"+s", "+g", "+leaf"}));
    EXPECT_EQ(leaf->stage(), stage.get());
    log.clear();
    // Moving inside the stage: off, then on again.
    auto other = std::make_shared<Container>();
    stage->addChild(other);
    // The add takes the group off the stage first, so the group and its leaf each hear one removal
    // and one addition, parent before child.
    other->addChild(group);
    EXPECT_EQ(log, (std::vector<std::string>{"-g", "-leaf", "+g", "+leaf"}));
    log.clear();
    // Off-stage containers hear nothing.
    scene->removeFromParent();
    // Only the scene itself is logged, since the group and its leaf have moved to the other
    // container.
    EXPECT_EQ(log, (std::vector<std::string>{"-s"}));
    log.clear();
    scene->addChild(leaf);
    EXPECT_EQ(log, (std::vector<std::string>{"-leaf"}));
    EXPECT_EQ(leaf->stage(), nullptr);
}

TEST(Container, DisposeReleasesTheSubtree) {
    auto box = std::make_shared<Container>();
    auto inner = std::make_shared<Container>();
    auto leaf = quad("leaf");
    std::weak_ptr<DisplayObject> weakLeaf = leaf;
    box->addChild(inner);
    inner->addChild(leaf);
    int calls = 0;
    inner->addEventListener("ping", [&](Event&) { ++calls; });
    // The tree now holds the last share, so the weak pointer shows whether dispose let the leaf
    // go.
    leaf.reset();
    box->dispose();
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_TRUE(weakLeaf.expired());
    Event e("ping");
    inner->dispatchEvent(e);
    EXPECT_EQ(calls, 0);
}

TEST(DisplayObject, RotationKeptInRangeAndAlphaClamped) {
    auto q = quad("q");
    // Three quarters of a turn is the same as a quarter the other way, -pi/2. NaN becomes 0, so
    // that it can't spread through the transforms.
    q->setRotation(3 * kPi / 2);
    EXPECT_NEAR(q->rotation(), -kPi / 2, 1e-5f);
    q->setRotation(std::nanf(""));
    EXPECT_EQ(q->rotation(), 0);
    q->setAlpha(2);
    EXPECT_EQ(q->alpha(), 1);
    q->setAlpha(-1);
    EXPECT_EQ(q->alpha(), 0);
}

TEST(DisplayObject, WidthAndHeightAreBoundsInParentSpace) {
    auto box = std::make_shared<Container>();
    auto q = quad("q", 40, 20);
    box->addChild(q);
    q->setScale(2);
    EXPECT_FLOAT_EQ(q->width(), 80);
    EXPECT_FLOAT_EQ(q->height(), 40);
    // Width is set by way of the scale: 20 over the unscaled 40 gives 0.5, while the vertical
    // scale stays 2. That is why the quarter turn below shows 20 times 2 = 40 as the width.
    q->setWidth(20);
    EXPECT_FLOAT_EQ(q->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(q->width(), 20);
    q->setRotation(kPi / 2);  // turned: width comes from the height
    EXPECT_NEAR(q->width(), 40, 1e-4f);
    q->setRotation(0);
    q->setScaleX(0);
    // The scale comes from the unscaled width, 10 / 40; working from the present width would
    // divide by 0.
    q->setWidth(10);  // from zero scale too
    EXPECT_FLOAT_EQ(q->scaleX(), 0.25f);
    // A container's bounds cover its children.
    auto r = quad("r", 5, 5);
    r->setPosition(-10, 30);
    box->addChild(r);
    // The first quad now spans x 0 to 10 and y 0 to 40, the second x -10 to -5 and y 30 to 35;
    // together that is 20 wide from -10 and 40 high.
    const Rect b = box->localBounds();
    EXPECT_FLOAT_EQ(b.x, -10);
    EXPECT_FLOAT_EQ(b.y, 0);
    EXPECT_FLOAT_EQ(b.w, 20);
    EXPECT_FLOAT_EQ(b.h, 40);
}

TEST(DisplayObject, DirtyOnlyOnRealChanges) {
    auto q = quad("q");
    q->setX(5);
    // Clears what making and moving the quad left behind; takeDirty returns the flag and resets
    // it. Touchability and name don't change the picture, so setting them below must leave the
    // flag alone.
    DisplayObject::takeDirty();
    EXPECT_FALSE(DisplayObject::takeDirty());
    q->setX(5);
    q->setTouchable(false);
    q->setName("n");
    EXPECT_FALSE(DisplayObject::takeDirty());
    q->setX(6);
    EXPECT_TRUE(DisplayObject::takeDirty());
    EXPECT_FALSE(DisplayObject::takeDirty());
    q->setColor(0x123456);
    EXPECT_TRUE(DisplayObject::takeDirty());
}

// One container transform and a stage point to try against it. In the scaled case the target's x 5
// to 25 becomes 10 to 50 on the stage, so 48 hits and 52 misses.
struct HitCase {
    const char* what;
    float x, y, sx, sy, rot, px, py;  // the container's transform
    Point stagePoint;
    bool hits;
};

TEST(HitTest, ThroughMovedScaledAndRotatedContainers) {
    // A 20 by 10 target at (5, 5) inside a container.
    const HitCase cases[] = {
        {"plain", 0, 0, 1, 1, 0, 0, 0, {10, 10}, true},
        {"plain miss", 0, 0, 1, 1, 0, 0, 0, {26, 10}, false},
        {"moved", 100, 50, 1, 1, 0, 0, 0, {110, 60}, true},
        {"moved miss", 100, 50, 1, 1, 0, 0, 0, {10, 10}, false},
        {"scaled", 0, 0, 2, 3, 0, 0, 0, {48, 40}, true},
        {"scaled miss", 0, 0, 2, 3, 0, 0, 0, {52, 40}, false},
        // A quarter turn at x 100: local (5..25, 5..15) lies at stage x 85..95, y 5..25.
        {"rotated", 100, 0, 1, 1, kPi / 2, 0, 0, {90, 20}, true},
        {"rotated miss", 100, 0, 1, 1, kPi / 2, 0, 0, {110, 10}, false},
        // Pivot (5, 5) at (200, 200), half a turn: local (5..25, 5..15) at x 180..200,
        // y 190..200.
        {"pivot turned", 200, 200, 1, 1, kPi, 5, 5, {185, 195}, true},
        {"pivot turned miss", 200, 200, 1, 1, kPi, 5, 5, {205, 205}, false},
    };
    for (const auto& c : cases) {
        auto stage = std::make_shared<Stage>();
        auto box = std::make_shared<Container>();
        box->setPosition(c.x, c.y);
        box->setScaleX(c.sx);
        box->setScaleY(c.sy);
        box->setRotation(c.rot);
        box->setPivotX(c.px);
        box->setPivotY(c.py);
        auto target = quad("target", 20, 10);
        target->setPosition(5, 5);
        box->addChild(target);
        stage->addChild(box);
        DisplayObject* hit = stage->hitTest(c.stagePoint);
        EXPECT_EQ(hit == target.get(), c.hits) << c.what;
        EXPECT_NE(hit, nullptr) << c.what;  // the stage at least

        // The same shape as a polygon region: the precise test agrees.
        auto region =
            std::make_shared<Polygon>(std::vector<Point>{{5, 5}, {25, 5}, {25, 15}, {5, 15}});
        region->setAlpha(0);
        region->setTouchable(false);
        box->addChild(region);
        EXPECT_EQ(region->containsStagePoint(c.stagePoint), c.hits) << c.what;
    }
}

TEST(HitTest, VisibilityAndTouchabilityExcludeAlphaDoesNot) {
    auto stage = std::make_shared<Stage>();
    auto below = quad("below", 100, 100);
    auto above = quad("above", 100, 100);
    stage->addChild(below);
    stage->addChild(above);
    EXPECT_EQ(stage->hitTest({50, 50}), above.get());
    above->setAlpha(0);
    EXPECT_EQ(stage->hitTest({50, 50}), above.get());
    above->setTouchable(false);
    EXPECT_EQ(stage->hitTest({50, 50}), below.get());
    above->setTouchable(true);
    above->setVisible(false);
    EXPECT_EQ(stage->hitTest({50, 50}), below.get());
    below->setVisible(false);
    EXPECT_EQ(stage->hitTest({50, 50}), stage.get());
    EXPECT_EQ(stage->hitTest({900, 50}), nullptr);  // off the stage
}

TEST(Polygon, HitTestAndPreciseTest) {
    auto stage = std::make_shared<Stage>();
    auto box = std::make_shared<Container>();
    box->setPosition(100, 100);
    stage->addChild(box);
    // A concave L: the square 10..20, 0..10 is cut away.
    auto l = std::make_shared<Polygon>(
        std::vector<Point>{{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {0, 20}});
    // With the box at (100, 100), stage point (115, 105) is local (15, 5), within the 20 by 20
    // bounds but in the cut corner; (115, 115) is local (15, 15), inside the shape.
    l->setAlpha(0);  // tap regions are invisible
    box->addChild(l);
    EXPECT_EQ(stage->hitTest({105, 105}), l.get());
    EXPECT_EQ(stage->hitTest({115, 105}), stage.get());  // in the bounds, outside the shape
    EXPECT_TRUE(l->containsStagePoint({115, 115}));
    EXPECT_FALSE(l->containsStagePoint({115, 105}));
    l->setVisible(false);
    EXPECT_TRUE(l->containsStagePoint({105, 105}));  // visibility is not part of it
    l->clear();
    EXPECT_FALSE(l->containsStagePoint({105, 105}));
    // Shown again, so that the miss below comes from the empty shape and not from being hidden.
    l->setVisible(true);
    EXPECT_EQ(stage->hitTest({105, 105}), stage.get());
}

TEST(Image, KeepsItsSizeUntilReadjusted) {
    auto img = std::make_shared<Image>(fakeTexture(100, 50));
    EXPECT_FLOAT_EQ(img->width(), 100);
    img->setTexture(fakeTexture(30, 40));
    EXPECT_FLOAT_EQ(img->width(), 100);
    EXPECT_FLOAT_EQ(img->height(), 50);
    img->readjustSize();
    EXPECT_FLOAT_EQ(img->width(), 30);
    EXPECT_FLOAT_EQ(img->height(), 40);
    // A trimmed region reports its untrimmed size.
    auto trimmed = std::make_shared<Texture>(*fakeTexture(20, 20));
    trimmed->hasFrame = true;
    trimmed->frame = {-5, -5, 64, 32};
    img->setTexture(trimmed);
    img->readjustSize();
    EXPECT_FLOAT_EQ(img->width(), 64);
    EXPECT_FLOAT_EQ(img->height(), 32);
    // A texture at half resolution is measured in points.
    auto half = std::make_shared<Texture>(*fakeTexture(400, 240));
    // The size is divided by the scale: 400 / 0.5 = 800.
    half->scale = 0.5f;
    img->setTexture(half);
    img->readjustSize();
    EXPECT_FLOAT_EQ(img->width(), 800);
}

TEST(Events, ListenersMayChangeListenersAndReleaseObjects) {
    auto box = std::make_shared<Container>();
    auto q = quad("q");
    box->addChild(q);
    int first = 0, second = 0, parent = 0;
    ListenerId secondId = 0;
    // The second id is captured by reference because that listener is added after this one. With
    // the parent's share and q both gone, the dispatch itself has to keep the object alive until
    // it is done.
    q->addEventListener("x", [&](Event&) {
        ++first;
        q->removeEventListener(secondId);  // the next one no longer runs
        q->removeFromParent();
        q.reset();  // releases the object whose listener runs now
    });
    secondId = q->addEventListener("x", [&](Event&) { ++second; });
    box->addEventListener("x", [&](Event& e) {
        ++parent;
        EXPECT_EQ(e.currentTarget, box.get());
    });
    Event e("x", true);
    q->dispatchEvent(e);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(parent, 1);  // the path was fixed when the event started
    EXPECT_EQ(q, nullptr);
}

TEST(MovieClip, StepsLoopsAndCompletesOnce) {
    std::vector<TexturePtr> frames = {fakeTexture(10, 10, "f0"), fakeTexture(10, 10, "f1"),
                                      fakeTexture(10, 10, "f2")};
    auto clip = std::make_shared<MovieClip>(frames, 10);  // 0.1 s a frame
    clip->advanceTime(1);
    EXPECT_EQ(clip->currentFrame(), 0);  // not playing yet
    clip->play();
    clip->advanceTime(0.05);
    EXPECT_EQ(clip->currentFrame(), 0);
    // 0.05 + 0.06 = 0.11 s passes the first frame edge. Adding 0.2 makes 0.31 s, past the 0.3 s of
    // all three frames, so the clip is then back at frame 0.
    clip->advanceTime(0.06);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->texture()->name, "f1");
    clip->advanceTime(0.2);
    EXPECT_EQ(clip->currentFrame(), 0);  // looped round
    clip->nextFrame();
    clip->nextFrame();
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 0);  // by hand, wrapping

    int completes = 0, events = 0;
    clip->onComplete = [&] { ++completes; };
    clip->addEventListener(EventType::Complete, [&](Event&) { ++events; });
    clip->setLoop(false);
    // At most 0.26 s have run in this round, less than the 0.3 s of all frames, yet the clip
    // counts as complete: without looping it ends on reaching the last frame, not after that
    // frame's time is up.
    clip->advanceTime(0.25);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(clip->isComplete());
    EXPECT_FALSE(clip->isPlaying());
    clip->advanceTime(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(events, 1);
    // A second play starts over and completes once more.
    clip->play();
    EXPECT_EQ(clip->currentFrame(), 0);
    clip->advanceTime(5);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(completes, 2);
    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0);
    clip->setCurrentFrame(99);
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST(MovieClip, MayBeReleasedByItsCompletion) {
    auto clip = std::make_shared<MovieClip>(
        std::vector<TexturePtr>{fakeTexture(4, 4), fakeTexture(4, 4)}, 10);
    std::weak_ptr<MovieClip> weak = clip;
    auto box = std::make_shared<Container>();
    box->addChild(clip);
    clip->setLoop(false);
    // The container holds the last share by the time this runs, so removing the children gives up
    // the clip inside its own advanceTime. After the callback the clip must not touch its members
    // unless something still holds it.
    clip->onComplete = [&] { box->removeChildren(true); };
    clip->play();
    MovieClip* raw = clip.get();
    clip.reset();
    raw->advanceTime(1);
    EXPECT_TRUE(weak.expired());
}
