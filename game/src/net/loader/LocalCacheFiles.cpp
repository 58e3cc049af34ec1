/*
 * Maps web addresses to files under a working directory and back again, and replaces cached copies
 * on disk. cacheFileFor splits an encoded address into directory and name and refuses one that
 * could lead elsewhere; rebuildWebAddress reverses that mapping for a context that is itself a
 * cached file. The functions keep no state of their own, so the working directory comes in with
 * each call that needs it.
 */
#include "net/loader/LocalCacheFiles.hpp"

#include <filesystem>

#include "engine/net/Address.hpp"
#include "engine/net/FileSystem.hpp"
#include "engine/net/NetEnvironment.hpp"
#include "net/loader/LocalCacheSettings.hpp"

namespace localcache {
namespace fs = std::filesystem;
using engine::net::FileSystem;

namespace {

// A segment that a file system, a server or a later decoding step could read
// as "stay here" or "go up".
bool climbs(const std::string& rawSegment) {
    // Decoding can reveal separators inside one raw segment: "%2e%2e%2fx" becomes "../x", whose
    // first piece is "..", so the result is true.
    const std::string decoded = engine::net::percentDecode(rawSegment);
    // A NUL could end the path early in a C-style file call, which would then see another name
    // than the one checked here.
    if (rawSegment.find('\0') != std::string::npos || decoded.find('\0') != std::string::npos) {
        return true;
    }
    size_t start = 0;
    while (start <= decoded.size()) {
        size_t end = decoded.find_first_of("/\\", start);
        if (end == std::string::npos) end = decoded.size();
        const std::string piece = decoded.substr(start, end - start);
        if (piece == "." || piece == "..") return true;
        start = end + 1;
    }
    return false;
}

// Compares normalised text without consulting the disk. The closing slash in the prefix matters:
// "/data/cache2/x" is not inside "/data/cache". The directory itself does not count as inside
// either, since the path must be longer than the prefix.
bool inside(const std::string& directory, const std::string& path) {
    const std::string dir = fs::path(directory).lexically_normal().string();
    const std::string p = fs::path(path).lexically_normal().string();
    const std::string prefix = dir.ends_with('/') ? dir : dir + "/";
    return p.size() > prefix.size() && p.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool isWebAddress(const std::string& address) {
    return address.starts_with("http");
}

std::optional<CacheFile> cacheFileFor(const std::string& workingDirectory,
                                      const std::string& webAddress) {
    const std::string encoded = LocalCacheSettings::encode(webAddress);
    const size_t scheme = encoded.find("://");
    if (scheme == std::string::npos) return std::nullopt;
    // The scheme is dropped here, so the http and https forms of one address share a cache file.
    const std::string rest = encoded.substr(scheme + 3);
    const size_t lastSlash = rest.rfind('/');
    if (lastSlash == std::string::npos || lastSlash + 1 == rest.size()) return std::nullopt;

    CacheFile file{rest.substr(0, lastSlash), rest.substr(lastSlash + 1), {}};
    size_t start = 0;
    // Covers the host and the file name as well as the directories between them.
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        if (climbs(rest.substr(start, end - start))) return std::nullopt;
        start = end + 1;
    }
    // Joined as text: a directory part that starts with "/" must not make the path absolute.
    file.path = workingDirectory + "/" + file.directoryPart + "/" + file.fileName;
    // A second check, on the joined path as a whole, after the segments have passed one by one.
    if (!inside(workingDirectory, file.path)) return std::nullopt;
    return file;
}

void writeCacheFile(const CacheFile& file, const std::vector<std::uint8_t>& bytes) {
    FileSystem& disk = FileSystem::current();
    const std::string temp = file.path + ".tmp";
    // The old copy must be set aside before the write, which replaces the file in place.
    if (disk.exists(file.path)) disk.copy(file.path, temp);
    bool ok = disk.write(file.path, bytes);
    // Failing to remove the spare copy counts as a failed write, so the next line puts the earlier
    // content back.
    if (ok && disk.exists(temp)) ok = disk.remove(temp);
    if (!ok && disk.exists(temp)) disk.move(temp, file.path);
}

std::string resolveAgainstContext(const LoaderInfo& context, const std::string& address) {
    const auto where =
        engine::net::resolveAddress(context.url, engine::net::applicationDirectory());
    if (where.kind != engine::net::AddressKind::File) {
        // A web document: its neighbours live beside it, under the same address.
        const size_t slash = context.url.rfind('/');
        return (slash == std::string::npos ? std::string() : context.url.substr(0, slash + 1)) +
               address;
    }
    const fs::path base(where.target);
    // For a file, ".." cancels its name once normalised: "/docs/page.html" with "img/a.png" gives
    // "/docs/img/a.png". An absolute address replaces the base altogether.
    const fs::path resolved =
        FileSystem::current().isDirectory(where.target) ? base / address : base / ".." / address;
    return engine::net::fileUrlFromPath(resolved.lexically_normal().string());
}

std::optional<std::string> rebuildWebAddress(const LoaderInfo& context,
                                             const std::string& workingDirectory,
                                             const std::string& address) {
    const auto where =
        engine::net::resolveAddress(context.url, engine::net::applicationDirectory());
    if (where.kind != engine::net::AddressKind::File) return std::nullopt;
    std::string path = where.target;
    // The added slash makes the match end at a whole directory name, so "/cache2" is not taken for
    // "/cache".
    const size_t at = path.find(workingDirectory + "/");
    if (at == std::string::npos) return std::nullopt;
    path.replace(at, workingDirectory.size(), "http:/");
    const size_t slash = path.rfind('/');
    return LocalCacheSettings::decode(path.substr(0, slash) + "/" + address);
}

}  // namespace localcache
