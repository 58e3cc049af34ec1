/*
 * Checks the display tree's basic rules: event dispatch and bubbling, stage membership, child
 * order, and geometry. The event tests use loose trees, because a dispatch runs its listeners
 * directly and needs no stage. The stage test needs a started Harness, whose steps send
 * enter-frame to the objects on the stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DisplayObject.hpp"
#include "engine/Harness.hpp"
#include "engine/Image.hpp"

using namespace engine;

TEST(Events, BubbleFromTargetThroughEveryAncestorInOrder) {
    auto top = make<Sprite>(), mid = make<Sprite>(), leaf = make<Sprite>();
    top->addChild(mid);
    mid->addChild(leaf);
    std::vector<std::string> heard;
    for (auto [obj, name] :
         {std::pair{top.get(), "top"}, {mid.get(), "mid"}, {leaf.get(), "leaf"}}) {
        // The star marks the listener whose object is itself the target, so the expected list
        // checks both the order and the target that ancestors see.
        obj->addEventListener("ping", [&heard, n = std::string(name)](Event& e) {
            heard.push_back(n + (e.target() == e.currentTarget() ? "*" : ""));
        });
    }
    Event bubbling("ping", true);
    leaf->dispatchEvent(bubbling);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf*", "mid", "top"}));

    heard.clear();
    Event flat("ping", false);
    leaf->dispatchEvent(flat);
    EXPECT_EQ(heard, (std::vector<std::string>{"leaf*"}));
}

TEST(Events, TokenRemovesExactlyItsListenerEvenDuringDispatch) {
    auto s = make<Sprite>();
    int a = 0, b = 0;
    // Declared ahead of the first listener, which captures it by reference: the real id is only
    // assigned once the second listener is registered, before the dispatch reads it.
    ListenerId idB = 0;
    ListenerId idA = s->addEventListener("x", [&](Event&) {
        ++a;
        s->removeEventListener(idB);  // removed before it gets its turn
    });
    idB = s->addEventListener("x", [&](Event&) { ++b; });
    s->dispatchEventWith("x");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    s->removeEventListener(idA);
    s->dispatchEventWith("x");
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(s->hasEventListener("x"));
    s->removeEventListener(idA);  // twice is harmless
}

// Stopping takes effect between objects, not between listeners: both listeners on the leaf still
// run, giving 2, while the parent hears nothing.
TEST(Events, StopPropagationEndsTheBubbleAfterTheCurrentObject) {
    auto top = make<Sprite>(), leaf = make<Sprite>();
    top->addChild(leaf);
    int topHeard = 0, leafHeard = 0;
    leaf->addEventListener("e", [&](Event& e) {
        ++leafHeard;
        e.stopPropagation();
    });
    leaf->addEventListener("e", [&](Event&) { ++leafHeard; });
    top->addEventListener("e", [&](Event&) { ++topHeard; });
    leaf->dispatchEventWith("e", true);
    EXPECT_EQ(leafHeard, 2);
    EXPECT_EQ(topHeard, 0);
}

TEST(Stage, AddedToStageReachesDescendantsAndEnterFrameReachesEveryObjectOnce) {
    Harness h;
    h.startEmpty();
    auto parent = make<Sprite>(), child = make<Sprite>(), offStage = make<Sprite>();
    parent->addChild(child);
    int added = 0, framesParent = 0, framesChild = 0, framesOff = 0;
    child->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++added; });
    parent->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++framesParent; });
    child->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++framesChild; });
    offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++framesOff; });
    // Only the parent is added, yet the child hears ADDED_TO_STAGE once, because the whole subtree
    // joins the stage with it.
    h.stage().addChild(parent);
    EXPECT_EQ(added, 1);
    h.step(3);
    EXPECT_EQ(framesParent, 3);
    EXPECT_EQ(framesChild, 3);
    EXPECT_EQ(framesOff, 0);
    // Taking the parent off silences its child as well, so the child's count stays at 3 after a
    // fourth step.
    parent->removeFromParent();
    h.step(1);
    EXPECT_EQ(framesChild, 3);
}

TEST(Containers, ReindexFindAndMove) {
    auto c = make<Sprite>(), other = make<Sprite>();
    auto a = make<Sprite>(), b = make<Sprite>(), d = make<Sprite>();
    a->setName("a");
    b->setName("b");
    d->setName("d");
    c->addChild(a);
    c->addChild(b);
    // The order is now d, a, b.
    c->addChildAt(d, 0);
    EXPECT_EQ(c->getChildAt(0), d);
    EXPECT_EQ(c->getChildByName("b"), b);
    EXPECT_EQ(c->getChildByName("zz"), nullptr);
    // The order becomes a, b, d, with d moved and not listed twice.
    c->addChild(d);  // an own child moves to the top
    EXPECT_EQ(c->getChildIndex(d.get()), 2);
    // The order becomes b, a, d; once a leaves for the other parent, b and d remain.
    c->setChildIndex(b, 0);
    EXPECT_EQ(c->getChildAt(0), b);
    other->addChild(a);  // moving to another parent removes it here
    EXPECT_EQ(c->numChildren(), 2);
    EXPECT_EQ(a->parent(), other.get());
}

TEST(Geometry, ImageSizeScalesAndBoundsFollowTheTree) {
    auto root = make<Sprite>();
    auto img = make<Image>(Texture::fromColor(40, 20, 0xffffffff));
    root->addChild(img);
    img->setPosition(10, 5);
    // Setting the width changes the scale, not the texture: 80 over 40 gives scaleX 2, while the
    // height stays 20.
    img->setWidth(80);
    EXPECT_FLOAT_EQ(img->scaleX(), 2.0f);
    root->setScale(0.5f);
    // With the root at half scale, x is 10 * 0.5 = 5, the width 80 * 0.5 = 40 and the height 20 *
    // 0.5 = 10.
    Rect r = img->boundsIn(nullptr);
    EXPECT_FLOAT_EQ(r.x, 5);
    EXPECT_FLOAT_EQ(r.width, 40);
    EXPECT_FLOAT_EQ(r.height, 10);
    // The inverse path: x is 25 / 0.5 = 50, less 10 is 40, over scaleX 2 is 20; y is 7.5 / 0.5 =
    // 15, less 5 is 10.
    Point local = img->globalToLocal({25, 7.5f});
    EXPECT_NEAR(local.x, 20, 1e-4);
    EXPECT_NEAR(local.y, 10, 1e-4);
}
