#pragma once
// Text in a box of given size: TrueType fonts through SDL2_ttf, or a bitmap
// font registered by name. Centred both ways by default.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/DisplayObject.hpp"
#include "engine/Texture.hpp"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct BitmapGlyph {
    int x = 0, y = 0, w = 0, h = 0, xOffset = 0, yOffset = 0, xAdvance = 0;
};

class BitmapFont {
public:
    // Parses the common XML glyph format (font/info, common, chars/char,
    // kernings); null with one line on stderr when it does not parse.
    static std::shared_ptr<BitmapFont> fromXml(const std::string& xml, TexturePtr texture);
    const std::string& face() const { return face_; }
    float size() const { return size_; }
    float lineHeight() const { return lineHeight_; }
    const BitmapGlyph* glyph(std::uint32_t codepoint) const;
    int kerning(std::uint32_t first, std::uint32_t second) const;
    const TexturePtr& texture() const { return texture_; }

private:
    std::string face_;
    float size_ = 0, lineHeight_ = 0, base_ = 0;
    std::map<std::uint32_t, BitmapGlyph> glyphs_;
    std::map<std::uint64_t, int> kernings_;
    TexturePtr texture_;
};

// Registry of fonts by name.
class Fonts {
public:
    static void registerBitmapFont(const std::string& name, std::shared_ptr<BitmapFont> font);
    static std::shared_ptr<BitmapFont> bitmapFont(const std::string& name);
    static void unregisterBitmapFont(const std::string& name);
    // A TrueType file for a font name; names the machine lacks ("Arial",
    // "Wide Latin") map to installed faces.
    static std::string trueTypePath(const std::string& name, bool bold);
    static void mapTrueType(const std::string& name, const std::string& path);
    // Pixels per unit at which text is rasterised (the content scale).
    static void setRenderScale(float s);
    static float renderScale();
};

class TextField : public DisplayObject {
public:
    TextField(float width, float height, std::string text = "", std::string fontName = "Arial",
              float fontSize = 12, std::uint32_t color = 0x000000, bool bold = false);

    const std::string& text() const { return text_; }
    void setText(std::string t);
    const std::string& fontName() const { return fontName_; }
    void setFontName(std::string f);
    float fontSize() const { return fontSize_; }
    void setFontSize(float s);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t c);
    bool bold() const { return bold_; }
    void setBold(bool b);
    void setHAlign(HAlign a);
    void setVAlign(VAlign a);
    HAlign hAlign() const { return hAlign_; }
    VAlign vAlign() const { return vAlign_; }
    void setBoxSize(float w, float h);
    float boxWidth() const { return boxW_; }
    float boxHeight() const { return boxH_; }
    // Size of the laid-out text in units (after a render or on demand).
    Rect textBounds();
    // Where the text's pixels lie, in units: a wrapped text's lines may be
    // narrower than its bounds.
    Rect inkBounds() {
        textBounds();
        return inkRect_;
    }

    Rect localBounds() const override { return {0, 0, boxW_, boxH_}; }
    DisplayObject* hitTest(Point local) override;
    bool drawsAt(Point local) override;
    void render(Painter& painter, const Matrix& m, float alpha) override;
    void dispose() override;

private:
    void invalidate();
    void rebuild();
    std::string text_, fontName_;
    float fontSize_;
    std::uint32_t color_;
    bool bold_;
    HAlign hAlign_ = HAlign::Center;
    VAlign vAlign_ = VAlign::Center;
    float boxW_, boxH_;
    bool dirty_ = true;
    TexturePtr rendered_;
    float renderedScale_ = 0;
    Rect textRect_;
    Rect inkRect_;  // where the text's pixels lie, within textRect_
};

}  // namespace engine
