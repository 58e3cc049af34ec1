/*
 * Covers the runtime services that work outside the display clock: wall-clock timers, file loading
 * and writing, and the queue that brings worker results back to the main thread. The harness
 * supplies the time for timers, and settle() lets outstanding loads finish before results are
 * read. The queue test does without a harness and waits on a real worker.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Async.hpp"
#include "engine/FileLoader.hpp"
#include "engine/Harness.hpp"
#include "engine/Timer.hpp"

using namespace engine;

TEST(Timers, TickOnTheWallClockWithARepeatCount) {
    Harness h;
    h.startEmpty();
    auto t = Timer::create(100, 3);
    int ticks = 0, completes = 0;
    t->onTick([&] { ++ticks; });
    t->onComplete([&] { ++completes; });
    t->start();
    h.advanceWallMs(99);
    EXPECT_EQ(ticks, 0);
    // There is room for ten ticks of 100 ms here, but the repeat count stops the timer at three.
    h.advanceWallMs(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->running());
    t->reset();
    t->start();
    h.advanceWallMs(100);
    EXPECT_EQ(ticks, 4);
}

TEST(Timers, ADroppedTimerNeverTicks) {
    Harness h;
    h.startEmpty();
    int ticks = 0;
    {
        auto t = Timer::create(10);
        t->onTick([&] { ++ticks; });
        // Running does not keep a timer alive: the handle dropped at the end of this scope is the
        // only one.
        t->start();
    }
    h.advanceWallMs(100);
    EXPECT_EQ(ticks, 0);
}

TEST(Files, LoadsRelativeToTheApplicationDirectoryOnTheMainThread) {
    Harness h;
    const std::string dir = h.dataDir() + "/app";
    std::filesystem::create_directories(dir + "/ui");
    std::ofstream(dir + "/ui/a.bin") << "abc";
    h.app().files().setAppDir(dir);
    h.startEmpty();
    LoadResult got, missing;
    bool dropped = true;
    // The returned handle must be held until the load is delivered; t3 below shows that dropping
    // it drops the callback.
    auto t1 = h.app().files().load("ui/a.bin", [&](LoadResult r) { got = std::move(r); });
    auto t2 = h.app().files().load("ui/none.bin", [&](LoadResult r) { missing = std::move(r); });
    auto t3 = h.app().files().load("ui/a.bin", [&](LoadResult) { dropped = false; });
    t3.reset();  // nobody waits for it any more
    h.settle();
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(std::string(got.bytes.begin(), got.bytes.end()), "abc");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("ui/none.bin"), std::string::npos);
    EXPECT_TRUE(dropped);
}

TEST(Files, AtomicWriteReplacesWholeFiles) {
    Harness h;
    const std::string path = h.dataDir() + "/x/doc.json";
    ASSERT_TRUE(writeFileAtomic(path, "first", 5));
    ASSERT_TRUE(writeFileAtomic(path, "second!", 7));
    auto r = readFile(path);
    EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), "second!");
    // The temporary file beside the target must be gone once the write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp-write"));
    std::string err;
    // Nobody can create directories under /proc, not even root, so this write fails for every
    // user.
    EXPECT_FALSE(writeFileAtomic("/proc/definitely/not/here", "x", 1, &err));
    EXPECT_FALSE(err.empty());
}

TEST(MainQueueWait, WakesForAPostAndOtherwiseTimesOut) {
    MainQueue q;
    EXPECT_FALSE(q.waitFor(1));
    q.post([] {});
    EXPECT_TRUE(q.waitFor(1));
    // Draining empties the queue, so the long wait below can only be ended by the worker's
    // completion.
    EXPECT_EQ(q.drain(), 1);
    // A worker's completion ends a long wait; a lost wake-up would hang here.
    WorkerPool pool(q, 1);
    pool.run([] {}, [] {});
    EXPECT_TRUE(q.waitFor(600000));
    EXPECT_EQ(q.drain(), 1);
}
