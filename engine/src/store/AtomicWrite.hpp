#pragma once
// The store's own atomic replace of a file, kept here so the store depends on
// nothing else in the engine.
#include <string>
#include <string_view>

namespace engine::store::detail {

// Temporary file beside `path`, write, fsync, rename over `path`, fsync the
// directory. On failure `path` is untouched and `error` says why in one line.
bool writeAtomic(const std::string& path, std::string_view bytes, std::string& error);

// Prefix of the temporary files writeAtomic leaves behind when the process dies mid-write.
std::string tempPrefix(const std::string& path);

}  // namespace engine::store::detail
