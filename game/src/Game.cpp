/*
 * Start-up begins when the root lands on the stage: init sizes the stage, opens the local
 * database, fills GameConstants and UserInfo from it and starts the interface packages. Their
 * callback, onInterfaceReady, builds the menu and the overlay layers, so hooks called earlier find
 * no clips to show. The static hooks find the running root through currentGame. The help screen
 * has its own path: openHelp loads its package, loadHelpComplete wires the steps and buttons, and
 * destroyHelpScreen takes it down. Callbacks that can arrive late are wrapped by lifetime_, which
 * the destructor ends first.
 */
#include "Game.hpp"

#include "Assets.hpp"
#include "Game/Constants/Constants.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "Game/screen/Menu.hpp"
#include "GameInfo.hpp"
#include "Main.hpp"
#include "QuellarResource.hpp"
#include "engine/Application.hpp"
#include "engine/DisplayEngine.hpp"
#include "engine/Touch.hpp"

namespace {
// Not an owner: the constructor sets it and the destructor clears it, so it does not keep a root
// alive.
Game* currentGame = nullptr;

// Hiding takes the clip out of its layer and stops it; showing plays it and puts it back.
void showInLayer(const engine::anim::MovieClipPtr& clip, const engine::SpritePtr& layer,
                 bool visible) {
    // The clips stay null until onInterfaceReady has fetched them, so an early show or hide is
    // dropped, not remembered.
    if (!clip || !layer) return;
    if (visible) {
        clip->play();
        layer->addChild(clip);
        return;
    }
    // Hiding a clip that was never shown must not ask the layer to remove a child it does not
    // hold.
    if (clip->parent() == layer.get()) layer->removeChild(clip);
    clip->stop();
}
}  // namespace

Game::Game() {
    currentGame = this;
    // An event whose target is another object is ignored; the root's own arrival starts the game.
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
        if (e.target() == this) onAddedToStage();
    });
}

Game::~Game() {
    // Ended before anything is torn down, so a package or touch callback can no longer reach a
    // half-destroyed root.
    lifetime_.end();
    destroyHelpScreen();
    // If a second root was made before this one dies, the pointer already names the newer root and
    // has to stay.
    if (currentGame == this) currentGame = nullptr;
}

Game* Game::current() {
    return currentGame;
}

LocalData* Game::localData() {
    Game* g = current();
    return g ? g->services_.localData.get() : nullptr;
}

void Game::onAddedToStage() {
    // The background doubles as the "started" mark, because init creates it. Adding the root to
    // the stage again therefore neither reloads the data nor registers a second frame listener.
    if (mBackground_) return;  // the start-up runs once
    if (isRelease) {
        services_.adMob = std::make_unique<MyAdmob>(Main::_Stage);
    }
    init();
    // Not quite opaque, as the game has always drawn its root.
    setAlpha(0.999999f);
    addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { onEnterFrame(); });
}

void Game::init() {
    engine::DisplayEngine* display = engine::DisplayEngine::current();
    // Without a display the stage size and scale are skipped and the rest of the start-up still
    // runs.
    if (display) {
        display->stage().setStageSize(static_cast<float>(Constants::STAGE_WIDTH),
                                      static_cast<float>(Constants::STAGE_HEIGHT));
        // Set before the first getTexture below, since changing the factor disposes the textures
        // cached so far.
        Assets::setContentScaleFactor(display->contentScaleFactor());
    }
    Assets::prepareSounds();
    Assets::loadBitmapFonts();

    engine::Application* app = engine::Application::current();
    // The database has to exist before the reads that follow; with no application it goes to the
    // default data folder.
    services_.localData = std::make_unique<LocalData>(
        app ? app->dataDir() : engine::store::defaultDataDir(GAME_DATA_FOLDER));
    LocalData* localData = services_.localData.get();
    const LocalData::Value lvMap = localData->selectTable("lvMap", localData->tb_user);
    GameConstants::curLevelWin = static_cast<std::int32_t>(lvMap.asInt());
    UserInfo::aPetUser = localData->selectAllTable(localData->tb_userPet);
    UserInfo::lstSkillIdUserChosen = localData->selectAllTable(localData->tb_Skill_User_Chosen);
    UserInfo::lstSkillInGame = localData->selectAllTable(localData->tb_Skill_Info);
    // Works from aPetUser, so it must come after that table has been read.
    UserInfo::addSkillOwner();

    quellar_ = std::make_unique<QuellarResource>();

    mBackground_ = std::make_shared<engine::Image>(Assets::getTexture("Background"));
    mBackground_->setWidth(static_cast<float>(Constants::STAGE_WIDTH));
    mBackground_->setHeight(static_cast<float>(Constants::STAGE_HEIGHT));
    // Index 0 keeps the background behind whatever else the root holds.
    addChildAt(mBackground_, 0);

    // Nothing waits for the pieces; the menu waits for both interface packages.
    pieceUi_ = std::make_unique<PieceUI>();
    // Guarded, so packages that finish after the root is gone do not call into it.
    ui_ = std::make_unique<UI>(lifetime_.guard([this] { onInterfaceReady(); }));
}

