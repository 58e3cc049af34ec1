#pragma once
// Atlas pages of a package: PNG bytes decoded with libpng's simplified
// reader, which reports a broken file through its message instead of
// printing on standard error, so a refused package costs one line.
#include <cstdint>
#include <span>
#include <string>

#include "engine/Texture.hpp"

namespace engine::anim {

// RGBA pixels of a page that must measure w x h; null with `error` set.
SurfacePtr decodePngPage(std::span<const std::uint8_t> bytes, std::uint32_t w, std::uint32_t h,
                         std::string* error);

}  // namespace engine::anim
