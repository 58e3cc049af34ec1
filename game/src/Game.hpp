#pragma once
#include <memory>
#include <string>

#include "engine/DisplayObject.hpp"
#include "engine/Image.hpp"
#include "engine/Lifetime.hpp"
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
class PieceUI;
class QuellarResource;
class UI;

// The root of the display tree: runs the start-up, owns the background, the
// menu screen and the overlay layers, keeps the local database and the
// service adapters, and polls every frame for a finished battle. The rest of
// the game reaches the running root through the static hooks below.
class Game : public engine::Sprite {
public:
    // The local database and the service adapters of one run.
    struct Services {
        std::unique_ptr<LocalData> localData;
        std::unique_ptr<MyAdmob> adMob;
        std::unique_ptr<MyGoogleplayService> ggplayGame;
        std::unique_ptr<ConnectFace> facebook;
    };
    // The layers above the menu and the clips the overlay hooks show in them.
    struct Layers {
        engine::SpritePtr mFocusArrow = std::make_shared<engine::Sprite>();
        engine::SpritePtr mPreloader = std::make_shared<engine::Sprite>();
        engine::SpritePtr mHelp = std::make_shared<engine::Sprite>();
        engine::anim::MovieClipPtr focusArrow;
        engine::anim::MovieClipPtr preloader;
    };
    // The help screen while it is open (or loading).
    struct HelpScreen {
        std::shared_ptr<KivObject> helpKiv;
        engine::anim::MovieClipPtr pet0, pet1, mStep1;
        engine::DisplayObjectPtr mStep2, mStep3, btnNext, btnBack;
    };

    Game();
    ~Game() override;

    // Fixed by the build (GAME_RELEASE); tests may flip isRelease to cover both
    // behaviours, and the test kit's reset puts the build's value back.
    static constexpr bool releaseBuild = GAME_IS_RELEASE != 0;
    static inline bool isRelease = releaseBuild;

    // The root made last, while it lives (else null); the static hooks act on it.
    static Game* current();

    // The running root's database, or null before the start-up made one.
    static LocalData* localData();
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
    Services& services() { return services_; }
    const Layers& layers() const { return layers_; }
    const HelpScreen& help() const { return help_; }

private:
    void onAddedToStage();
    void init();
    void onInterfaceReady();
    void onEnterFrame();

    void openHelp();
    void loadHelpComplete();
    void onNextStep();
    void onBackStep();
    void destroyHelpScreen();
    void listenButton(const engine::DisplayObjectPtr& button, void (Game::*handler)());

    Services services_;
    Layers layers_;
    HelpScreen help_;
    // The shared packages stay loaded for the whole run; the root keeps their owners.
    std::unique_ptr<PieceUI> pieceUi_;
    std::unique_ptr<UI> ui_;
    std::unique_ptr<QuellarResource> quellar_;

    std::shared_ptr<engine::Image> mBackground_;
    std::shared_ptr<Menu> menu_;
    bool interfaceReady_ = false;
    engine::Lifetime lifetime_;
};
