#pragma once
// What a board needs of the battle side that owns it. The side builds the
// board, places it and tears it down; the board reaches back only through
// these calls: where its bars go (the side's own view, whose parent is the
// battle screen that shows effects and floating numbers), which board the
// opponent plays (its bars take this board's damage), and the hero-attack
// animation of the side.
#include "engine/DisplayObject.hpp"

class BoardGame;

class BoardSide {
public:
    virtual ~BoardSide() = default;

    // True for the user side.
    virtual bool isUserSide() const = 0;
    // The side's display object; the board adds its bars to it.
    virtual engine::DisplayObjectContainer* sideView() = 0;
    // The opponent, once the battle screen has linked the two sides (else null).
    virtual BoardSide* opponentSide() const = 0;
    // This side's board (null before it is built and after teardown).
    virtual BoardGame* sideBoard() const = 0;
    // Plays hero attack 1 or 2 (0: back to the idle character).
    virtual void changeStatusHero(int type) = 0;
};
