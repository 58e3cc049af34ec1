#pragma once
// A board written as text, one line of piece types per row, row 0 first;
// the indentation of a multi-line literal is ignored.
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

struct Rows {
    // Implicit, so that case tables can hold grids as plain literals.
    Rows(const char* text) {
        std::istringstream in(text);
        for (std::string line; in >> line;) lines.push_back(line);
    }
    explicit Rows(std::vector<std::string> rows) : lines(std::move(rows)) {}
    const std::string& operator[](std::size_t row) const { return lines[row]; }
    std::size_t size() const { return lines.size(); }
    bool operator==(const Rows&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Rows& r) {
        for (const auto& line : r.lines) os << "\n  " << line;
        return os;
    }

    std::vector<std::string> lines;
};
