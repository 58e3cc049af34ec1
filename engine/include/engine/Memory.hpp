#pragma once
// How the C library's allocator holds on to freed memory. Packages are read
// and converted on the workers; left alone, the allocator gives each worker
// an arena of its own and keeps their freed pages, so the resident memory
// steps up at every battle although the live heap stays flat.

namespace engine::memory {

// One arena for every thread. Set once, before any thread starts.
void shareOneArena();

// Hands the freed pages back to the system (after a teardown, when much was freed).
void handBackFreed();

}  // namespace engine::memory
