// The drawing kit's own rules: how text wraps and what the seeded generator
// hands out.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/Kit.hpp"

namespace {

// Checks the text wrapping and the random generator of the drawing kit. The Wrap fixture keeps a
// small cairo context for measuring, so limits are computed from the same text widths that the
// wrapping is judged by and do not depend on fixed font sizes. Results are compared line by line
// or joined back into the original text. The generator tests use fixed seeds, which makes their
// draws repeatable.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

class Wrap : public ::testing::Test {
protected:
    void SetUp() override {
        // Text is measured but not drawn here, so the size does not matter; cairo needs a target
        // surface to create a context.
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        cr_ = cairo_create(surface_);
        style_.size = 18;
    }
    void TearDown() override {
        // The context holds its own reference to the surface, so both references taken in SetUp
        // have to be given back.
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    double width(const std::string& s) {
        kit::Canvas cv(cr_);
        return kit::style::textWidth(cv, s, style_);
    }
    std::vector<std::string> wrap(const std::string& s, double w) {
        return kit::style::wrap(kit::Canvas(cr_), s, w, style_);
    }

    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    kit::style::TextStyle style_;
};

// A width that fits all but the last word on a line: plain greedy wrapping
// would leave that word alone underneath.
TEST_F(Wrap, TheLastWordNeverStandsAlone) {
    for (const std::string s :
         {"Both boards play at once: be quick!", "Match or blast it to break it free!",
          "Skills fire on their own when their timer runs out."}) {
        const std::vector<std::string> w = words(s);
        std::string allButLast = w[0];
        // The bound i + 1 leaves the last word out: "swords shields hearts" would give "swords
        // shields".
        for (size_t i = 1; i + 1 < w.size(); ++i) allButLast += " " + w[i];
        const double limit = width(allButLast) + 1;
        // Makes sure the whole text does not fit on one line; otherwise there would be no last
        // word to wrap.
        ASSERT_LT(limit, width(s)) << s;
        const auto lines = wrap(s, limit);
        ASSERT_GE(lines.size(), 2u) << s;
        // A space in the last line means that it holds at least two words.
        EXPECT_NE(lines.back().find(' '), std::string::npos) << s << ": '" << lines.back() << "'";
        for (const std::string& l : lines) EXPECT_LE(width(l), limit) << s << ": '" << l << "'";
    }
}

TEST_F(Wrap, KeepsEveryWordInOrderAndWithinTheWidth) {
    const std::string s =
        "Drag a piece onto its neighbour to swap them. Line up 3 or more of a kind";
    for (double limit : {120.0, 200.0, 310.0, 2000.0}) {
        const auto lines = wrap(s, limit);
        std::string joined;
        for (const std::string& l : lines) {
            joined += (joined.empty() ? "" : " ") + l;
            // A line of one word may be wider than the limit, since there is no place to break it,
            // so the width is checked for lines with a space.
            if (l.find(' ') != std::string::npos) {
                EXPECT_LE(width(l), limit) << limit << ": " << l;
            }
        }
        // The sentence has single spaces, so joining the lines with one space must restore it
        // exactly; a lost, repeated or moved word would show.
        EXPECT_EQ(joined, s) << limit;
    }
    EXPECT_EQ(wrap(s, 2000).size(), 1u);
    // Empty text gives no lines, not one empty line.
    EXPECT_TRUE(wrap("", 100).empty());
}

// Where the line before cannot spare a word, a lone last word stays.
TEST_F(Wrap, ALoneWordStaysWhereNothingElseFits) {
    const std::string s = "swords shields hearts";
    double widest = 0;
    for (const std::string& w : words(s)) widest = std::max(widest, width(w));
    // Wide enough for the longest word, too narrow for two. Moving "shields" down to join "hearts"
    // would exceed the limit, so each word keeps its own line.
    const auto lines = wrap(s, widest + 1);
    EXPECT_EQ(lines, words(s));
}

TEST(Rng, TheSameSeedGivesTheSameSequenceAndOthersDiffer) {
    kit::Rng a(42), b(42), c(43);
    std::vector<std::uint64_t> va, vb, vc;
    for (int i = 0; i < 8; ++i) {
        va.push_back(a.next());
        vb.push_back(b.next());
        vc.push_back(c.next());
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
}

TEST(Rng, DrawsStayInTheirRanges) {
    kit::Rng r(7);
    std::set<int> seen;
    // Enough draws for each of the six values to turn up, which the size of seen confirms below.
    for (int i = 0; i < 2000; ++i) {
        const int k = r.below(6);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 6);
        seen.insert(k);
        const double u = r.unit(), x = r.range(-3, 5);
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 1);
        ASSERT_GE(x, -3);
        ASSERT_LT(x, 5);
    }
    EXPECT_EQ(seen.size(), 6u);
    // A bound of zero or less has no valid range, and the result is 0.
    EXPECT_EQ(r.below(0), 0);
    EXPECT_EQ(r.below(-4), 0);

    std::vector<int> v(20);
    std::iota(v.begin(), v.end(), 0);
    std::vector<int> shuffled = v;
    r.shuffle(shuffled);
    // A shuffle may by chance leave the order as it was; the fixed seed keeps this check from
    // failing now and then.
    EXPECT_NE(shuffled, v);
    std::sort(shuffled.begin(), shuffled.end());
    // Sorting restores 0 to 19, so the shuffle moved values without losing or repeating one.
    EXPECT_EQ(shuffled, v);
}

}  // namespace
