#pragma once
#include <memory>
#include <string>

#include "engine/DisplayObject.hpp"
#include "engine/Image.hpp"
#include "engine/anim/MovieClip.hpp"

#ifndef GAME_IS_RELEASE
#define GAME_IS_RELEASE 1
#endif

#include "ConnectFace.hpp"
#include "MyAdmob.hpp"
#include "MyGoogleplayService.hpp"
#include "storage/LocalData.hpp"

class KivObject;
class Menu;

// The root of the display tree: runs the start-up, owns the background, the
// menu screen and the overlay layers, keeps the local database and the
// service adapters, and polls every frame for a finished battle.
class Game : public engine::Sprite {
public:
    Game();
    ~Game() override;

    // Fixed by the build (GAME_RELEASE); tests may flip it to cover both behaviours.
    static inline bool isRelease = GAME_IS_RELEASE != 0;

    static inline std::unique_ptr<LocalData> localData;
    static inline std::unique_ptr<MyAdmob> adMob;
    static inline std::unique_ptr<MyGoogleplayService> ggplayGame;
    static inline std::unique_ptr<ConnectFace> facebook;

    static inline engine::SpritePtr mFocusArrow;
    static inline engine::SpritePtr mPreloader;
    static inline engine::SpritePtr mHelp;
    static inline engine::anim::MovieClipPtr focusArrow;
    static inline engine::anim::MovieClipPtr preloader;

    // The help screen.
    static inline std::shared_ptr<KivObject> helpKiv;
    static inline engine::anim::MovieClipPtr pet0, pet1, mStep1;
    static inline engine::DisplayObjectPtr mStep2, mStep3, btnNext, btnBack;

    static void loadAdmob();
    static void showLeaderBoard();
    static void reportLeaderBoard(int score);
    static void connectFace(const std::string& message);
    static void visibleFace(bool flag);
    static void initFace();
    static void visibleArrowNoPosition(bool visible);
    static void visibleFocusArrow(bool visible, int x = 0, int y = 0);
    static void visiblePreloader(bool visible);
    static void showHelpGame();

    void visibleBG(bool visible);
    const std::shared_ptr<Menu>& menu() const { return menu_; }
    const std::shared_ptr<engine::Image>& background() const { return mBackground_; }

    // Drops every static of the root (a new run in the same process: tests).
    static void resetStatics();

private:
    void onAddedToStage();
    void init();
    void onInterfaceReady();
    void onEnterFrame();

    static void loadHelpComplete();
    static void onNextStep();
    static void onBackStep();
    static void destroyHelpScreen();
    static void listenButton(const engine::DisplayObjectPtr& button, void (*handler)());

    std::shared_ptr<engine::Image> mBackground_;
    std::shared_ptr<Menu> menu_;
    bool interfaceReady_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
