// The hero popup through the main menu: which heroes can be chosen, the
// detail texts, a choice saved on disk at once, and a close that changes nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "MenuFixture.hpp"
#include "engine/Render.hpp"
#include "engine/TextField.hpp"

using namespace menus_test;

namespace {
std::string choose(int n) {
    return "mLstHero/btnChoose" + std::to_string(n);
}
std::string detail(int n) {
    return "mLstHero/btnDetail" + std::to_string(n);
}

std::string detailText(MenuBoot& b) {
    auto t = std::dynamic_pointer_cast<engine::TextField>(b.heroChild("mDetail/txtDetail"));
    return t ? t->text() : "<no txtDetail>";
}
// The stage drawn whole, as packed pixels, row after row.
std::vector<std::uint32_t> drawn(MenuBoot& b) {
    const engine::Rect vp = b.h.engine().viewport();
    auto target =
        engine::SdlRenderTarget::software(static_cast<int>(vp.width), static_cast<int>(vp.height));
    if (!target) return {};
    target->setPartialRedraw(false);
    engine::Painter(*target).drawStage(b.h.stage(), &vp);
    SDL_Surface* s = target->surface();
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint32_t*>(s->pixels) + y * s->pitch / 4;
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

bool detailShown(MenuBoot& b) {
    auto p = b.dropDown().oHeroes;
    return p && p->mDetail && p->mDetail->visible();
}
}  // namespace

TEST(HeroPopup, ChooseButtonsFollowTheCompletedChapters) {
    for (int chapters : {0, 3, 10}) {
        SCOPED_TRACE(chapters);
        MenuBoot b(chapters);
        b.openHeroes();
        for (int n = 0; n < Heroes::HERO_COUNT; ++n) {
            auto button = b.heroChild(choose(n));
            ASSERT_TRUE(button) << n;
            EXPECT_EQ(button->visible(), n <= chapters) << n;
            // Every detail button stays as the package shows it.
            EXPECT_TRUE(b.heroChild(detail(n))->visible()) << n;
        }
        EXPECT_FALSE(detailShown(b));
        if (chapters == Heroes::HERO_COUNT - 1) continue;
        // The first hero not yet won: its choose button takes no touch...
        b.tapHero(choose(chapters + 1));
        EXPECT_TRUE(b.dropDown().oHeroes);
        EXPECT_EQ(UserInfo::heroChosen, 1);
        EXPECT_FALSE(b.fileJson().contains("heroId"));
        // ...but its detail can be read.
        b.tapHero(detail(chapters + 1));
        EXPECT_TRUE(detailShown(b));
        EXPECT_EQ(detailText(b), "Complete Chapter " + std::to_string(chapters + 1) + " to owner");
    }
}

TEST(HeroPopup, DetailButtonsTellHowEachHeroIsWon) {
    struct Case {
        int n;
        const char* text;
    };
    const Case cases[] = {
        {0, "Hero begin game"},
        {1, "Complete Chapter 1 to owner"},
        {3, "Complete Chapter 3 to owner"},
        {10, "Complete Chapter 10 to owner"},
    };
    MenuBoot b(3);
    b.openHeroes();
    for (const Case& c : cases) {
        b.tapHero(detail(c.n));
        EXPECT_TRUE(detailShown(b)) << c.n;
        EXPECT_EQ(detailText(b), c.text);
        // The panel's own close button hides it again; the popup stays.
        b.tapHero("mDetail/btnClose");
        EXPECT_FALSE(detailShown(b)) << c.n;
        ASSERT_TRUE(b.dropDown().oHeroes);
    }
}

TEST(HeroPopup, ChoosingAHeroSavesItOnDiskAndCloses) {
    struct Case {
        int chapters, button, heroId;
    };
    // Button 0 while hero 1 is already the chosen one: still saved, still closed.
    const Case cases[] = {{0, 0, 1}, {3, 1, -2}, {3, 3, -4}, {10, 10, -11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenuBoot b(c.chapters);
        b.openHeroes();
        ASSERT_EQ(UserInfo::heroChosen, 1);
        // The save writes the file anew: take it away to see it come back.
        std::filesystem::remove(b.storeFile());
        b.tapHero(choose(c.button));
        EXPECT_EQ(UserInfo::heroChosen, c.heroId);
        ASSERT_TRUE(std::filesystem::exists(b.storeFile()));
        EXPECT_EQ(b.fileJson()["heroId"], c.heroId);
        // Closed: gone from the menu screen, the focus-arrow layer back.
        EXPECT_FALSE(b.dropDown().oHeroes);
        EXPECT_EQ(b.countOnMenu<Heroes>(), 0);
        EXPECT_TRUE(Game::current()->layers().mFocusArrow->visible());
        // The next battle's side reads it back.
        UserInfo::heroChosen = 1;
        Game::localData()->getHeroChosenFromSo();
        EXPECT_EQ(UserInfo::heroChosen, c.heroId);
    }
}

TEST(HeroPopup, ClosingTheListChangesNothing) {
    MenuBoot b(3);
    const std::string before = storage_test::readText(b.storeFile());
    b.openHeroes();
    b.tapHero(detail(2));
    b.tapHero("mDetail/btnClose");
    b.tapHero("mLstHero/btnClose");
    EXPECT_FALSE(b.dropDown().oHeroes);
    EXPECT_EQ(b.countOnMenu<Heroes>(), 0);
    EXPECT_EQ(UserInfo::heroChosen, 1);
    EXPECT_EQ(storage_test::readText(b.storeFile()), before);
    // And it opens again as new.
    b.openHeroes();
    EXPECT_FALSE(detailShown(b));
}

TEST(HeroPopup, ThePanelIsDrawnOpaqueSoNothingOfTheMenuShowsThrough) {
    MenuBoot b(3);
    b.openHeroes();
    b.h.step(10);
    // The stretch of the panel that the hero cards' buttons span.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (int n = 0; n < Heroes::HERO_COUNT; ++n)
        for (const std::string& path : {choose(n), detail(n)}) {
            auto button = b.heroChild(path);
            ASSERT_TRUE(button) << path;
            const engine::Rect r = button->boundsIn(nullptr);
            left = std::min(left, r.x);
            top = std::min(top, r.y);
            right = std::max(right, r.x + r.width);
            bottom = std::max(bottom, r.y + r.height);
        }
    const std::vector<std::uint32_t> over = drawn(b);
    // The same frame without the menu's own art under the popup.
    b.dropDown().setVisible(false);
    const std::vector<std::uint32_t> alone = drawn(b);
    ASSERT_EQ(over.size(), alone.size());
    ASSERT_FALSE(over.empty());
    const int w = static_cast<int>(b.h.engine().viewport().width);
    int differ = 0, checked = 0;
    for (int y = static_cast<int>(top); y < static_cast<int>(bottom); ++y)
        for (int x = static_cast<int>(left); x < static_cast<int>(right); ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            ++checked;
            differ += over[i] != alone[i];
        }
    EXPECT_GT(checked, 100000);
    EXPECT_EQ(differ, 0) << "pixels of the panel that change with the menu under it";
}

TEST(HeroPopup, PicturesOfTheListAndTheDetailPanel) {
    MenuBoot b(3);
    b.openHeroes();
    b.h.step(10);
    EXPECT_TRUE(b.h.screenshot(screensDir() + "/heroes.png"));
    b.tapHero(detail(5));
    b.h.step(10);
    EXPECT_TRUE(b.h.screenshot(screensDir() + "/heroes-detail.png"));
}
