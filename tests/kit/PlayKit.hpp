#pragma once
// Playing the game as a finger would, for tests and benchmarks alike: the
// objects a touch can find, and the swaps that make a match.
#include <string>
#include <vector>

#include "engine/DisplayObject.hpp"

class BoardGame;

namespace testkit {

// The first visible object of that name under `from` (itself not included),
// topmost first, as a touch would find them; null when none shows.
engine::DisplayObjectPtr findShown(engine::DisplayObject* from, const std::string& name);

// A swap of two neighbours on a board.
struct Swap {
    int c, r, c2, r2;
};
// Every swap of free pieces on the board that makes a match.
std::vector<Swap> matchingSwaps(BoardGame& b);

}  // namespace testkit
