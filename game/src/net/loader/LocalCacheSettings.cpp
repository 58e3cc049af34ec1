/*
 * Holds the two process-wide settings and maps addresses to native paths. The working directory is
 * settled by the first read or by a successful set, and goes through directoryPath either way, so
 * getCacheURL builds on one form of path. encode and decode only rewrite text and touch no shared
 * state.
 */
#include "net/loader/LocalCacheSettings.hpp"

#include <cctype>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "engine/net/Address.hpp"
#include "engine/net/FileSystem.hpp"
#include "engine/net/NetEnvironment.hpp"
#include "net/loader/LocalCacheFiles.hpp"

namespace {

std::optional<std::string> g_workingDirectory;
// Empty until set. Loaders that fall back on it read it in their constructors, so it has to be set
// before they are made.
LoaderContext g_defaultContext;

// Replaces every occurrence of `word` (compared without letter case) by `by`.
std::string replaceNoCase(const std::string& s, const std::string& word, const std::string& by) {
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        // `word` must be lower case and not empty: only letters of `s` are lowered, and an empty
        // word would never move `i` on.
        bool match = i + word.size() <= s.size();
        for (size_t k = 0; match && k < word.size(); ++k) {
            match = std::tolower(static_cast<unsigned char>(s[i + k])) == word[k];
        }
        if (match) {
            out += by;
            i += word.size();
        } else {
            out.push_back(s[i++]);
        }
    }
    return out;
}

// Absolute, normal, without a trailing "/": cache paths are built by joining text to it.
std::string directoryPath(const std::string& directory) {
    // A relative path starts at the process's current directory: from /srv/app, "cache//" becomes
    // "/srv/app/cache/" and loses its slash below. A lone "/" is kept.
    std::string path = std::filesystem::absolute(directory).lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string LocalCacheSettings::WORKING_DIRECTORY() {
    if (!g_workingDirectory) {
        g_workingDirectory = directoryPath(engine::net::applicationStorageDirectory());
    }
    return *g_workingDirectory;
}

void LocalCacheSettings::setWORKING_DIRECTORY(const std::string& directory) {
    const std::string path = directoryPath(directory);
    auto& files = engine::net::FileSystem::current();
    if (!files.exists(path)) {
        std::string error;
        if (!files.createDirectories(path, &error)) throw std::runtime_error(error);
    } else if (!files.isDirectory(path)) {
        throw std::runtime_error("Cannot create directory." + path + " is already exists.");
    }
    // Assigned last, so a throw above leaves the earlier directory in force.
    g_workingDirectory = path;
}

const LoaderContext& LocalCacheSettings::DEFAULT_CONTEXT() {
    return g_defaultContext;
}

void LocalCacheSettings::setDEFAULT_CONTEXT(LoaderContext context) {
    g_defaultContext = std::move(context);
}

std::string LocalCacheSettings::encode(const std::string& address) {
    std::string pass1;
    for (const char c : address) {
        if (c == '?') {
            pass1 += "__hatena__";
        } else {
            pass1.push_back(c);
        }
    }
    std::string out;
    for (size_t i = 0; i < pass1.size(); ++i) {
        if (pass1[i] == ':' && i + 1 < pass1.size() &&
            std::isdigit(static_cast<unsigned char>(pass1[i + 1]))) {
            out += "__colon__";
        } else {
            out.push_back(pass1[i]);
        }
    }
    return out;
}

std::string LocalCacheSettings::decode(const std::string& address) {
    // The order shows when markers share underscores: "__colon__hatena__" gives "__colon?", not
    // ":hatena__".
    return replaceNoCase(replaceNoCase(address, "__hatena__", "?"), "__colon__", ":");
}

std::string LocalCacheSettings::getCacheURL(const engine::net::URLRequest& request) {
    if (localcache::isWebAddress(request.url)) {
        const auto file = localcache::cacheFileFor(WORKING_DIRECTORY(), request.url);
        return file ? file->path : std::string();
    }
    return engine::net::resolveAddress(request.url, engine::net::applicationDirectory()).target;
}

void LocalCacheSettings::reset() {
    g_workingDirectory.reset();
    g_defaultContext.reset();
}
