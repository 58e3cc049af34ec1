#pragma once
// Who the game is to the runtime: the window's title, the folder its saves
// live in under the user's data directory, the stage it lays out on and the
// packages its first screen waits for.
#include "Game/Constants/Constants.hpp"
#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "engine/Application.hpp"

inline constexpr const char* GAME_TITLE = "Match-3 Battle";
inline constexpr const char* GAME_DATA_FOLDER = "match3battle";

inline engine::GameInfo gameInfo() {
    // The menu waits for both interface packages; the pieces load beside them.
    return {GAME_TITLE,
            GAME_DATA_FOLDER,
            Constants::STAGE_WIDTH,
            Constants::STAGE_HEIGHT,
            {UI::PACKAGE_UI, UI::PACKAGE_GAMEPLAY, PieceUI::PACKAGE}};
}
