/*
 * Clears static state that would outlive a game, so the next test loads the shared packages anew
 * and starts with the build's release flag.
 */
#include "GameReset.hpp"

#include "Assets.hpp"
#include "Game.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"

namespace testkit {

void resetGameState() {
    GameConstants::reset();
    UserInfo::reset();
    UI::kivUI.reset();
    UI::kivUIGamePlay.reset();
    PieceUI::kivUI.reset();
    Assets::reset();
    Game::isRelease = Game::releaseBuild;
}

}  // namespace testkit
