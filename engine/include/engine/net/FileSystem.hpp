#pragma once
// File entries by native path: what the local cache needs of the disk. Every
// operation reports failure instead of throwing. The methods are virtual so
// that a test can make one of them fail.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::net {

class FileSystem {
public:
    using Bytes = std::vector<std::uint8_t>;
    virtual ~FileSystem() = default;

    virtual bool exists(const std::string& path) const;
    virtual bool isDirectory(const std::string& path) const;
    virtual std::optional<Bytes> read(const std::string& path, std::string* error = nullptr) const;
    // Creates the parent directories, writes a temporary beside the file,
    // flushes it to disk and renames it over the file: the old content or the
    // new, never a torn file.
    virtual bool write(const std::string& path, const Bytes& bytes, std::string* error = nullptr);
    // Both replace whatever lies at `to`.
    virtual bool copy(const std::string& from, const std::string& to, std::string* error = nullptr);
    virtual bool move(const std::string& from, const std::string& to, std::string* error = nullptr);
    // A file or an empty directory; a missing path is a failure.
    virtual bool remove(const std::string& path, std::string* error = nullptr);
    // Creates the directory and its parents; an existing directory is fine.
    virtual bool createDirectories(const std::string& path, std::string* error = nullptr);

    // The file system the game uses: the local disk unless a test installed another.
    static FileSystem& current();
    static void setCurrent(FileSystem* fs);
};

}  // namespace engine::net
