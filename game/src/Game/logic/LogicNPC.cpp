/*
 * Plays one swap on each tick of the turn timer. The tick stops the timer, copies the piece types
 * through the board callbacks and lets lookMath try neighbour swaps on the copy; findBestCase then
 * picks a candidate, whose two cells go to NPCSwapPiece. The timer stays stopped until
 * startScheduler is called again. Sets of cells travel as 64-bit masks, one bit per cell, which an
 * 8 x 8 board fills exactly. init has to come before the first startScheduler, which fixes the
 * timer's delay.
 */
#include "Game/logic/LogicNPC.hpp"

#include <cstdint>
#include <utility>

#include "Game/element/board/MatchScan.hpp"
#include "Game/utilities/MyMath.hpp"

namespace {

// The working grid as the shared match scan reads it.
struct GridCells {
    // Held by reference, so a trial swap in the grid shows at once in the next scan.
    const LogicNPC::Grid& grid;
    static constexpr int cols() { return LogicNPC::COLL; }
    static constexpr int rows() { return LogicNPC::ROWW; }
    int typeAt(int col, int row) const { return grid[col][row].type; }
};

// These values are not piece types: ATTACK is 0 but counts type 1, HUTMAU is 1 but counts type 6.
enum Category { ATTACK, HUTMAU, HP, MP, DEF, LIMIT };
// The iq-3 priority: sword first, then magic, blood, mana, type 4, type 5.
constexpr Category PRIORITY[] = {ATTACK, HUTMAU, HP, MP, DEF, LIMIT};

int countOf(const LogicNPC::CountRecord& c, int category) {
    switch (category) {
        case ATTACK:
            return c.attack;
        case HUTMAU:
            return c.hutmau;
        case HP:
            return c.hp;
        case MP:
            return c.mp;
        case DEF:
            return c.def;
        default:
            return c.limit;
    }
}

}  // namespace

LogicNPC::LogicNPC(Board board) : boardGame_(std::move(board)) {}

LogicNPC::~LogicNPC() {
    destroy();
}

void LogicNPC::init(int level) {
    setIqByLevel(level);
}

void LogicNPC::setIqByLevel(int lv) {
    // Level 10 gives 3500 and level 76 gives 200; above that the floor of 200 holds.
    delayOneTurn_ = 4000.0 - 50.0 * lv;
    if (delayOneTurn_ < 200) delayOneTurn_ = 200;
    if (lv > 0 && lv < 30) {
        iq_ = 1;
    } else if (lv >= 30 && lv <= 60) {
        iq_ = 2;
    } else {
        iq_ = 3;
    }
}

void LogicNPC::startGame() {
    startScheduler();
}

void LogicNPC::startScheduler() {
    if (destroyed_) return;
    isTime = true;
    if (!timer_) {
        // The delay is read once, here. A later init changes iq_ but leaves this timer's delay as
        // it was.
        timer_ = engine::Timer::create(delayOneTurn_, 0);
        timer_->onTick([this] { schedulerTurnNPC(); });
    }
    // A countdown already running goes on untouched.
    timer_->start();
}

void LogicNPC::stopScheduler() {
    isTime = false;
    if (timer_) timer_->stop();
}

void LogicNPC::destroy() {
    // The destructor calls this again after an earlier teardown; the flag makes that do nothing.
    if (destroyed_) return;
    destroyed_ = true;
    isTime = false;
    if (timer_) {
        timer_->stop();
        // timer() hands the pointer out, so the timer may outlive this object; without its
        // callback it cannot call back into it.
        timer_->onTick(nullptr);
        timer_.reset();
    }
    boardGame_ = {};
    gridSave_ = {};
    grid_ = {};
}

