// The skill popup through the main menu: owned and locked items, the focus
// mark and the texts, and a close that stores the very skill bar it was given.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MenuFixture.hpp"

using namespace menus_test;

namespace {
PopupSkill& popupOf(MenuBoot& b) {
    return *b.dropDown().popup;
}

void tapItem(MenuBoot& b, int id) {
    auto item = popupOf(b).itemOf(id);
    ASSERT_TRUE(item) << id;
    b.tapOn(item);
    b.h.step();
}
}  // namespace

TEST(SkillPopup, ItemsAreNamedBySkillAndShowOwnership) {
    for (int chapters : {0, 1, 4, 10}) {
        SCOPED_TRACE(chapters);
        MenuBoot b(chapters);
        b.openSkills();
        PopupSkill& p = popupOf(b);
        auto clip = p.popup->kivClip;
        for (int id = 1; id <= PopupSkill::ITEM_COUNT; ++id) {
            // Found on the package clip by its new name, the skill id.
            auto item = std::dynamic_pointer_cast<engine::anim::MovieClip>(
                clip->getChildByName(std::to_string(id)));
            ASSERT_TRUE(item) << id;
            EXPECT_EQ(item, p.itemOf(id));
            const bool owned = id <= chapters;
            EXPECT_EQ(p.isOwned(id), owned) << id;
            EXPECT_EQ(item->currentFrame(), owned ? 1 : 2) << id;
            EXPECT_FALSE(item->isPlaying()) << id;
        }
        EXPECT_FALSE(clip->getChildByName("skillItem0"));
    }
}

TEST(SkillPopup, TheFocusMarkAndTheTextFieldBeforeAnyTouch) {
    MenuBoot b(1);
    b.openSkills();
    PopupSkill& p = popupOf(b);
    ASSERT_TRUE(p.mFocus && p.txtDes);
    EXPECT_FALSE(p.mFocus->visible());
    EXPECT_FALSE(p.mFocus->touchable());
    EXPECT_FLOAT_EQ(p.mFocus->scaleX(), 1.4f);
    EXPECT_FLOAT_EQ(p.mFocus->scaleY(), 1.4f);
    EXPECT_EQ(p.txtDes->text(), "");
    EXPECT_EQ(p.txtDes->x(), 445);
    EXPECT_EQ(p.txtDes->y(), 0);
    EXPECT_EQ(p.txtDes->boxWidth(), 250);
    EXPECT_EQ(p.txtDes->boxHeight(), 400);
    EXPECT_EQ(p.txtDes->fontName(), "Arial");
    EXPECT_EQ(p.txtDes->fontSize(), 12);
    EXPECT_EQ(p.txtDes->color(), 0xFFFFFFu);
    EXPECT_EQ(p.txtDes->hAlign(), engine::HAlign::Center);
    EXPECT_EQ(p.txtDes->vAlign(), engine::VAlign::Center);
    // Package, focus mark, text field, bottom to top.
    ASSERT_EQ(p.numChildren(), 3);
    EXPECT_EQ(p.getChildAt(0), p.popup);
    EXPECT_EQ(p.getChildAt(1), p.mFocus);
    EXPECT_EQ(p.getChildAt(2), p.txtDes);
}

