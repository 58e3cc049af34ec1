#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Store.hpp"

namespace engine::store {

FolderLock::FolderLock(const std::string& dir) {
    const std::string path = (std::filesystem::path(dir) / FILE_NAME).string();
    // Never through a link or into a pipe: the lock file is ours alone.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = path + ": " + std::strerror(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = path + " is not a regular file";
        return;
    }
    // flock, not fcntl: its lock belongs to this open file, so a second lock
    // taken in this same process is refused too.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK) {
            state_ = State::Busy;
        } else {
            error_ = path + ": " + std::strerror(errno);
        }
        return;
    }
    state_ = State::Held;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine::store
