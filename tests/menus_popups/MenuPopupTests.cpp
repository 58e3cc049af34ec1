// The main menu's hero and skill buttons: each popup guarded on its own, the
// overlay hooks around them, touches before a package has loaded, and
// packages that cannot be loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "MenuFixture.hpp"

using namespace menus_test;

TEST(MenuPopups, EachButtonOpensOnePopupAndTheGuardsAreIndependent) {
    // Taps on the two buttons while the packages are still loading (the
    // popups are empty, so the menu under them still takes touches).
    struct Case {
        const char* taps;  // h: hero button, s: skill button
    };
    const Case cases[] = {{"hh"}, {"ss"}, {"hs"}, {"sh"}, {"hshs"}, {"shhs"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        MenuBoot b(2);
        b.h.app().files().setHeld(true);
        std::shared_ptr<Heroes> firstHero;
        std::shared_ptr<PopupSkill> firstSkill;
        for (const char* t = c.taps; *t; ++t) {
            b.tapMenu(*t == 'h' ? "btnHero" : "btnSkill");
            if (!firstHero) firstHero = b.dropDown().oHeroes;
            if (!firstSkill) firstSkill = b.dropDown().popup;
        }
        const std::string taps = c.taps;
        const bool hero = taps.find('h') != std::string::npos;
        const bool skill = taps.find('s') != std::string::npos;
        // The first popup of each kind is the one that stays.
        EXPECT_EQ(static_cast<bool>(firstHero), hero);
        EXPECT_EQ(static_cast<bool>(firstSkill), skill);
        EXPECT_EQ(b.dropDown().oHeroes, firstHero);
        EXPECT_EQ(b.dropDown().popup, firstSkill);
        EXPECT_EQ(b.countOnMenu<Heroes>(), hero ? 1 : 0);
        EXPECT_EQ(b.countOnMenu<PopupSkill>(), skill ? 1 : 0);
        // Each kind loads its package once.
        EXPECT_EQ(b.h.app().files().release("Heroes.zip"), hero ? 1 : 0);
        EXPECT_EQ(b.h.app().files().release("popupSkill.zip"), skill ? 1 : 0);
        b.h.app().files().setHeld(false);
        EXPECT_TRUE(b.h.stepUntil(
            [&] { return (!hero || b.heroesReady()) && (!skill || b.skillsReady()); }));
        // They lie over the main menu, in the order they were opened.
        const int menuAt = b.menu().getChildIndex(&b.dropDown());
        const int heroAt = b.menu().getChildIndex(firstHero.get());
        const int skillAt = b.menu().getChildIndex(firstSkill.get());
        if (hero) {
            EXPECT_GT(heroAt, menuAt);
        }
        if (skill) {
            EXPECT_GT(skillAt, menuAt);
        }
        if (hero && skill) {
            EXPECT_EQ(heroAt < skillAt, taps[0] == 'h');
        }
    }
}

TEST(MenuPopups, ALoadedPopupCoversTheMenuSoItsButtonsTakeNoTouch) {
    MenuBoot b(1);
    b.openHeroes();
    auto open = b.dropDown().oHeroes;
    b.tapMenu("btnHero");
    b.tapMenu("btnSkill");
    b.tapMenu("btnStart");
    EXPECT_EQ(b.dropDown().oHeroes, open);
    EXPECT_FALSE(b.dropDown().popup);
    EXPECT_EQ(b.countOnMenu<Heroes>(), 1);
}

TEST(MenuPopups, TheFocusArrowLayerHidesWhileAPopupIsOpenAndTheArrowKeepsItsState) {
    MenuBoot b(1);
    ASSERT_TRUE(Game::current()->layers().focusArrow);
    // The level map's call before the arrow was ever shown does nothing.
    Game::visibleFocusArrow(false);
    EXPECT_EQ(Game::current()->layers().mFocusArrow->numChildren(), 0);
    Game::visibleFocusArrow(true, 120, 60);
    ASSERT_EQ(Game::current()->layers().focusArrow->parent(),
              Game::current()->layers().mFocusArrow.get());
    EXPECT_EQ(Game::current()->layers().focusArrow->x(), 120);
    EXPECT_EQ(Game::current()->layers().focusArrow->y(), 60);
    EXPECT_TRUE(Game::current()->layers().focusArrow->isPlaying());

    struct Step {
        const char* what;
        bool layerShown;
    };
    // Each open hides the layer and each close shows it, whatever else is open.
    const Step steps[] = {{"open hero", false},  {"close hero", true}, {"open skill", false},
                          {"close skill", true}, {"open both", false}, {"close skill", true},
                          {"close hero", true}};
    for (const Step& s : steps) {
        const std::string what = s.what;
        if (what == "open hero") b.openHeroes();
        if (what == "open skill") b.openSkills();
        if (what == "open both") {
            // A loaded popup covers the menu: both buttons go in while loading.
            b.h.app().files().setHeld(true);
            b.tapMenu("btnHero");
            b.tapMenu("btnSkill");
            b.h.app().files().setHeld(false);
            b.h.app().files().release();
            ASSERT_TRUE(b.h.stepUntil([&] { return b.heroesReady() && b.skillsReady(); }));
        }
        if (what == "close hero") b.tapHero("mLstHero/btnClose");
        if (what == "close skill") b.tapOn(b.dropDown().popup->btnClose);
        b.h.step();
        EXPECT_EQ(Game::current()->layers().mFocusArrow->visible(), s.layerShown) << what;
        // Only the layer changes: the arrow stays where it was, playing.
        EXPECT_EQ(Game::current()->layers().focusArrow->parent(),
                  Game::current()->layers().mFocusArrow.get())
            << what;
        EXPECT_TRUE(Game::current()->layers().focusArrow->isPlaying()) << what;
    }
    EXPECT_FALSE(b.dropDown().oHeroes || b.dropDown().popup);

    Game::visibleFocusArrow(false);
    EXPECT_EQ(Game::current()->layers().mFocusArrow->numChildren(), 0);
    EXPECT_FALSE(Game::current()->layers().focusArrow->isPlaying());
}

TEST(MenuPopups, ThePreloaderAndTheBackgroundHooks) {
    MenuBoot b(1);
    ASSERT_TRUE(Game::current()->layers().preloader);
    // Never shown by a screen: the layer stays empty until asked.
    EXPECT_EQ(Game::current()->layers().mPreloader->numChildren(), 0);
    Game::visiblePreloader(false);
    EXPECT_EQ(Game::current()->layers().mPreloader->numChildren(), 0);
    Game::visiblePreloader(true);
    EXPECT_EQ(Game::current()->layers().preloader->parent(),
              Game::current()->layers().mPreloader.get());
    EXPECT_TRUE(Game::current()->layers().preloader->isPlaying());
    EXPECT_EQ(Game::current()->layers().preloader->x(), 380);
    EXPECT_EQ(Game::current()->layers().preloader->y(), 180);
    Game::visiblePreloader(false);
    EXPECT_EQ(Game::current()->layers().mPreloader->numChildren(), 0);
    EXPECT_FALSE(Game::current()->layers().preloader->isPlaying());

    // The level map hides the background for a battle and shows it after.
    auto bg = b.game()->background();
    b.game()->visibleBG(false);
    EXPECT_FALSE(bg->visible());
    EXPECT_FALSE(bg->touchable());
    b.game()->visibleBG(true);
    EXPECT_TRUE(bg->visible());
    EXPECT_FALSE(bg->touchable());
    // The social-network hook has nothing to show and changes nothing.
    const int children = b.game()->numChildren();
    Game::visibleFace(true);
    Game::visibleFace(false);
    EXPECT_EQ(b.game()->numChildren(), children);
}

TEST(MenuPopups, TouchesOnAPopupBeforeItsPackageHasLoadedDoNothing) {
    // Where the popups' buttons will be, measured on popups that have loaded.
    engine::Rect heroClose, heroChoose, skillClose;
    {
        MenuBoot b(1);
        b.openHeroes();
        heroClose = b.heroChild("mLstHero/btnClose")->boundsIn(nullptr);
        heroChoose = b.heroChild("mLstHero/btnChoose1")->boundsIn(nullptr);
        b.dropDown().oHeroes->dispatchEventWith(Heroes::CLOSE_POPUP);
        b.openSkills();
        skillClose = b.dropDown().popup->btnClose->boundsIn(nullptr);
    }
    auto tapAt = [](MenuBoot& b, const engine::Rect& r) {
        b.h.tap(r.x + r.width / 2, r.y + r.height / 2);
        b.h.step();
    };
    MenuBoot b(1);
    const std::string before = storage_test::readText(b.storeFile());
    b.h.app().files().setHeld(true);
    b.tapMenu("btnHero");
    b.tapMenu("btnSkill");
    tapAt(b, heroClose);
    tapAt(b, heroChoose);
    tapAt(b, skillClose);
    ASSERT_TRUE(b.dropDown().oHeroes && b.dropDown().popup);
    EXPECT_EQ(UserInfo::heroChosen, 1);
    // Still loading: the popup hands back no skill bar yet.
    EXPECT_TRUE(b.dropDown().popup->aSkillChosen.isNull());
    b.h.app().files().setHeld(false);
    b.h.app().files().release();
    ASSERT_TRUE(b.h.stepUntil([&] { return b.heroesReady() && b.skillsReady(); }));
    EXPECT_EQ(storage_test::readText(b.storeFile()), before);
    // Loaded, both work as ever.
    tapAt(b, skillClose);
    EXPECT_FALSE(b.dropDown().popup);
    b.tapHero("mLstHero/btnChoose1");
    EXPECT_FALSE(b.dropDown().oHeroes);
    EXPECT_EQ(b.fileJson()["heroId"], -2);
}

TEST(MenuPopups, LeavingTheMainMenuTakesPopupsStillLoadingAlong) {
    MenuBoot b(2, {2, 1});
    const std::string before = storage_test::readText(b.storeFile());
    const Value skillBar = UserInfo::lstSkillIdUserChosen;
    // Both still loading, so Start can be reached under them.
    b.h.app().files().setHeld(true);
    b.tapMenu("btnHero");
    b.tapMenu("btnSkill");
    ASSERT_TRUE(b.dropDown().oHeroes && b.dropDown().popup);
    // What Start and PvP do to the main menu.
    b.menu().removeChild(&b.dropDown());
    EXPECT_FALSE(b.dropDown().oHeroes || b.dropDown().popup);
    EXPECT_EQ(b.countOnMenu<Heroes>() + b.countOnMenu<PopupSkill>(), 0);
    EXPECT_TRUE(Game::current()->layers().mFocusArrow->visible());
    // Their loads find no one to show; nothing was saved, the bar is whole.
    b.h.app().files().setHeld(false);
    b.h.app().files().release();
    b.h.settle();
    b.h.step(5);
    EXPECT_EQ(b.countOnMenu<Heroes>() + b.countOnMenu<PopupSkill>(), 0);
    EXPECT_EQ(storage_test::readText(b.storeFile()), before);
    EXPECT_TRUE(UserInfo::lstSkillIdUserChosen.same(skillBar));
    EXPECT_EQ(idsOf(UserInfo::lstSkillIdUserChosen), (std::vector<int>{2, 1}));
    // Back on the main menu, the buttons open them again.
    b.menu().closeSingleModeGame();
    b.openHeroes();
    b.tapHero("mLstHero/btnClose");
    b.openSkills();
}

// The popup is gone after the first tap, with its listeners: nothing of it
// runs again (the sanitizer build watches for a touch on what was freed).
TEST(MenuPopups, ADoubleTapOnAPopupButtonActsOnce) {
    struct Case {
        bool hero;
        const char* button;
    };
    const Case cases[] = {
        {true, "mLstHero/btnChoose0"}, {true, "mLstHero/btnClose"}, {false, "btnClose"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenuBoot b(2);
        if (c.hero)
            b.openHeroes();
        else
            b.openSkills();
        int menuEvents = 0;
        for (const std::string& type : {MenuDropDown::START_EVENT, MenuDropDown::PVP_EVENT})
            b.dropDown().addEventListener(type, [&](engine::Event&) { ++menuEvents; });
        auto button = c.hero ? b.heroChild(c.button) : b.dropDown().popup->btnClose;
        ASSERT_TRUE(button);
        const engine::Rect r = button->boundsIn(nullptr);
        // Two taps in one frame: the first closes the popup, the second finds
        // what lies under it now, which is no button of the menu.
        b.h.tap(r.x + r.width / 2, r.y + r.height / 2);
        b.h.tap(r.x + r.width / 2, r.y + r.height / 2);
        b.h.step();
        EXPECT_EQ(menuEvents, 0);
        EXPECT_FALSE(b.dropDown().oHeroes || b.dropDown().popup);
        EXPECT_EQ(b.countOnMenu<Heroes>() + b.countOnMenu<PopupSkill>(), 0);
        EXPECT_TRUE(Game::current()->layers().mFocusArrow->visible());
        EXPECT_EQ(b.barOnDisk(), (std::vector<int>{1, 2}));
        if (std::string(c.button) == "mLstHero/btnChoose0") {
            EXPECT_EQ(b.fileJson()["heroId"], 1);
        }
    }
}

TEST(MenuPopups, AHeroPackageThatCannotLoadClosesItsPopupAndTheButtonTriesAgain) {
    BrokenAppDir app("Heroes.zip");
    MenuBoot b(2, {}, app.path());
    const std::string before = storage_test::readText(b.storeFile());
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        testing::internal::CaptureStderr();
        // Open while the read waits; then it fails.
        b.h.app().files().setHeld(true);
        b.tapMenu("btnHero");
        EXPECT_TRUE(b.dropDown().oHeroes);
        EXPECT_FALSE(Game::current()->layers().mFocusArrow->visible());
        b.h.app().files().setHeld(false);
        EXPECT_EQ(b.h.app().files().release("Heroes.zip"), 1);
        EXPECT_TRUE(b.h.stepUntil([&] { return !b.dropDown().oHeroes; }));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Heroes.zip"), std::string::npos) << err;
        EXPECT_EQ(b.countOnMenu<Heroes>(), 0);
        EXPECT_TRUE(Game::current()->layers().mFocusArrow->visible());
    }
    EXPECT_EQ(UserInfo::heroChosen, 1);
    EXPECT_EQ(storage_test::readText(b.storeFile()), before);
    // The rest of the menu works.
    b.openSkills();
    b.tapOn(b.dropDown().popup->btnClose);
    b.h.step();
    EXPECT_FALSE(b.dropDown().popup);
}

TEST(MenuPopups, ASkillPackageThatCannotLoadLeavesTheSavedSkillBarAlone) {
    BrokenAppDir app("popupSkill.zip");
    const std::vector<int> bar = {3, 1, 2};
    MenuBoot b(3, bar, app.path());
    const std::string before = storage_test::readText(b.storeFile());
    const Value skillBar = UserInfo::lstSkillIdUserChosen;
    testing::internal::CaptureStderr();
    b.h.app().files().setHeld(true);
    b.tapMenu("btnSkill");
    EXPECT_TRUE(b.dropDown().popup);
    EXPECT_FALSE(Game::current()->layers().mFocusArrow->visible());
    b.h.app().files().setHeld(false);
    EXPECT_EQ(b.h.app().files().release("popupSkill.zip"), 1);
    EXPECT_TRUE(b.h.stepUntil([&] { return !b.dropDown().popup; }));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("popupSkill.zip"), std::string::npos) << err;
    EXPECT_EQ(b.countOnMenu<PopupSkill>(), 0);
    EXPECT_TRUE(Game::current()->layers().mFocusArrow->visible());
    // Nothing was saved, and the bar in memory is the same list with its rows.
    EXPECT_EQ(storage_test::readText(b.storeFile()), before);
    EXPECT_TRUE(UserInfo::lstSkillIdUserChosen.same(skillBar));
    EXPECT_EQ(idsOf(UserInfo::lstSkillIdUserChosen), bar);
    // The hero popup still opens and chooses.
    b.openHeroes();
    b.tapHero("mLstHero/btnChoose3");
    EXPECT_EQ(b.fileJson()["heroId"], -4);
    EXPECT_EQ(b.barOnDisk(), bar);
}

