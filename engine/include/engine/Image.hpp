#pragma once
#include "engine/DisplayObject.hpp"
#include "engine/Texture.hpp"

namespace engine {

// A texture drawn at its own size; width and height scale it.
class Image : public DisplayObject {
public:
    explicit Image(TexturePtr texture = nullptr);
    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr t);
    // Pixels of the texture are tinted by this colour (0xRRGGBB); white leaves them.
    void setColor(std::uint32_t rgb);
    std::uint32_t color() const { return color_; }
    // Draw a texture-less image as a solid rectangle of this size.
    void setSize(float w, float h);

    Rect localBounds() const override;
    void render(Painter& painter, const Matrix& m, float alpha) override;
    void dispose() override;

private:
    TexturePtr texture_;
    std::uint32_t color_ = 0xffffff;
    float w_ = 0, h_ = 0;
};

// A solid rectangle.
class Quad : public Image {
public:
    Quad(float w, float h, std::uint32_t rgb) {
        setSize(w, h);
        setColor(rgb);
    }
};

}  // namespace engine
