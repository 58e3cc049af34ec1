#pragma once
// Counts every heap allocation of a benchmark program (global operator new
// replaced in CountingAllocator.cpp; link that file to count).
#include <cstdint>

namespace bench {
// Allocations so far, all threads together.
std::uint64_t allocations();
}  // namespace bench
