// One fresh start of the mixer, as the game makes it: effects registered for
// the worker to decode while this thread at once streams a track and plays
// every effect. SDL sets up its conversion once per process, so each run is a
// process of its own. Any sound that fails to load says so on stderr; the exit
// status is 1 when one did not decode.
//   decode_race_child DIR   (DIR holding track.wav and e0.wav .. e7.wav)
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Audio.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: decode_race_child DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    auto device = engine::AudioDevice::openDefault();
    if (device->silent()) return 3;
    std::vector<engine::SoundPtr> effects;
    for (int i = 0; i < 8; ++i)
        effects.push_back(
            device->load("e" + std::to_string(i), dir + "/e" + std::to_string(i) + ".wav"));
    // The last effect first: the worker is busy with the first ones, so this
    // one is decoded here, at the same time.
    std::vector<engine::SoundChannelPtr> playing;
    for (auto it = effects.rbegin(); it != effects.rend(); ++it) playing.push_back((*it)->play(0));
    playing.push_back(device->loadMusic("track", dir + "/track.wav")->play(0));
    int silent = 0;
    for (const auto& channel : playing) silent += !channel->playing();
    return silent == 0 ? 0 : 1;
}
