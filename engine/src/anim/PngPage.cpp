/*
 * Decodes PNG bytes held in memory into an RGBA surface in two steps: the header comes first, so a
 * page of the wrong size is refused before a surface is allocated, then the pixels are written
 * straight into the surface.
 */
#include "anim/PngPage.hpp"

#include <SDL.h>
#include <png.h>

#include <cstring>

namespace engine::anim {

SurfacePtr decodePngPage(std::span<const std::uint8_t> bytes, std::uint32_t w, std::uint32_t h,
                         std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        *error = std::string("does not decode: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    if (image.width != w || image.height != h) {
        png_image_free(&image);
        *error = "decodes to another size";
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h),
                                                      32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        png_image_free(&image);
        *error = "cannot be held in memory";
        return nullptr;
    }
    // The pitch serves as the row stride because SDL may pad its rows; with one-byte channels both
    // count the same units.
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        *error = std::string("does not decode: ") + image.message;
        png_image_free(&image);
        return nullptr;
    }
    return surface;
}

}  // namespace engine::anim
