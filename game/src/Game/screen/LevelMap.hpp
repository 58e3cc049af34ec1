#pragma once
// The paged level map of the single mode: one chapter page at a time out of
// eleven, turned by a swipe, with its pets open up to the frontier pet. It
// keeps one battle screen for all its battles and shows it over the page.
#include <memory>
#include <string>
#include <vector>

#include "Game/screen/Menu.hpp"
#include "engine/Audio.hpp"
#include "engine/DisplayObject.hpp"
#include "engine/Juggler.hpp"
#include "engine/Lifetime.hpp"
#include "engine/Touch.hpp"
#include "engine/anim/MovieClip.hpp"

class Game;
class KivObject;

class LevelMap : public engine::Sprite {
public:
    // changeScreen(NAME) shows the map again; changeScreen(InGame::NAME) the battle over it.
    static inline const std::string NAME = "LevelMap";

    // The page shown (or loaded at the next turn or reload): 1 to 11.
    static inline int curMapId = 1;
    // The running play of the map music; none while it is off.
    static inline engine::SoundChannelPtr chanelSound;

    // The page holding the frontier pet: ceil((progress + 1) / 10), at least 1.
    static int progressPage(int curLevelWin);
    static int progressPage();

    static constexpr float delta = 50;
    static constexpr int maxPage = 11;
    // Each half of a page turn, in seconds, and how far the page slides.
    static constexpr double turnSeconds = 0.3;
    static constexpr float turnShift = 200;

    LevelMap(std::weak_ptr<Game> game, Menu* menu);
    ~LevelMap() override;

    void loadListLevel();
    void loadLstBg();
    void setEventMap(int mapId);
    void changeScreen(const std::string& name);
    void endLevel();
    // On: a fresh play of "home1" replaces a running one; off: the running play stops.
    static void playSoundChanel(bool on);

    // True while the battle screen lies over the page.
    bool inBattle() const;

    std::weak_ptr<Game> game;
    Menu* menu = nullptr;
    engine::SpritePtr mContainLevel;
    std::shared_ptr<KivObject> curMap;
    std::vector<std::string> aPet;
    engine::anim::MovieClipPtr backButton;
    BattleScreenPtr inGame;
    bool isChangePage = false;
    bool isScrollMap = false;
    int direct = 1;
    float lastTouchX = 0;

private:
    void init();
    void removeOldMap();
    void onPageTurnedOut();
    void touchPiece(engine::TouchEvent& e);
    void onChosePet(engine::TouchEvent& e, engine::DisplayObject* pet);
    void setFilterPetInMap();
    void backToHomeHandler(engine::TouchEvent& e);
    void listenForSwipes(bool on);
    // Shows or hides every named image of the page clip: the pets and their
    // marks, and the chapter banner, which would peek out between the bars.
    void showNamedImages(bool visible);
    void cancelTurn();
    static void startMusic();
    static void stopMusic();

    bool built_ = false;
    engine::ListenerId swipeListener_ = 0;
    engine::ListenerId addedListener_ = 0;
    std::vector<engine::JugglerId> turn_;
    engine::Lifetime lifetime_;
};
