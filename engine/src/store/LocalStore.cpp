#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "engine/Store.hpp"
#include "store/AtomicWrite.hpp"
#include "store/JsonConvert.hpp"

namespace engine::store {

namespace fs = std::filesystem;

namespace {

// A real save is a few tens of kilobytes: anything far larger is not one, and
// reading it whole would cost the start-up its memory and time.
constexpr std::size_t kMaxDocument = std::size_t{4} << 20;

void logLine(const std::string& line) {
    std::cerr << "store: " << line << '\n';
}

std::string errorText() {
    return std::strerror(errno);
}

// Renames without ever replacing an existing file.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the flag: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

bool sameFile(const struct stat& a, const std::string& path) {
    struct stat b {};
    return ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A copy under a name that must not exist yet, on the disk before it counts.
bool copyNoReplace(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (!fs::copy_file(from, to, fs::copy_options::none, ec)) {
        errno = ec.value();
        return false;
    }
    const int fd = ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

// Keeps what is at `path` under the first free "<path>.broken-N"; never writes
// over anything. `move` takes it away from `path`; otherwise it stays there too
// (hard link, or a copy where links are not to be had) for its replacement to
// be renamed over it, so no instant is without it. A directory cannot be
// linked: it is moved, which leaves the previous copy to start from. A file an
// earlier start kept but could not replace (it died first) is not kept twice.
// Empty, with errno set, when nothing could be kept.
std::string keepAside(const std::string& path, bool move) {
    struct stat self {};
    if (::lstat(path.c_str(), &self) != 0) return "";
    for (int n = 1; n < 100000; ++n) {
        const std::string target = path + ".broken-" + std::to_string(n);
        if (sameFile(self, target)) {
            if (move) ::unlink(path.c_str());
            return target;
        }
        bool kept = false;
        if (move) {
            kept = renameNoReplace(path, target);
        } else {
            kept = ::link(path.c_str(), target.c_str()) == 0;
            if (!kept && errno != EEXIST) {
                kept = S_ISREG(self.st_mode) ? copyNoReplace(path, target)
                                             : renameNoReplace(path, target);
            }
        }
        if (kept) return target;
        if (errno != EEXIST) return "";
    }
    errno = EEXIST;
    return "";
}

// Temporary files of flushes that a crash cut short.
void removeStaleTemps(const std::string& path) {
    const fs::path p(path);
    const std::string prefix = fs::path(detail::tempPrefix(path)).filename().string();
    std::error_code ec;
    const fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string f = it->path().filename().string();
        if (f.compare(0, prefix.size(), prefix) == 0) {
            std::error_code rmEc;
            fs::remove(it->path(), rmEc);
        }
    }
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// What a document on disk holds, or why it is no use.
struct Loaded {
    bool exists = false;
    bool ok = false;
    std::string text, reason;
    Value data;
};

// The whole of a regular file of at most kMaxDocument bytes; `reason` says
// why not. Only regular files are opened at all (a pipe would wait for a
// writer, a device could stream forever), and the read stops at the limit
// whatever the size said.
bool readBounded(const std::string& path, std::string& text, std::string& reason) {
    const std::string tooLarge =
        "is larger than a save can be (over " + std::to_string(kMaxDocument >> 20) + " MiB)";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        reason = errno == ENOENT ? "is a link to nothing" : "cannot be read (" + errorText() + ")";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = std::string("is ") + kindOf(st.st_mode) + ", not a file";
        return false;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxDocument) {
        reason = tooLarge;
        return false;
    }
    // Non-blocking: a pipe swapped in since the check above must not hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = "cannot be read (" + errorText() + ")";
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = std::string("is ") + kindOf(st.st_mode) + ", not a file";
        return false;
    }
    std::vector<char> buf(64 * 1024);
    text.clear();
    for (;;) {
        const ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = "cannot be read (" + errorText() + ")";
            return false;
        }
        if (n == 0) return true;
        if (text.size() + static_cast<std::size_t>(n) > kMaxDocument) {
            reason = tooLarge;
            return false;
        }
        text.append(buf.data(), static_cast<std::size_t>(n));
    }
}

Loaded readDocument(const std::string& path, const LocalStore::Check& check) {
    Loaded out;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return out;  // nothing there
        out.exists = true;
        out.reason = "cannot be read (" + errorText() + ")";
        return out;
    }
    out.exists = true;
    if (!readBounded(path, out.text, out.reason)) return out;
    const auto j = nlohmann::ordered_json::parse(out.text, nullptr, false);
    if (j.is_discarded()) {
        out.reason = "is not JSON";
    } else if (!j.is_object()) {
        out.reason = "is not a JSON object";
    } else if (!detail::valueFromJson(j, out.data)) {
        out.reason = "nests too deeply";
    } else if (check) {
        out.reason = check(out.data);
    }
    out.ok = out.reason.empty();
    return out;
}

// "<path> <reason>, kept as <where>" for the log line; `where` is set on success.
std::string keepBroken(const std::string& path, const std::string& reason, bool move,
                       std::string& where) {
    where = keepAside(path, move);
    if (where.empty())
        return path + " " + reason + ", and cannot be kept aside (" + errorText() + ")";
    return path + " " + reason + ", kept as " + where;
}

}  // namespace

