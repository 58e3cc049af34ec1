#pragma once
// Process-wide settings of the local cache: the working directory under which
// every cache file lives, the default context, and the encoding of web
// addresses into file paths.
#include <string>

#include "engine/net/URLLoader.hpp"
#include "net/loader/LoaderInfo.hpp"

class LocalCacheSettings {
public:
    LocalCacheSettings() = delete;

    // Native path of the working directory. Read before anything set it, it
    // becomes the application storage directory, so it is never empty.
    static std::string WORKING_DIRECTORY();
    // Creates the directory when nothing is there. Throws std::runtime_error
    // when a file is in the way ("Cannot create directory.<path> is already
    // exists.") or the directory cannot be made; the old value then stays.
    static void setWORKING_DIRECTORY(const std::string& directory);

    static const LoaderContext& DEFAULT_CONTEXT();
    static void setDEFAULT_CONTEXT(LoaderContext context);

    // "?" becomes "__hatena__", then ":" before digits becomes "__colon__".
    static std::string encode(const std::string& address);
    // Inverse, in any letter case: "__hatena__" to "?", then "__colon__" to ":".
    static std::string decode(const std::string& address);

    // Native path of the cache file of a web address (empty when the address
    // cannot be cached); for any other address, the native path it names.
    static std::string getCacheURL(const engine::net::URLRequest& request);

    // Back to the start-up state: no working directory chosen, no default context.
    static void reset();
};
