/*
 * Builds the two sides of a battle, holds them until a delayed call starts both boards, and tears
 * them down again. loadGameByLevel creates and links the sides and queues startGame; endLevel
 * cancels that call and releases what was built, and also runs from the destructor and before a
 * new set-up. startCall_ is non-zero while the start is queued, and ending lifetime_ disarms the
 * call as well.
 */
#include "Game/screen/InGame.hpp"

#include "Assets.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/MyPlayer.hpp"
#include "Game/base/NpcPlayer.hpp"
#include "Game/base/UI.hpp"
#include "Game/utilities/MyMath.hpp"
#include "engine/DisplayEngine.hpp"

InGame::InGame() = default;

InGame::~InGame() {
    endLevel();
}

void InGame::loadGameByLevel(int lv, const std::string& idPet) {
    if (myPlayer || npcPlayer || mVS || ready) endLevel();
    // endLevel ends the lifetime, so the start call queued below needs a renewed one.
    lifetime_.renew();

    ready = engine::make<engine::Image>(Assets::getTexture("ready"));
    ready->setName("ready");
    addChild(ready);
    const auto factor = static_cast<float>(Assets::contentScaleFactor());
    ready->setScaleX(ready->scaleX() * factor);
    ready->setScaleY(ready->scaleY() * factor);
    ready->setPosition(280, 150);

    GameConstants::PAUSE_GAME = false;
    UserInfo::petIdOp = MyMath::wholeNumber(idPet).value_or(0);

    npcPlayer = engine::make<NpcPlayer>();
    addChild(npcPlayer);
    npcPlayer->init(this);

    myPlayer = engine::make<MyPlayer>();
    addChild(myPlayer);
    myPlayer->init(this);

    // Linked before either initGame runs. The pointers are raw, so endLevel releases neither side
    // until both are torn down.
    myPlayer->opPlayer = npcPlayer.get();
    npcPlayer->opPlayer = myPlayer.get();

    myPlayer->initGame(lv, idPet);
    npcPlayer->initGame(lv, idPet);

    // Adding it again raises it above the two sides added since.
    addChild(ready);

    mVS = UI::getUiByName("ui_vs", 1);
    if (mVS) {
        mVS->setPosition(377, 2);
        addChild(mVS);
    }

    if (engine::Juggler* j = engine::DisplayEngine::currentJuggler())
        startCall_ = j->delayCall(
            START_DELAY, [this] { startGame(); }, 1, {}, lifetime_.token());
}

void InGame::startGame() {
    // Cleared first, so an endLevel from inside either start does not try to remove the call that
    // is running.
    startCall_ = 0;
    if (myPlayer) myPlayer->startGame();
    if (npcPlayer) npcPlayer->startGame();
    removeReady();
}

void InGame::removeReady() {
    if (!ready) return;
    ready->removeFromParent();
    ready->dispose();
    ready.reset();
}

engine::DisplayObject* InGame::hitTest(engine::Point local) {
    // Children keep their own touches; the screen takes only what they let through.
    if (engine::DisplayObject* hit = Sprite::hitTest(local)) return hit;
    return visible() && touchable() && covers(local) ? this : nullptr;
}

bool InGame::covers(engine::Point local) const {
    const engine::DisplayObjectPtr shown[] = {myPlayer, npcPlayer, mVS, ready};
    for (const engine::DisplayObjectPtr& o : shown)
        if (o && o->parent() == this &&
            o->drawsAt(o->transformationMatrix().inverted().apply(local)))
            return true;
    return false;
}

void InGame::setChildIndexPlayer(bool isMe) {
    engine::DisplayObjectPtr side =
        isMe ? engine::DisplayObjectPtr(myPlayer) : engine::DisplayObjectPtr(npcPlayer);
    // The parent check keeps a side that is not on this screen from being attached to it.
    if (side && side->parent() == this) addChild(side);
}

void InGame::endLevel() {
    // A start still pending must not run on the sides torn down here.
    lifetime_.end();
    if (startCall_) {
        if (engine::Juggler* j = engine::DisplayEngine::currentJuggler()) j->remove(startCall_);
        startCall_ = 0;
    }
    removeReady();
    if (myPlayer) {
        if (myPlayer->parent() == this) removeChild(myPlayer.get());
        myPlayer->endLevel();
        myPlayer->dispose();
    }
    if (npcPlayer) {
        if (npcPlayer->parent() == this) removeChild(npcPlayer.get());
        npcPlayer->endLevel();
        npcPlayer->dispose();
    }
    if (mVS) {
        if (mVS->parent() == this) removeChild(mVS.get());
        mVS->dispose();
    }
    // A second endLevel finds these empty and skips them.
    myPlayer.reset();
    npcPlayer.reset();
    mVS.reset();
}
