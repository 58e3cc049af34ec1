#pragma once
// Bytes of paths relative to the application directory, loaded on a worker
// and delivered on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Async.hpp"

namespace engine {

using Bytes = std::vector<std::uint8_t>;

struct LoadResult {
    bool ok = false;
    Bytes bytes;
    std::string error;  // one line, when !ok
};

// Reads a whole file; the error names the path and the reason.
LoadResult readFile(const std::string& path);
// Writes through a temporary file, flush and rename, so a crash leaves the old file or the new.
bool writeFileAtomic(const std::string& path, const void* data, std::size_t size,
                     std::string* error = nullptr);

class FileLoader {
public:
    FileLoader(WorkerPool& pool, std::string appDir) : pool_(pool), appDir_(std::move(appDir)) {}
    const std::string& appDir() const { return appDir_; }
    void setAppDir(std::string d) { appDir_ = std::move(d); }
    std::string resolve(const std::string& relative) const;
    // done runs on the main thread unless the token was cancelled or dropped.
    CancelTokenPtr load(const std::string& relative, std::function<void(LoadResult)> done);

    static FileLoader* current();
    static void setCurrent(FileLoader* l);

    // Tests: while held, loads wait until released, so a test can finish
    // them in any order it likes.
    void setHeld(bool held) { held_ = held; }
    // Starts the held loads whose path contains `part` (all for ""); returns how many.
    int release(const std::string& part = "");
    int heldCount() const { return static_cast<int>(heldLoads_.size()); }

private:
    void start(const std::string& path, const std::weak_ptr<CancelToken>& token,
               std::function<void(LoadResult)> done);
    WorkerPool& pool_;
    std::string appDir_;
    bool held_ = false;
    struct Held {
        std::string path;
        std::weak_ptr<CancelToken> token;
        std::function<void(LoadResult)> done;
    };
    std::vector<Held> heldLoads_;
};

}  // namespace engine