TEST(SkillPopup, TouchingAnItemMarksItAndTellsOfIt) {
    struct Case {
        int chapters, id;
        const char* text;
    };
    const Case cases[] = {
        {0, 3, "You must complete Chapter 3 to ownership"},
        {0, 1, "You must complete Chapter 1 to ownership"},
        {1, 1, "Gain 200 Health after 25 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MenuBoot b(c.chapters);
        b.openSkills();
        PopupSkill& p = popupOf(b);
        tapItem(b, c.id);
        EXPECT_EQ(p.txtDes->text(), c.text);
        EXPECT_EQ(p.curChosen.get("id").asInt(), c.id);
        EXPECT_TRUE(p.mFocus->visible());
        EXPECT_TRUE(p.mFocus->isPlaying());
        EXPECT_EQ(p.mFocus->x(), p.itemOf(c.id)->x());
        EXPECT_EQ(p.mFocus->y(), p.itemOf(c.id)->y());
    }
}

TEST(SkillPopup, ASecondItemMovesTheMarkAndReplacesTheText) {
    MenuBoot b(2);
    b.openSkills();
    PopupSkill& p = popupOf(b);
    tapItem(b, 2);
    const std::string owned = p.txtDes->text();
    EXPECT_EQ(owned,
              Game::localData()->selectTable("id", "tb_Skill_Info", 2).get("detail").asString());
    tapItem(b, 7);
    EXPECT_NE(p.txtDes->text(), owned);
    EXPECT_EQ(p.txtDes->text(), "You must complete Chapter 7 to ownership");
    EXPECT_EQ(p.mFocus->x(), p.itemOf(7)->x());
    EXPECT_EQ(p.mFocus->y(), p.itemOf(7)->y());
    EXPECT_NE(p.itemOf(2)->y(), p.itemOf(7)->y());
}

TEST(SkillPopup, ClosingUntouchedSavesTheSameSkillBarInTheSameOrder) {
    // Three skills on the bar, in an order that is not the skills' own.
    const std::vector<int> bar = {2, 3, 1};
    MenuBoot b(3, bar);
    ASSERT_EQ(b.barOnDisk(), bar);
    const Value skillBar = UserInfo::lstSkillIdUserChosen;
    ASSERT_TRUE(skillBar.same(Game::localData()->selectAllTable("tbSkillUserChosen")));
    b.openSkills();
    // What the popup holds is the skill bar itself, not a copy.
    EXPECT_TRUE(popupOf(b).aSkillChosen.same(skillBar));
    // The save writes the file anew: take it away to see it come back.
    std::filesystem::remove(b.storeFile());
    b.tapOn(popupOf(b).btnClose);
    b.h.step();
    EXPECT_FALSE(b.dropDown().popup);
    EXPECT_EQ(b.countOnMenu<PopupSkill>(), 0);
    ASSERT_TRUE(std::filesystem::exists(b.storeFile()));
    EXPECT_EQ(b.barOnDisk(), bar);
    // The popup's destroy dropped its reference; the skill bar kept its rows.
    EXPECT_TRUE(UserInfo::lstSkillIdUserChosen.same(skillBar));
    EXPECT_EQ(idsOf(UserInfo::lstSkillIdUserChosen), bar);
    EXPECT_TRUE(UserInfo::lstSkillIdUserChosen.same(
        Game::localData()->selectAllTable("tbSkillUserChosen")));
    // A second visit, after touching an item, hands back the same bar again.
    b.openSkills();
    tapItem(b, 3);
    b.tapOn(popupOf(b).btnClose);
    b.h.step();
    EXPECT_EQ(b.barOnDisk(), bar);
    EXPECT_EQ(idsOf(UserInfo::lstSkillIdUserChosen), bar);
}

TEST(SkillPopup, DestroyDropsTheListButNeverEmptiesTheSkillBar) {
    MenuBoot b(2);
    b.openSkills();
    PopupSkill& p = popupOf(b);
    tapItem(b, 1);
    ASSERT_TRUE(p.aSkillChosen.same(UserInfo::lstSkillIdUserChosen));
    p.destroy();
    EXPECT_TRUE(p.aSkillChosen.isNull());
    EXPECT_TRUE(p.curChosen.isNull());
    EXPECT_FALSE(p.popup || p.mFocus || p.txtDes || p.btnClose);
    EXPECT_EQ(p.numChildren(), 0);
    EXPECT_EQ(idsOf(UserInfo::lstSkillIdUserChosen), (std::vector<int>{1, 2}));
}

TEST(SkillPopup, PicturesWithAnOwnedAndALockedSkillChosen) {
    MenuBoot b(4);
    b.openSkills();
    tapItem(b, 2);
    b.h.step(10);
    EXPECT_TRUE(b.h.screenshot(screensDir() + "/skills-owned.png"));
    tapItem(b, 8);
    b.h.step(10);
    EXPECT_TRUE(b.h.screenshot(screensDir() + "/skills-locked.png"));
}

// Every text the popup can show, owned or locked, lies inside the box its
// art draws for it, clear of the box's border; the widest one is pictured.
TEST(SkillPopup, EveryTextLiesInsideItsBox) {
    float widestInk = 0;
    for (int chapters : {0, 10}) {
        SCOPED_TRACE(chapters);
        MenuBoot b(chapters);
        b.openSkills();
        PopupSkill& p = popupOf(b);
        auto box = p.popup->kivClip->getChildByName("detailBox");
        ASSERT_TRUE(box);
        // The border and its inner shadow take the outer few units.
        engine::Rect inside = box->boundsIn(&p);
        constexpr float border = 6;
        inside = {inside.x + border, inside.y + border, inside.width - 2 * border,
                  inside.height - 2 * border};
        int widest = 0;
        for (int id = 1; id <= PopupSkill::ITEM_COUNT; ++id) {
            tapItem(b, id);
            ASSERT_FALSE(p.txtDes->text().empty()) << id;
            const engine::Rect ink = p.txtDes->inkBounds();
            const float x0 = p.txtDes->x() + ink.x, y0 = p.txtDes->y() + ink.y;
            EXPECT_GE(x0, inside.x) << p.txtDes->text();
            EXPECT_GE(y0, inside.y) << p.txtDes->text();
            EXPECT_LE(x0 + ink.width, inside.x + inside.width) << p.txtDes->text();
            EXPECT_LE(y0 + ink.height, inside.y + inside.height) << p.txtDes->text();
            if (ink.width > widestInk) {
                widestInk = ink.width;
                widest = id;
            }
        }
        if (!widest) continue;
        tapItem(b, widest);
        b.h.step(10);
        EXPECT_TRUE(b.h.screenshot(screensDir() + "/skills-longest.png"));
    }
}
