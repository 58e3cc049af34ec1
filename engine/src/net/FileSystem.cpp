/*
 * Does file work on the local disk and reports failure through return values and an optional
 * message. write() fills a neighbouring file and renames it into place, so a reader finds the old
 * content or the new, not a part. move() renames as well and falls back on copy() and remove()
 * between file systems. current() gives callers the instance set by setCurrent(), or a built-in
 * one.
 */
#include "engine/net/FileSystem.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine::net {
namespace fs = std::filesystem;
namespace {

FileSystem* g_current = nullptr;

// Returns false in every case so that callers can report and leave in one statement. A null error
// pointer just drops the message.
bool fail(std::string* error, const std::string& what, const std::string& path,
          const std::string& why) {
    if (error) *error = what + " " + path + ": " + why;
    return false;
}

// Closes the descriptor however we leave.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool close() {
        const int fd = fd_;
        // Cleared before closing so that the destructor does not close the number again, which may
        // by then belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

}  // namespace

bool FileSystem::exists(const std::string& path) const {
    // With an error_code the call does not throw, and a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystem::isDirectory(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<FileSystem::Bytes> FileSystem::read(const std::string& path,
                                                  std::string* error) const {
    std::error_code ec;
    // Opening a directory for reading can succeed on Linux, so it is ruled out first to give a
    // clear message.
    if (fs::is_directory(path, ec)) {
        fail(error, "cannot read", path, "is a directory");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail(error, "cannot read", path, std::strerror(errno));
        return std::nullopt;
    }
    // An empty file gives empty bytes, which differs from the nullopt of a failure.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        fail(error, "cannot read", path, "read error");
        return std::nullopt;
    }
    return bytes;
}

bool FileSystem::write(const std::string& path, const Bytes& bytes, std::string* error) {
    const fs::path target(path);
    // A bare file name has no parent, so no directory is made for it.
    if (target.has_parent_path() && !createDirectories(target.parent_path().string(), error)) {
        return false;
    }
    // Not ".tmp": the cache keeps its previous copy under that name.
    const std::string temp = path + ".writing";
    // O_TRUNC discards what an interrupted write may have left. The temporary file sits beside the
    // target because rename() works only within one file system.
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return fail(error, "cannot write", path, std::strerror(errno));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before it wrote anything, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved before unlink(), which may overwrite errno.
            const std::string why = std::strerror(errno);
            ::unlink(temp.c_str());
            return fail(error, "cannot write", path, why);
        }
        // The system may take fewer bytes than asked: if 4096 of 10000 are accepted, the next
        // round starts at byte 4096.
        done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file. Closing is checked because it can report a late write error.
    if (::fsync(fd.get()) != 0 || !fd.close()) {
        const std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return fail(error, "cannot write", path, why);
    }
    // Replaces an existing target in one step.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return fail(error, "cannot write", path, why);
    }
    return true;
}

bool FileSystem::copy(const std::string& from, const std::string& to, std::string* error) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return ec ? fail(error, "cannot copy", from, ec.message()) : true;
}

bool FileSystem::move(const std::string& from, const std::string& to, std::string* error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    if (ec != std::errc::cross_device_link) return fail(error, "cannot move", from, ec.message());
    // Another file system: copy, then drop the source.
    if (!copy(from, to, error)) return false;
    // If the source cannot be deleted the result is false, though the copy already exists at the
    // target.
    return remove(from, error);
}

bool FileSystem::remove(const std::string& path, std::string* error) {
    std::error_code ec;
    if (fs::remove(path, ec)) return true;
    // The library does not treat a missing file as an error, but here it counts as a failure with
    // its own message.
    return fail(error, "cannot delete", path, ec ? ec.message() : "no such file");
}

bool FileSystem::createDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    if (ec) return fail(error, "cannot create directory", path, ec.message());
    // Looks again rather than relying on the return value, which is false when the directory
    // already existed.
    return fs::is_directory(path, ec)
               ? true
               : fail(error, "cannot create directory", path, "not a directory");
}

FileSystem& FileSystem::current() {
    // Used until another instance is set, and again after setCurrent(nullptr).
    static FileSystem local;
    return g_current ? *g_current : local;
}

// Ownership stays with the caller, so the object must outlive its time as the current one.
void FileSystem::setCurrent(FileSystem* fs) {
    g_current = fs;
}

}  // namespace engine::net
