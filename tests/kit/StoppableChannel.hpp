#pragma once
// A playing channel that remembers being stopped, for the tests that check a
// track is stopped on its channel and not only forgotten.
#include "engine/Audio.hpp"

namespace testkit {

class StoppableChannel : public engine::SoundChannel {
public:
    void stop() override { playing_ = false; }
    bool playing() const override { return playing_; }

private:
    bool playing_ = true;
};

}  // namespace testkit
