// Packages are read and converted on the workers. Each thread with an arena
// of its own keeps its freed pages, and the resident memory climbs battle
// after battle: the runtime keeps every thread on the one arena.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <string>
#include <vector>

#include "engine/Application.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// The allocator's arenas, as its own report lists them.
int arenas() {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    if (!out) return -1;
    malloc_info(0, out);
    std::fclose(out);
    int n = 0;
    for (const char* p = text; (p = std::strstr(p, "<heap nr=")) != nullptr; ++p) ++n;
    std::free(text);
    return n;
}
#endif
}  // namespace

TEST(RuntimeMemory, WorkersAllocateFromTheArenaTheyShare) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the GNU C library's own allocator only";
#else
    if (std::getenv("MALLOC_ARENA_MAX")) GTEST_SKIP() << "MALLOC_ARENA_MAX chooses here";
    const int before = arenas();
    ASSERT_GE(before, 1);
    engine::AppConfig config;
    config.headless = true;
    config.workerThreads = 4;
    engine::Application app(std::move(config));
    // Every worker allocates at once, as four packages converting together.
    std::latch together(4);
    for (int i = 0; i < 4; ++i)
        app.workers().run(
            [&together] {
                together.arrive_and_wait();
                std::vector<std::vector<char> > pixels;
                for (int k = 0; k < 8; ++k) pixels.emplace_back(std::size_t(300) << 10, char(k));
            },
            {});
    app.workers().waitIdle();
    EXPECT_EQ(arenas(), before);
#endif
}
