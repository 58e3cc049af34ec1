/*
 * Drives the lobby through its states: the layout's load opens Waiting, a touch on Start moves on
 * to Searching, then Versus, then Battle, and endPVP returns to Waiting. Each timed step is a
 * delayed call whose id sits in pending_, so one slot is enough for cancelling. Callbacks that may
 * outlive the lobby hold a lifetime token and test it before touching the object. Closed is final:
 * destroy sets it, drops the pending call and releases the battle, layout and heroes.
 */
#include "Game/screen/PvpGame.hpp"

#include <cstdio>

#include "Game.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/base/UI.hpp"
#include "Game/utilities/MyMath.hpp"
#include "engine/DisplayEngine.hpp"
#include "engine/Touch.hpp"

namespace {
// Both ends can come up, since randRange widens the span by one before flooring.
int draw(int min, int max) {
    return static_cast<int>(MyMath::randRange(min, max));
}
}  // namespace

// The layout is requested at once, but the buttons stay null until its load callback has run.
PvpGame::PvpGame(Menu* menu) : oMenu(menu) {
    init();
}

PvpGame::~PvpGame() {
    destroy();
}

void PvpGame::init() {
    layout_ = std::make_shared<KivObject>(LAYOUT);
    kivPVP = layout_;
    const engine::WeakToken alive = lifetime_.token();
    // The load may finish after the lobby has closed, so the token is tested before any member is
    // touched.
    layout_->addCallBack([this, alive] {
        if (alive.lock()) loadUIComplete();
    });
    layout_->addErrorCallBack([this, alive] {
        if (alive.lock()) loadUIFailed();
    });
    addChild(layout_);
}

void PvpGame::loadUIFailed() {
    // The lobby stays empty; the shared back button keeps the way to the menu open.
    if (fallbackBack_) return;
    fallbackBack_ = UI::getUiByName("backButton", 0, true);
    if (!fallbackBack_) return;
    fallbackBack_->setName("backButton");
    listenButton(fallbackBack_, &PvpGame::backPVPGameHandler);
    addChild(fallbackBack_);
}

// Moves the lobby out of Loading; until then startPVPGameHandler ignores every call. A child that
// is missing or of another type leaves its pointer null, which is why later uses test each one.
void PvpGame::loadUIComplete() {
    if (!layout_ || !layout_->kivClip) return;
    layout_->setTouchable(true);
    const engine::anim::MovieClipPtr& clip = layout_->kivClip;
    btnStartPVP = clip->getChildByName("btnStartPVP");
    btnBack = clip->getChildByName("btnBack");
    mVs = std::dynamic_pointer_cast<engine::anim::MovieClip>(clip->getChildByName("mVs"));
    mSearch = std::dynamic_pointer_cast<engine::anim::MovieClip>(clip->getChildByName("mSearch"));
    if (mVs) mVs->setVisible(false);
    if (mSearch) mSearch->setVisible(false);
    if (!btnStartPVP || !btnBack || !mVs || !mSearch)
        std::fprintf(stderr, "PvpGame: %s lacks a button or an animation\n", LAYOUT);
    listenButton(btnStartPVP, &PvpGame::startPVPGameHandler);
    listenButton(btnBack, &PvpGame::backPVPGameHandler);
    state_ = State::Waiting;
    loadYourHero();
}

// The listener holds a plain pointer to the lobby, so destroy has to take the touch listeners off
// before the lobby goes.
void PvpGame::listenButton(const engine::DisplayObjectPtr& button, void (PvpGame::*handler)()) {
    if (!button) return;
    button->addEventListener(
        engine::Event::TOUCH,
        engine::whenTouchEnds(button.get(), [this, handler] { (this->*handler)(); }));
}

