#include <gtest/gtest.h>

#include "MenuFixture.hpp"

TEST(Menu, StartAndPvpSetTheModeBeforeTheirScreenOpens) {
    MenuBoot b;
    auto menu = b.menu();
    // Starts at -1, so a listener that never fires cannot pass for mode 0.
    int modeAtOpen = -1;
    b.map()->addEventListener(engine::Event::ADDED_TO_STAGE, [&](engine::Event& e) {
        if (e.target() == b.map().get()) modeAtOpen = Menu::gameMode;
    });
    b.pvp();
    EXPECT_EQ(Menu::gameMode, 1);
    ASSERT_TRUE(menu->pvpGame);
    EXPECT_EQ(menu->menuDropDown->parent(), nullptr);
    EXPECT_EQ(menu->getChildAt(0), menu->pvpGame);
    // Back alone leaves the mode as it was.
    menu->pvpGame->destroy();
    menu->closePVPGame();
    EXPECT_EQ(Menu::gameMode, 1);
    EXPECT_FALSE(menu->pvpGame);
    b.start();
    EXPECT_EQ(modeAtOpen, 0);
    EXPECT_EQ(menu->getChildAt(0), b.map());
    EXPECT_EQ(menu->numChildren(), 1);
    // The main menu's events mean nothing while a screen is open over it.
    menu->menuDropDown->dispatchEventWith(MenuDropDown::PVP_EVENT);
    EXPECT_FALSE(menu->pvpGame);
    EXPECT_EQ(Menu::gameMode, 0);
}

TEST(Menu, EndLevelTakesDownTheBattleOfTheModeOnce) {
    struct Case {
        int mode;
    };
    for (const Case c : {Case{0}, Case{1}}) {
        MenuBoot b;
        if (c.mode == 0) {
            b.start();
            b.tapOn(b.pet(2));
        } else {
            b.pvp();
            ASSERT_TRUE(b.h.stepUntil([&] { return b.menu()->pvpGame->btnStartPVP != nullptr; }));
            b.tapOn(b.menu()->pvpGame->btnStartPVP);
            // The search takes at most 7 s and the versus view 4 s, so 12 s always reaches the
            // battle.
            b.h.advanceSeconds(12);
        }
        b.h.step();
        ASSERT_EQ(b.battles.size(), 1u) << c.mode;
        GameConstants::END_GAME = true;
        b.h.step();
        EXPECT_FALSE(GameConstants::END_GAME) << c.mode;
        EXPECT_EQ(b.battles[0]->ends, 1) << c.mode;
        // Five more frames with the flag cleared: both counts must stay at 1.
        b.h.step(5);
        EXPECT_EQ(b.menu()->endLevelCount(), 1) << c.mode;
        EXPECT_EQ(b.battles[0]->ends, 1) << c.mode;
        // The screen of the mode is the menu's top child again.
        auto top = b.menu()->getChildAt(b.menu()->numChildren() - 1);
        if (c.mode == 0)
            EXPECT_EQ(top, b.map());
        else
            EXPECT_EQ(top, b.menu()->pvpGame);
    }
}

TEST(Menu, TheFlagWithNoBattleOnlyClearsItself) {
    MenuBoot b;
    // With neither screen open the flag must still be consumed, or it would end the next battle as
    // soon as that began.
    GameConstants::END_GAME = true;
    b.h.step();
    EXPECT_FALSE(GameConstants::END_GAME);
    EXPECT_EQ(b.menu()->menuDropDown->parent(), b.menu().get());
    EXPECT_EQ(b.map()->parent(), nullptr);
}
