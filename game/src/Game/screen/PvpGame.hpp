#pragma once
// The PvP lobby: the player's hero, Start and Back. Start searches for 3 to
// 7 s, draws the opponent row and hero, shows both for 4 s with the VS
// animation and then fights at difficulty 90. A new lobby for every visit.
#include <array>
#include <memory>
#include <string>

#include "Game/screen/Menu.hpp"
#include "engine/DisplayObject.hpp"
#include "engine/Juggler.hpp"
#include "engine/Lifetime.hpp"
#include "engine/Touch.hpp"
#include "engine/anim/MovieClip.hpp"

class KivObject;

class PvpGame : public engine::Sprite {
public:
    enum class State { Loading, Waiting, Searching, Versus, Battle, Closed };

    static constexpr const char* LAYOUT = "ui/PVPLayout.zip";
    static constexpr int DIFFICULTY = 90;
    static constexpr int SEARCH_MIN = 3, SEARCH_MAX = 7;
    static constexpr double VS_SECONDS = 4;
    static constexpr int ROW_MIN = 1, ROW_MAX = 58;
    // The opponent is drawn from the player's own eleven heroes.
    static constexpr std::array<int, 11> HEROES = {1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -11};
    static constexpr float HERO_X = 120, HERO_Y = 300, OPPONENT_X = 700, OPPONENT_Y = 300;

    // The layout of the open lobby; none once it has closed.
    static inline std::shared_ptr<KivObject> kivPVP;
    // The drawn row of "tIUPVP" as decimal text ("1" .. "58"); empty before the first draw.
    static inline std::string idUserPVP;

    static const std::string& getIdUserPVP() { return idUserPVP; }

    explicit PvpGame(Menu* menu);
    ~PvpGame() override;

    void init();
    // Called by the menu once the battle's result popup has closed.
    void endPVP();
    // Releases everything the lobby made; pending calls are dropped.
    void destroy();

    State state() const { return state_; }
    // Whole seconds of the last search.
    int searchSeconds() const { return searchSeconds_; }

    Menu* oMenu = nullptr;
    BattleScreenPtr inGame;
    engine::DisplayObjectPtr btnStartPVP, btnBack;
    engine::anim::MovieClipPtr mVs, mSearch;
    std::shared_ptr<KivObject> mCharacter, mCharacterOp;
    int idHeroPVP = 0;

private:
    void loadUIComplete();
    void loadUIFailed();
    void loadYourHero();
    void startPVPGameHandler();
    void loadOpHero();
    void startPVP();
    void removeHeroWaiting();
    void removeBattle();
    void backPVPGameHandler();
    void cancelPending();
    void listenButton(const engine::DisplayObjectPtr& button, void (PvpGame::*handler)());
    void releaseHero(std::shared_ptr<KivObject>& hero);
    // The arena art under a battle would show through it; Back stays in reach.
    void showLayoutArt(bool visible);

    State state_ = State::Loading;
    int searchSeconds_ = 0;
    std::shared_ptr<KivObject> layout_;
    // Only when the layout cannot be loaded.
    engine::anim::MovieClipPtr fallbackBack_;
    engine::JugglerId pending_ = 0;
    engine::Lifetime lifetime_;
};