void PvpGame::loadYourHero() {
    // This runs on loading and again after each battle, so a hero still standing is released
    // first. The saved choice is fetched before heroChosen is read for the package path.
    releaseHero(mCharacter);
    if (Game::localData()) Game::localData()->getHeroChosenFromSo();
    mCharacter = std::make_shared<KivObject>(GameConstants::pathPet +
                                             std::to_string(UserInfo::heroChosen) + ".zip");
    mCharacter->playing();
    mCharacter->setX(HERO_X);
    mCharacter->setY(HERO_Y);
    addChild(mCharacter);
}

// Empties the caller's pointer before the teardown starts, while the local one keeps the hero
// alive through dispose. A null hero is accepted, so callers need no test.
void PvpGame::releaseHero(std::shared_ptr<KivObject>& hero) {
    if (!hero) return;
    std::shared_ptr<KivObject> h = std::move(hero);
    hero.reset();
    h->destroy();
    if (h->parent() == this) removeChild(h);
    h->dispose();
}

// Zero stands for no call waiting, which makes a repeated cancel harmless.
void PvpGame::cancelPending() {
    if (pending_)
        if (engine::Juggler* j = engine::DisplayEngine::currentJuggler()) j->remove(pending_);
    pending_ = 0;
}

void PvpGame::startPVPGameHandler() {
    // Start acts in the waiting state only: a second touch finds the search running.
    if (state_ != State::Waiting) return;
    // The juggler is looked up before the state changes: without one the lobby stays in Waiting
    // and Start can be touched again.
    engine::Juggler* j = engine::DisplayEngine::currentJuggler();
    if (!j) return;
    state_ = State::Searching;
    if (btnStartPVP) btnStartPVP->setVisible(false);
    if (mSearch) {
        mSearch->setVisible(true);
        mSearch->play();
    }
    // Gives 3, 4, 5, 6 or 7 seconds; a random value of 0.5 gives floor(0.5 * 5) + 3 = 5.
    searchSeconds_ = draw(SEARCH_MIN, SEARCH_MAX);
    const engine::WeakToken alive = lifetime_.token();
    pending_ = j->delayCall(
        searchSeconds_,
        [this, alive] {
            if (!alive.lock()) return;
            // The id is cleared before loadOpHero, which stores the id of the VS call in the same
            // field. Clearing it afterwards would leave that call beyond the reach of
            // cancelPending.
            pending_ = 0;
            loadOpHero();
        },
        1, {}, alive);
}

void PvpGame::loadOpHero() {
    engine::Juggler* j = engine::DisplayEngine::currentJuggler();
    if (!j || state_ != State::Searching) return;
    state_ = State::Versus;
    idUserPVP = std::to_string(draw(ROW_MIN, ROW_MAX));
    // The index runs from 0 to 10; a draw of 3 picks hero -4, whose package name then ends in
    // "-4.zip".
    idHeroPVP = HEROES[static_cast<std::size_t>(draw(0, static_cast<int>(HEROES.size()) - 1))];
    releaseHero(mCharacterOp);
    mCharacterOp =
        std::make_shared<KivObject>(GameConstants::pathPet + std::to_string(idHeroPVP) + ".zip");
    mCharacterOp->playing();
    mCharacterOp->setX(OPPONENT_X);
    mCharacterOp->setY(OPPONENT_Y);
    // The negative scale mirrors the opponent horizontally, opposite to the player's hero.
    mCharacterOp->setScaleX(-1);
    addChild(mCharacterOp);
    if (mVs) mVs->setVisible(true);
    if (mSearch) {
        mSearch->setVisible(false);
        mSearch->stop();
    }
    // The clip is reused for each opponent, so it is sent back to frame 1 rather than resumed.
    if (mVs) mVs->gotoAndPlay(1);
    const engine::WeakToken alive = lifetime_.token();
    pending_ = j->delayCall(
        VS_SECONDS,
        [this, alive] {
            if (!alive.lock()) return;
            pending_ = 0;
            removeHeroWaiting();
            if (mVs) {
                mVs->stop();
                mVs->setVisible(false);
            }
            startPVP();
        },
        1, {}, alive);
}

