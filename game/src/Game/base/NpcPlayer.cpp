/*
 * Ties the NPC side to its battle screen while its board exists.
 */
#include "Game/base/NpcPlayer.hpp"

void NpcPlayer::init(InGame* screen) {
    inGame = screen;
    createMap(false);
}

void NpcPlayer::endLevel() {
    destroy();
    inGame = nullptr;
}