// Stopping comes before the swap: done afterwards, it would cancel a countdown started from inside
// NPCSwapPiece. With no candidate, nothing is handed over and the timer stays stopped.
void LogicNPC::schedulerTurnNPC() {
    if (destroyed_) return;
    // Waits for the next settle step that finds the board still.
    stopScheduler();
    Grid copy;
    copyGridFromBoardGame(copy);
    const Candidates candidates = lookMath(copy);
    const int chosen = findBestCase(candidates);
    if (chosen >= 0 && boardGame_.NPCSwapPiece) {
        const Candidate& c = candidates.items[static_cast<std::size_t>(chosen)];
        boardGame_.NPCSwapPiece(c.p1, c.p2);
    }
}

void LogicNPC::copyGridFromBoardGame(Grid& out) const {
    for (int col = 0; col < COLL; ++col) {
        for (int row = 0; row < ROWW; ++row) {
            const int type = boardGame_.typeAt ? boardGame_.typeAt(col, row) : 0;
            out[col][row] = CellRecord{col, row, type};
        }
    }
}

void LogicNPC::swapPieces(Grid& grid, const CellRecord& p1, const CellRecord& p2) {
    // Records take each other's place and cell: in place, only the types move.
    std::swap(grid[p1.col][p1.row].type, grid[p2.col][p2.row].type);
}

// Scans the unchanged board once, line by line, then builds each trial's mask from those stored
// parts plus the lines through the swapped cells. gridSave_ keeps the original types while grid_
// is swapped back and forth.
LogicNPC::Candidates LogicNPC::lookMath(const Grid& copy) {
    gridSave_ = copy;
    grid_ = copy;
    const GridCells cells{grid_};
    // A swap changes only the lines through its two cells; every other line
    // keeps the matches it has on the unchanged board.
    std::array<std::uint64_t, ROWW> across{};
    std::array<std::uint64_t, COLL> down{};
    for (int r = 0; r < ROWW; ++r) across[r] = matchscan::lineMask(cells, r, true);
    for (int c = 0; c < COLL; ++c) down[c] = matchscan::lineMask(cells, c, false);
    // What stands outside one line, or outside two neighbouring lines.
    auto allBut = [](const auto& lines, int skip1, int skip2) {
        std::uint64_t mask = 0;
        for (int i = 0; i < static_cast<int>(lines.size()); ++i)
            if (i != skip1 && i != skip2) mask |= lines[static_cast<std::size_t>(i)];
        return mask;
    };
    // rowPairsBut[2] leaves out rows 2 and 3, as a vertical swap between them needs. For the last
    // entry the second skip is 8, which matches no line.
    std::array<std::uint64_t, ROWW> rowsBut{}, rowPairsBut{};
    std::array<std::uint64_t, COLL> colsBut{}, colPairsBut{};
    for (int r = 0; r < ROWW; ++r) {
        rowsBut[r] = allBut(across, r, r);
        rowPairsBut[r] = allBut(across, r, r + 1);
    }
    for (int c = 0; c < COLL; ++c) {
        colsBut[c] = allBut(down, c, c);
        colPairsBut[c] = allBut(down, c, c + 1);
    }

    // Everything that stands on the unchanged board.
    const std::uint64_t standing = rowsBut[0] | across[0] | colsBut[0] | down[0];
    const CountRecord standingCount = countRemoved(grid_, standing);
    // The swapped cells in a line of three or more, either way.
    auto inMatch = [&](int c, int r) {
        return matchscan::runThrough(cells, c, r, true) > 2 ||
               matchscan::runThrough(cells, c, r, false) > 2;
    };

    Candidates found;
    auto trial = [&](int c1, int r1, int c2, int r2) {
        const CellRecord p1{c1, r1, gridSave_[c1][r1].type};
        const CellRecord p2{c2, r2, gridSave_[c2][r2].type};
        swapPieces(grid_, p1, p2);
        CountRecord count;
        const std::uint64_t swapped =
            matchscan::cellBit(c1, r1, ROWW) | matchscan::cellBit(c2, r2, ROWW);
        if (!(standing & swapped) && !inMatch(c1, r1) && !inMatch(c2, r2)) {
            // Neither cell was or is in a match: every line keeps what stood.
            count = standingCount;
        } else if (r1 == r2) {
            // Swapping (2,5) with (3,5) rescans row 5 and columns 2 and 3; the rest comes from
            // rowsBut[5] and colPairsBut[2].
            count = countRemoved(grid_, rowsBut[r1] | colPairsBut[c1] |
                                            matchscan::lineMask(cells, r1, true) |
                                            matchscan::lineMask(cells, c1, false) |
                                            matchscan::lineMask(cells, c2, false));
        } else {
            count = countRemoved(grid_, colsBut[c1] | rowPairsBut[r1] |
                                            matchscan::lineMask(cells, c1, false) |
                                            matchscan::lineMask(cells, r1, true) |
                                            matchscan::lineMask(cells, r2, true));
        }
        // Undone before the result is judged, so the next trial starts from the original board
        // even when this one is refused.
        swapPieces(grid_, p1, p2);
        // Cells of matches already standing are counted too, so detail can be above 0 for a swap
        // that makes no new match.
        if (count.detail <= 0) return false;
        found.items[static_cast<std::size_t>(found.size++)] = Candidate{p1, p2, count};
        return true;
    };
    // Called on the spot, so that return leaves both loops at the first hit. Rows go from the top,
    // each from the left.
    [&] {
        for (int r = 0; r < ROWW; ++r)
            for (int c = 0; c + 1 < COLL; ++c)
                if (trial(c, r, c + 1, r)) return;
    }();
    // Columns go from the left, each from the top. Either search adds at most one candidate, so
    // the two slots of items are enough.
    [&] {
        for (int c = 0; c < COLL; ++c)
            for (int r = 0; r + 1 < ROWW; ++r)
                if (trial(c, r, c, r + 1)) return;
    }();
    return found;
}

