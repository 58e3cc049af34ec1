// The stage's list of enter-frame holders: every object on the stage hears
// enter-frame once per step, in display order, however the tree changes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/DisplayObject.hpp"
#include "engine/Harness.hpp"

using namespace engine;

namespace {

// A small named tree whose listeners write their names into heard. step() gives what the engine
// really called in one frame, and walk() works out the expected order from the tree itself, so the
// tests need no hand-written list after each change.
struct Tree {
    Harness h;
    std::map<std::string, std::shared_ptr<Sprite>> at;
    std::map<std::string, ListenerId> ids;
    std::vector<std::string> heard;

    Tree() {
        h.startEmpty();
        // stage: a(b, c(d)), e
        for (const char* n : {"a", "b", "c", "d", "e", "f"}) {
            at[n] = make<Sprite>();
            at[n]->setName(n);
        }
        h.stage().addChild(at["a"]);
        at["a"]->addChild(at["b"]);
        at["a"]->addChild(at["c"]);
        at["c"]->addChild(at["d"]);
        h.stage().addChild(at["e"]);
        // c is left without a listener so that a test can add one late, and f listens while still
        // off the stage.
        for (const char* n : {"a", "b", "d", "e", "f"}) listen(n);
    }
    void listen(const std::string& n) {
        // The listener captures this, so a Tree must stay where it was built. Only the latest id
        // for each name is kept.
        ids[n] =
            at[n]->addEventListener(Event::ENTER_FRAME, [this, n](Event&) { heard.push_back(n); });
    }
    // What a walk of the tree in display order finds listening.
    std::vector<std::string> walk() {
        std::vector<std::string> out;
        // Visits an object before its children, and children from first to last, which is display
        // order.
        std::function<void(DisplayObject&)> visit = [&](DisplayObject& o) {
            if (o.hasEventListener(Event::ENTER_FRAME)) out.push_back(o.name());
            if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
                for (const auto& k : c->children()) visit(*k);
        };
        visit(h.stage());
        return out;
    }
    std::vector<std::string> step() {
        heard.clear();
        h.step();
        return heard;
    }
};

}  // namespace

// The cases share one Tree and build on each other, so their order matters: the tree starts as a,
// b, d, e, gives a, d, b, e after the first move, and e, a, d, b after the swap. "And put back
// first" relies on the removal just before it.
TEST(FrameList, FollowsDisplayOrderThroughEveryKindOfChange) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
    };
    const Case cases[] = {
        {"as built", [](Tree&) {}},
        {"a child moved to the front", [](Tree& t) { t.at["a"]->setChildIndex(t.at["c"], 0); }},
        {"top-level swap", [](Tree& t) { t.h.stage().swapChildren(t.at["a"], t.at["e"]); }},
        {"a listening subtree moved under another parent",
         [](Tree& t) { t.at["e"]->addChild(t.at["c"]); }},
        {"added at an index", [](Tree& t) { t.at["a"]->addChildAt(t.at["f"], 1); }},
        {"re-added on top", [](Tree& t) { t.at["a"]->addChild(t.at["b"]); }},
        {"a listener added late", [](Tree& t) { t.listen("c"); }},
        {"a listener removed", [](Tree& t) { t.at["b"]->removeEventListener(t.ids["b"]); }},
        {"all listeners removed", [](Tree& t) { t.at["d"]->removeAllEventListeners(); }},
        {"a subtree taken off the stage", [](Tree& t) { t.at["a"]->removeFromParent(); }},
        {"and put back first", [](Tree& t) { t.h.stage().addChildAt(t.at["a"], 0); }},
        {"disposed", [](Tree& t) { t.at["e"]->dispose(); }},
    };
    Tree t;
    for (const Case& c : cases) {
        c.change(t);
        EXPECT_EQ(t.step(), t.walk()) << c.what;
    }
}

TEST(FrameList, ChangesDuringTheDispatchWaitOrAreSkipped) {
    Tree t;
    // b's listener takes d off the stage, adds f and gives c a listener:
    // d is skipped now, f and c first hear the next frame.
    auto ran = std::make_shared<bool>(false);
    // This is a second listener on b, so b has already recorded its name when the tree changes.
    t.at["b"]->addEventListener(Event::ENTER_FRAME, [&t, ran](Event&) {
        // The changes run once only; otherwise the next step would give c a second listener and
        // its name would appear twice.
        if (*ran) return;
        *ran = true;
        t.at["d"]->removeFromParent();
        t.h.stage().addChildAt(t.at["f"], 0);
        t.listen("c");
    });
    EXPECT_EQ(t.step(), (std::vector<std::string>{"a", "b", "e"}));
    // f was inserted at index 0 and so comes first, and c follows b as the next child of a, with d
    // gone from under it.
    EXPECT_EQ(t.step(), (std::vector<std::string>{"f", "a", "b", "c", "e"}));
    EXPECT_EQ(t.step(), t.walk());
}
