#pragma once
// Reading a package as the game does, listing what it holds, and checking it
// against what the game needs of it.
#include <ostream>
#include <string>
#include <vector>

#include "Needs.hpp"
#include "engine/anim/Bundle.hpp"

namespace pkgtool {

// Decodes the file at scale 1; null with `error` set to one line.
engine::anim::BundlePtr loadPackage(const std::string& file, const std::string& name,
                                    std::string* error);

// Timelines in package order with frame count, rate, loop flag and the named
// children of frame 1 (and those that only appear later).
void listPackage(const engine::anim::schema::Package& p, std::ostream& out);

// Every way the package falls short of the need, one line each.
std::vector<std::string> checkPackage(const engine::anim::schema::Package& p,
                                      const PackageNeed& need);

}  // namespace pkgtool
