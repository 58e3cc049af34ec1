/*
 * Loads the sounds up front and the textures on demand, keeping both by key. prepareSounds() has
 * to run before getSound(), which throws for a key it does not hold. getTexture() reads its bytes
 * through create(), which picks the sharper file by the content scale factor, and changing that
 * factor empties the texture cache.
 */
#include "Assets.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "engine/Application.hpp"
#include "engine/FileLoader.hpp"
#include "engine/TextField.hpp"

namespace {

std::string appDir() {
    // The current file loader's directory goes first, then the application's. With neither,
    // resolve() leaves paths relative to the working directory.
    if (engine::FileLoader* f = engine::FileLoader::current()) return f->appDir();
    if (engine::Application* a = engine::Application::current()) return a->appDir();
    return {};
}

std::string resolve(const std::string& relative) {
    const std::string dir = appDir();
    return dir.empty() ? relative : dir + "/" + relative;
}

// Stands in for a sound whose file could not be read, so that a missing
// file costs its sound and not the game.
class SilentSound : public engine::Sound {
public:
    explicit SilentSound(std::string key) : key_(std::move(key)) {}
    // Callers get a real channel, not null, and it reports at once that it is not playing.
    engine::SoundChannelPtr play(int) override { return std::make_shared<Channel>(); }
    const std::string& key() const override { return key_; }

private:
    struct Channel : engine::SoundChannel {
        void stop() override {}
        bool playing() const override { return false; }
    };
    std::string key_;
};

}  // namespace

const std::array<const char*, 28> Assets::SOUND_KEYS = {
    "Click",       "Bomb",          "Exellen",       "Go",         "Good",    "Lazer",   "NoMove",
    "Spectacular", "Unbeileivable", "Match1",        "Match2",     "Match3",  "Match4",  "Match5",
    "Match6",      "Hut",           "levelComplete", "battleLose", "battle1", "battle2", "battle3",
    "battle4",     "battle5",       "battle6",       "fight",      "ko",      "home1",   "burning",
};

void Assets::prepareSounds() {
    engine::AudioDevice* device = engine::AudioDevice::current();
    if (!device && engine::Application::current())
        device = &engine::Application::current()->audio();
    for (const char* key : SOUND_KEYS) {
        engine::SoundPtr sound;
        const std::string path = resolve(std::string("sounds/") + key + ".wav");
        if (device) sound = isMusic(key) ? device->loadMusic(key, path) : device->load(key, path);
        // Covers both a missing device and a failed load, so afterwards getSound() finds every key
        // of SOUND_KEYS.
        if (!sound) sound = std::make_shared<SilentSound>(key);
        sounds_[key] = std::move(sound);
    }
}

bool Assets::isMusic(const std::string& key) {
    // Music is "home1" and "battle1" to "battle6". The length test comes before key[6] is read and
    // keeps out longer keys such as "battleLose", which is an ordinary sound.
    return key == "home1" ||
           (key.size() == 7 && key.starts_with("battle") && key[6] >= '1' && key[6] <= '6');
}

engine::SoundPtr Assets::getSound(const std::string& key) {
    auto it = sounds_.find(key);
    if (it == sounds_.end()) throw std::invalid_argument("Sound not found: " + key);
    return it->second;
}

std::optional<Assets::Embedded> Assets::create(const std::string& key) {
    const AssetEmbeds_1x::Item* item = AssetEmbeds_1x::find(key);
    if (!item) {
        std::fprintf(stderr, "Assets: no embedded item %s\n", key.c_str());
        return std::nullopt;
    }
    Embedded e;
    e.key = key;
    e.kind = item->kind;
    // The sharper copy is tried only from factor 2 up. If it cannot be read, the 1x file is used
    // without a message.
    if (item->file2x && contentScaleFactor_ >= 2) {
        engine::LoadResult r = engine::readFile(resolve(item->file2x));
        if (r.ok) {
            e.bytes = std::move(r.bytes);
            e.pixelScale = 2;
            return e;
        }
    }
    engine::LoadResult r = engine::readFile(resolve(item->file));
    if (!r.ok) {
        std::fprintf(stderr, "Assets: cannot read %s\n", r.error.c_str());
        return std::nullopt;
    }
    e.bytes = std::move(r.bytes);
    return e;
}

engine::TexturePtr Assets::getTexture(const std::string& key) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    std::optional<Embedded> item = create(key);
    if (!item || item->kind != AssetEmbeds_1x::Kind::Bitmap) return nullptr;
    // A bitmap w pixels wide is w / factor units wide; the sharper copy has
    // twice the pixels for the same size, so it divides by twice the factor.
    const float scale = static_cast<float>(contentScaleFactor_ * item->pixelScale);
    engine::TexturePtr tex = engine::Texture::fromPngBytes(item->bytes, scale, "embedded " + key);
    if (!tex) return nullptr;
    // Only successes are kept, so a key that failed is read again on the next call.
    textures_[key] = tex;
    return tex;
}

void Assets::contentScaleFactor(double value) {
    // Textures are disposed, not just dropped, so callers have to ask getTexture() again after a
    // change.
    for (auto& [key, tex] : textures_)
        if (tex) tex->dispose();
    textures_.clear();
    // The whole part, as the textures are made at whole factors; below 1
    // (a viewport narrower than the stage) would give 0, so 1 it is.
    const double whole = std::isfinite(value) ? std::floor(value) : 1.0;
    contentScaleFactor_ =
        whole < 1 ? 1 : static_cast<int>(std::min(whole, double(std::numeric_limits<int>::max())));
}

void Assets::loadBitmapFonts() {
    if (bitmapFontLoaded_) return;
    engine::TexturePtr texture = getTexture("DesyrelTexture");
    std::optional<Embedded> xml = create("DesyrelXml");
    if (!texture || !xml) {
        std::fprintf(stderr, "Assets: bitmap font desyrel not registered: files missing\n");
        return;
    }
    auto font =
        engine::BitmapFont::fromXml(std::string(xml->bytes.begin(), xml->bytes.end()), texture);
    if (!font) return;
    engine::Fonts::registerBitmapFont("desyrel", std::move(font));
    // Set only once the font is registered, so a failed attempt can be repeated.
    bitmapFontLoaded_ = true;
}

void Assets::reset() {
    textures_.clear();
    sounds_.clear();
    contentScaleFactor_ = 1;
    // Lets the next loadBitmapFonts() register the font again, with a texture read anew.
    bitmapFontLoaded_ = false;
}