void PvpGame::removeHeroWaiting() {
    releaseHero(mCharacter);
    releaseHero(mCharacterOp);
}

// Needs idHeroPVP from loadOpHero. inGame has to stay set for the whole battle, because
// Menu::endLevel calls endPVP only while it is.
void PvpGame::startPVP() {
    inGame = Menu::makeBattleScreen();
    if (!inGame || !inGame->view()) {
        std::fprintf(stderr, "PvpGame: no battle screen to fight in\n");
        // Dropped before endPVP so that removeBattle finds nothing and does not end a level that
        // was never loaded.
        inGame.reset();
        endPVP();
        return;
    }
    state_ = State::Battle;
    inGame->loadGameByLevel(DIFFICULTY, std::to_string(idHeroPVP));
    addChild(inGame->view());
    showLayoutArt(false);
}

// Clears inGame before the teardown, so a nested call returns at once. The view is taken off the
// lobby before the level ends and disposed last, while the local pointers keep both objects alive.
void PvpGame::removeBattle() {
    if (!inGame) return;
    BattleScreenPtr battle = std::move(inGame);
    inGame.reset();
    engine::DisplayObjectPtr view = battle->view();
    if (view && view->parent() == this) removeChild(view);
    battle->endLevel();
    if (view) view->dispose();
}

void PvpGame::showLayoutArt(bool visible) {
    if (!layout_ || !layout_->kivClip) return;
    // The buttons and the two animations are skipped because the state changes set their
    // visibility; showing all children would bring back a hidden mVs or mSearch.
    for (const engine::DisplayObjectPtr& child : layout_->kivClip->children())
        if (child != btnStartPVP && child != btnBack && child != mVs && child != mSearch)
            child->setVisible(visible);
}

// Serves both a finished battle and one that could not be opened. The last drawn opponent stays in
// idUserPVP and idHeroPVP until the next search replaces it.
void PvpGame::endPVP() {
    showLayoutArt(true);
    loadYourHero();
    if (btnStartPVP) btnStartPVP->setVisible(true);
    removeBattle();
    state_ = State::Waiting;
    GameConstants::END_GAME = false;
}

void PvpGame::backPVPGameHandler() {
    if (state_ == State::Closed) return;
    // The menu releases the lobby; it lives until this handler returns.
    auto self = shared_from_this();
    // Teardown comes before the menu is told, and oMenu is cleared first, so the menu is called
    // back once at most.
    destroy();
    Menu* menu = oMenu;
    oMenu = nullptr;
    if (menu) menu->closePVPGame();
}

// Reached from the back button, the menu's destructor and the lobby's own destructor; the first
// call does the work and the Closed state turns the others away.
void PvpGame::destroy() {
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    // Ending the lifetime first makes late layout callbacks fail their token test while the
    // members below are being released.
    lifetime_.end();
    // Neither the search nor the VS call may run on a closed lobby.
    cancelPending();
    removeBattle();
    if (btnStartPVP) btnStartPVP->removeEventListeners(engine::Event::TOUCH);
    if (btnBack) btnBack->removeEventListeners(engine::Event::TOUCH);
    btnStartPVP.reset();
    btnBack.reset();
    if (mVs) mVs->stop();
    if (mSearch) mSearch->stop();
    mVs.reset();
    mSearch.reset();
    if (layout_) {
        std::shared_ptr<KivObject> layout = std::move(layout_);
        layout_.reset();
        if (layout->parent() == this) removeChild(layout);
        layout->destroy();
        layout->dispose();
        // The static pointer is cleared only if it still holds this lobby's layout, so one set by
        // a newer lobby survives.
        if (kivPVP == layout) kivPVP.reset();
    }
    removeHeroWaiting();
    if (fallbackBack_) {
        fallbackBack_->removeEventListeners(engine::Event::TOUCH);
        if (fallbackBack_->parent() == this) removeChild(fallbackBack_);
        fallbackBack_->dispose();
        fallbackBack_.reset();
    }
}
