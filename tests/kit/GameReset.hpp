#pragma once
// What the game keeps for a whole run outside its root, put back as a fresh
// process has it, so each test starts from the same place.
namespace testkit {

// The constants, the user's lists, the shared packages, the asset cache, and
// the release flag as the build set it. The root's own state goes with the root.
void resetGameState();

}  // namespace testkit
