// What a board shows and plays goes through its BoardFx: a recording one
// sees every sound and effect the rules ask for, a silent one leaves the
// rules' results as they are and plays nothing.
#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.hpp"
#include "Game/element/board/BoardFx.hpp"

namespace {

struct FxLog {
    std::vector<std::string> sounds;
    std::vector<std::string> effects;  // "piece <kind> x y", "remove x y", "line"
    const Effect* line = nullptr;
};

class RecordingFx final : public BoardFx {
public:
    explicit RecordingFx(FxLog& log) : log_(log) {}
    void sound(const std::string& name, int) override { log_.sounds.push_back(name); }
    void pieceEffect(int kind, float x, float y) override {
        log_.effects.push_back("piece " + std::to_string(kind) + " " + at(x, y));
    }
    void removeEffect(float x, float y) override { log_.effects.push_back("remove " + at(x, y)); }
    void lineEffect(const std::shared_ptr<Effect>& eff, float, float) override {
        log_.effects.push_back("line");
        log_.line = eff.get();
    }

private:
    static std::string at(float x, float y) {
        return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    }
    FxLog& log_;
};

}  // namespace

TEST_F(BoardTest, TheRulesAskTheBoardFxForEverySoundAndEffect) {
    BoardGame& board = user();
    FxLog log;
    board.setFx(std::make_unique<RecordingFx>(log));
    h.audio().plays.clear();

    // A match of three in row 0, columns 0 to 2, with a bomb in its middle.
    setGrid(board, "1 1B 1");
    board.findAndRemoveMatches();
    const std::vector<std::string> sounds = {"Match1", "Bomb"};
    EXPECT_EQ(log.sounds, sounds);
    ASSERT_FALSE(log.effects.empty());
    EXPECT_EQ(log.effects.front(), "remove 10 10");  // (0, 0) goes first
    EXPECT_EQ(log.effects[1], "piece 2 67 10");      // then the bomb fires at (1, 0)
    // The match and the bomb's block: 6 cells, each removed once.
    int removals = 0;
    for (const std::string& e : log.effects) removals += e.rfind("remove", 0) == 0;
    EXPECT_EQ(removals, 6);
    h.advanceSeconds(0.5);

    log = {};
    board.clear2HangCheo();
    ASSERT_FALSE(log.effects.empty());
    EXPECT_EQ(log.effects.front(), "line");
    EXPECT_EQ(log.line, board.eff2Cheo.get());
    // Nothing reached the sound player itself.
    EXPECT_TRUE(h.audio().plays.empty());
}

TEST_F(BoardTest, ASilentBoardFxChangesNoRuleAndPlaysNothing) {
    BoardGame& board = user();
    board.setFx(std::make_unique<SilentBoardFx>());
    h.audio().plays.clear();
    const int effectsBefore = board.numChildren();
    setGrid(board, "1 1B 1");
    board.findAndRemoveMatches();
    EXPECT_EQ(removedTotal(board), 6);
    EXPECT_EQ(board.numStep, 1);
    EXPECT_TRUE(board.isActiveSpec);  // the bomb's freeze is a rule, not an effect
    EXPECT_EQ(board.numChildren(), effectsBefore);
    EXPECT_TRUE(h.audio().plays.empty());
}
