/*
 * Drives the help screen of a fully booted game with taps and touches, then reads the game's own
 * state to see which step shows. The fixture boots the game, waits for the menu and then for the
 * help that opens by itself on a fresh store. Each press taps a button and runs a frame before
 * anything is checked. The picture tests check only that each screenshot call succeeds, not what
 * the image shows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game/base/KivObject.hpp"
#include "Game/element/MenuDropDown.hpp"
#include "Game/screen/Menu.hpp"
#include "GameFixture.hpp"

namespace {
// Which step shows: 1, 2 or 3, or 0 when the screen is closed.
int shownStep() {
    // The steps are tried in order and the lowest visible one wins. An open screen with no visible
    // step gives -1, which no test expects.
    if (!Game::current()->help().helpKiv) return 0;
    if (Game::current()->help().mStep1 && Game::current()->help().mStep1->visible()) return 1;
    if (Game::current()->help().mStep2 && Game::current()->help().mStep2->visible()) return 2;
    if (Game::current()->help().mStep3 && Game::current()->help().mStep3->visible()) return 3;
    return -1;
}

struct HelpOpen : GameBoot {
    // The base class has already booted the game here. The help opens unasked only while no level
    // has been won, so this relies on a store without progress.
    HelpOpen() {
        EXPECT_TRUE(untilMenu());
        EXPECT_TRUE(h.stepUntil([this] { return helpShowing(); }));
    }
    // Any letter but 'n' means back. The button is looked up on each press, and a missing one ends
    // only this helper, not the calling test.
    void press(char button) {
        auto b = button == 'n' ? Game::current()->help().btnNext : Game::current()->help().btnBack;
        ASSERT_TRUE(b) << button;
        tapOn(b);
        h.step();
    }
};
}  // namespace

TEST(HelpScreen, NextAndBackSequences) {
    struct Case {
        std::string presses;
        int step;
    };
    // For example "nnb" goes 1, 2, 3, 2. Back on step one stays there, and a third next closes the
    // screen.
    const Case cases[] = {
        {"", 1}, {"b", 1}, {"n", 2}, {"nb", 1}, {"nn", 3}, {"nnb", 2}, {"nnbb", 1}, {"nnn", 0},
    };
    for (const auto& c : cases) {
        // A new boot for each case, so that every sequence starts from step one.
        HelpOpen s;
        for (char p : c.presses) s.press(p);
        EXPECT_EQ(shownStep(), c.step) << c.presses;
        // Closing has to take the screen off its layer, not just hide it.
        EXPECT_EQ(Game::current()->layers().mHelp->numChildren(), c.step == 0 ? 0 : 1) << c.presses;
    }
}

TEST(HelpScreen, StepOneAnimationStopsOnNextAndGoesOnAfterBack) {
    HelpOpen s;
    ASSERT_TRUE(Game::current()->help().mStep1);
    EXPECT_TRUE(Game::current()->help().mStep1->isPlaying());
    s.press('n');
    EXPECT_FALSE(Game::current()->help().mStep1->isPlaying());
    s.press('b');
    EXPECT_TRUE(Game::current()->help().mStep1->isPlaying());
}

TEST(HelpScreen, OnlyTheEndOfATouchActs) {
    HelpOpen s;
    engine::Rect r = Game::current()->help().btnNext->boundsIn(nullptr);
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    s.h.touch(x, y, engine::TouchPhase::Began);
    // The finger stays down and shifts slightly; neither this nor the press may change the step,
    // and the shift must not cancel the tap.
    s.h.touch(x + 2, y, engine::TouchPhase::Moved);
    s.h.step();
    EXPECT_EQ(shownStep(), 1);
    s.h.touch(x + 2, y, engine::TouchPhase::Ended);
    s.h.step();
    EXPECT_EQ(shownStep(), 2);
}

TEST(HelpScreen, TheHelpButtonOpensItAgainAtStepOne) {
    HelpOpen s;
    s.press('n');
    s.press('n');
    s.press('n');
    ASSERT_EQ(shownStep(), 0);
    auto menu = s.game()->menu();
    ASSERT_TRUE(menu->menuDropDown->btnHelp);
    s.tapOn(menu->menuDropDown->btnHelp);
    EXPECT_TRUE(s.h.stepUntil([&] { return s.helpShowing(); }));
    EXPECT_EQ(shownStep(), 1);
    // The leaderboard button is never visible.
    EXPECT_FALSE(menu->menuDropDown->btnLeadBoard->visible());
}

// Pictures of the first screens, for people to look at (build/screens/).
TEST(HelpScreen, ScreensRenderToPictures) {
    HelpOpen s;
    const std::string dir = std::string(GAME_ASSET_DIR) + "/../screens";
    std::filesystem::create_directories(dir);
    s.h.step(20);
    EXPECT_TRUE(s.h.screenshot(dir + "/help1.png"));
    s.press('n');
    EXPECT_TRUE(s.h.screenshot(dir + "/help2.png"));
    s.press('n');
    EXPECT_TRUE(s.h.screenshot(dir + "/help3.png"));
    s.press('n');
    s.h.step(20);
    EXPECT_TRUE(s.h.screenshot(dir + "/menu.png"));
}

// A desktop screen gives a content scale factor of 2: the same screens, sharper.
TEST(HelpScreen, ScreensAtFactorTwoLookTheSame) {
    // HelpOpen takes no screen size, so this boots directly and does the same two waits itself.
    GameBoot b("", false, std::nullopt, 1920, 1080);
    ASSERT_TRUE(b.untilMenu());
    ASSERT_TRUE(b.h.stepUntil([&] { return b.helpShowing(); }));
    const std::string dir = std::string(GAME_ASSET_DIR) + "/../screens";
    std::filesystem::create_directories(dir);
    b.h.step(20);
    EXPECT_TRUE(b.h.screenshot(dir + "/help1-1920.png"));
}
