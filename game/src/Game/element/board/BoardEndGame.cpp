// The end of a battle on one board: the knock-out, the end animation and the
// result popup with the progress it saves.
#include <cstdio>
#include <string>

#include "Game.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/popup/PopupEndGame.hpp"
#include "Game/screen/LevelMap.hpp"
#include "Game/screen/Menu.hpp"
#include "Game/utilities/Utilities.hpp"

void BoardGame::showAnimationEndGame() {
    if (torndown_ || endShown_) return;
    endShown_ = true;
    // The score is the progress before this battle's win is counted.
    if (isMe && Game::isRelease && Menu::gameMode == 0)
        Game::reportLeaderBoard(GameConstants::curLevelWin);
    later(KO_DELAY, [this] { playsound("ko"); });
    if (!isMe) return;
    if (endGameEff) {
        // A package still loading plays as soon as it arrives; one arriving
        // after the popup has opened is dropped with the object.
        endGameEff->playing();
        if (endGameEff->kivClip) endGameEff->kivClip->gotoAndPlay(1);
        endGameEff->setPosition(50, -50);
        if (engine::DisplayObjectContainer* screen = battleScreen()) screen->addChild(endGameEff);
    }
    delayShowPopup();
}

void BoardGame::delayShowPopup() {
    later(POPUP_DELAY, [this] {
        if (resultShown_) return;
        resultShown_ = true;
        GameConstants::PAUSE_GAME = true;
        if (endGameEff) {
            endGameEff->removeFromParent();
            endGameEff->destroy();
            endGameEff->dispose();
            endGameEff.reset();
        }
        Utilities::stopSoundChanel(soundChanel);
        soundChanel.reset();
        if (GameConstants::TEAM_LOSE == "A") {
            showResultGift(0);
            playsound("battleLose");
            return;
        }
        showResultGift(1);
        if (UserInfo::petIdOp == GameConstants::curLevelWin + 2 && Menu::gameMode == 0)
            progressStep();
        playsound("levelComplete");
    });
}

void BoardGame::progressStep() {
    GameConstants::curLevelWin += 1;
    if (LocalData* data = Game::localData()) {
        // The pet goes in before the progress is saved, so the one flush
        // writes both: a store that says the pet was beaten also owns it.
        engine::store::Value pet = engine::store::Value::object();
        pet.set("id", UserInfo::petIdOp);
        data->insertTbUserPet(pet);
        data->updateTable("lvMap", data->tb_user, GameConstants::curLevelWin);
    } else {
        std::fprintf(stderr, "BoardGame: no local data; progress %d not saved\n",
                     GameConstants::curLevelWin);
    }
    if (popup) popup->showPetIconReceive(UserInfo::petIdOp);
    LevelMap::curMapId = LevelMap::progressPage();
}

void BoardGame::showResultGift(int type) {
    if (!popup) {
        if (engine::DisplayObjectContainer* screen = battleScreen()) {
            popup = engine::make<PopupEndGame>(type);
            popupCloseListener_ = engine::ScopedListener(
                *popup, PopupEndGame::CLOSE_POPUP, [this](engine::Event&) { onClosePopup(); });
            popupShareListener_ = engine::ScopedListener(*popup, PopupEndGame::SHARE_FACE,
                                                         [this](engine::Event&) { onShareFace(); });
            screen->addChild(popup);
        } else {
            std::fprintf(stderr, "BoardGame: no battle screen to show the result on\n");
        }
    }
    Game::loadAdmob();
}

void BoardGame::onClosePopup() {
    if (!popup) return;
    dropPopup();
    GameConstants::END_GAME = true;
}

void BoardGame::onShareFace() {
    if (!popup) return;
    dropPopup();
    GameConstants::END_GAME = true;
    Game::connectFace("You Complete Level " + std::to_string(GameConstants::curLevelWin));
}

void BoardGame::dropPopup() {
    if (!popup) return;
    // Held here: the popup may be dispatching the event that closes it.
    std::shared_ptr<PopupEndGame> p = std::move(popup);
    popupCloseListener_.reset();
    popupShareListener_.reset();
    p->removeFromParent();
    p->destroy();
    p->dispose();
}

void BoardGame::endOfBattleTeardown() {
    dropPopup();
}
