/*
 * Builds a two-sided battle directly on a stage and reads the process's memory from the system.
 * The constructor links the sides, creates both boards and then starts them; the destructor ends
 * both levels, stops the music and takes the screen off the stage. The boards and sides hold plain
 * pointers to each other's side, so a scene must stay where it was built.
 */
#pragma once
// Two started boards on the stage as the battle screen places them, the user
// side playing its battle music: what a battle holds, for the memory figures.
#include <fstream>
#include <memory>
#include <string>

#include "Game/base/KivObject.hpp"
#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/board/BoardSide.hpp"
#include "Game/utilities/Utilities.hpp"
#include "engine/Stage.hpp"

namespace bench {

// A line of /proc/self/status ("VmRSS", "VmHWM") in MB; 0 where there is none.
inline double residentMb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    // The colon makes the whole field name match. A line "VmRSS: 204800 kB" gives 200 MB, as stod
    // skips the blanks and stops at the unit.
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024.0;
    return 0;
}

class BattleScene {
public:
    // Check this before building a scene; it is false until both packages have their bundles.
    static bool packagesReady() {
        auto ready = [](const std::shared_ptr<KivObject>& k) { return k && k->kivBundle; };
        return ready(UI::kivUIGamePlay) && ready(PieceUI::kivUI);
    }

    explicit BattleScene(engine::Stage& stage) {
        screen_ = engine::make<engine::Sprite>();
        stage.addChild(screen_);
        me_.opponent = &npc_;
        npc_.opponent = &me_;
        for (Side* s : {&me_, &npc_}) {
            screen_->addChild(s->view);
            s->board = engine::make<BoardGame>(s, s->user);
            s->board->createMap(8, 8, 5);
            s->view->addChild(s->board);
        }
        me_.board->setPosition(170, 25);
        me_.board->setScale(0.95f);
        npc_.board->setPosition(640, 35);
        npc_.board->setScale(0.3f);
        // A second loop, because by now both boards exist and each side can reach the other's
        // through opponentSide().
        for (Side* s : {&me_, &npc_}) {
            s->board->setOpposite();
            s->board->initGame(40);
            s->board->startGame();
        }
    }
    ~BattleScene() {
        for (Side* s : {&me_, &npc_}) s->board->endLevel();
        // The channel is a static of BoardGame, so it is stopped once for both sides.
        Utilities::stopSoundChanel(BoardGame::soundChanel);
        screen_->removeFromParent();
    }

private:
    class Side : public BoardSide {
    public:
        explicit Side(bool isUser) : user(isUser), view(engine::make<engine::Sprite>()) {}
        bool isUserSide() const override { return user; }
        engine::DisplayObjectContainer* sideView() override { return view.get(); }
        BoardSide* opponentSide() const override { return opponent; }
        BoardGame* sideBoard() const override { return board.get(); }
        void changeStatusHero(int) override {}
        bool user;
        std::shared_ptr<engine::Sprite> view;
        Side* opponent = nullptr;
        std::shared_ptr<BoardGame> board;
    };
    std::shared_ptr<engine::Sprite> screen_;
    Side me_{true}, npc_{false};
};

}  // namespace bench
