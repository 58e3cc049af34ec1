#pragma once
// Matches of a board held in fixed storage, so a scan allocates nothing.
// A line holds at most 8 pieces; an 8 x 8 board holds at most 2 matches in a
// row (or a column), so at most 32 matches in all.
#include <array>
#include <cstddef>

class Piece;

// One line of pieces: left to right for a horizontal line, top to bottom for a vertical one.
class MatchLine {
public:
    static constexpr int CAPACITY = 8;

    bool horizontal = true;

    int size() const { return length_; }
    bool empty() const { return length_ == 0; }
    Piece* operator[](int i) const { return pieces_[static_cast<std::size_t>(i)]; }
    Piece* const* begin() const { return pieces_.data(); }
    Piece* const* end() const { return pieces_.data() + length_; }

    void clear() { length_ = 0; }
    void push(Piece* p) {
        if (length_ < CAPACITY) pieces_[static_cast<std::size_t>(length_++)] = p;
    }
    // Takes the piece at i out, keeping the order of the others.
    void erase(int i) {
        for (int k = i; k + 1 < length_; ++k)
            pieces_[static_cast<std::size_t>(k)] = pieces_[static_cast<std::size_t>(k + 1)];
        --length_;
    }
    bool contains(const Piece* p) const {
        for (int i = 0; i < length_; ++i)
            if (pieces_[static_cast<std::size_t>(i)] == p) return true;
        return false;
    }

private:
    std::array<Piece*, CAPACITY> pieces_{};
    int length_ = 0;
};

// The board's matches in scan order: every horizontal one (rows top to
// bottom, each left to right), then every vertical one (columns left to
// right, each top to bottom).
class MatchList {
public:
    static constexpr int CAPACITY = 32;

    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    MatchLine& operator[](int i) { return lines_[static_cast<std::size_t>(i)]; }
    const MatchLine& operator[](int i) const { return lines_[static_cast<std::size_t>(i)]; }
    MatchLine* begin() { return lines_.data(); }
    MatchLine* end() { return lines_.data() + count_; }
    const MatchLine* begin() const { return lines_.data(); }
    const MatchLine* end() const { return lines_.data() + count_; }

    void clear() { count_ = 0; }
    void push(const MatchLine& line) {
        if (count_ < CAPACITY) lines_[static_cast<std::size_t>(count_++)] = line;
    }

private:
    std::array<MatchLine, CAPACITY> lines_{};
    int count_ = 0;
};
