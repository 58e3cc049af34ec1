/*
 * Exercises PoolObject, which lends objects from a last-in, first-out store and makes new ones
 * when the store is empty. Counting test objects record when they were made, reset, dropped and
 * destroyed, and Events logs what the pool announces. A table of wrong returns runs through both
 * modes: strict pools keep a record of lent objects and throw, the others go by counts alone. The
 * last tests cover clean, flush and dispose, which empty the store with growing finality.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Game/base/PoolObject.hpp"
#include "engine/DisplayObject.hpp"

// A pooled class that remembers the order it was made in and what was done to it.
struct Token : engine::Sprite {
    // Both constructors count up the same static, so ids follow the order of creation across all
    // tests in the process. Tests therefore compare with Token::made and not with fixed numbers.
    Token() : id(++made) {}
    explicit Token(const std::string& label) : id(++made), label(label) {}
    void destroy() { ++destroyed; }
    static inline int made = 0;
    int id;
    std::string label;
    int destroyed = 0;
    int resets = 0;
    int dropped = 0;
};

struct SpecialToken : Token {};

// Shares only the Sprite base with Token, so it can be handed to returnObject but is of the wrong
// type for the pool.
struct Stranger : engine::Sprite {
    void destroy() {}
};

namespace {

using Pool = PoolObject<Token>;

// Every event a pool sends, in order.
struct Events {
    // The listeners capture this, so an Events object has to stay where it is, uncopied, for as
    // long as its pool sends events.
    explicit Events(Pool& pool) {
        for (const auto& type : {Pool::EVENT_CLEANED, Pool::EVENT_FLUSHED, Pool::EVENT_DISPOSED})
            pool.addEventListener(type, [this](engine::Event& e) { seen.push_back(e.type()); });
    }
    std::vector<std::string> seen;
};

TEST(PoolObject, PrefillsAndLendsTheObjectMadeOrReturnedLastFirst) {
    Pool pool(false, 64);
    EXPECT_EQ(pool.size(), 64);
    EXPECT_EQ(pool.unused(), 64);
    EXPECT_EQ(pool.used(), 0);
    // Read after the pool has filled itself, so it is the id of the newest object, the first one
    // to be lent.
    const int last = Token::made;
    auto a = pool.borrowObject();
    auto b = pool.borrowObject();
    EXPECT_EQ(a->id, last);
    EXPECT_EQ(b->id, last - 1);
    EXPECT_EQ(pool.used(), 2);
    pool.returnObject(a);
    pool.returnObject(b);
    EXPECT_EQ(pool.borrowObject(), b);
    EXPECT_EQ(pool.borrowObject(), a);
}

TEST(PoolObject, AnEmptyStoreMakesNewObjectsWithTheConstructionArgument) {
    PoolObject<Token> pool(false, 0, 0, std::string("effSword"));
    auto a = pool.borrowObject();
    auto b = pool.borrowObject();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->label, "effSword");
    // size counts lent and idle objects together: 2 lent + 0 idle.
    EXPECT_EQ(pool.size(), 2);
    EXPECT_EQ(pool.unused(), 0);
    EXPECT_EQ(pool.used(), 2);
}

TEST(PoolObject, ResetRunsOnEveryObjectTakenBack) {
    Pool pool(false, 1, 0, std::nullopt, [](Token& t) { ++t.resets; });
    auto a = pool.borrowObject();
    EXPECT_EQ(a->resets, 0);  // not on the objects made up front
    pool.returnObject(a);
    EXPECT_EQ(a->resets, 1);
}

// A wrong return: thrown with its number in strict mode and the pool left as
// it was. Non-strict mode keeps no record of what it lent, so it quietly takes
// back any object of its class while something is lent, and ignores the rest.
struct WrongReturn {
    const char* what;
    // Borrows what the case needs and returns the object to give back.
    std::function<engine::DisplayObjectPtr(Pool&, std::vector<Pool::Ptr>& kept)> arrange;
    int code;
    const char* message;
    // True where a non-strict pool accepts the object, so that its idle count goes up by one.
    bool nonStrictTakesBack;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description instead of
// the raw bytes of the struct.
void PrintTo(const WrongReturn& c, std::ostream* os) {
    *os << c.what;
}

class PoolWrongReturn : public ::testing::TestWithParam<WrongReturn> {};

TEST_P(PoolWrongReturn, StrictModeThrowsItsNumberAndChangesNothing) {
    const WrongReturn& c = GetParam();
    Pool pool(true, 3);
    std::vector<Pool::Ptr> kept;
    engine::DisplayObjectPtr wrong = c.arrange(pool, kept);
    // Taken after arrange, which borrows and returns on its own and so moves the counts.
    const int size = pool.size(), unused = pool.unused();
    try {
        pool.returnObject(wrong);
        ADD_FAILURE() << c.what << ": no error";
    } catch (const Pool::Error& e) {
        EXPECT_EQ(e.code(), c.code) << c.what;
        EXPECT_EQ(std::string(e.what()), c.message) << c.what;
    }
    EXPECT_EQ(pool.size(), size) << c.what;
    EXPECT_EQ(pool.unused(), unused) << c.what;
    // What was lent before is still on record and comes back.
    for (auto& k : kept) EXPECT_NO_THROW(pool.returnObject(k)) << c.what;
    // Reaches 0 only if the failed return left the strict record and the counts as they were.
    EXPECT_EQ(pool.used(), 0) << c.what;
}

TEST_P(PoolWrongReturn, NonStrictModeNeverThrows) {
    const WrongReturn& c = GetParam();
    Pool pool(false, 3);
    std::vector<Pool::Ptr> kept;
    engine::DisplayObjectPtr wrong = c.arrange(pool, kept);
    const int size = pool.size(), unused = pool.unused();
    EXPECT_NO_THROW(pool.returnObject(wrong)) << c.what;
    // Taking back moves one from lent to idle, so size stays the same even for a foreign object:
    // with 3 objects and 1 lent, unused goes from 2 to 3 and size stays 3.
    EXPECT_EQ(pool.size(), size) << c.what;
    EXPECT_EQ(pool.unused(), unused + (c.nonStrictTakesBack ? 1 : 0)) << c.what;
}

constexpr const char* NOTHING_LENT =
    "You cannot return an object to a pool with no checked-out items. The specified object did "
    "not appear to come from this pool.";
constexpr const char* NULL_RETURN = "You cannot return a null object reference to the pool.";
constexpr const char* WRONG_TYPE =
    "You cannot return an object of the wrong type [object Stranger] a pool of type [class "
    "Token].";
constexpr const char* TWICE =
    "You cannot return an object to the pool when it's already checked-in.";

// The cases also fix the order of the checks: nothing lent (1), null (2), wrong class (3), not on
// loan (4). That is why null or a Stranger gives 1 while nothing is lent and its own number once
// something is.
const WrongReturn WRONG_RETURNS[] = {
    {"a pool object while nothing is lent",
     [](Pool& p, auto&) -> engine::DisplayObjectPtr {
         auto o = p.borrowObject();
         p.returnObject(o);
         return o;
     },
     1, NOTHING_LENT, false},
    {"null while nothing is lent", [](Pool&, auto&) { return engine::DisplayObjectPtr(); }, 1,
     NOTHING_LENT, false},
    {"another class while nothing is lent",
     [](Pool&, auto&) -> engine::DisplayObjectPtr { return std::make_shared<Stranger>(); }, 1,
     NOTHING_LENT, false},
    {"null while one is lent",
     [](Pool& p, auto& kept) {
         kept.push_back(p.borrowObject());
         return engine::DisplayObjectPtr();
     },
     2, NULL_RETURN, false},
    {"another class while one is lent",
     [](Pool& p, auto& kept) -> engine::DisplayObjectPtr {
         kept.push_back(p.borrowObject());
         return std::make_shared<Stranger>();
     },
     3, WRONG_TYPE, false},
    {"the same object twice while another is lent",
     [](Pool& p, auto& kept) -> engine::DisplayObjectPtr {
         auto o = p.borrowObject();
         // A second object stays out, so the pool gets past the nothing-lent check and reaches the
         // one for objects not on loan.
         kept.push_back(p.borrowObject());
         p.returnObject(o);
         return o;
     },
     4, TWICE, true},
    {"the same object twice when nothing else is lent",
     [](Pool& p, auto&) -> engine::DisplayObjectPtr {
         auto o = p.borrowObject();
         p.returnObject(o);
         return o;
     },
     1, NOTHING_LENT, false},
    {"an object this pool never lent while one is lent",
     [](Pool& p, auto& kept) -> engine::DisplayObjectPtr {
         kept.push_back(p.borrowObject());
         return std::make_shared<Token>();
     },
     4, TWICE, true},
    // A subclass instance is of the pool's class: not lent, rather than of the wrong type.
    {"an object of a subclass never lent while one is lent",
     [](Pool& p, auto& kept) -> engine::DisplayObjectPtr {
         kept.push_back(p.borrowObject());
         return std::make_shared<SpecialToken>();
     },
     4, TWICE, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, PoolWrongReturn, ::testing::ValuesIn(WRONG_RETURNS));

TEST(PoolObject, NonStrictTakesBackAnyObjectOfItsClassWhileSomethingIsLent) {
    Pool pool(false, 0);
    auto lent = pool.borrowObject();
    auto foreign = std::make_shared<Token>();
    // The foreign object settles the loan in place of the lent one and is handed out next, while
    // the borrower still holds the original.
    pool.returnObject(foreign);
    EXPECT_EQ(pool.unused(), 1);
    EXPECT_EQ(pool.borrowObject(), foreign);
}

TEST(PoolObject, TheReturnThatPassesTheIdleLimitDropsEveryIdleObject) {
    Pool pool(false, 0, 2, std::nullopt, {}, [](Token& t) { ++t.dropped; });
    Events events(pool);
    // All three are borrowed before any return, so they are three different objects; borrowing
    // after a return would hand out the same one again.
    auto a = pool.borrowObject(), b = pool.borrowObject(), c = pool.borrowObject();
    pool.returnObject(a);
    pool.returnObject(b);
    EXPECT_EQ(pool.unused(), 2);
    EXPECT_TRUE(events.seen.empty());
    // The limit is 2, so two idle objects are kept. The third return makes it 3, and all three go,
    // the one just returned included.
    pool.returnObject(c);
    EXPECT_EQ(pool.unused(), 0);
    EXPECT_EQ(pool.size(), 0);
    EXPECT_EQ(events.seen, std::vector<std::string>{Pool::EVENT_CLEANED});
    EXPECT_EQ(a->dropped + b->dropped + c->dropped, 3);
}

TEST(PoolObject, CleanKeepsTheStrictRecordOfLentObjects) {
    Pool pool(true, 2);
    Events events(pool);
    auto lent = pool.borrowObject();
    pool.clean();
    pool.clean();  // nothing idle: still announced
    EXPECT_EQ(events.seen, (std::vector<std::string>{Pool::EVENT_CLEANED, Pool::EVENT_CLEANED}));
    // One object was idle and is gone; the lent one still counts.
    EXPECT_EQ(pool.size(), 1);
    EXPECT_EQ(pool.unused(), 0);
    EXPECT_NO_THROW(pool.returnObject(lent));
    EXPECT_EQ(pool.unused(), 1);
}

TEST(PoolObject, FlushWaitsForLentObjectsUnlessForced) {
    for (bool strict : {false, true}) {
        Pool pool(strict, 4);
        Events events(pool);
        auto lent = pool.borrowObject();
        // Without force a flush does nothing at all while something is lent: no count changes and
        // no event is sent.
        pool.flush();
        EXPECT_EQ(pool.size(), 4);
        EXPECT_TRUE(events.seen.empty());
        pool.flush(true);
        // The forced flush writes off the lent object as well, although its borrower still holds
        // it.
        EXPECT_EQ(pool.size(), 0);
        EXPECT_EQ(pool.unused(), 0);
        EXPECT_EQ(events.seen, std::vector<std::string>{Pool::EVENT_FLUSHED});
        // The pool has forgotten what it lent.
        if (strict) {
            try {
                pool.returnObject(lent);
                ADD_FAILURE() << "no error";
            } catch (const Pool::Error& e) {
                EXPECT_EQ(e.code(), Pool::ERROR_RECYCLE_UNUSED);
            }
        } else {
            pool.returnObject(lent);
            EXPECT_EQ(pool.unused(), 0);
        }
    }
}

TEST(PoolObject, DisposeDestroysTheIdleObjectsAndEndsThePool) {
    // An idle limit of 0 means no limit: the return below sends no EVENT_CLEANED.
    Pool pool(false, 3, 0, std::nullopt, {}, [](Token& t) { ++t.dropped; });
    Events events(pool);
    auto lent = pool.borrowObject();
    auto idle = pool.borrowObject();
    pool.returnObject(idle);
    // Disposing flushes by force first, hence the flushed event before the disposed one although
    // an object is still out.
    pool.dispose();
    EXPECT_EQ(events.seen, (std::vector<std::string>{Pool::EVENT_FLUSHED, Pool::EVENT_DISPOSED}));
    EXPECT_EQ(idle->destroyed, 1);
    EXPECT_TRUE(idle->disposed());
    // The drop callback runs here too, not just when the idle limit is passed.
    EXPECT_EQ(idle->dropped, 1);
    // A lent object belongs to its borrower.
    EXPECT_EQ(lent->destroyed, 0);
    EXPECT_FALSE(lent->disposed());
    // A spent pool lends nothing and ignores what comes back.
    EXPECT_EQ(pool.borrowObject(), nullptr);
    EXPECT_NO_THROW(pool.returnObject(lent));
    EXPECT_NO_THROW(pool.dispose());
}

}  // namespace
