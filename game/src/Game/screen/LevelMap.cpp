#include "Game/screen/LevelMap.hpp"

#include "Game/Constants/GameConstants.hpp"

int LevelMap::progressPage(int curLevelWin) {
    // Whole-number ceiling of (progress + 1) / 10; a negative progress still gives page 1.
    const int page = curLevelWin + 1 <= 0 ? 0 : (curLevelWin + 1 + 9) / 10;
    return page < 1 ? 1 : page;
}

int LevelMap::progressPage() { return progressPage(GameConstants::curLevelWin); }
