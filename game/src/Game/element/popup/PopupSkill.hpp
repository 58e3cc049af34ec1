#pragma once
// The skill popup: the ten chapter skills, owned or locked. Touching one lays
// the focus mark over it and tells what it does, or which chapter wins it.
// It only shows; the list it hands back is the player's skill bar itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/DisplayObject.hpp"
#include "engine/Lifetime.hpp"
#include "engine/Store.hpp"
#include "engine/TextField.hpp"
#include "engine/anim/MovieClip.hpp"

class KivObject;

class PopupSkill : public engine::Sprite {
public:
    using Value = engine::store::Value;

    // Dispatched on the popup itself (plain, no data) by the close button,
    // and when its package cannot be loaded.
    static inline const std::string CLOSE_POPUP = "clsPu";
    static constexpr int ITEM_COUNT = 10;

    // Builds at once when on the stage, otherwise when added to it.
    PopupSkill();
    ~PopupSkill() override;

    void init();
    // Drops the content and the reference to the skill bar (never its rows);
    // the opener reads aSkillChosen first and disposes the popup after.
    void destroy();

    std::shared_ptr<KivObject> popup;
    engine::DisplayObjectPtr btnClose;
    engine::anim::MovieClipPtr mFocus;
    std::shared_ptr<engine::TextField> txtDes;
    // The "tb_Skill_Info" row of the last item touched.
    Value curChosen;
    // Once the package has loaded, UserInfo::lstSkillIdUserChosen itself.
    // None before (so a popup closed early can never hand back an empty bar
    // to be saved), when the package cannot be loaded, and after destroy.
    Value aSkillChosen;

    // The item of skill `id` and whether it shows as owned (tests, pictures).
    engine::anim::MovieClipPtr itemOf(int id) const;
    bool isOwned(int id) const;

private:
    struct Item {
        engine::anim::MovieClipPtr clip;
        bool owned = false;
        engine::ListenerId touchId = 0;
    };
    void loadPopupComplete();
    void loadFailed();
    void choseSkill(const Item& item);
    void onClosePopup();

    bool built_ = false;
    engine::ScopedListener addedId_, closeId_;
    std::vector<Item> items_;
    // Guards deferred work; ended on destroy.
    engine::Lifetime lifetime_;
};
