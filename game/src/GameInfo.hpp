#pragma once
// Who the game is to the runtime: the window's title, the folder its saves
// live in under the user's data directory, and the stage it lays out on.
#include "Game/Constants/Constants.hpp"
#include "engine/Application.hpp"

inline constexpr const char* GAME_TITLE = "Match-3 Battle";
inline constexpr const char* GAME_DATA_FOLDER = "match3battle";

inline engine::GameInfo gameInfo() {
    return {GAME_TITLE, GAME_DATA_FOLDER, Constants::STAGE_WIDTH, Constants::STAGE_HEIGHT};
}
