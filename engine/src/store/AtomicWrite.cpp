/*
 * Replaces a file in one step, so a reader finds either the old content or the new, never a
 * half-written mix. The bytes go to a temporary file in the same folder, which is synced, closed
 * and then renamed into place. Two file-wide settings, changed through the testing functions, can
 * cut one write short or skip the syncing.
 */
#include "store/AtomicWrite.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/Store.hpp"

namespace engine::store {

namespace {
std::optional<std::size_t> interruptAfter;
bool syncToDisk = true;
}  // namespace

// Applies to the next writeAtomic call and is then cleared; LocalStore::flush may write its
// previous copy first, and the cut then lands on that file.
void testing::interruptNextFlushAfter(std::size_t bytes) {
    interruptAfter = bytes;
}

void testing::setSyncToDisk(bool sync) {
    syncToDisk = sync;
}

namespace detail {

std::string tempPrefix(const std::string& path) {
    return path + ".tmp-";
}

namespace {

std::string reason(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        // A write may take fewer bytes than asked: if 6 of 10 go through, the loop comes back for
        // the remaining 4.
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Owns a descriptor so every early return closes it.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int release() {
        const int f = fd;
        fd = -1;
        return f;
    }
};

}  // namespace

bool writeAtomic(const std::string& path, std::string_view bytes, std::string& error) {
    std::string tmpl = tempPrefix(path) + "XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    Fd file{::mkostemp(name.data(), O_CLOEXEC)};
    if (file.fd < 0) {
        error = reason("cannot create a temporary file");
        return false;
    }
    const std::string tmp(name.data());

    if (interruptAfter) {
        // As if the process died here: what was written stays in the temporary
        // file and the store file is never replaced.
        const std::size_t n = std::min(*interruptAfter, bytes.size());
        interruptAfter.reset();
        writeAll(file.fd, bytes.data(), n);
        error = "interrupted after " + std::to_string(n) + " bytes";
        return false;
    }

    auto fail = [&](const char* what) {
        // The message is built first, as unlink may overwrite errno.
        error = reason(what);
        ::unlink(tmp.c_str());
        return false;
    };
    if (!writeAll(file.fd, bytes.data(), bytes.size())) return fail("cannot write");
    // Must precede the rename, or a power cut could leave the final name on a file whose data
    // never reached the disk.
    if (syncToDisk && ::fsync(file.fd) != 0) return fail("cannot sync");
    // release() gives up the descriptor first, so the destructor does not close the same number
    // again.
    if (::close(file.release()) != 0) return fail("cannot close");
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot rename");

    // The rename itself must reach the disk too, or a power cut could undo it.
    const std::string dir = std::filesystem::path(path).parent_path().string();
    if (!syncToDisk) return true;
    Fd d{::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0) ::fsync(d.fd);
    return true;
}

}  // namespace detail
}  // namespace engine::store
