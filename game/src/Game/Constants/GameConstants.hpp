#pragma once
#include <cstdint>
#include <string>

// Battle flags, the single-mode progress and the asset folders.
class GameConstants {
public:
    GameConstants() = delete;
    static inline bool PAUSE_GAME = false;
    static inline bool END_GAME = false;
    static inline std::string TEAM_LOSE = "";
    static inline std::int32_t curLevelWin = 0;
    static inline const std::string pathUi = "ui/";
    static inline const std::string pathEffect = "effect/";
    static inline const std::string pathMap = "map/";
    static inline const std::string pathPet = "pet/";

    // Back to the values of a fresh process (tests).
    static void reset() {
        PAUSE_GAME = false;
        END_GAME = false;
        TEAM_LOSE = "";
        curLevelWin = 0;
    }
};
