#pragma once
// The check of a whole application directory: every package the game needs,
// as it needs it, and every other package shipped there still readable.
#include <filesystem>
#include <string>
#include <vector>

#include "Needs.hpp"

namespace pkgtool {

struct CheckReport {
    int checked = 0;
    int failed = 0;  // packages with at least one line below
    // "FAIL <package>: <why>", the needed packages in the order of the needs,
    // then the others in name order: the same whatever the number of workers.
    std::vector<std::string> lines;
};

// Every .zip under the directory, as paths relative to it, sorted.
std::vector<std::string> shippedPackages(const std::filesystem::path& appDir);

// Packages are decoded on `workers` threads at once (at least one).
CheckReport checkAppDir(const std::filesystem::path& appDir, const std::vector<PackageNeed>& needs,
                        int workers);

}  // namespace pkgtool
