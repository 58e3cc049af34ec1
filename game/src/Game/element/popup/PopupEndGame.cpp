/*
 * Shows the result of a battle and grants a reward skill. The popup waits until it is on the
 * stage, loads its package, then plays the win or the loss picture and waits for a touch on the
 * close button. CLOSE_POPUP follows that touch, or comes on the next frame when the package fails
 * or lacks the button. showPetIconReceive does not depend on the load: it changes the player's
 * skills in UserInfo and the saved bar directly. The destructor runs destroy() too, and destroyed_
 * keeps the teardown to one run.
 */
#include "Game/element/popup/PopupEndGame.hpp"

#include <cstdio>

#include "Game.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/base/UI.hpp"
#include "Game/element/popup/CloseSoon.hpp"
#include "engine/DisplayEngine.hpp"
#include "engine/Touch.hpp"

PopupEndGame::PopupEndGame(int type) : statusEnd(type) {
    addedListener_ =
        engine::ScopedListener(*this, engine::Event::ADDED_TO_STAGE, [this](engine::Event&) {
            if (!popup && !destroyed_) init();
        });
}

PopupEndGame::~PopupEndGame() {
    destroy();
}

void PopupEndGame::init() {
    // A later return to the stage must not load a second package. The test below covers direct
    // calls as well, since init() is public.
    addedListener_.reset();
    if (popup || destroyed_) return;
    popup = engine::make<KivObject>(GameConstants::pathUi + PACKAGE);
    popup->playing();
    addChild(popup);
    popup->addCallBack([this] { loadPopupComplete(); });
    popup->addErrorCallBack([this] { onPackageFailed(); });
}

void PopupEndGame::onPackageFailed() {
    if (destroyed_) return;
    // The package has said what went wrong; the player still gets back to the menus.
    closeOnNextFrame(*this, CLOSE_POPUP, lifetime_.token());
}

void PopupEndGame::loadPopupComplete() {
    if (!popup || !popup->kivClip || destroyed_) return;
    const engine::anim::MovieClipPtr& clip = popup->kivClip;
    popup->setTouchable(true);
    btnClose = clip->getChildByName("btnClose");
    if (btnClose) {
        closeListener_ = engine::ScopedListener(*btnClose, engine::Event::TOUCH,
                                                [this](engine::Event& e) { onCloseTouch(e); });
    } else {
        // Nothing to close it with: like a package that failed, it goes by
        // itself, the result being saved already.
        std::fprintf(stderr, "PopupEndGame: %s has no btnClose; closing the result\n",
                     popup->packageName().c_str());
        closeOnNextFrame(*this, CLOSE_POPUP, lifetime_.token());
        return;
    }
    mWin = std::dynamic_pointer_cast<engine::anim::MovieClip>(clip->getChildByName("mWin"));
    mLose = std::dynamic_pointer_cast<engine::anim::MovieClip>(clip->getChildByName("mLose"));
    // Both pictures are hidden and stopped first, so the one not chosen does not go on playing
    // unseen.
    for (const auto& m : {mWin, mLose}) {
        if (!m) continue;
        m->setVisible(false);
        m->stop();
    }
    // Any status other than 1 shows the loss picture.
    const engine::anim::MovieClipPtr& shown = statusEnd == 1 ? mWin : mLose;
    if (shown) {
        shown->play();
        shown->setVisible(true);
    }
}

void PopupEndGame::onCloseTouch(engine::Event& e) {
    if (!btnClose || destroyed_) return;
    if (!static_cast<engine::TouchEvent&>(e).getTouch(btnClose.get(), engine::TouchPhase::Ended))
        return;
    dispatchEventWith(CLOSE_POPUP);
}

void PopupEndGame::showPetIconReceive(int petIdOp) {
    const std::int32_t k = UserInfo::getIdSkillByIdPet(petIdOp);
    // Not a reward pet, or its reward already given by this popup.
    if (k == 0 || iconPet || destroyed_) return;
    // Ownership is recorded before the icon and the row are looked up, so the skill counts as
    // owned even when a return below leaves the skill bar unchanged.
    UserInfo::addSkillOwner();

    iconPet = UI::getUiByName("ui_skill" + std::to_string(k), 1);
    if (iconPet) {
        iconPet->setPosition(250, 120);
        addChild(iconPet);
    }

    LocalData* data = Game::localData();
    if (!data) return;
    // The same number picks the icon and the row: for k = 3 the icon is "ui_skill3" and the row is
    // the one whose "id" is 3.
    engine::store::Value row = data->selectTable("id", data->tb_Skill_Info, k);
    if (!row.isObject()) {
        // A bar entry without a row would break the next battle's skills.
        std::fprintf(stderr, "PopupEndGame: no skill row %d; the skill bar is left alone\n", k);
        return;
    }
    // The bar may not be an array yet; it is made one so that the row has a list to go into.
    if (!UserInfo::lstSkillIdUserChosen.isArray())
        UserInfo::lstSkillIdUserChosen = engine::store::Value::array();
    UserInfo::lstSkillIdUserChosen.push(row);
    data->saveListSkillChosen();
}

void PopupEndGame::destroy() {
    if (destroyed_) return;
    // Set before anything is freed, so that handlers testing it do nothing during the teardown.
    destroyed_ = true;
    lifetime_.end();
    addedListener_.reset();
    if (iconPet) {
        iconPet->removeFromParent();
        iconPet->dispose();
        iconPet.reset();
    }
    // The loop goes over the addresses of the members, so reset() clears mWin and mLose
    // themselves; a loop over copies, as in loadPopupComplete, would leave them set.
    for (auto* m : {&mWin, &mLose}) {
        if (!*m) continue;
        (*m)->stop();
        (*m)->dispose();
        m->reset();
    }
    // The listener sits on btnClose, so it goes before the button is disposed of. The button has
    // its own reference here and outlives the package's release just below.
    closeListener_.reset();
    if (popup) {
        popup->removeFromParent();
        popup->destroy();
        popup->dispose();
        popup.reset();
    }
    if (btnClose) {
        btnClose->dispose();
        btnClose.reset();
    }
}
