/*
 * Thin helpers over the sound assets and the colour filter. Both filter setters build a new
 * filter, so their order counts: hue after brightness keeps both, brightness after hue drops the
 * hue.
 */
#include "Game/utilities/Utilities.hpp"

#include <algorithm>

#include "Assets.hpp"

void Utilities::playSound(const std::string& key, int loop) {
    playSoundChanel(key, loop);
}

engine::SoundChannelPtr Utilities::playSoundChanel(const std::string& key, int loop) {
    // A negative repeat count is raised to 0, a single play.
    return Assets::getSound(key)->play(std::max(0, loop));
}

void Utilities::stopSoundChanel(const engine::SoundChannelPtr& channel) {
    if (channel) channel->stop();
}

void Utilities::addBrighness(engine::DisplayObject* obj, double value) {
    if (!obj) return;
    engine::ColorMatrixFilter f;
    f.brightness = static_cast<float>(std::clamp(value, -1.0, 1.0));
    obj->setFilter(f);
}

void Utilities::addOutline(engine::TextField*, std::uint32_t, int, int, int) {}

void Utilities::addHue(engine::DisplayObject* obj, double value) {
    if (!obj) return;
    engine::ColorMatrixFilter f;
    // Only brightness is carried over; the old hue is replaced, not added to.
    if (obj->filter()) f.brightness = obj->filter()->brightness;
    f.hue = static_cast<float>(std::clamp(value, -1.0, 1.0));
    obj->setFilter(f);
}
