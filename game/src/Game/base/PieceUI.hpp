#pragma once
// The piece package "ui/PieceGamePlay.zip", loaded once at start-up and kept for the run.
#include <functional>
#include <memory>
#include <string>

#include "Game/base/KivObject.hpp"
#include "engine/anim/MovieClip.hpp"

class PieceUI {
public:
    static constexpr const char* PACKAGE = "ui/PieceGamePlay.zip";

    // `cb` may be empty: nothing waits for the piece package at start-up.
    explicit PieceUI(std::function<void()> cb = {});

    // A new, untouchable clip of the timeline `name`; null when absent or not ready.
    static engine::anim::MovieClipPtr getUiByName(const std::string& name);

    static inline std::shared_ptr<KivObject> kivUI;

private:
    std::shared_ptr<std::function<void()>> callBack_;
};
