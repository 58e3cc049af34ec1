/*
 * Shows the level map page by page, turns pages on swipes and opens a battle when a pet is tapped.
 * A turn is two tweens: loadLstBg slides the old page out, then onPageTurnedOut puts in the next
 * KivObject and slides it in; isChangePage blocks swipes and taps until the second one ends. Once
 * a page has loaded, setEventMap wires its pets from the map table. The battle's view becomes a
 * child of the map, and changeScreen moves between the two.
 */
#include "Game/screen/LevelMap.hpp"

#include <cstdint>
#include <cstdio>
#include <sstream>

#include "Game.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/base/UI.hpp"
#include "Game/screen/InGame.hpp"
#include "Game/utilities/Utilities.hpp"
#include "engine/DisplayEngine.hpp"
#include "engine/Image.hpp"

namespace {
// "3-4--5" gives 3, 4 and 5; an empty text gives no ids.
std::vector<std::string> splitPets(const std::string& text) {
    std::vector<std::string> ids;
    std::stringstream ss(text);
    std::string id;
    while (std::getline(ss, id, '-'))
        if (!id.empty()) ids.push_back(id);
    return ids;
}
}  // namespace

int LevelMap::progressPage(int curLevelWin) {
    // Whole-number ceiling of (progress + 1) / 10; a negative progress still gives
    // page 1. Counted wide, so no progress overflows on the way.
    const std::int64_t next = static_cast<std::int64_t>(curLevelWin) + 1;
    // Progress 9 gives (10 + 9) / 10 = 1, progress 10 gives (11 + 9) / 10 = 2.
    const std::int64_t page = next <= 0 ? 0 : (next + 9) / 10;
    return page < 1 ? 1 : static_cast<int>(page);
}

int LevelMap::progressPage() {
    return progressPage(GameConstants::curLevelWin);
}

LevelMap::LevelMap(std::weak_ptr<Game> g, Menu* m) : game(std::move(g)), menu(m) {}

LevelMap::~LevelMap() {
    // Ended first, so that callbacks still held by a tween or a loading page find their token
    // dead.
    lifetime_.end();
    cancelTurn();
    if (curMap) curMap->destroy();
    // The channel holds the sound's data; it must not outlive the audio device.
    stopMusic();
    chanelSound.reset();
}

void LevelMap::loadListLevel() {
    if (onStage()) {
        init();
        return;
    }
    // A second call while waiting keeps the one listener, so staging the map runs init once.
    if (addedListener_) return;
    addedListener_ = addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
        if (e.target() != this) return;
        removeEventListener(addedListener_);
        addedListener_ = 0;
        init();
    });
}

// May run again on a later loadListLevel; built_ keeps the container and the back button to one
// each. The container must exist before loadLstBg, which returns without it, and the button is
// added after it so that it lies on top.
void LevelMap::init() {
    if (!built_) {
        mContainLevel = std::make_shared<engine::Sprite>();
        addChild(mContainLevel);
    }
    curMapId = progressPage();
    loadLstBg();
    startMusic();
    if (!built_) {
        built_ = true;
        backButton = UI::getUiByName("backButton", 0, true);
        if (backButton) {
            backButton->setName("backButton");
            backButton->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) {
                backToHomeHandler(static_cast<engine::TouchEvent&>(e));
            });
            addChild(backButton);
        }
    }
}

bool LevelMap::inBattle() const {
    // Judged by the display tree: a battle screen kept for reuse but taken off the map does not
    // count.
    return inGame && inGame->view() && inGame->view()->parent() == this;
}

// --- the page turn ------------------------------------------------------------

void LevelMap::cancelTurn() {
    if (engine::Juggler* j = engine::DisplayEngine::currentJuggler())
        for (engine::JugglerId id : turn_) j->remove(id);
    turn_.clear();
}

void LevelMap::loadLstBg() {
    if (!mContainLevel) return;
    // A touch that began on a pet and then turned the page must not pass as a tap in onChosePet.
    isScrollMap = true;
    isChangePage = true;
    Game::visibleFocusArrow(false);
    // A turn that starts over a running one replaces it, so one page is ever made.
    cancelTurn();
    engine::Juggler* j = engine::DisplayEngine::currentJuggler();
    if (!j) return;
    const engine::WeakToken alive = lifetime_.token();
    engine::TweenOptions out;
    out.transition = engine::Transition::EaseOut;
    out.onComplete = [this, alive] {
        if (alive.lock()) onPageTurnedOut();
    };
    // The old page leaves towards turnShift * direct and the next one enters from the opposite
    // side, so both halves move the same way.
    turn_.push_back(j->tween(mContainLevel, turnSeconds,
                             engine::TweenProps{}.toAlpha(0).toX(turnShift * direct),
                             std::move(out)));
}

