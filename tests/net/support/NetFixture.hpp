#pragma once
// A private net environment for a test: its own main queue and workers, an
// application and a storage directory in a fresh temporary folder, short
// fetch limits, and a bounded pump that waits for results.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/Async.hpp"
#include "engine/net/FileSystem.hpp"
#include "engine/net/NetEnvironment.hpp"

namespace testnet {

class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("net-test-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(appDir());
        std::filesystem::create_directories(storageDir());
        auto& env = engine::net::netEnvironment();
        env.workers = &pool_;
        env.mainQueue = &queue_;
        env.appDir = appDir();
        env.storageDir = storageDir();
        // Short enough that a stalled server ends a test quickly.
        env.limits = {2'000, 1'000, 1'500};
        engine::net::FileSystem::setCurrent(nullptr);
    }

    void TearDown() override {
        engine::net::netEnvironment() = {};
        engine::net::FileSystem::setCurrent(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    std::string appDir() const { return (root_ / "app").string(); }
    std::string storageDir() const { return (root_ / "storage").string(); }
    std::string path(const std::string& rel) const { return (root_ / rel).string(); }

    static void writeText(const std::string& file, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string readText(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Delivers completions on this (the main) thread until pred holds; false
    // when it still does not after about ten seconds.
    bool pumpUntil(const std::function<bool()>& pred) {
        for (int i = 0; i < 2000; ++i) {
            queue_.drain();
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // Waits until every worker job has ended, then delivers what they queued.
    bool pumpUntilIdle() {
        const bool idle = pumpUntil([this] { return pool_.pending() == 0; });
        queue_.drain();
        return idle;
    }

    engine::MainQueue queue_;
    engine::WorkerPool pool_{queue_, 2};
    std::filesystem::path root_;
};

}  // namespace testnet
