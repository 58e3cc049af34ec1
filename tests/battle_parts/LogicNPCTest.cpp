/*
 * Tests a computer player's turn from its parts up to the whole. A difficulty sets the delay and
 * the iq; the search finds at most one horizontal and one vertical swap that match, each with a
 * count of what it clears, and the iq decides how one of them is chosen. A full turn reads the
 * board through one callback and hands the swap over through another, and the last tests drive
 * such turns with the harness clock. Boards are written as text rows, but grids are indexed by
 * column first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Game/logic/LogicNPC.hpp"
#include "TextGrid.hpp"
#include "engine/Harness.hpp"
#include "engine/Random.hpp"

namespace {

using Grid = LogicNPC::Grid;
using Count = LogicNPC::CountRecord;

// The text is indexed row first and the grid column first, and each record carries its own
// position: in UPPER_ROW the 1 at rows[2][3] becomes g[3][2] = {3, 2, 1}.
Grid gridOf(const Rows& rows) {
    Grid g{};
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) g[c][r] = CellRecord{c, r, rows[r][c] - '0'};
    return g;
}

// Four types on diagonals: no match, and no swap makes one.
const Rows NO_MOVE = R"(23452345
                        34523452
                        45234523
                        52345234
                        23452345
                        34523452
                        45234523
                        52345234)";

TEST(LogicNPC, TurnDelayAndIqFollowTheDifficulty) {
    struct Case {
        int lv;
        double delay;
        int iq;
    };
    // The delay is 4000 ms less 50 per level, but not under 200: 75 gives 250, while 76 and 110
    // both give 200. The iq is 1 from level 1 to 29, 2 from 30 to 60 and 3 above. Levels of 0 and
    // below get 3 as well, and their delay is not capped at 4000: -4 gives 4200.
    const Case cases[] = {
        {1, 3950, 1}, {29, 2550, 1}, {30, 2500, 2}, {60, 1000, 2}, {61, 950, 3},  {75, 250, 3},
        {76, 200, 3}, {90, 200, 3},  {110, 200, 3}, {0, 4000, 3},  {-4, 4200, 3},
    };
    for (const Case& c : cases) {
        // The board's callbacks can stay empty, since init, lookMath and findBestCase are given
        // all they need.
        LogicNPC npc({});
        npc.init(c.lv);
        EXPECT_DOUBLE_EQ(npc.delayOneTurn(), c.delay) << "difficulty " << c.lv;
        EXPECT_EQ(npc.iq(), c.iq) << "difficulty " << c.lv;
    }
}

struct Search {
    const char* what;
    Rows rows;
    std::vector<LogicNPC::Candidate> want;  // horizontal first
};

// gtest finds this by argument-dependent lookup and prints the case by its name instead of its raw
// bytes.
void PrintTo(const Search& s, std::ostream* os) {
    *os << s.what;
}

class LogicNPCSearch : public ::testing::TestWithParam<Search> {};

// The horizontal search goes row by row from the top, the vertical one column by column from the
// left, and each stops at its first hit. A lone vertical hit therefore sits at index 0.
TEST_P(LogicNPCSearch, KeepsTheFirstHorizontalAndTheFirstVerticalSwapThatMatch) {
    const Search& s = GetParam();
    LogicNPC npc({});
    const Grid copy = gridOf(s.rows);
    const LogicNPC::Candidates got = npc.lookMath(copy);
    // Fatal, because the loop indexes want with got's size.
    ASSERT_EQ(got.size, static_cast<int>(s.want.size()));
    for (int i = 0; i < got.size; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got.items[i].p1, s.want[i].p1);
        EXPECT_EQ(got.items[i].p2, s.want[i].p2);
        EXPECT_EQ(got.items[i].count, s.want[i].count);
    }
}

// Type 1 counts as attack and detail is the total over all types, so a match of swords alone has
// the same number in both.
Count swords(int n) {
    return Count{.attack = n, .detail = n};
}

// Row 2 offers the pairs (2,3) and (3,4), row 5 the pair (2,3).
const Rows UPPER_ROW = R"(23452345
                          34523452
                          11214113
                          52345234
                          23452345
                          11513452
                          45234523
                          52345234)";
// One vertical swap, in column 4.
const Rows LEFT_COLUMN = R"(23451315
                            34521412
                            45234523
                            52341214
                            23452345
                            34523452
                            45234523
                            52345234)";
// Three across and three down through the moved cell: five cells, not six.
const Rows CROSSING = R"(23452345
                         34523452
                         41211523
                         52145234
                         23152345
                         34523452
                         45234523
                         52345234)";
// Type 5 is counted in `limit`; the match in row 7 already stands.
const Rows STANDING = R"(12345123
                         34512345
                         51234512
                         23451234
                         45123451
                         12345123
                         34512345
                         51234555)";

// The cells in want keep the types from before the swap. In UPPER_ROW row 2 starts 1 1 2 1, and
// swapping columns 2 and 3 gives 1 1 1 2. In LEFT_COLUMN both column 4 and column 6 read 1 1 x 1
// from the top, and the left one is taken. In CROSSING the horizontal swap lines up columns 2 to 4
// of row 2 and rows 2 to 4 of column 2, so 3 + 3 - 1 = 5; the vertical one makes four across in
// row 2.
const Search SEARCHES[] = {
    {"no swap makes a match", NO_MOVE, {}},
    {"equal neighbours swapped change nothing",
     R"(11345123
        34512345
        51234512
        23451234
        45123451
        12345123
        34512345
        51234512)",
     {}},
    {"the upper row, the leftmost pair", UPPER_ROW, {{{2, 2, 2}, {3, 2, 1}, swords(3)}}},
    {"columns from the left, rows from the top", LEFT_COLUMN, {{{4, 2, 4}, {4, 3, 1}, swords(3)}}},
    {"a crossing cell counts once",
     CROSSING,
     {{{1, 2, 1}, {2, 2, 2}, swords(5)}, {{2, 2, 2}, {2, 3, 1}, swords(4)}}},
    // Type 5 is counted in `limit`. The match already standing in row 7 is
    // left in place by the very first trials.
    {"a match already on the copy",
     STANDING,
     {{{0, 0, 1}, {1, 0, 2}, Count{.limit = 3, .detail = 3}},
      {{0, 0, 1}, {0, 1, 3}, Count{.limit = 3, .detail = 3}}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LogicNPCSearch, ::testing::ValuesIn(SEARCHES));

TEST(LogicNPC, TheSimulationCountsByTypeAndStopsBeforeTheCascade) {
    // Column 2 holds three swords; once they went, 5 5 5 would line up in row 4.
    const Grid g = gridOf(R"(23452345
                             34523452
                             45234523
                             52145234
                             23155345
                             34123452
                             45234523
                             52345234)");
    // When rows 3 to 5 of column 2 are cleared, the 5 of row 1 would drop to row 4, next to the
    // two already there. A limit of 0 in the expected count shows that this second match is left
    // out.
    EXPECT_EQ(LogicNPC::checkMathOneCase(g), swords(3));
    // Every type has its field; def counts type 4, limit type 5, hutmau type 6.
    const Grid all = gridOf(R"(11122233
                               34445553
                               66612343
                               23451234
                               45123451
                               12345123
                               34512345
                               51234512)");
    // Five of the types lie across in rows 0 to 2; type 3 stands in column 7, rows 0 to 2, so both
    // directions are covered. Six matches of three make the 18.
    EXPECT_EQ(
        LogicNPC::checkMathOneCase(all),
        (Count{.attack = 3, .hp = 3, .mp = 3, .def = 3, .limit = 3, .hutmau = 3, .detail = 18}));
}

// Fills the slots in the order given, so the caller must list the horizontal candidate first and
// pass no more than two. The cell only tells the candidates apart; the choice rests on the counts.
LogicNPC::Candidates candidates(std::vector<Count> counts) {
    LogicNPC::Candidates c;
    for (const Count& k : counts) {
        c.items[c.size].count = k;
        c.items[c.size].p1 = CellRecord{c.size, 0, 1};
        ++c.size;
    }
    return c;
}

// The values go in by position, so their order has to follow the fields of CountRecord. detail is
// the sum, as it is in a real count.
Count of(int attack, int hp, int mp, int def, int limit, int hutmau = 0) {
    return Count{attack, hp, mp, def, limit, hutmau, attack + hp + mp + def + limit + hutmau};
}

TEST(LogicNPC, IqThreeRanksSwordsThenMagicBloodManaAndTheRest) {
    struct Case {
        const char* what;
        std::vector<Count> counts;  // horizontal first
        int chosen;
    };
    // More swords win, and equal swords go to the larger total. Without swords, the first type
    // present in the order 6, 2, 3 decides. If both candidates hold that type, its own number does
    // not matter and the larger total wins: 4 blood lose to 3 blood and 3 mana, 4 against 6. On a
    // full tie the horizontal candidate stays.
    const Case cases[] = {
        {"swords over blood", {of(3, 0, 0, 0, 0), of(0, 3, 0, 0, 0)}, 0},
        {"equal swords, larger total", {of(3, 0, 0, 0, 0), of(3, 0, 3, 0, 0)}, 1},
        {"swords over a larger total", {of(0, 3, 3, 0, 0), of(4, 0, 0, 0, 0)}, 1},
        {"more mana", {of(0, 0, 3, 0, 0), of(0, 0, 4, 0, 0)}, 1},
        {"type 4 before type 5", {of(0, 0, 0, 3, 0), of(0, 0, 0, 0, 3)}, 0},
        {"blood before mana", {of(0, 0, 3, 0, 0), of(0, 3, 0, 0, 0)}, 1},
        {"magic before blood", {of(0, 5, 0, 0, 0), of(0, 0, 0, 0, 0, 3)}, 1},
        {"more swords win over a larger total", {of(4, 0, 0, 0, 0), of(3, 0, 0, 0, 5)}, 0},
        {"the category's own count is not compared", {of(0, 4, 0, 0, 0), of(0, 3, 3, 0, 0)}, 1},
        {"equal swords and totals: the horizontal one", {of(3, 0, 0, 0, 0), of(3, 0, 0, 0, 0)}, 0},
        {"equal totals: the horizontal one", {of(0, 3, 0, 0, 0), of(0, 3, 0, 0, 0)}, 0},
        {"a single candidate", {of(0, 0, 0, 0, 3)}, 0},
        {"no candidate, no move", {}, -1},
    };
    LogicNPC npc({});
    npc.init(90);
    // The ranking is used at this iq only; with a lower one the picks below would be random.
    ASSERT_EQ(npc.iq(), 3);
    for (const Case& c : cases)
        EXPECT_EQ(npc.findBestCase(candidates(c.counts)), c.chosen) << c.what;
}

TEST(LogicNPC, IqOneAndTwoPickEitherCandidateAtRandom) {
    // Level 1 gives iq 1 and level 45 gives iq 2.
    for (int lv : {1, 45}) {
        LogicNPC npc({});
        npc.init(lv);
        // The fixed seed makes the 400 picks the same on every run.
        engine::Random::seed(7);
        int picks[2] = {0, 0};
        for (int i = 0; i < 400; ++i) {
            // The ranking would always pick the sword one.
            const int k = npc.findBestCase(candidates({of(0, 3, 0, 0, 0), of(5, 0, 0, 0, 0)}));
            ASSERT_TRUE(k == 0 || k == 1) << k;
            ++picks[k];
        }
        // An even choice gives about 200 picks each with a standard deviation of 10, so 140 leaves
        // plenty of room, while a choice that follows the ranking would leave picks[0] at 0.
        EXPECT_GT(picks[0], 140) << "difficulty " << lv;
        EXPECT_GT(picks[1], 140) << "difficulty " << lv;
        // A random pick must also respect the size: one candidate always gives 0 and none gives
        // -1.
        EXPECT_EQ(npc.findBestCase(candidates({of(0, 3, 0, 0, 0)})), 0);
        EXPECT_EQ(npc.findBestCase(candidates({})), -1);
    }
}

// The move a whole turn hands to the board, by board and difficulty.
struct Turn {
    const char* what;
    Rows rows;
    int lv;
    std::vector<std::pair<CellRecord, CellRecord>> moves;  // any of these; none: no move
};

void PrintTo(const Turn& t, std::ostream* os) {
    *os << t.what << " at difficulty " << t.lv;
}

class LogicNPCChoice : public ::testing::TestWithParam<Turn> {};

TEST_P(LogicNPCChoice, HandsTheChosenSwapToTheBoard) {
    const Turn& t = GetParam();
    const Grid grid = gridOf(t.rows);
    std::vector<std::pair<CellRecord, CellRecord>> swaps;
    // The board is two callbacks, one that reads a type by column and row and one that takes the
    // swap. The swap is only recorded and the grid stays as it is, so each seed starts from the
    // same position.
    LogicNPC npc({[&grid](int c, int r) { return grid[c][r].type; },
                  [&swaps](const CellRecord& p1, const CellRecord& p2) {
                      swaps.push_back({p1, p2});
                  }});
    npc.init(t.lv);
    // Where the ranking decides, the seed must make no difference; where the choice is random,
    // each seed may give either of the listed moves.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        engine::Random::seed(seed);
        swaps.clear();
        // Called directly, the turn runs at once, without the countdown.
        npc.schedulerTurnNPC();
        if (t.moves.empty()) {
            EXPECT_TRUE(swaps.empty()) << "seed " << seed;
            continue;
        }
        ASSERT_EQ(swaps.size(), 1u) << "seed " << seed;
        EXPECT_NE(std::find(t.moves.begin(), t.moves.end(), swaps[0]), t.moves.end())
            << "seed " << seed << ": " << swaps[0].first.col << "," << swaps[0].first.row << " - "
            << swaps[0].second.col << "," << swaps[0].second.row;
    }
}

// Sword pairs in row 0 and blood pairs in column 7, or the other way round.
const Rows SWORDS_ACROSS_BLOOD_DOWN = R"(11412345
                                         34523452
                                         45234522
                                         52345234
                                         23452342
                                         34523452
                                         45234523
                                         52345234)";
// Row 0 starts 2 2 4 2 2, so the leftmost hit is already columns 1 and 2, giving 2 4 2 2 2. Column
// 7 reads 5 1 1 4 1 from the top, and swapping rows 3 and 4 brings the third sword up.
const Rows BLOOD_ACROSS_SWORDS_DOWN = R"(22422345
                                         34523451
                                         45234521
                                         52345234
                                         23452341
                                         34523452
                                         45234523
                                         52345234)";

// Difficulty 90 ranks the candidates, while 10 and 45 draw one at random. With a single candidate
// both ways must end in the same move.
const Turn TURNS[] = {
    {"no move", NO_MOVE, 90, {}},
    {"no move", NO_MOVE, 10, {}},
    {"a single candidate", UPPER_ROW, 90, {{{2, 2, 2}, {3, 2, 1}}}},
    {"a single candidate", LEFT_COLUMN, 10, {{{4, 2, 4}, {4, 3, 1}}}},
    {"five swords across over four down", CROSSING, 90, {{{1, 2, 1}, {2, 2, 2}}}},
    {"equal totals: the horizontal one", STANDING, 90, {{{0, 0, 1}, {1, 0, 2}}}},
    {"swords across before blood down", SWORDS_ACROSS_BLOOD_DOWN, 90, {{{2, 0, 4}, {3, 0, 1}}}},
    {"swords down before blood across", BLOOD_ACROSS_SWORDS_DOWN, 90, {{{7, 3, 4}, {7, 4, 1}}}},
    {"either at random",
     BLOOD_ACROSS_SWORDS_DOWN,
     45,
     {{{1, 0, 2}, {2, 0, 4}}, {{7, 3, 4}, {7, 4, 1}}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LogicNPCChoice, ::testing::ValuesIn(TURNS));

// The search as the rules tell it: every trial on a fresh copy, scanned whole.
LogicNPC::Candidates searchByCopies(const Grid& board) {
    LogicNPC::Candidates found;
    auto trial = [&](int c1, int r1, int c2, int r2) {
        Grid g = board;
        // Only the types change places; col and row must go on naming the cell where the record
        // stands.
        std::swap(g[c1][r1].type, g[c2][r2].type);
        const Count count = LogicNPC::checkMathOneCase(g);
        if (count.detail <= 0) return false;
        // The cells come from board and not from g, so the candidate holds the types from before
        // the swap, as lookMath reports them.
        found.items[found.size++] = {board[c1][r1], board[c2][r2], count};
        return true;
    };
    // A lambda called on the spot, so that return leaves both loops at the first hit. Each of the
    // two searches adds one candidate at most, which keeps found within its two slots.
    [&] {
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 7; ++c)
                if (trial(c, r, c + 1, r)) return;
    }();
    // Here the column is the outer loop: a hit low in column 0 comes before one at the top of
    // column 1.
    [&] {
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 7; ++r)
                if (trial(c, r, c, r + 1)) return;
    }();
    return found;
}

// The reference takes its counts from checkMathOneCase, which the fixed boards above pin down.
// What is compared here is the order of the trials, the point where each search stops and that no
// trial leaves traces for the next.
TEST(LogicNPC, TheSearchAgreesWithFreshCopiesOnDrawnBoards) {
    // Few types give boards that already hold matches and swaps that make several.
    for (int types : {3, 4, 5, 6}) {
        for (std::uint64_t seed = 1; seed <= 150; ++seed) {
            // The factor 31 is larger than the spread of types, so no two of the 600 boards share
            // a seed.
            engine::Random::seed(seed * 31 + static_cast<std::uint64_t>(types));
            Grid g{};
            for (int c = 0; c < 8; ++c)
                for (int r = 0; r < 8; ++r)
                    g[c][r] =
                        CellRecord{c, r, static_cast<int>(engine::Random::next() * types) + 1};
            LogicNPC npc({});
            const LogicNPC::Candidates got = npc.lookMath(g);
            const LogicNPC::Candidates want = searchByCopies(g);
            ASSERT_EQ(got.size, want.size) << types << " types, seed " << seed;
            for (int i = 0; i < got.size; ++i) {
                EXPECT_EQ(got.items[i].p1, want.items[i].p1) << types << " types, seed " << seed;
                EXPECT_EQ(got.items[i].p2, want.items[i].p2) << types << " types, seed " << seed;
                EXPECT_EQ(got.items[i].count, want.items[i].count)
                    << types << " types, seed " << seed;
            }
        }
    }
}

// An NPC side's board as the move maker sees it: a grid of types and the swaps handed over.
class LogicNPCTurns : public ::testing::Test {
protected:
    // The callbacks look at the fixture's grid when they are called, so a test can replace the
    // board between two turns. A swap does not change the grid, so the same move can come up
    // again.
    LogicNPC::Board board() {
        return {[this](int c, int r) { return grid[c][r].type; },
                [this](const CellRecord& p1, const CellRecord& p2) {
                    swaps.push_back({p1, p2});
                }};
    }

    engine::Harness h;
    Grid grid = gridOf(UPPER_ROW);
    std::vector<std::pair<CellRecord, CellRecord>> swaps;
};

TEST_F(LogicNPCTurns, TheFirstTurnComesOneDelayAfterTheStartAndHandsOverTheChosenSwap) {
    LogicNPC npc(board());
    npc.init(60);  // 1000 ms
    npc.startGame();
    EXPECT_TRUE(npc.isTime);
    // Nine rounds make 900 ms. If startScheduler began the countdown anew while one is running,
    // the turn would come only at 1900 ms instead of 1000.
    for (int i = 0; i < 9; ++i) {
        h.advanceWallMs(100);
        npc.startScheduler();  // the settle step calling in: the countdown goes on
    }
    // Now at 995 ms, just before the turn is due; the next 10 ms carry the clock past 1000.
    h.advanceWallMs(95);
    EXPECT_TRUE(swaps.empty());
    h.advanceWallMs(10);
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(swaps[0].first, (CellRecord{2, 2, 2}));
    EXPECT_EQ(swaps[0].second, (CellRecord{3, 2, 1}));
    // Waiting for the board to be still again.
    EXPECT_FALSE(npc.isTime);
    // Three full delays pass without a turn: after a swap the next countdown waits for
    // startScheduler.
    h.advanceWallMs(3000);
    EXPECT_EQ(swaps.size(), 1u);
    npc.startScheduler();
    // The new countdown runs its full length from the call: nothing at 990 ms, the second swap by
    // 1010.
    h.advanceWallMs(990);
    EXPECT_EQ(swaps.size(), 1u);
    h.advanceWallMs(20);
    EXPECT_EQ(swaps.size(), 2u);
}

TEST_F(LogicNPCTurns, ABoardWithoutMovesGetsNoSwapButIsSearchedAgainEveryTurn) {
    grid = gridOf(NO_MOVE);
    LogicNPC npc(board());
    npc.init(90);  // 200 ms
    npc.startGame();
    h.advanceWallMs(210);
    // With no swap to look at, the cleared isTime is the only sign that the turn took place.
    EXPECT_FALSE(npc.isTime);  // the turn came
    npc.startScheduler();
    EXPECT_TRUE(npc.isTime);
    h.advanceWallMs(210);
    EXPECT_FALSE(npc.isTime);
    EXPECT_TRUE(swaps.empty());
    // A move shows up: the next turn takes it.
    grid = gridOf(LEFT_COLUMN);
    // Each turn ends its countdown even if it found no move, so the new board is not searched
    // before this call.
    npc.startScheduler();
    h.advanceWallMs(210);
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(swaps[0].first, (CellRecord{4, 2, 4}));
}

TEST_F(LogicNPCTurns, NoTurnReachesTheBoardAfterDestroy) {
    // Held by pointer so that the test can delete the object while the clock goes on.
    auto npc = std::make_unique<LogicNPC>(board());
    npc->init(90);
    npc->startGame();
    // Half of the 200 ms delay, so a countdown is still pending when destroy is called.
    h.advanceWallMs(100);
    npc->destroy();
    EXPECT_FALSE(npc->isTime);
    h.advanceWallMs(1000);
    // Both ways into a turn must stay without effect after destroy: neither a new countdown nor a
    // direct tick may reach the board.
    npc->startScheduler();    // a settle step after the teardown
    npc->schedulerTurnNPC();  // a tick already on its way
    h.advanceWallMs(1000);
    EXPECT_TRUE(swaps.empty());
    // A timer that still pointed to the object would run into freed memory in the next advance.
    npc.reset();  // and the object itself may go
    h.advanceWallMs(1000);
    EXPECT_TRUE(swaps.empty());
}

}  // namespace
