/*
 * Picks the worker pool, main queue and folders that the network code uses. Each lookup tries the
 * value installed in one shared environment, then the current Application; the two folder lookups
 * end at the working directory, while the pool and the queue throw std::logic_error.
 */
#include "engine/net/NetEnvironment.hpp"

#include <filesystem>
#include <stdexcept>

#include "engine/Application.hpp"

namespace engine::net {

// Callers get a reference to the one instance, so what they install here is seen by later lookups.
NetEnvironment& netEnvironment() {
    static NetEnvironment env;
    return env;
}

WorkerPool& netWorkers() {
    if (auto* w = netEnvironment().workers) return *w;
    if (auto* app = Application::current()) return app->workers();
    throw std::logic_error("net: no worker pool (no application and none installed)");
}

MainQueue& netMainQueue() {
    if (auto* q = netEnvironment().mainQueue) return *q;
    if (auto* app = Application::current()) return app->mainQueue();
    throw std::logic_error("net: no main queue (no application and none installed)");
}

std::string applicationDirectory() {
    if (!netEnvironment().appDir.empty()) return netEnvironment().appDir;
    if (auto* app = Application::current(); app && !app->appDir().empty()) return app->appDir();
    return std::filesystem::current_path().string();
}

std::string applicationStorageDirectory() {
    if (!netEnvironment().storageDir.empty()) return netEnvironment().storageDir;
    if (auto* app = Application::current(); app && !app->dataDir().empty()) return app->dataDir();
    return std::filesystem::current_path().string();
}

}  // namespace engine::net
