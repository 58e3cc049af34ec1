#pragma once
// A popup with nothing to show closes itself rather than leave an empty layer
// over the menu. The close waits for the next frame, so the package object is
// not ended inside its own load completion; it is dropped if the popup goes first.
#include <string>

#include "engine/DisplayEngine.hpp"
#include "engine/DisplayObject.hpp"
#include "engine/Lifetime.hpp"

inline void closeOnNextFrame(engine::Sprite& popup, const std::string& closeEvent,
                             const engine::WeakToken& alive) {
    engine::DisplayEngine* display = engine::DisplayEngine::current();
    if (!display) {
        popup.dispatchEventWith(closeEvent);
        return;
    }
    engine::Sprite* self = &popup;
    display->juggler().delayCall(
        0,
        [self, closeEvent, alive] {
            if (!alive.expired()) self->dispatchEventWith(closeEvent);
        },
        1, {}, alive);
}
