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

}  // namespace

LocalStore::LocalStore(std::string name, std::string dataDir)
    : name_(std::move(name)),
      path_((fs::path(dataDir) / (name_ + ".json")).string()),
      data_(Value::object()) {
    removeStaleTemps(path_);

    std::error_code ec;
    if (!fs::exists(path_, ec)) return;  // a new store starts empty

    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    if (in.is_open()) text << in.rdbuf();  // an empty file extracts nothing: not JSON below
    if (!in.is_open() || in.bad()) {
        moveAside("cannot be read");
        return;
    }
    const auto j = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) {
        moveAside("is not JSON");
        return;
    }
    if (!j.is_object()) {
        moveAside("is not a JSON object");
        return;
    }
    Value loaded;
    if (!detail::valueFromJson(j, loaded)) {
        moveAside("nests too deeply");
        return;
    }
    data_ = loaded;
}

bool LocalStore::moveAside(const std::string& reason) {
    data_ = Value::object();
    movedAside_ = moveToFreeName(path_);
    if (movedAside_.empty()) {
        logLine(path_ + " " + reason + ", and cannot be moved aside (" + std::strerror(errno) +
                "); starting empty");
        return false;
    }
    logLine(path_ + " " + reason + "; moved to " + movedAside_ + ", starting empty");
    return true;
}

bool LocalStore::flush() {
    const std::string text = data_.toJson().dump() + "\n";
    std::error_code ec;
    const fs::path dir = fs::path(path_).parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    std::string error;
    if (!detail::writeAtomic(path_, text, error)) {
        logLine("cannot write " + path_ + ": " + error);
        return false;
    }
    return true;
}

std::string defaultDataDir() {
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
    const fs::path dir = base / "match3battle";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) logLine("cannot create " + dir.string() + ": " + ec.message());
    return dir.string();
}

}  // namespace engine::store
