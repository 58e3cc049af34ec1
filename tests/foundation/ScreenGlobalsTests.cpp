/*
 * Checks the map page worked out from a player's progress and the start values of the screens'
 * static state.
 */
#include <gtest/gtest.h>

#include "Game/screen/LevelMap.hpp"
#include "Game/screen/Menu.hpp"
#include "Game/screen/PvpGame.hpp"

TEST(ScreenGlobals, ProgressPageHoldsTheFrontierPet) {
    // Each page spans ten steps: 55 / 10 + 1 = 6. Progress of -1 still gives page 1.
    const std::pair<int, int> cases[] = {{0, 1},  {9, 1},   {10, 2},  {19, 2},   {55, 6},
                                         {89, 9}, {90, 10}, {99, 10}, {100, 11}, {-1, 1}};
    for (auto [progress, page] : cases)
        EXPECT_EQ(LevelMap::progressPage(progress), page) << progress;
}

TEST(ScreenGlobals, DefaultsAreSingleModeOnPageOneWithNoOpponentDrawn) {
    EXPECT_EQ(Menu::gameMode, 0);
    EXPECT_EQ(LevelMap::curMapId, 1);
    EXPECT_TRUE(PvpGame::getIdUserPVP().empty());
}
