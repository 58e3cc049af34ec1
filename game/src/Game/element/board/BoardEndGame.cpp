// The end of a battle on one board: the knock-out, the end animation and the
// result popup with the progress it saves.
#include "Game/element/BoardGame.hpp"

void BoardGame::showAnimationEndGame() {}
