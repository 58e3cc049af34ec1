#pragma once

#include <functional>
#include <string>

#include "Rig.hpp"
#include "kit/PackageBuilder.hpp"

namespace rig {

// Hands a rig to the kit's package builder (atlases at 1x and 2x).
kit::PackageBuilder toBuilder(const Package& pkg);
void writePackage(const Package& pkg, const std::string& zipPath);

// Runs jobs 0..count-1 on all cores; rethrows the first failure.
void parallelFor(int count, const std::function<void(int)>& job);

}  // namespace rig
