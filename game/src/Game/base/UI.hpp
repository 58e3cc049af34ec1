#pragma once
// The two shared UI packages, loaded once at start-up and kept for the run:
// package 0 "ui/UI_Game.zip" and package 1 "ui/UI_GamePlay.zip".
#include <functional>
#include <memory>
#include <string>

#include "Game/base/KivObject.hpp"
#include "engine/anim/MovieClip.hpp"

class UI {
public:
    static constexpr const char* PACKAGE_UI = "ui/UI_Game.zip";
    static constexpr const char* PACKAGE_GAMEPLAY = "ui/UI_GamePlay.zip";

    // Loads package 0, then package 1, then calls `cb`.
    explicit UI(std::function<void()> cb);

    // A new clip of the timeline `name`: package 0 when typeUI is 0, package 1 otherwise.
    // Null (and one line on stderr) when the package lacks it or is not ready.
    static engine::anim::MovieClipPtr getUiByName(const std::string& name, int typeUI,
                                                  bool touchable = false);

    static inline std::shared_ptr<KivObject> kivUI;
    static inline std::shared_ptr<KivObject> kivUIGamePlay;

private:
    static void loadUIComplete(std::shared_ptr<std::function<void()>> cb);
    static void loadUIGamPlayComplete(std::shared_ptr<std::function<void()>> cb);
    std::shared_ptr<std::function<void()>> callBack_;
};