LogicNPC::CountRecord LogicNPC::checkMathOneCase(const Grid& grid) {
    return countRemoved(grid, matchscan::matchedCells(GridCells{grid}));
}

LogicNPC::CountRecord LogicNPC::countRemoved(const Grid& grid, std::uint64_t removed) {
    // One bit per cell, so a cell where two matches cross counts once.
    CountRecord count;
    matchscan::forEachCell(removed, ROWW, [&](int c, int r) {
        switch (grid[c][r].type) {
            case 1:
                ++count.attack;
                break;
            case 2:
                ++count.hp;
                break;
            case 3:
                ++count.mp;
                break;
            case 4:
                ++count.def;
                break;
            case 5:
                ++count.limit;
                break;
            case 6:
                ++count.hutmau;
                break;
            default:
                break;  // counts nowhere
        }
    });
    count.detail = count.attack + count.hp + count.mp + count.def + count.limit + count.hutmau;
    return count;
}

// Index of the best candidate that removes at least one cell of the category, or -1. ATTACK
// compares attack, then detail on a tie; the others compare detail alone, so hp 3 with detail 6
// beats hp 4 with detail 4. On a full tie the earlier candidate stays.
int LogicNPC::findMax(const Candidates& candidates, int category) {
    int best = -1;
    for (int i = 0; i < candidates.size; ++i) {
        const CountRecord& c = candidates.items[static_cast<std::size_t>(i)].count;
        if (countOf(c, category) <= 0) continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const CountRecord& b = candidates.items[static_cast<std::size_t>(best)].count;
        const bool better = category == ATTACK ? (c.attack > b.attack ||
                                                  (c.attack == b.attack && c.detail > b.detail))
                                               : c.detail > b.detail;
        if (better) best = i;
    }
    return best;
}

// An iq below 3 draws at random. Otherwise the first category with a candidate decides, so a swap
// removing one sword cell outranks a larger one without any.
int LogicNPC::findBestCase(const Candidates& candidates) const {
    if (iq_ < 3) {
        // The draw is made even with no candidate: 0, which is then no move.
        const int index = static_cast<int>(MyMath::randRange(0, candidates.size - 1));
        return index >= 0 && index < candidates.size ? index : -1;
    }
    for (Category category : PRIORITY) {
        const int best = findMax(candidates, category);
        if (best >= 0) return best;
    }
    return -1;
}
