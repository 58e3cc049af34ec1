/*
 * Loads the hero package and turns touches on its buttons into actions. The constructor starts the
 * load, and loadComplete looks up the detail and list clips, hooks their close buttons and shows
 * the heroes won so far. Other touches reach one listener on the popup, which tells detail from
 * choose buttons by the target's name and reads the hero number out of it. A choice goes into
 * UserInfo::heroChosen and is saved before CLOSE_POPUP is sent. destroy() takes the listeners off
 * and ends the token that the load callbacks and the delayed close check.
 */
#include "Game/element/popup/Heroes.hpp"

#include <algorithm>
#include <optional>

#include "Game.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/element/popup/CloseSoon.hpp"
#include "Game/utilities/MyMath.hpp"
#include "engine/DisplayEngine.hpp"
#include "engine/TextField.hpp"
#include "engine/Touch.hpp"

namespace {
constexpr const char* kDetail = "btnDetail";
constexpr const char* kChoose = "btnChoose";

// N of a button named prefix + N, for the eleven heroes only.
std::optional<int> buttonNumber(const std::string& name, const std::string& prefix) {
    // The prefix may stand anywhere in the name; what is left once it is cut out is read as the
    // number. "btnChoose10" leaves "10" and gives 10, while "btnChoose11" is out of range and
    // gives nothing.
    const std::size_t at = name.find(prefix);
    if (at == std::string::npos) return std::nullopt;
    const std::string rest = name.substr(0, at) + name.substr(at + prefix.size());
    const std::optional<int> n = MyMath::wholeNumber(rest);
    if (!n || *n < 0 || *n >= Heroes::HERO_COUNT) return std::nullopt;
    return n;
}
}  // namespace

Heroes::Heroes() {
    mHeroes = std::make_shared<KivObject>(GameConstants::pathUi + "Heroes.zip");
    mHeroes->playing();
    addChild(mHeroes);
    // The load may end after destroy(), so each callback tests the token before it touches the
    // popup through this.
    const engine::WeakToken alive = lifetime_.token();
    mHeroes->addCallBack([this, alive] {
        if (!alive.expired()) loadComplete();
    });
    mHeroes->addErrorCallBack([this, alive] {
        if (!alive.expired()) loadFailed();
    });
}

Heroes::~Heroes() = default;

int Heroes::heroIdOf(int n) {
    // Button 0 gives 1, button 1 gives -2 and button 10 gives -11; no button gives 0 or -1.
    return n == 0 ? 1 : -(n + 1);
}

std::string Heroes::detailTextOf(int n) {
    if (n == 0) return "Hero begin game";
    return "Complete Chapter " + std::to_string(n) + " to owner";
}

void Heroes::loadComplete() {
    const engine::anim::MovieClipPtr& clip = mHeroes->kivClip;
    if (!clip) return;
    mHeroes->setTouchable(true);
    // Fully opaque: at the loader's 0.99 the menu's title shows through the panel.
    clip->setAlpha(1);
    // The cast leaves null when the child is absent or is no movie clip, so each later use of
    // these two members tests them first.
    mDetail = std::dynamic_pointer_cast<engine::anim::MovieClip>(clip->getChildByName("mDetail"));
    mLstHero = std::dynamic_pointer_cast<engine::anim::MovieClip>(clip->getChildByName("mLstHero"));
    if (mDetail) mDetail->setVisible(false);
    if (mLstHero) {
        lstClose_ = mLstHero->getChildByName("btnClose");
        lstCloseId_ = listenEnd(lstClose_, &Heroes::onCloseHeroes);
    }
    if (mDetail) {
        detailClose_ = mDetail->getChildByName("btnClose");
        detailCloseId_ = listenEnd(detailClose_, &Heroes::onCloseDetail);
    }
    touchId_ = addEventListener(engine::Event::TOUCH, [this](engine::Event& e) {
        onTouchAllLayout(static_cast<engine::TouchEvent&>(e));
    });
    setVisibleHeroByOwner();
}

void Heroes::loadFailed() {
    closeOnNextFrame(*this, CLOSE_POPUP, lifetime_.token());
}

engine::ListenerId Heroes::listenEnd(const engine::DisplayObjectPtr& button,
                                     void (Heroes::*handler)()) {
    // An id of 0 stands for "no listener", and destroy() skips the removal for it.
    if (!button) return 0;
    return button->addEventListener(
        engine::Event::TOUCH,
        engine::whenTouchEnds(button.get(), [this, handler] { (this->*handler)(); }));
}

void Heroes::setVisibleHeroByOwner() {
    if (!mLstHero) return;
    // One hero for each owned skill after the first; a skill owned twice opens no twelfth.
    const int owned = std::min(static_cast<int>(UserInfo::lstSkillIdOwner.size()), HERO_COUNT - 1);
    // Buttons 0 to owned are shown, one more than the number of owned skills: an empty list leaves
    // only hero 0, three skills show heroes 0 to 3, and ten or more show all eleven.
    for (int n = 0; n < HERO_COUNT; ++n) {
        if (auto b = mLstHero->getChildByName(kChoose + std::to_string(n)))
            b->setVisible(n <= owned);
    }
}

void Heroes::onTouchAllLayout(engine::TouchEvent& e) {
    const engine::Touch* touch = e.getTouch(this, engine::TouchPhase::Ended);
    if (!touch || !touch->target) return;
    const std::string& name = touch->target->name();
    if (name.empty()) return;
    // The name is tested by substring, detail first, so a name that held both prefixes would open
    // the detail and choose nothing.
    if (name.find(kDetail) != std::string::npos)
        onClickDetail(name);
    else if (name.find(kChoose) != std::string::npos)
        onClickChoosen(name);
}

void Heroes::onClickDetail(const std::string& name) {
    const std::optional<int> n = buttonNumber(name, kDetail);
    // A name without a valid number leaves the detail panel as it was, open or closed.
    if (!n || !mDetail) return;
    mDetail->setVisible(true);
    if (auto text =
            std::dynamic_pointer_cast<engine::TextField>(mDetail->getChildByName("txtDetail")))
        text->setText(detailTextOf(*n));
}

void Heroes::onClickChoosen(const std::string& name) {
    const std::optional<int> n = buttonNumber(name, kChoose);
    if (!n) return;
    // The id is set before the save, which is handed no value. Without local data the choice still
    // holds in UserInfo, but is not saved here. The dispatch comes last because the opener may
    // answer it with destroy(), and no member is used after it.
    UserInfo::heroChosen = heroIdOf(*n);
    if (Game::localData()) Game::localData()->saveHeroChosen();
    dispatchEventWith(CLOSE_POPUP);
}

void Heroes::onCloseDetail() {
    if (mDetail) mDetail->setVisible(false);
}

void Heroes::onCloseHeroes() {
    dispatchEventWith(CLOSE_POPUP);
}

void Heroes::destroy() {
    // Each listener comes off through the button that carries it, so this has to run before the
    // button references are dropped below.
    if (lstClose_ && lstCloseId_) lstClose_->removeEventListener(lstCloseId_);
    if (detailClose_ && detailCloseId_) detailClose_->removeEventListener(detailCloseId_);
    if (touchId_) removeEventListener(touchId_);
    lstCloseId_ = detailCloseId_ = touchId_ = 0;
    lstClose_.reset();
    detailClose_.reset();
    // From here on a late load callback or a pending close finds its token expired and does
    // nothing.
    lifetime_.end();
    mDetail.reset();
    mLstHero.reset();
    if (mHeroes) {
        mHeroes->destroy();
        removeChild(mHeroes.get());
        mHeroes->dispose();
        mHeroes.reset();
    }
}
