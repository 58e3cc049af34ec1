#pragma once
// The images and the font description the game carries outside its
// packages, by key. Each is a file under embedded/ in the application
// directory: <key>.png, and <key>@2x.png where a sharper copy exists.
#include <span>
#include <string>

class AssetEmbeds_1x {
public:
    enum class Kind { Bitmap, Xml };
    struct Item {
        const char* key;
        Kind kind;
        const char* file;    // relative to the application directory
        const char* file2x;  // the 2x copy, or null
    };

    AssetEmbeds_1x() = delete;
    // The item of that key, or null.
    static const Item* find(const std::string& key);
    static std::span<const Item> items();
};
