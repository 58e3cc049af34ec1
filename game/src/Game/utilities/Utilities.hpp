#pragma once
// Sound playback by key and the colour filters of display objects.
#include <cstdint>
#include <string>

#include "engine/Audio.hpp"
#include "engine/DisplayObject.hpp"
#include "engine/TextField.hpp"

class Utilities {
public:
    Utilities() = delete;

    // Plays the sound of `key` from its start; loop: repeats after the first.
    // An unknown key throws as Assets::getSound does.
    static void playSound(const std::string& key, int loop = 0);
    // The same, handing back the channel so the caller can stop it.
    static engine::SoundChannelPtr playSoundChanel(const std::string& key, int loop = 0);
    // Stops that playback; no channel: nothing to do.
    static void stopSoundChanel(const engine::SoundChannelPtr& channel);

    // Replaces any filter with a brightness offset (-1..1); 0 shows the colours as they are.
    static void addBrighness(engine::DisplayObject* obj, double value = -0.5);
    static void addBrighness(const engine::DisplayObjectPtr& obj, double value = -0.5) {
        addBrighness(obj.get(), value);
    }
    // Text outlines are not drawn: the text fields handed here show plain.
    static void addOutline(engine::TextField* field, std::uint32_t color = 0x00FFFF, int blurX = 3,
                           int blurY = 3, int strength = 5);
    static void addOutline(const std::shared_ptr<engine::TextField>& field,
                           std::uint32_t color = 0x00FFFF, int blurX = 3, int blurY = 3,
                           int strength = 5) {
        addOutline(field.get(), color, blurX, blurY, strength);
    }
    // Replaces any filter with a hue rotation by value x half a turn (-1..1),
    // keeping the brightness the old filter had, so a darkened object stays dark.
    static void addHue(engine::DisplayObject* obj, double value);
    static void addHue(const engine::DisplayObjectPtr& obj, double value) {
        addHue(obj.get(), value);
    }
};
