#pragma once
// Contact sheets: every timeline of a package, a row of sampled frames each,
// drawn by the engine's own painter on a software target, written as PNG pages.
#include <string>

#include "engine/anim/Bundle.hpp"

namespace pkgtool {

// Writes <outPrefix>_<page>.png; returns how many pages were written (0 on failure).
int writeContactSheets(const engine::anim::BundlePtr& bundle, const std::string& title,
                       const std::string& outPrefix);

}  // namespace pkgtool
