/*
 * Draws a display object as a texture stretched to its size or, with no texture set, as a solid
 * rectangle in its colour.
 */
#include "engine/Image.hpp"

#include "engine/Render.hpp"

namespace engine {

Image::Image(TexturePtr texture) : texture_(std::move(texture)) {
    if (texture_) {
        w_ = texture_->width();
        h_ = texture_->height();
    }
}

// A null texture keeps the size of the one before, so the image turns into a solid rectangle of
// that size.
void Image::setTexture(TexturePtr t) {
    texture_ = std::move(t);
    if (texture_) {
        w_ = texture_->width();
        h_ = texture_->height();
    }
    markChanged();
}

void Image::setColor(std::uint32_t rgb) {
    set(color_, rgb & 0xffffff);
}

void Image::setSize(float w, float h) {
    w_ = w;
    h_ = h;
    markChanged();
}

Rect Image::localBounds() const {
    return {0, 0, w_, h_};
}

void Image::render(Painter& painter, const Matrix& m, float alpha) {
    // A disposed texture draws nothing at all.
    if (texture_) {
        if (!texture_->disposed()) painter.drawTexture(texture_, w_, h_, m, alpha, color_);
    } else if (w_ > 0 && h_ > 0) {
        painter.drawSolid(w_, h_, m, alpha, color_);
    }
}

void Image::dispose() {
    texture_.reset();
    DisplayObject::dispose();
}

}  // namespace engine