void Game::onInterfaceReady() {
    // A repeated call would otherwise build a second menu over the first.
    if (interfaceReady_) return;
    interfaceReady_ = true;
    // shared_from_this needs the root to be owned by a shared_ptr already; a root on the stack
    // would throw here.
    menu_ = std::make_shared<Menu>(std::static_pointer_cast<Game>(shared_from_this()));
    addChild(menu_);

    layers_.focusArrow = UI::getUiByName("focusArrow", 0);
    // Later children draw in front: the arrow lies over the menu, the preloader over the arrow,
    // and the help over them all.
    addChild(layers_.mFocusArrow);
    layers_.preloader = UI::getUiByName("Preloader", 0);
    if (layers_.preloader) {
        layers_.preloader->setX(380);
        layers_.preloader->setY(180);
    }
    addChild(layers_.mPreloader);
    addChild(layers_.mHelp);

    // A stored lvMap of 0 opens the help without being asked; any other value leaves it to
    // showHelpGame.
    if (GameConstants::curLevelWin == 0) openHelp();
}

void Game::onEnterFrame() {
    // The menu arrives later than this listener, hence the null test. The flag is not lowered
    // here, so endLevel is called again on each frame it stays up.
    if (GameConstants::END_GAME && menu_) menu_->endLevel();
}

void Game::visibleBG(bool visible) {
    if (!mBackground_) return;
    mBackground_->setVisible(visible);
    mBackground_->setTouchable(false);
}

// --- the static hooks: each acts on the running root, and does nothing without one ---

void Game::loadAdmob() {
    Game* g = current();
    if (isRelease && g && g->services_.adMob) g->services_.adMob->loadInterstitial();
}

void Game::showLeaderBoard() {
    Game* g = current();
    if (g && g->services_.ggplayGame) g->services_.ggplayGame->showLeaderboard();
}

void Game::reportLeaderBoard(int score) {
    Game* g = current();
    if (g && g->services_.ggplayGame)
        g->services_.ggplayGame->reportScore(static_cast<double>(score));
}

void Game::connectFace(const std::string&) {}

// No screen shows a social-network button; the hook has nothing to show or hide.
void Game::visibleFace(bool) {}

void Game::initFace() {
    Game* g = current();
    // A second call keeps the adapter that is already there.
    if (g && !g->services_.facebook) g->services_.facebook = std::make_unique<ConnectFace>();
}

void Game::visibleArrowNoPosition(bool visible) {
    // Switches the whole layer, while visibleFocusArrow adds or removes the clip inside it. The
    // two are independent: the arrow is seen only when the layer is visible and the clip is in it.
    if (Game* g = current()) g->layers_.mFocusArrow->setVisible(visible);
}

void Game::visibleFocusArrow(bool visible, int x, int y) {
    Game* g = current();
    if (!g) return;
    const engine::anim::MovieClipPtr& arrow = g->layers_.focusArrow;
    showInLayer(arrow, g->layers_.mFocusArrow, visible);
    if (visible && arrow) {
        arrow->setX(static_cast<float>(x));
        arrow->setY(static_cast<float>(y));
    }
}

void Game::visiblePreloader(bool visible) {
    if (Game* g = current()) showInLayer(g->layers_.preloader, g->layers_.mPreloader, visible);
}

// --- the help screen ------------------------------------------------------------

void Game::showHelpGame() {
    if (Game* g = current()) g->openHelp();
}

