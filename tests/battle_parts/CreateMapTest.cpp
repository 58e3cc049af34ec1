#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Game/logic/CreateMap.hpp"
#include "TextGrid.hpp"
#include "engine/Random.hpp"

namespace {

using Grid = CreateMap::Grid;

// Types handed out as CreateMap asks for them: the text grid column by
// column, each from the top, then the refills in order. Running dry throws.
struct Drawn {
    Drawn(const Rows& rows, std::vector<int> refills) {
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 8; ++r) types.push_back(rows[r][c] - '0');
        types.insert(types.end(), refills.begin(), refills.end());
    }
    std::function<int()> source() {
        return [this] {
            if (next >= types.size()) throw std::runtime_error("more types asked for than planned");
            return types[next++];
        };
    }
    std::vector<int> types;
    std::size_t next = 0;
};

Rows rowsOf(const Grid& g) {
    std::vector<std::string> rows(8, std::string(8, '?'));
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r) rows[r][c] = static_cast<char>('0' + g[c][r].type);
    return Rows(rows);
}

// Every record stands where it says, and no three alike cells make a line.
void expectSettled(const Grid& g, int numPieces) {
    ASSERT_EQ(g.size(), 8u);
    for (int c = 0; c < 8; ++c) {
        ASSERT_EQ(g[c].size(), 8u);
        for (int r = 0; r < 8; ++r) {
            EXPECT_EQ(g[c][r].col, c);
            EXPECT_EQ(g[c][r].row, r);
            EXPECT_GE(g[c][r].type, 1);
            EXPECT_LE(g[c][r].type, numPieces);
        }
    }
    for (int a = 0; a < 8; ++a) {
        for (int b = 0; b + 2 < 8; ++b) {
            EXPECT_FALSE(g[b][a].type == g[b + 1][a].type && g[b][a].type == g[b + 2][a].type)
                << "row " << a << " from column " << b;
            EXPECT_FALSE(g[a][b].type == g[a][b + 1].type && g[a][b].type == g[a][b + 2].type)
                << "column " << a << " from row " << b;
        }
    }
}

// No two neighbours alike in either direction.
const Rows FREE = R"(12345123
                     34512345
                     51234512
                     23451234
                     45123451
                     12345123
                     34512345
                     51234512)";

TEST(CreateMap, RandomGridsOpenWithoutAMatch) {
    for (int numPieces : {2, 3, 5}) {
        std::set<int> seen;
        for (std::uint64_t seed = 1; seed <= 100; ++seed) {
            engine::Random::seed(seed);
            Grid g;
            CreateMap make(g, numPieces);
            expectSettled(g, numPieces);
            for (const auto& column : g)
                for (const auto& cell : column) seen.insert(cell.type);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), numPieces) << "every type turns up";
    }
}

TEST(CreateMap, AGridDrawnWithoutAMatchIsKeptAsDrawn) {
    Drawn drawn(FREE, {});
    Grid g(3);  // whatever the caller passes is replaced
    CreateMap make(g, 5, drawn.source());
    EXPECT_EQ(rowsOf(g), FREE);
    EXPECT_EQ(drawn.next, 64u);
    expectSettled(g, 5);
}

struct Clearing {
    const char* what;
    Rows drawn;
    std::vector<int> refills;  // exactly as many as cells are removed
    Rows after;
};

void PrintTo(const Clearing& c, std::ostream* os) {
    *os << c.what;
}

class CreateMapClearing : public ::testing::TestWithParam<Clearing> {};

TEST_P(CreateMapClearing, RemovesEachMatchedCellOnceShiftsDownAndRefillsFromTheLowestGap) {
    const Clearing& c = GetParam();
    Drawn drawn(c.drawn, c.refills);
    Grid g;
    ASSERT_NO_THROW(CreateMap(g, 5, drawn.source()));
    EXPECT_EQ(drawn.next, drawn.types.size()) << "cells refilled";
    EXPECT_EQ(rowsOf(g), c.after);
    expectSettled(g, 5);
}

const Clearing CLEARINGS[] = {
    // Three across and three down sharing the centre: five cells, not six.
    // What stands above drops three rows in the centre column and one row
    // beside it; refills go column 0 first, each column upward.
    {"cross of five",
     R"(12345123
        34512345
        51254512
        23555234
        45153451
        12345123
        34512345
        51234512)",
     {1, 2, 3, 4, 5},
     R"(12145123
        34335345
        51522512
        23244234
        45113451
        12345123
        34512345
        51234512)"},
    // Removed from its top cell down: everything above lands three rows lower.
    {"three down",
     R"(12345123
        34512345
        51234512
        23451234
        15123451
        12345123
        14512345
        51234512)",
     {1, 2, 3},
     R"(32345123
        24512345
        11234512
        13451234
        35123451
        52345123
        24512345
        51234512)"},
    // Five alike across are one match of five cells.
    {"five across",
     R"(12345123
        34512345
        51234512
        23451234
        45123451
        12345123
        31111145
        51234512)",
     {1, 2, 3, 4, 5},
     R"(11234523
        32345145
        54512312
        21234534
        43451251
        15123423
        32345145
        51234512)"},
    // Refilled column 0 reads 1 1 1 1 from the top: cleared again in the next pass.
    {"refill makes a match",
     R"(12345123
        34512345
        51234512
        23451234
        15123451
        12345123
        14512345
        51234512)",
     {1, 1, 1, 4, 3, 2, 1},
     R"(12345123
        24512345
        31234512
        43451234
        35123451
        52345123
        24512345
        51234512)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CreateMapClearing, ::testing::ValuesIn(CLEARINGS));

TEST(CreateMap, RefusesFewerThanTwoTypes) {
    Grid g;
    EXPECT_THROW(CreateMap(g, 1), std::invalid_argument);
    EXPECT_THROW(CreateMap(g, 0), std::invalid_argument);
}

}  // namespace
