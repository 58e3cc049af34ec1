#pragma once
// Plays the NPC side's board. Every turn delay (set by the difficulty) it
// copies the board's piece types, tries every swap of two neighbouring cells
// on the copy, keeps the first horizontal and the first vertical swap that
// makes a match, picks one (at random, or by a priority of piece types for
// iq 3) and hands it to the board's NPCSwapPiece. The board does the rest.
//
// The board plugs in through LogicNPC::Board, two callbacks:
//   typeAt(col, row)     the type of the piece in that cell (0: no piece);
//   NPCSwapPiece(p1, p2) swap the pieces at the two records' cells.
// The board calls init(lv), startGame() at the start of the battle,
// startScheduler() from each settle step that finds it still, and destroy()
// in its teardown.
#include <array>
#include <cstdint>
#include <functional>

#include "Game/logic/CellRecord.hpp"
#include "engine/Timer.hpp"

class LogicNPC {
public:
    static constexpr int COLL = 8;
    static constexpr int ROWW = 8;
    using Grid = std::array<std::array<CellRecord, ROWW>, COLL>;  // grid[col][row]

    struct Board {
        std::function<int(int col, int row)> typeAt;
        std::function<void(const CellRecord& p1, const CellRecord& p2)> NPCSwapPiece;
    };

    // Cells a trial swap removes, by type. def counts type 4 and limit type 5.
    struct CountRecord {
        int attack = 0;  // type 1, sword
        int hp = 0;      // type 2, blood
        int mp = 0;      // type 3, mana
        int def = 0;     // type 4, limit
        int limit = 0;   // type 5, armour
        int hutmau = 0;  // type 6, magic
        int detail = 0;  // all six

        bool operator==(const CountRecord&) const = default;
    };

    // A swap that makes a match: p1 the left or upper cell, p2 its neighbour,
    // both as they were before the swap.
    struct Candidate {
        CellRecord p1;
        CellRecord p2;
        CountRecord count;
    };

    // At most two: the horizontal candidate first, then the vertical one.
    struct Candidates {
        std::array<Candidate, 2> items{};
        int size = 0;
    };

    explicit LogicNPC(Board board);
    ~LogicNPC();
    LogicNPC(const LogicNPC&) = delete;
    LogicNPC& operator=(const LogicNPC&) = delete;

    // Turn delay and iq from the difficulty.
    void init(int level);
    void startGame();
    // Starts the turn countdown unless it already runs.
    void startScheduler();
    void stopScheduler();
    // No turn reaches the board afterwards.
    void destroy();

    double delayOneTurn() const { return delayOneTurn_; }
    int iq() const { return iq_; }
    const engine::TimerPtr& timer() const { return timer_; }

    // The turn (the timer's tick): stop, copy, search, choose, hand over.
    void schedulerTurnNPC();
    // The trial swaps on a copy of the board: each swaps two cells in place,
    // rescans only the lines through them and swaps them back.
    Candidates lookMath(const Grid& copy);
    // The chosen candidate's index, or -1: no move.
    int findBestCase(const Candidates& candidates) const;
    // Cells the matches already in `grid` remove, by type (no cascade).
    static CountRecord checkMathOneCase(const Grid& grid);

    bool isTime = false;

private:
    void setIqByLevel(int lv);
    void copyGridFromBoardGame(Grid& out) const;
    static void swapPieces(Grid& grid, const CellRecord& p1, const CellRecord& p2);
    static CountRecord countRemoved(const Grid& grid, std::uint64_t removed);
    static int findMax(const Candidates& candidates, int category);

    Board boardGame_;
    double delayOneTurn_ = 4000;
    int iq_ = 3;
    engine::TimerPtr timer_;
    Grid gridSave_{};
    Grid grid_{};
    bool destroyed_ = false;
};
