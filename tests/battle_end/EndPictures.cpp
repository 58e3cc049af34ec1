// Saves the end of a battle into build/screens/: the end animation over the
// two boards, and the result popup of a win (with and without the chapter
// reward's icon) and of a loss.
#include <filesystem>

#include "BattleScreenFixture.hpp"
#include "Game/base/KivObject.hpp"
#include "engine/Image.hpp"

namespace {

class EndPicture : public BattleEndTest {
protected:
    // The battle screen's backdrop and the boards where it puts them.
    void dressScreen() {
        auto backdrop = engine::make<engine::Image>(Assets::getTexture("Background"));
        if (!backdrop->texture()) backdrop->setSize(800, 480);
        backdrop->setWidth(800);
        backdrop->setHeight(480);
        screen->addChildAt(backdrop, 0);
        me.board->setPosition(170, 25);
        me.board->setScale(0.95f);
        npc.board->setPosition(640, 35);
        npc.board->setScale(0.3f);
    }
    std::string save(const std::string& name) {
        const std::string dir = std::string(GAME_ASSET_DIR) + "/../screens";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/" + name;
        EXPECT_TRUE(h.screenshot(path));
        EXPECT_GT(std::filesystem::file_size(path), 10000u);
        return path;
    }
};

}  // namespace

TEST_F(EndPicture, EndAnimationOnTheBattleScreen) {
    startBattle(4, 6);
    dressScreen();
    knockOut(npc);
    h.advanceSeconds(1.0);
    ASSERT_TRUE(me.board->endGameEff && me.board->endGameEff->kivClip);
    EXPECT_GT(me.board->endGameEff->kivClip->currentFrame(), 1);
    save("end_animation.png");
}

TEST_F(EndPicture, ResultPopups) {
    struct Case {
        const char* file;
        int progress, pet;
        bool userLoses;
        bool icon;
    };
    for (const Case& c : {Case{"popup_win.png", 4, 6, false, false},
                          Case{"popup_win_reward.png", 9, 11, false, true},
                          Case{"popup_loss.png", 4, 6, true, false}}) {
        SCOPED_TRACE(c.file);
        startBattle(c.progress, c.pet);
        dressScreen();
        knockOut(c.userLoses ? me : npc);
        h.advanceSeconds(4.1);
        ASSERT_TRUE(untilPopupLoaded());
        h.advanceSeconds(1.0);  // the picture's own animation under way
        EXPECT_EQ(popup()->iconPet != nullptr, c.icon);
        save(c.file);
        for (EndSide* s : {&me, &npc}) {
            s->board->endLevel();
            s->board->removeFromParent();
            s->board.reset();
        }
        screen->removeChildAt(0);
    }
}