void Game::openHelp() {
    // Already open or still loading: the screen that is there stays.
    if (help_.helpKiv) return;
    // The screen starts untouchable; loadHelpComplete turns touch on once the buttons are wired.
    help_.helpKiv = std::make_shared<KivObject>(GameConstants::pathUi + "Help_Scence.zip", false);
    help_.helpKiv->playing();
    layers_.mHelp->addChild(help_.helpKiv);
    // Like playing(), this only stores what initKivClip reads later, so both must be set before
    // the clip is built.
    help_.helpKiv->addCallBack(lifetime_.guard([this] { loadHelpComplete(); }));
}

void Game::loadHelpComplete() {
    HelpScreen& h = help_;
    if (!h.helpKiv || !h.helpKiv->kivClip) return;
    const engine::anim::MovieClipPtr& clip = h.helpKiv->kivClip;
    clip->setLoop(true);
    clip->play();
    // The cast gives null for a child that is absent or is no MovieClip, which is why later uses
    // test these pointers.
    h.pet0 = std::dynamic_pointer_cast<engine::anim::MovieClip>(clip->getChildByName("pet0"));
    h.pet1 = std::dynamic_pointer_cast<engine::anim::MovieClip>(clip->getChildByName("pet1"));
    h.mStep1 = std::dynamic_pointer_cast<engine::anim::MovieClip>(clip->getChildByName("mStep1"));
    if (h.mStep1) h.mStep1->play();
    h.mStep2 = clip->getChildByName("mStep2");
    h.mStep3 = clip->getChildByName("mStep3");
    // The visible flags are the only record of the current step, so exactly one step may be
    // showing at a time.
    if (h.mStep2) h.mStep2->setVisible(false);
    if (h.mStep3) h.mStep3->setVisible(false);
    h.helpKiv->setTouchable(true);
    h.btnNext = clip->getChildByName("btnNext");
    h.btnBack = clip->getChildByName("btnBack");
    listenButton(h.btnNext, &Game::onNextStep);
    listenButton(h.btnBack, &Game::onBackStep);
}

void Game::listenButton(const engine::DisplayObjectPtr& button, void (Game::*handler)()) {
    if (!button) return;
    // The button goes with the help screen; the guard covers a root that goes first.
    button->addEventListener(engine::Event::TOUCH,
                             lifetime_.guard(engine::whenTouchEnds(
                                 button.get(), [this, handler] { (this->*handler)(); })));
}

// Moves forward by the visible flags: from step 1, three presses show step 2, show step 3 and
// close the screen. If any step is missing from the package, the buttons do nothing.
void Game::onNextStep() {
    HelpScreen& h = help_;
    if (!h.helpKiv || !h.mStep1 || !h.mStep2 || !h.mStep3) return;
    if (h.mStep1->visible()) {
        h.mStep1->setVisible(false);
        h.mStep2->setVisible(true);
        h.mStep1->stop();
    } else if (h.mStep2->visible()) {
        h.mStep2->setVisible(false);
        h.mStep3->setVisible(true);
    } else if (h.mStep3->visible()) {
        destroyHelpScreen();
    }
}

// The reverse walk: step 3 goes to step 2 and step 2 to step 1, whose animation is restarted
// because onNextStep stopped it. On step 1 nothing happens.
void Game::onBackStep() {
    HelpScreen& h = help_;
    if (!h.helpKiv || !h.mStep1 || !h.mStep2 || !h.mStep3) return;
    if (h.mStep3->visible()) {
        h.mStep3->setVisible(false);
        h.mStep2->setVisible(true);
    } else if (h.mStep2->visible()) {
        h.mStep2->setVisible(false);
        h.mStep1->setVisible(true);
        h.mStep1->play();
    }
}

void Game::destroyHelpScreen() {
    // help_ is emptied before the teardown, so the screen counts as closed at once and openHelp
    // can make a new one. The local copy keeps the objects alive to the end of this method, even
    // when a press on their own button led here.
    HelpScreen h = std::move(help_);
    help_ = {};
    if (h.pet0) h.pet0->stop();
    if (h.pet1) h.pet1->stop();
    if (h.mStep1) h.mStep1->stop();
    if (h.helpKiv) {
        if (h.helpKiv->parent() == layers_.mHelp.get()) layers_.mHelp->removeChild(h.helpKiv);
        h.helpKiv->destroy();
    }
}
