/*
 * Holds the fixed table of embedded files and looks items up in it by key. The table is a
 * compile-time constant, so the pointers and the span handed out stay valid for the whole run.
 */
#include "AssetEmbeds_1x.hpp"

namespace {

using Kind = AssetEmbeds_1x::Kind;

// The font's glyph description measures the 1x texture, so the font keeps it
// at every scale.
constexpr AssetEmbeds_1x::Item kItems[] = {
    {"Background", Kind::Bitmap, "embedded/Background.png", "embedded/Background@2x.png"},
    {"ready", Kind::Bitmap, "embedded/ready.png", "embedded/ready@2x.png"},
    {"BackgroundMap", Kind::Bitmap, "embedded/BackgroundMap.png", "embedded/BackgroundMap@2x.png"},
    {"DesyrelTexture", Kind::Bitmap, "embedded/DesyrelTexture.png", nullptr},
    {"DesyrelXml", Kind::Xml, "embedded/DesyrelXml.xml", nullptr},
    {"Loading", Kind::Bitmap, "embedded/Loading.png", "embedded/Loading@2x.png"},
    {"vsImage", Kind::Bitmap, "embedded/vsImage.png", "embedded/vsImage@2x.png"},
    {"btnStart", Kind::Bitmap, "embedded/btnStart.png", "embedded/btnStart@2x.png"},
    {"btnPvp", Kind::Bitmap, "embedded/btnPvp.png", "embedded/btnPvp@2x.png"},
};

}  // namespace

// Compares the text of the keys one by one, with case, and returns the first match; callers must
// check for null.
const AssetEmbeds_1x::Item* AssetEmbeds_1x::find(const std::string& key) {
    for (const Item& i : kItems)
        if (key == i.key) return &i;
    return nullptr;
}

std::span<const AssetEmbeds_1x::Item> AssetEmbeds_1x::items() {
    return kItems;
}
