/*
 * Shows the ten skills as owned or locked and describes the one touched. init() runs once, on the
 * stage, and starts the package load; it also makes the focus mark and the text field, which do
 * not come from that package. When the load ends, each item clip is renamed to its skill id, and
 * later lookups read the id back from that name. A touch on an item fetches its row, moves the
 * mark and sets the text. The opener has to read aSkillChosen before destroy(), which clears it.
 */
#include "Game/element/popup/PopupSkill.hpp"

#include "Game.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/base/UI.hpp"
#include "Game/element/popup/CloseSoon.hpp"
#include "Game/utilities/MyMath.hpp"
#include "engine/DisplayEngine.hpp"
#include "engine/Touch.hpp"

namespace {
bool owns(int id) {
    for (std::int32_t owned : UserInfo::lstSkillIdOwner)
        if (owned == id) return true;
    return false;
}

// The skill id an item's name stands for, or 0.
int skillIdOf(const std::string& name) {
    // Items are named "1" to "10", so 0 for an unreadable name matches none of them.
    return MyMath::wholeNumber(name).value_or(0);
}
}  // namespace

PopupSkill::PopupSkill() {
    if (onStage()) {
        init();
        return;
    }
    addedId_ =
        engine::ScopedListener(*this, engine::Event::ADDED_TO_STAGE, [this](engine::Event& e) {
            // Only the popup's own arrival on the stage builds it; an event with another target is
            // ignored.
            if (e.target() == this) init();
        });
}

PopupSkill::~PopupSkill() = default;

void PopupSkill::init() {
    // Built once: taken off and put back on the stage, it stays as it is.
    if (built_) return;
    // This is never set back, so a destroyed popup is not built again when it returns to the
    // stage.
    built_ = true;
    addedId_.reset();

    popup = std::make_shared<KivObject>(GameConstants::pathUi + "popupSkill.zip");
    // The package is added first, then the mark, then the text, so that the mark lies over the
    // items and the text over both.
    addChild(popup);
    const engine::WeakToken alive = lifetime_.token();
    popup->addCallBack([this, alive] {
        if (!alive.expired()) loadPopupComplete();
    });
    popup->addErrorCallBack([this, alive] {
        if (!alive.expired()) loadFailed();
    });

    mFocus = UI::getUiByName("focusTarget", 0);
    if (mFocus) {
        mFocus->setTouchable(false);
        mFocus->setScale(1.4f);
        mFocus->play();
        addChild(mFocus);
        mFocus->setVisible(false);
    }

    txtDes = std::make_shared<engine::TextField>(250, 400, "", "Arial", 12, 0xFFFFFF);
    txtDes->setPosition(445, 0);
    addChild(txtDes);
}

void PopupSkill::loadPopupComplete() {
    const engine::anim::MovieClipPtr& clip = popup->kivClip;
    if (!clip) return;
    popup->setTouchable(true);
    // Fully opaque: at the loader's 0.99 the menu's title shows through the panel.
    clip->setAlpha(1);
    items_.clear();
    for (int i = 0; i < ITEM_COUNT; ++i) {
        auto item = std::dynamic_pointer_cast<engine::anim::MovieClip>(
            clip->getChildByName("skillItem" + std::to_string(i)));
        // A missing item is skipped, so a place in items_ need not be id - 1: without
        // "skillItem3", items_[3] holds skill 5. That is why the id is taken from the clip's name.
        if (!item) continue;
        const int id = i + 1;
        item->setName(std::to_string(id));
        const bool owned = owns(id);
        // Frame 1 is the owned look, frame 2 the locked one.
        item->gotoAndStop(owned ? 1 : 2);
        items_.push_back({item, owned, 0});
    }
    // The handlers keep an index rather than a reference to the item, and check it against the
    // size because destroy() empties the list.
    for (std::size_t k = 0; k < items_.size(); ++k) {
        items_[k].touchId = items_[k].clip->addEventListener(
            engine::Event::TOUCH, engine::whenTouchEnds(items_[k].clip.get(), [this, k] {
                if (k < items_.size()) choseSkill(items_[k]);
            }));
    }
    // The very list of the skill bar, and only then a way to close.
    aSkillChosen = UserInfo::lstSkillIdUserChosen;
    btnClose = clip->getChildByName("btnClose");
    if (btnClose) {
        closeId_ = engine::ScopedListener(
            *btnClose, engine::Event::TOUCH,
            engine::whenTouchEnds(btnClose.get(), [this] { onClosePopup(); }));
    }
}

// Closing unloaded, it hands back no list, so the saved skill bar stays as it is.
void PopupSkill::loadFailed() {
    closeOnNextFrame(*this, CLOSE_POPUP, lifetime_.token());
}

void PopupSkill::choseSkill(const Item& item) {
    const int id = skillIdOf(item.clip->name());
    // Without local data the row stays null, and the text is then emptied rather than left on the
    // previous skill.
    curChosen =
        Game::localData() ? Game::localData()->selectTable("id", "tb_Skill_Info", id) : Value();
    if (mFocus) {
        mFocus->setPosition(item.clip->x(), item.clip->y());
        mFocus->setVisible(true);
        mFocus->play();
    }
    if (!txtDes) return;
    // An owned skill shows the row's "detail" field, a locked one its "desc" field.
    txtDes->setText(curChosen.isNull() ? std::string()
                                       : curChosen.get(item.owned ? "detail" : "desc").asString());
}

void PopupSkill::onClosePopup() {
    dispatchEventWith(CLOSE_POPUP);
}

engine::anim::MovieClipPtr PopupSkill::itemOf(int id) const {
    // Until the package has loaded, and again after destroy(), the list is empty and the answer is
    // null.
    for (const Item& item : items_)
        if (skillIdOf(item.clip->name()) == id) return item.clip;
    return nullptr;
}

bool PopupSkill::isOwned(int id) const {
    // The flag was taken when the package loaded, so a skill won while the popup is open still
    // reads as locked. False also stands for an id that has no item.
    for (const Item& item : items_)
        if (skillIdOf(item.clip->name()) == id) return item.owned;
    return false;
}

void PopupSkill::destroy() {
    // Ended first, so that a late load callback or a pending close no longer reaches the popup
    // while its content goes.
    lifetime_.end();
    addedId_.reset();
    curChosen = Value();
    if (txtDes) {
        removeChild(txtDes.get());
        txtDes->dispose();
        txtDes.reset();
    }
    // Only the reference goes: the list is the player's skill bar.
    aSkillChosen = Value();
    if (mFocus) {
        removeChild(mFocus.get());
        mFocus->dispose();
        mFocus.reset();
    }
    // The close listener and the item listeners come off while their clips are still held; the
    // item ids are stored only in items_, so clearing it earlier would lose them.
    closeId_.reset();
    for (Item& item : items_)
        if (item.touchId) item.clip->removeEventListener(item.touchId);
    items_.clear();
    if (popup) {
        removeChild(popup.get());
        popup->destroy();
        popup->dispose();
        popup.reset();
    }
    btnClose.reset();
}
