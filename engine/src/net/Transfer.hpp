#pragma once
// One blocking transfer, run on a worker: the shared core of URLLoader and
// MediaStream.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/net/NetEnvironment.hpp"

namespace engine::net {

enum class TransferStatus { Ok, IoError, SecurityError };

struct TransferResult {
    TransferStatus status = TransferStatus::IoError;
    std::string error;  // one line, when not Ok
};

struct TransferHooks {
    // Once, when the address has answered (before the first bytes, or at the
    // end when there are none).
    std::function<void()> onStart;
    std::function<void(const std::uint8_t*, std::size_t)> onData;
    // Polled during the transfer; true ends it.
    std::function<bool()> aborted;
};

// Runs on the calling thread (a worker); never throws.
TransferResult transfer(const std::string& address, const std::string& appDir,
                        const FetchLimits& limits, const TransferHooks& hooks);

}  // namespace engine::net