void LevelMap::onPageTurnedOut() {
    removeOldMap();
    const int page = curMapId;
    curMap =
        std::make_shared<KivObject>(GameConstants::pathMap + "map" + std::to_string(page) + ".zip");
    listenForSwipes(true);
    curMap->playing();
    const engine::WeakToken alive = lifetime_.token();
    // Raw and only compared: a shared pointer could let the object's own callback keep it alive.
    KivObject* kiv = curMap.get();
    curMap->addCallBack([this, alive, kiv, page] {
        // The token is tested first, as this may be gone. A page replaced while it was loading
        // fails the second test and is ignored.
        if (!alive.lock() || curMap.get() != kiv) return;
        curMap->setTouchable(true);
        // The page this object was made for, whatever the map shows by now.
        setEventMap(page);
        if (inBattle()) showNamedImages(false);
    });
    mContainLevel->addChild(curMap);
    mContainLevel->setX(-turnShift * direct);
    engine::Juggler* j = engine::DisplayEngine::currentJuggler();
    if (!j) return;
    engine::TweenOptions in;
    in.transition = engine::Transition::EaseOut;
    in.onComplete = [this, alive] {
        if (!alive.lock()) return;
        isChangePage = false;
        turn_.clear();
    };
    turn_.push_back(j->tween(mContainLevel, turnSeconds, engine::TweenProps{}.toAlpha(1).toX(0),
                             std::move(in)));
}

void LevelMap::removeOldMap() {
    if (!curMap) return;
    // Needs curMap, so it comes before the move. With curMap empty from then on, a late load
    // callback of the old page is dropped.
    listenForSwipes(false);
    std::shared_ptr<KivObject> old = std::move(curMap);
    curMap.reset();
    old->destroy();
    if (old->parent() == mContainLevel.get()) mContainLevel->removeChild(old);
    old->dispose();
}

// swipeListener_ belongs to the current page object, so it must be taken off before curMap
// changes. Asking twice for the same state does nothing.
void LevelMap::listenForSwipes(bool on) {
    if (!curMap) return;
    if (!on) {
        if (swipeListener_) curMap->removeEventListener(swipeListener_);
        swipeListener_ = 0;
        return;
    }
    if (swipeListener_) return;
    swipeListener_ = curMap->addEventListener(engine::Event::TOUCH, [this](engine::Event& e) {
        touchPiece(static_cast<engine::TouchEvent&>(e));
    });
}

// --- swipes and pets ----------------------------------------------------------

void LevelMap::touchPiece(engine::TouchEvent& e) {
    if (isChangePage || !curMap) return;
    const engine::Touch* t = e.getTouch(curMap.get());
    if (!t) return;
    if (t->phase == engine::TouchPhase::Began) {
        lastTouchX = t->globalX;
        return;
    }
    if (t->phase != engine::TouchPhase::Moved) return;
    // Measured from where the touch began, not from the last move, so a slow drag can add up to a
    // turn.
    const float dX = t->globalX - lastTouchX;
    // Rightward goes back a page, leftward goes forward; at page 1 or maxPage such a swipe is
    // ignored.
    if (dX > delta) {
        if (curMapId <= 1) return;
        direct = 1;
        isChangePage = true;
        --curMapId;
        loadLstBg();
    } else if (dX < -delta) {
        if (curMapId >= maxPage) return;
        direct = -1;
        isChangePage = true;
        ++curMapId;
        loadLstBg();
    }
}

void LevelMap::setEventMap(int mapId) {
    if (mapId > 10 || mapId < 1) return;
    if (!Game::localData()) return;
    const auto row = Game::localData()->selectTable("id", Game::localData()->tb_Map, mapId);
    aPet = splitPets(row.get("pets").asString());
    if (!curMap || !curMap->kivClip) return;
    for (const std::string& id : aPet) {
        engine::DisplayObjectPtr pet = curMap->kivClip->getChildByName("pet" + id);
        // A missing image costs only that pet; the others still get their listeners.
        if (!pet) {
            std::fprintf(stderr, "LevelMap: page %d has no image pet%s\n", mapId, id.c_str());
            continue;
        }
        // Raw, since a shared pointer inside the pet's own listener could keep the pet alive.
        engine::DisplayObject* raw = pet.get();
        pet->addEventListener(engine::Event::TOUCH, [this, raw](engine::Event& ev) {
            onChosePet(static_cast<engine::TouchEvent&>(ev), raw);
        });
    }
    setFilterPetInMap();
}

