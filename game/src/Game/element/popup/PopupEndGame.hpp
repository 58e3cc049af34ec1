#pragma once
// The result popup of a battle: the win or loss picture of its package, the
// close button, and on a chapter's last win the icon of the skill it grants.
// Made by the user side's board on top of the battle screen and destroyed by
// it when the close button sends CLOSE_POPUP. A package that cannot be read,
// or one that comes without its close button, would leave no button to leave
// the battle by, so the popup then sends CLOSE_POPUP itself on the next frame.
#include <memory>
#include <string>

#include "engine/DisplayObject.hpp"
#include "engine/Lifetime.hpp"
#include "engine/anim/MovieClip.hpp"

class KivObject;

class PopupEndGame : public engine::Sprite {
public:
    static constexpr const char* CLOSE_POPUP = "clsPuEg";
    // The board listens for it; nothing sends it.
    static constexpr const char* SHARE_FACE = "shareface";
    static inline const std::string PACKAGE = "popupEndGame.zip";

    // type: 1 a win, 0 a loss. The package starts loading once on the stage.
    explicit PopupEndGame(int type);
    ~PopupEndGame() override;

    void init();
    // The chapter reward of a reward pet: its skill's icon on the popup and
    // the skill's row at the end of the saved skill bar. Other pets: nothing.
    void showPetIconReceive(int petIdOp);
    // Frees the pictures, the button and the package; safe to call twice.
    void destroy();

    // The close button has come with the package.
    bool closable() const { return btnClose != nullptr; }

    int statusEnd;
    std::shared_ptr<KivObject> popup;
    engine::DisplayObjectPtr btnClose;
    engine::anim::MovieClipPtr mWin;
    engine::anim::MovieClipPtr mLose;
    engine::anim::MovieClipPtr iconPet;

private:
    void loadPopupComplete();
    void onCloseTouch(engine::Event& e);
    void onPackageFailed();

    engine::ScopedListener addedListener_;
    engine::ScopedListener closeListener_;
    bool destroyed_ = false;
    // Guards the delayed close; ended by destroy.
    engine::Lifetime lifetime_;
};
