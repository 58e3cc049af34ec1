#include "engine/Memory.hpp"

#include <cstdlib>  // first: it says whether this is the GNU C library
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::memory {

void shareOneArena() {
#if defined(__GLIBC__)
    // An arena count asked for in the environment wins (for measuring).
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (std::getenv("MALLOC_ARENA_MAX") || (tunables && std::strstr(tunables, "arena_max"))) return;
    mallopt(M_ARENA_MAX, 1);
#endif
}

void handBackFreed() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine::memory
