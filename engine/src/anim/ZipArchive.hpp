#pragma once
// A read-only zip archive over bytes in memory (libzip). Entries are read
// whole or by their first bytes, with a cap on the size an entry may claim,
// so a hostile archive cannot make us allocate what it only pretends to hold.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct zip;

namespace engine::anim {

class ZipArchive {
public:
    // Null with `error` set when the bytes are not a readable zip.
    static std::unique_ptr<ZipArchive> open(std::span<const std::uint8_t> bytes,
                                            std::string* error);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool has(const std::string& entry) const;
    // The whole entry; nullopt with `error` set when it is missing, larger
    // than maxBytes or corrupt.
    std::optional<std::vector<std::uint8_t>> read(const std::string& entry, std::size_t maxBytes,
                                                  std::string* error) const;
    // Up to n first bytes of an entry.
    std::optional<std::vector<std::uint8_t>> readPrefix(const std::string& entry, std::size_t n,
                                                        std::string* error) const;

private:
    explicit ZipArchive(zip* z) : zip_(z) {}
    std::optional<std::vector<std::uint8_t>> readImpl(const std::string& entry, std::size_t cap,
                                                      bool whole, std::string* error) const;
    zip* zip_;
};

}  // namespace engine::anim
