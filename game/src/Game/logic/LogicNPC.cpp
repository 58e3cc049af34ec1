#include "Game/logic/LogicNPC.hpp"

#include <cstdint>
#include <utility>

#include "Game/utilities/MyMath.hpp"

namespace {

// Types are alike when equal modulo 6; a cell without a piece is like nothing.
bool alike(int a, int b) {
    return a > 0 && b > 0 && a % 6 == b % 6;
}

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
    if (destroyed_) return;
    destroyed_ = true;
    isTime = false;
    if (timer_) {
        timer_->stop();
        timer_->onTick(nullptr);
        timer_.reset();
    }
    boardGame_ = {};
    gridSave_ = {};
    grid_ = {};
}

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
    CellRecord a = grid[p1.col][p1.row];
    CellRecord b = grid[p2.col][p2.row];
    std::swap(a.col, b.col);
    std::swap(a.row, b.row);
    grid[a.col][a.row] = a;
    grid[b.col][b.row] = b;
}

LogicNPC::Candidates LogicNPC::lookMath(const Grid& copy) {
    gridSave_ = copy;
    Candidates found;
    auto trial = [&](int c1, int r1, int c2, int r2) {
        grid_ = gridSave_;
        const CellRecord p1{c1, r1, gridSave_[c1][r1].type};
        const CellRecord p2{c2, r2, gridSave_[c2][r2].type};
        swapPieces(grid_, p1, p2);
        const CountRecord count = checkMathOneCase(grid_);
        if (count.detail <= 0) return false;
        found.items[static_cast<std::size_t>(found.size++)] = Candidate{p1, p2, count};
        return true;
    };
    [&] {
        for (int r = 0; r < ROWW; ++r)
            for (int c = 0; c + 1 < COLL; ++c)
                if (trial(c, r, c + 1, r)) return;
    }();
    [&] {
        for (int c = 0; c < COLL; ++c)
            for (int r = 0; r + 1 < ROWW; ++r)
                if (trial(c, r, c, r + 1)) return;
    }();
    return found;
}

LogicNPC::CountRecord LogicNPC::checkMathOneCase(const Grid& grid) {
    // One bit per cell, so a cell where two matches cross counts once.
    std::uint64_t removed = 0;
    auto bit = [](int col, int row) { return std::uint64_t{1} << (col * ROWW + row); };
    for (int r = 0; r < ROWW; ++r) {
        for (int c = 0; c < COLL - 2;) {
            int len = 1;
            while (c + len < COLL && alike(grid[c][r].type, grid[c + len][r].type)) ++len;
            if (len < 3) {
                ++c;
                continue;
            }
            for (int k = 0; k < len; ++k) removed |= bit(c + k, r);
            c += len;
        }
    }
    for (int c = 0; c < COLL; ++c) {
        for (int r = 0; r < ROWW - 2;) {
            int len = 1;
            while (r + len < ROWW && alike(grid[c][r].type, grid[c][r + len].type)) ++len;
            if (len < 3) {
                ++r;
                continue;
            }
            for (int k = 0; k < len; ++k) removed |= bit(c, r + k);
            r += len;
        }
    }
    CountRecord count;
    for (int c = 0; c < COLL; ++c) {
        for (int r = 0; r < ROWW; ++r) {
            if (!(removed & bit(c, r))) continue;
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
                    continue;  // counts nowhere
            }
        }
    }
    count.detail = count.attack + count.hp + count.mp + count.def + count.limit + count.hutmau;
    return count;
}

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
