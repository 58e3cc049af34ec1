#pragma once
// Where the net layer does its work: the worker pool and main-thread queue,
// the application directory (relative addresses) and the storage directory.
// The game leaves everything empty and gets the running application's; tests
// install their own.
#include <string>

#include "engine/Async.hpp"

namespace engine::net {

// Bounds on one web fetch, so that an unreachable host, a stall or garbage
// ends in an error instead of a hang.
struct FetchLimits {
    long connectTimeoutMs = 10'000;
    // A transfer that moves nothing for this long is dropped (rounded up to whole seconds).
    long stallTimeoutMs = 20'000;
    long totalTimeoutMs = 300'000;
};

struct NetEnvironment {
    WorkerPool* workers = nullptr;   // null: the application's
    MainQueue* mainQueue = nullptr;  // null: the application's
    std::string appDir;              // empty: the application's
    std::string storageDir;          // empty: the application's data directory
    FetchLimits limits;
};

// The process-wide environment; change it only on the main thread, between loads.
NetEnvironment& netEnvironment();

// Throw std::logic_error when neither an override nor an application exists.
WorkerPool& netWorkers();
MainQueue& netMainQueue();
// The application directory; the current directory when there is none.
std::string applicationDirectory();
// The application storage directory; the current directory when there is none.
std::string applicationStorageDirectory();

}  // namespace engine::net
