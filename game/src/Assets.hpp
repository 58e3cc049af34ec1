#pragma once
// The registry of what the game carries outside its packages: the 28 sounds
// by key, the embedded textures (made on first use, cached by key), the
// bitmap font, and the whole-number content scale factor textures are made at.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AssetEmbeds_1x.hpp"
#include "engine/Audio.hpp"
#include "engine/Texture.hpp"

class Assets {
public:
    Assets() = delete;

    // Keys in the order prepareSounds registers them.
    static const std::array<const char*, 28> SOUND_KEYS;

    // A new instance of an embedded item: its bytes and what they are.
    struct Embedded {
        std::string key;
        AssetEmbeds_1x::Kind kind = AssetEmbeds_1x::Kind::Bitmap;
        std::vector<std::uint8_t> bytes;
        int pixelScale = 1;  // 2 for the @2x copy of a bitmap
    };

    // Registers the 28 sounds of sounds/<key>.wav with the application's audio
    // device. Nothing is read here: the device decodes the effects in the
    // background and streams the music tracks while they play.
    static void prepareSounds();
    // The long looping tracks (battle music, map music), which are streamed.
    static bool isMusic(const std::string& key);
    // Throws std::invalid_argument("Sound not found: " + key) for a key outside the table.
    static engine::SoundPtr getSound(const std::string& key);
    // The cached texture of an embedded bitmap; null for anything else.
    static engine::TexturePtr getTexture(const std::string& key);
    // Reads the item of that key anew; nullopt for an unknown key or an unreadable file.
    static std::optional<Embedded> create(const std::string& key);
    // Registers the bitmap font "desyrel", once.
    static void loadBitmapFonts();

    static int contentScaleFactor() { return contentScaleFactor_; }
    // Disposes the cached textures and keeps the whole part of the factor (at least 1).
    static void contentScaleFactor(double value);
    static void setContentScaleFactor(double value) { contentScaleFactor(value); }

    static bool bitmapFontLoaded() { return bitmapFontLoaded_; }
    // Back to the state of a fresh run (tests).
    static void reset();

private:
    static inline std::map<std::string, engine::TexturePtr> textures_;
    static inline std::map<std::string, engine::SoundPtr> sounds_;
    static inline int contentScaleFactor_ = 1;
    static inline bool bitmapFontLoaded_ = false;
};
