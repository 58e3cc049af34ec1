/*
 * Reads whole files, replaces files in one step, and loads files in the background. load()
 * resolves a path against the app folder and either starts the read on the pool or, while loads
 * are held, queues it until release() picks it by a part of its path. The result reaches the
 * callback only if the caller still has the token and has not cancelled it.
 */
#include "engine/FileLoader.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {
FileLoader* gCurrent = nullptr;
constexpr std::uintmax_t kMaxFile = 512ull << 20;
}  // namespace

FileLoader* FileLoader::current() {
    return gCurrent;
}
void FileLoader::setCurrent(FileLoader* l) {
    gCurrent = l;
}

LoadResult readFile(const std::string& path) {
    LoadResult r;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        r.error = path + ": is a directory";
        return r;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        r.error = path + ": " + std::strerror(errno);
        return r;
    }
    std::uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        r.bytes.insert(r.bytes.end(), buf, buf + n);
        // Checked after each chunk, so an oversized or endless source is dropped soon after
        // passing the limit.
        if (r.bytes.size() > kMaxFile) {
            std::fclose(f);
            r.bytes.clear();
            r.error = path + ": larger than 512 MiB";
            return r;
        }
    }
    // fread() returns 0 both at the end and on an error; ferror() tells them apart and has to be
    // asked before fclose().
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        r.bytes.clear();
        r.error = path + ": read error";
        return r;
    }
    r.ok = true;
    return r;
}

bool writeFileAtomic(const std::string& path, const void* data, std::size_t size,
                     std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Placed beside the target so that rename() stays within one file system and swaps the file in
    // one step: a reader finds the old contents or the new ones, not half of them.
    const std::string tmp = path + ".tmp-write";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno));
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::size_t left = size;
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail(why);
        }
        // write() may take fewer bytes than asked, so go on from where it stopped.
        p += w;
        left -= static_cast<std::size_t>(w);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot flush to disk");
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail(why);
    }
    // Make the rename itself durable.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place, so a failure here does not change the result.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::string FileLoader::resolve(const std::string& relative) const {
    if (relative.empty() || relative.front() == '/' || appDir_.empty()) return relative;
    return appDir_ + "/" + relative;
}

// The caller must keep the returned token: a started load holds it only weakly, and dropping it
// has the same effect as cancelling.
CancelTokenPtr FileLoader::load(const std::string& relative, std::function<void(LoadResult)> done) {
    auto token = std::make_shared<CancelToken>();
    std::string path = resolve(relative);
    if (held_) {
        heldLoads_.push_back({path, token, std::move(done)});
    } else {
        start(path, token, std::move(done));
    }
    return token;
}

int FileLoader::release(const std::string& part) {
    int n = 0;
    for (std::size_t i = 0; i < heldLoads_.size();) {
        if (heldLoads_[i].path.find(part) != std::string::npos) {
            Held h = std::move(heldLoads_[i]);
            // The entry leaves the queue before it starts, and i stays put because the next entry
            // slides into its place.
            heldLoads_.erase(heldLoads_.begin() + static_cast<long>(i));
            start(h.path, h.token, std::move(h.done));
            ++n;
        } else {
            ++i;
        }
    }
    return n;
}

void FileLoader::start(const std::string& path, const std::weak_ptr<CancelToken>& weak,
                       std::function<void(LoadResult)> done) {
    // Shared by both functions: the first fills it in, the second hands it to the callback.
    auto result = std::make_shared<LoadResult>();
    pool_.run([result, path] { *result = readFile(path); },
              [result, weak, done = std::move(done)] {
                  auto t = weak.lock();
                  if (!t || t->cancelled()) return;
                  done(std::move(*result));
              });
}

}  // namespace engine