LocalStore::LocalStore(std::string name, std::string dataDir, Check check, std::string emptyMeans)
    : name_(std::move(name)), data_(Value::object()) {
    if (dataDir.empty()) {
        // Never the current folder by default: a save there is lost to the next start elsewhere.
        blocked_ = "there is no data folder";
        return;
    }
    path_ = (fs::path(dataDir) / (name_ + ".json")).string();
    previousPath_ = (fs::path(dataDir) / (name_ + ".previous.json")).string();
    removeStaleTemps(path_);
    removeStaleTemps(previousPath_);

    Loaded current = readDocument(path_, check);
    if (current.ok) {
        data_ = current.data;
        lastGood_ = std::move(current.text);
        return;
    }
    Loaded previous = readDocument(previousPath_, check);
    // No save at all is a new store (or one the player deleted to start afresh).
    if (!current.exists && !previous.exists) return;

    if (previous.ok) {
        data_ = previous.data;
        lastGood_ = std::move(previous.text);
        previousHoldsLastGood_ = true;
        fromPrevious_ = true;
        std::string line;
        if (current.exists) {
            line = keepBroken(path_, current.reason, false, movedAside_);
            if (movedAside_.empty()) {
                // Replacing it would lose the one copy of what it held.
                blocked_ = "the unreadable " + path_ + " could not be kept aside";
                logLine(line + "; starting from the previous save " + previousPath_ +
                        ", and saving nothing over it this run");
                return;
            }
        } else {
            // Only a start or save cut short leaves this (saves never remove
            // the current copy), not a wish to start afresh.
            line = path_ + " is missing beside its previous copy";
        }
        // The good copy goes in place of the broken one by one rename, or a
        // run that never saves would leave no save for the next start.
        std::string error;
        if (!detail::writeAtomic(path_, lastGood_, error)) line += " (not restored: " + error + ")";
        logLine(line + "; starting from the previous save " + previousPath_);
        return;
    }

    // Neither copy can be read: both are kept aside, one line for each.
    if (current.exists) {
        std::string line = keepBroken(path_, current.reason, true, movedAside_);
        if (movedAside_.empty()) blocked_ = "the unreadable " + path_ + " could not be kept aside";
        logLine(previous.exists ? line : line + "; " + emptyMeans);
    }
    if (previous.exists) {
        logLine(keepBroken(previousPath_, previous.reason, true, previousMovedAside_) + "; " +
                emptyMeans);
    }
}

bool LocalStore::moveAside(const std::string& reason) {
    data_ = Value::object();
    lastGood_.clear();
    const std::string line = keepBroken(path_, reason, true, movedAside_);
    logLine(line + "; starting empty");
    return !movedAside_.empty();
}

void LocalStore::failure(const std::string& line) {
    // A save that fails once fails at every save after it: said once.
    if (line != lastFailure_) logLine(line);
    lastFailure_ = line;
}

bool LocalStore::flush() {
    if (!blocked_.empty()) {
        failure("not saving: " + blocked_);
        return false;
    }
    const std::string text = data_.toJson().dump() + "\n";
    std::error_code ec;
    const fs::path dir = fs::path(path_).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    std::string error;
    // The document about to be replaced becomes the previous copy first, so a
    // save damaged later still leaves one good copy to start from.
    if (!lastGood_.empty() && !previousHoldsLastGood_ && lastGood_ != text) {
        if (!detail::writeAtomic(previousPath_, lastGood_, error)) {
            failure("cannot keep the previous save " + previousPath_ + ": " + error);
            return false;
        }
        previousHoldsLastGood_ = true;
    }
    if (!detail::writeAtomic(path_, text, error)) {
        failure("cannot write " + path_ + ": " + error);
        return false;
    }
    lastFailure_.clear();
    if (lastGood_ != text) previousHoldsLastGood_ = false;
    lastGood_ = text;
    return true;
}

std::string defaultDataDir(const std::string& folder, std::string* noPlace) {
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Relative values are to be ignored, as the base-directory rules say.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (home && *home && fs::path(home).is_absolute()) {
        base = fs::path(home) / ".local" / "share";
    } else {
        // No home in the environment: the one the system keeps for the user.
        // The current folder is no place for a save, as the next start from
        // elsewhere would not find it.
        std::vector<char> buf(16384);
        struct passwd pw {};
        struct passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
            found->pw_dir && fs::path(found->pw_dir).is_absolute()) {
            base = fs::path(found->pw_dir) / ".local" / "share";
            logLine("HOME and XDG_DATA_HOME are not set: the save is kept in " +
                    (base / folder).string() + ", under the home folder of user " +
                    std::to_string(::getuid()));
        } else {
            const std::string why = "HOME and XDG_DATA_HOME are not set and user " +
                                    std::to_string(::getuid()) + " has no home folder";
            if (noPlace) {
                *noPlace = why;
            } else {
                logLine(why + ": nothing will be saved");
            }
            return "";
        }
    }
    const fs::path dir = base / folder;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) logLine("cannot create " + dir.string() + ": " + ec.message());
    return dir.string();
}

}  // namespace engine::store
