#include "Game.hpp"

#include "Assets.hpp"
#include "Game/Constants/Constants.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "Game/screen/Menu.hpp"
#include "Main.hpp"
#include "QuellarResource.hpp"
#include "engine/Application.hpp"
#include "engine/DisplayEngine.hpp"
#include "engine/Touch.hpp"

namespace {
// The shared packages stay loaded for the whole run; the root keeps their owners.
std::unique_ptr<PieceUI> pieceUi;
std::unique_ptr<UI> ui;
std::unique_ptr<QuellarResource> quellar;

// Hiding takes the clip out of its layer and stops it; showing plays it and puts it back.
void showInLayer(const engine::anim::MovieClipPtr& clip, const engine::SpritePtr& layer, bool visible) {
    if (!clip || !layer) return;
    if (visible) {
        clip->play();
        layer->addChild(clip);
        return;
    }
    if (clip->parent() == layer.get()) layer->removeChild(clip);
    clip->stop();
}

void ensureLayers() {
    if (!Game::mFocusArrow) Game::mFocusArrow = std::make_shared<engine::Sprite>();
    if (!Game::mPreloader) Game::mPreloader = std::make_shared<engine::Sprite>();
    if (!Game::mHelp) Game::mHelp = std::make_shared<engine::Sprite>();
}
}  // namespace

Game::Game() {
    ensureLayers();
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
        if (e.target() == this) onAddedToStage();
    });
}

Game::~Game() = default;

void Game::onAddedToStage() {
    if (mBackground_) return;  // the start-up runs once
    if (isRelease) {
        engine::DisplayEngine* display = engine::DisplayEngine::current();
        adMob = std::make_unique<MyAdmob>(display ? &display->stage() : nullptr);
    }
    init();
    // Not quite opaque, as the game has always drawn its root.
    setAlpha(0.999999f);
    addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { onEnterFrame(); });
}

void Game::init() {
    engine::DisplayEngine* display = engine::DisplayEngine::current();
    if (display) {
        display->stage().setStageSize(static_cast<float>(Constants::STAGE_WIDTH),
                                      static_cast<float>(Constants::STAGE_HEIGHT));
        Assets::setContentScaleFactor(display->contentScaleFactor());
    }
    Assets::prepareSounds();
    Assets::loadBitmapFonts();

    engine::Application* app = engine::Application::current();
    localData = std::make_unique<LocalData>(app ? app->dataDir() : engine::store::defaultDataDir());
    const LocalData::Value lvMap = localData->selectTable("lvMap", localData->tb_user);
    GameConstants::curLevelWin = static_cast<std::int32_t>(lvMap.asInt());
    UserInfo::aPetUser = localData->selectAllTable(localData->tb_userPet);
    UserInfo::lstSkillIdUserChosen = localData->selectAllTable(localData->tb_Skill_User_Chosen);
    UserInfo::lstSkillInGame = localData->selectAllTable(localData->tb_Skill_Info);
    UserInfo::addSkillOwner();

    quellar = std::make_unique<QuellarResource>();

    mBackground_ = std::make_shared<engine::Image>(Assets::getTexture("Background"));
    mBackground_->setWidth(static_cast<float>(Constants::STAGE_WIDTH));
    mBackground_->setHeight(static_cast<float>(Constants::STAGE_HEIGHT));
    addChildAt(mBackground_, 0);

    // Nothing waits for the pieces; the menu waits for both interface packages.
    pieceUi = std::make_unique<PieceUI>();
    std::weak_ptr<int> alive = alive_;
    ui = std::make_unique<UI>([this, alive] {
        if (alive.lock()) onInterfaceReady();
    });
}

void Game::onInterfaceReady() {
    if (interfaceReady_) return;
    interfaceReady_ = true;
    menu_ = std::make_shared<Menu>(std::static_pointer_cast<Game>(shared_from_this()));
    addChild(menu_);

    focusArrow = UI::getUiByName("focusArrow", 0);
    addChild(mFocusArrow);
    preloader = UI::getUiByName("Preloader", 0);
    if (preloader) {
        preloader->setX(380);
        preloader->setY(180);
    }
    addChild(mPreloader);
    addChild(mHelp);

    if (GameConstants::curLevelWin == 0) showHelpGame();
}

void Game::onEnterFrame() {
    if (GameConstants::END_GAME && menu_) menu_->endLevel();
}

void Game::visibleBG(bool visible) {
    if (!mBackground_) return;
    mBackground_->setVisible(visible);
    mBackground_->setTouchable(false);
}

// --- the static hooks ---------------------------------------------------------

void Game::loadAdmob() {
    if (isRelease && adMob) adMob->loadInterstitial();
}

void Game::showLeaderBoard() {
    if (ggplayGame) ggplayGame->showLeaderboard();
}

