#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "engine/Store.hpp"
#include "store/AtomicWrite.hpp"
#include "store/JsonConvert.hpp"

namespace engine::store {

namespace fs = std::filesystem;

namespace {

void logLine(const std::string& line) {
    std::cerr << "store: " << line << '\n';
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

// The first free "<path>.broken-N"; empty (errno set) when nothing could be moved.
std::string moveToFreeName(const std::string& path) {
    for (int n = 1; n < 100000; ++n) {
        const std::string target = path + ".broken-" + std::to_string(n);
        if (renameNoReplace(path, target)) return target;
        if (errno != EEXIST) return "";
    }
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

// What a document on disk holds, or why it is no use.
struct Loaded {
    bool exists = false;
    bool ok = false;
    std::string text, reason;
    Value data;
};

Loaded readDocument(const std::string& path, const LocalStore::Check& check) {
    Loaded out;
    std::error_code ec;
    if (!fs::exists(path, ec)) return out;
    out.exists = true;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in.is_open()) text << in.rdbuf();  // an empty file extracts nothing: not JSON below
    if (!in.is_open() || in.bad()) {
        out.reason = "cannot be read";
        return out;
    }
    out.text = text.str();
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

// "<path> <reason>, moved to <where>" for the log line; `where` is set on success.
std::string moveBroken(const std::string& path, const std::string& reason, std::string& where) {
    where = moveToFreeName(path);
    if (where.empty())
        return path + " " + reason + ", and cannot be moved aside (" + std::strerror(errno) + ")";
    return path + " " + reason + ", moved to " + where;
}

}  // namespace

LocalStore::LocalStore(std::string name, std::string dataDir, Check check, std::string emptyMeans)
    : name_(std::move(name)),
      path_((fs::path(dataDir) / (name_ + ".json")).string()),
      previousPath_((fs::path(dataDir) / (name_ + ".previous.json")).string()),
      data_(Value::object()) {
    removeStaleTemps(path_);
    removeStaleTemps(previousPath_);

    Loaded current = readDocument(path_, check);
    if (current.ok) {
        data_ = current.data;
        lastGood_ = std::move(current.text);
        return;
    }
    // No save at all is a new store (or one the player deleted to start afresh).
    if (!current.exists) return;
    std::string line = moveBroken(path_, current.reason, movedAside_);

    Loaded previous = readDocument(previousPath_, check);
    if (previous.ok) {
        data_ = previous.data;
        lastGood_ = std::move(previous.text);
        previousHoldsLastGood_ = true;
        fromPrevious_ = true;
        // The good copy goes back in place of the broken one (moved aside, so
        // nothing is written over), or a run that never saves would leave no
        // save for the next start.
        std::string error;
        if (!detail::writeAtomic(path_, lastGood_, error)) line += " (not restored: " + error + ")";
        logLine(line + "; starting from the previous save " + previousPath_);
        return;
    }
    if (previous.exists)
        line += "; " + moveBroken(previousPath_, previous.reason, previousMovedAside_);
    logLine(line + "; " + emptyMeans);
}

bool LocalStore::moveAside(const std::string& reason) {
    data_ = Value::object();
    lastGood_.clear();
    const std::string line = moveBroken(path_, reason, movedAside_);
    logLine(line + "; starting empty");
    return !movedAside_.empty();
}

bool LocalStore::flush() {
    const std::string text = data_.toJson().dump() + "\n";
    std::error_code ec;
    const fs::path dir = fs::path(path_).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    std::string error;
    // The document about to be replaced becomes the previous copy first, so a
    // save damaged later still leaves one good copy to start from.
    if (!lastGood_.empty() && !previousHoldsLastGood_ && lastGood_ != text) {
        if (!detail::writeAtomic(previousPath_, lastGood_, error)) {
            logLine("cannot keep the previous save " + previousPath_ + ": " + error);
            return false;
        }
        previousHoldsLastGood_ = true;
    }
    if (!detail::writeAtomic(path_, text, error)) {
        logLine("cannot write " + path_ + ": " + error);
        return false;
    }
    if (lastGood_ != text) previousHoldsLastGood_ = false;
    lastGood_ = text;
    return true;
}

std::string defaultDataDir(const std::string& folder) {
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the base-directory rules say.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        std::error_code cwdEc;
        base = (home && *home) ? fs::path(home) / ".local" / "share" : fs::current_path(cwdEc);
    }
    const fs::path dir = base / folder;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) logLine("cannot create " + dir.string() + ": " + ec.message());
    return dir.string();
}

}  // namespace engine::store
