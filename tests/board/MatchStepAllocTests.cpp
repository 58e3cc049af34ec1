// A match step on a warm board takes nothing from the heap, whatever it
// removes: pieces keep their clips, effects come from their pools with their
// callbacks made once, sounds play without a new channel object. Every
// allocation of this program is counted (bench/CountingAllocator.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include "BoardFixture.hpp"
#include "CountingAllocator.hpp"

namespace {

struct StepCase {
    const char* name;
    const char* grid;
    int minRemoved, maxRemoved;
};

// By pieces removed, as bench/board measures them; the long ones make and
// fire special pieces.
const std::vector<StepCase>& cases() {
    static const std::vector<StepCase> all = {
        {"3", "1 1 1", 3, 3},
        {"4-5, an L that makes an intersect", "1 1 1\n1\n1", 4, 5},
        {"4-5, five that make a black hole", "1 1 1 1 1", 4, 5},
        {"6-9, two long matches", "1 1 1 1\n2 2 2 2", 6, 9},
        {"10+, a black hole made and a bomb fired", "1 1 1 1 1\n2 2 2 2 2\n3 3 3B 3", 10, 64},
        {"10+, an intersect fired", "1 1 1\n2 2 2X\n3 3 3", 10, 64},
        {"a black hole fired (its pull removes the rest later)", "1 1 1H", 2, 2},
    };
    return all;
}

class MatchStepAllocTest : public BoardTest {
protected:
    // One step on the grid; the allocations of the step alone.
    std::uint64_t step(BoardGame& board, const StepCase& k, std::int64_t& removed) {
        setGrid(board, k.grid);
        const std::int64_t before = removedTotal(board);
        const std::uint64_t a0 = bench::allocations();
        board.findAndRemoveMatches();
        const std::uint64_t used = bench::allocations() - a0;
        removed = removedTotal(board) - before;
        // Effects, freezes and pulls run out, and the pieces fall, before the next grid.
        h.step(90);
        return used;
    }
};

}  // namespace

TEST_F(MatchStepAllocTest, AWarmMatchStepOfEverySizeAllocatesNothing) {
    // The user side's board with its effects and sounds, and the silent NPC side's.
    BoardGame* boards[] = {&user(), &opponent()};
    // The test audio device records each play; room for them all up front.
    h_audio().plays.reserve(4096);
    std::int64_t removed = 0;
    for (BoardGame* board : boards) {
        // Two rounds fill the pools and the lists each step needs.
        for (int round = 0; round < 2; ++round)
            for (const StepCase& k : cases()) step(*board, k, removed);
        for (const StepCase& k : cases()) {
            const std::string at = std::string(k.name) + (board->isMe ? " (user)" : " (NPC)");
            const std::uint64_t used = step(*board, k, removed);
            EXPECT_EQ(used, 0u) << at;
            EXPECT_GE(removed, k.minRemoved) << at;
            EXPECT_LE(removed, k.maxRemoved) << at;
        }
    }
}

TEST(CountingAllocator, CountsEachAllocation) {
    static int* volatile sink = nullptr;
    const std::uint64_t a0 = bench::allocations();
    sink = new int(1);
    delete sink;
    sink = new int(2);
    delete sink;
    EXPECT_EQ(bench::allocations() - a0, 2u);
}
