/*
 * Ties the user side to its battle screen while its board exists.
 */
#include "Game/base/MyPlayer.hpp"

void MyPlayer::init(InGame* screen) {
    inGame = screen;
    createMap(true);
}

void MyPlayer::endLevel() {
    destroy();
    inGame = nullptr;
}