void LevelMap::setFilterPetInMap() {
    if (!curMap || !curMap->kivClip) return;
    for (const std::string& id : aPet) {
        engine::DisplayObjectPtr pet = curMap->kivClip->getChildByName("pet" + id);
        if (!pet) continue;
        // With curLevelWin 4, pets up to 6 are open and 7 is dimmed. The sum is made in 64 bits so
        // that it cannot overflow.
        const bool open = engine::store::Value(id).asInt() <=
                          static_cast<std::int64_t>(GameConstants::curLevelWin) + 2;
        Utilities::addBrighness(pet, open ? 0 : -0.5);
        pet->setTouchable(open);
    }
}

void LevelMap::onChosePet(engine::TouchEvent& e, engine::DisplayObject* pet) {
    // Only a pet of the page on show, with no battle and no turn running, starts one.
    if (!curMap || !curMap->kivClip || pet->parent() != curMap->kivClip.get() || inBattle() ||
        isChangePage)
        return;
    // A tap is Began, then Ended on the pet with no page turn in between; a move too short to turn
    // the page does not spoil it.
    if (e.getTouch(pet, engine::TouchPhase::Began)) isScrollMap = false;
    if (!e.getTouch(pet, engine::TouchPhase::Ended) || isScrollMap || !pet->touchable()) return;

    stopMusic();
    if (auto g = game.lock()) g->visibleBG(false);
    if (!inGame) inGame = Menu::makeBattleScreen();
    if (!inGame) {
        std::fprintf(stderr, "LevelMap: no battle screen to fight in\n");
        if (auto g = game.lock()) g->visibleBG(true);
        return;
    }
    // setEventMap listens only on children named "pet" plus an id, so "pet12" gives "12".
    const std::string idPet = pet->name().substr(3);
    const auto row = Game::localData() ? Game::localData()->selectTable("id", "tbPet", idPet)
                                       : engine::store::Value();
    inGame->loadGameByLevel(static_cast<int>(row.get("diff").asInt()), idPet);
    changeScreen(InGame::NAME);
    // The page stays under the battle; changeScreen(NAME) turns its swipes on again.
    listenForSwipes(false);
    Game::visibleFocusArrow(false);
    chanelSound.reset();
}

// Touches only the page's direct children that are images with a name; the unnamed ones stay as
// they are.
void LevelMap::showNamedImages(bool visible) {
    if (!curMap || !curMap->kivClip) return;
    for (const engine::DisplayObjectPtr& child : curMap->kivClip->children())
        if (!child->name().empty() && dynamic_cast<engine::Image*>(child.get()))
            child->setVisible(visible);
}

// --- screens --------------------------------------------------------------------

void LevelMap::changeScreen(const std::string& name) {
    if (name == NAME) {
        if (inGame && inGame->view() && inGame->view()->parent() == this)
            removeChild(inGame->view());
        listenForSwipes(true);
        GameConstants::END_GAME = false;
        showNamedImages(true);
        if (backButton) backButton->setVisible(true);
        startMusic();
        // Makes the same page anew, so its pets are filtered by the progress reached meanwhile.
        loadLstBg();
    } else if (name == InGame::NAME) {
        if (!inGame || !inGame->view()) return;
        addChild(inGame->view());
        showNamedImages(false);
        // The map's back button is out of reach while the battle lies over it.
        if (backButton) backButton->setVisible(false);
    }
}

// Tears the battle down but leaves its view on the map; changeScreen(NAME) takes that off.
void LevelMap::endLevel() {
    if (auto g = game.lock()) g->visibleBG(true);
    setFilterPetInMap();
    if (inGame) inGame->endLevel();
}

void LevelMap::backToHomeHandler(engine::TouchEvent& e) {
    if (!backButton || !e.getTouch(backButton.get(), engine::TouchPhase::Ended)) return;
    if (inBattle() || !menu) return;
    menu->closeSingleModeGame();
}

// --- the map music --------------------------------------------------------------

void LevelMap::startMusic() {
    // Stopped first, or the old channel would play on beside the new one.
    stopMusic();
    // A sound that fails to start is reported, and the map goes on without music.
    try {
        chanelSound = Utilities::playSoundChanel("home1");
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "LevelMap: %s\n", ex.what());
    }
}

void LevelMap::stopMusic() {
    if (chanelSound) Utilities::stopSoundChanel(chanelSound);
}

void LevelMap::playSoundChanel(bool on) {
    if (on)
        startMusic();
    else
        stopMusic();
}
