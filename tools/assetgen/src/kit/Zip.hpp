// Deterministic zip writing (fixed timestamps, fixed order) and plain reading.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct ZipEntry {
    std::string name;
    std::vector<std::uint8_t> bytes;
    bool compress = true;  // PNGs are stored as they are
};

// Writes the entries in order; the file appears atomically.
void writeZip(const std::string& path, const std::vector<ZipEntry>& entries);

std::vector<std::string> zipEntryNames(const std::string& path);
std::vector<std::uint8_t> readZipEntry(const std::string& path, const std::string& name);

}  // namespace kit
