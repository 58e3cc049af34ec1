// Cost of one frame of two boards in the middle of cascades, and of the move test.
#include <benchmark/benchmark.h>

#include <memory>

#include "Assets.hpp"
#include "Game/Constants/GameConstants.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/base/PieceUI.hpp"
#include "Game/base/UI.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/element/board/BoardSide.hpp"
#include "engine/Harness.hpp"
#include "engine/Random.hpp"
#include "engine/Stage.hpp"

namespace {

class BenchSide : public BoardSide {
  public:
    explicit BenchSide(bool user) : user_(user), view(engine::make<engine::Sprite>()) {}
    bool isUserSide() const override { return user_; }
    engine::DisplayObjectContainer* sideView() override { return view.get(); }
    BoardSide* opponentSide() const override { return opponent; }
    BoardGame* sideBoard() const override { return board.get(); }
    void changeStatusHero(int) override {}
    bool user_;
    std::shared_ptr<engine::Sprite> view;
    BenchSide* opponent = nullptr;
    std::shared_ptr<BoardGame> board;
};

// Two started boards on the stage, as the battle screen places them.
struct Battle {
    Battle() {
        GameConstants::reset();
        h.startEmpty();
        engine::Random::seed(5);
        auto ready = [](const std::shared_ptr<KivObject>& k) { return k && k->kivBundle; };
        UI::kivUIGamePlay = std::make_shared<KivObject>(UI::PACKAGE_GAMEPLAY);
        PieceUI::kivUI = std::make_shared<KivObject>(PieceUI::PACKAGE);
        h.stepUntil([&] { return ready(UI::kivUIGamePlay) && ready(PieceUI::kivUI); }, 3000);
        Assets::prepareSounds();
        screen = engine::make<engine::Sprite>();
        h.stage().addChild(screen);
        me.opponent = &npc;
        npc.opponent = &me;
        for (BenchSide* s : {&me, &npc}) {
            screen->addChild(s->view);
            s->board = engine::make<BoardGame>(s, s->user_);
            s->board->createMap(8, 8, 5);
            s->view->addChild(s->board);
        }
        me.board->setPosition(170, 25);
        me.board->setScale(0.95f);
        npc.board->setPosition(640, 35);
        npc.board->setScale(0.3f);
        for (BenchSide* s : {&me, &npc}) {
            s->board->setOpposite();
            s->board->initGame(40);
            s->board->startGame();
        }
    }
    ~Battle() {
        for (BenchSide* s : {&me, &npc}) s->board->endLevel();
        UI::kivUIGamePlay.reset();
        PieceUI::kivUI.reset();
    }
    engine::Harness h;
    std::shared_ptr<engine::Sprite> screen;
    BenchSide me{true}, npc{false};
};

void BM_TwoBoardsFrameMidCascade(benchmark::State& state) {
    Battle b;
    int frame = 0;
    for (auto _ : state) {
        // Keep both boards busy: a fresh clear whenever one comes to rest.
        for (BenchSide* s : {&b.me, &b.npc}) {
            BoardGame& board = *s->board;
            board.pointUI->blood = 1 << 30;
            if (!board.isDropping && !board.isSwapping && !board.pulling())
                (frame % 2 ? board.clear2HangCheo() : board.clear1Horizal());
        }
        GameConstants::PAUSE_GAME = false;
        b.h.step();
        ++frame;
    }
}
BENCHMARK(BM_TwoBoardsFrameMidCascade)->Unit(benchmark::kMicrosecond);

void BM_MoveTest(benchmark::State& state) {
    Battle b;
    BoardGame& board = *b.me.board;
    // The worst case: no move anywhere, so every cell and shape is tried.
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) board.pieceAt(c, r)->type = (c + r) % 5 + 1;
    for (auto _ : state) benchmark::DoNotOptimize(board.lookForPossibles());
}
BENCHMARK(BM_MoveTest);

void BM_MatchScan(benchmark::State& state) {
    Battle b;
    MatchList matches;
    for (auto _ : state) benchmark::DoNotOptimize(b.me.board->lookForMatches(matches));
}
BENCHMARK(BM_MatchScan);

}  // namespace

BENCHMARK_MAIN();