void Game::reportLeaderBoard(int score) {
    if (ggplayGame) ggplayGame->reportScore(static_cast<double>(score));
}

void Game::connectFace(const std::string&) {}

// No screen shows a social-network button; the hook has nothing to show or hide.
void Game::visibleFace(bool) {}

void Game::initFace() {
    if (!facebook) facebook = std::make_unique<ConnectFace>();
}

void Game::visibleArrowNoPosition(bool visible) {
    if (mFocusArrow) mFocusArrow->setVisible(visible);
}

void Game::visibleFocusArrow(bool visible, int x, int y) {
    showInLayer(focusArrow, mFocusArrow, visible);
    if (visible && focusArrow) {
        focusArrow->setX(static_cast<float>(x));
        focusArrow->setY(static_cast<float>(y));
    }
}

void Game::visiblePreloader(bool visible) { showInLayer(preloader, mPreloader, visible); }

// --- the help screen ------------------------------------------------------------

void Game::showHelpGame() {
    // Already open or still loading: the screen that is there stays.
    if (helpKiv) return;
    ensureLayers();
    helpKiv = std::make_shared<KivObject>(GameConstants::pathUi + "Help_Scence.zip", false);
    helpKiv->playing();
    mHelp->addChild(helpKiv);
    helpKiv->addCallBack(&Game::loadHelpComplete);
}

void Game::loadHelpComplete() {
    if (!helpKiv || !helpKiv->kivClip) return;
    const engine::anim::MovieClipPtr& clip = helpKiv->kivClip;
    clip->setLoop(true);
    clip->play();
    pet0 = std::dynamic_pointer_cast<engine::anim::MovieClip>(clip->getChildByName("pet0"));
    pet1 = std::dynamic_pointer_cast<engine::anim::MovieClip>(clip->getChildByName("pet1"));
    mStep1 = std::dynamic_pointer_cast<engine::anim::MovieClip>(clip->getChildByName("mStep1"));
    if (mStep1) mStep1->play();
    mStep2 = clip->getChildByName("mStep2");
    mStep3 = clip->getChildByName("mStep3");
    if (mStep2) mStep2->setVisible(false);
    if (mStep3) mStep3->setVisible(false);
    helpKiv->setTouchable(true);
    btnNext = clip->getChildByName("btnNext");
    btnBack = clip->getChildByName("btnBack");
    listenButton(btnNext, &Game::onNextStep);
    listenButton(btnBack, &Game::onBackStep);
}

void Game::listenButton(const engine::DisplayObjectPtr& button, void (*handler)()) {
    if (!button) return;
    engine::DisplayObject* raw = button.get();
    button->addEventListener(engine::Event::TOUCH, [raw, handler](engine::Event& e) {
        if (static_cast<engine::TouchEvent&>(e).getTouch(raw, engine::TouchPhase::Ended)) handler();
    });
}

void Game::onNextStep() {
    if (!helpKiv || !mStep1 || !mStep2 || !mStep3) return;
    if (mStep1->visible()) {
        mStep1->setVisible(false);
        mStep2->setVisible(true);
        mStep1->stop();
    } else if (mStep2->visible()) {
        mStep2->setVisible(false);
        mStep3->setVisible(true);
    } else if (mStep3->visible()) {
        destroyHelpScreen();
    }
}

void Game::onBackStep() {
    if (!helpKiv || !mStep1 || !mStep2 || !mStep3) return;
    if (mStep3->visible()) {
        mStep3->setVisible(false);
        mStep2->setVisible(true);
    } else if (mStep2->visible()) {
        mStep2->setVisible(false);
        mStep1->setVisible(true);
        mStep1->play();
    }
}

void Game::destroyHelpScreen() {
    if (pet0) pet0->stop();
    if (pet1) pet1->stop();
    if (mStep1) mStep1->stop();
    std::shared_ptr<KivObject> kiv = std::move(helpKiv);
    helpKiv.reset();
    if (kiv) {
        if (mHelp && kiv->parent() == mHelp.get()) mHelp->removeChild(kiv);
        kiv->destroy();
    }
    pet0.reset();
    pet1.reset();
    mStep1.reset();
    mStep2.reset();
    mStep3.reset();
    btnNext.reset();
    btnBack.reset();
}

void Game::resetStatics() {
    destroyHelpScreen();
    localData.reset();
    adMob.reset();
    ggplayGame.reset();
    facebook.reset();
    focusArrow.reset();
    preloader.reset();
    mFocusArrow.reset();
    mPreloader.reset();
    mHelp.reset();
    ui.reset();
    pieceUi.reset();
    quellar.reset();
    UI::kivUI.reset();
    UI::kivUIGamePlay.reset();
    PieceUI::kivUI.reset();
    Assets::reset();
}