TEST(MenuPopups, PopupButtonsActWhenTheTouchEndsNotWhenItBegins) {
    struct Case {
        const char* name;
        std::function<void(MenuBoot&)> open;
        std::function<engine::DisplayObjectPtr(MenuBoot&)> button;
        std::function<bool(MenuBoot&)> acted;
    };
    auto heroes = [](MenuBoot& b) { b.openHeroes(); };
    auto heroButton = [](const char* path) {
        return [path](MenuBoot& b) { return b.heroChild(path); };
    };
    auto detailShown = [](MenuBoot& b) {
        auto p = b.dropDown().oHeroes;
        return p && p->mDetail && p->mDetail->visible();
    };
    const Case cases[] = {
        {"hero list close", heroes, heroButton("mLstHero/btnClose"),
         [](MenuBoot& b) { return !b.dropDown().oHeroes; }},
        {"hero detail", heroes, heroButton("mLstHero/btnDetail2"), detailShown},
        {"hero choice", heroes, heroButton("mLstHero/btnChoose2"),
         [](MenuBoot&) { return UserInfo::heroChosen == -3; }},
        {"hero detail close",
         [&](MenuBoot& b) {
             b.openHeroes();
             b.tapHero("mLstHero/btnDetail1");
             ASSERT_TRUE(detailShown(b));
         },
         heroButton("mDetail/btnClose"), [&](MenuBoot& b) { return !detailShown(b); }},
        {"skill item", [](MenuBoot& b) { b.openSkills(); },
         [](MenuBoot& b) -> engine::DisplayObjectPtr { return b.dropDown().popup->itemOf(2); },
         [](MenuBoot& b) { return !b.dropDown().popup->txtDes->text().empty(); }},
        {"skill close", [](MenuBoot& b) { b.openSkills(); },
         [](MenuBoot& b) -> engine::DisplayObjectPtr { return b.dropDown().popup->btnClose; },
         [](MenuBoot& b) { return !b.dropDown().popup; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuBoot b(3);
        c.open(b);
        const engine::DisplayObjectPtr button = c.button(b);
        ASSERT_TRUE(button);
        const engine::Rect r = button->boundsIn(nullptr);
        const float x = r.x + r.width / 2, y = r.y + r.height / 2;
        b.h.touch(x, y, engine::TouchPhase::Began);
        b.h.step(3);
        EXPECT_FALSE(c.acted(b)) << "acted on the touch's beginning";
        b.h.touch(x, y, engine::TouchPhase::Ended);
        b.h.step();
        EXPECT_TRUE(c.acted(b));
    }
}
