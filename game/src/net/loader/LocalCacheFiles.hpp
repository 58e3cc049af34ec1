#pragma once
// The file work shared by the three cache loaders: where a web address is
// kept, how a fresh copy replaces the old one, and how relative addresses
// resolve against a context.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/loader/LoaderInfo.hpp"

namespace localcache {

// Begins with "http", so secure addresses count too.
bool isWebAddress(const std::string& address);

struct CacheFile {
    std::string directoryPart;  // encoded, between the first "://" and the last "/"
    std::string fileName;       // encoded, after the last "/"
    std::string path;           // working directory + "/" + directoryPart + "/" + fileName
};

// The cache file of a web address, or nothing when the address cannot be
// cached: no file name, or a path segment that is "." or ".." (also when
// percent-encoded), which could lead out of the working directory.
std::optional<CacheFile> cacheFileFor(const std::string& workingDirectory,
                                      const std::string& webAddress);

// Writes a downloaded copy; the previous one waits beside it as ".tmp" and
// comes back when the write fails. Reports nothing.
void writeCacheFile(const CacheFile& file, const std::vector<std::uint8_t>& bytes);

// A relative address resolved against the context: inside it when the
// context is a directory, beside it otherwise.
std::string resolveAgainstContext(const LoaderInfo& context, const std::string& address);

// The web address that a relative address had, when the context is itself a
// cache file under the working directory; nothing otherwise.
std::optional<std::string> rebuildWebAddress(const LoaderInfo& context,
                                             const std::string& workingDirectory,
                                             const std::string& address);

}  // namespace localcache
