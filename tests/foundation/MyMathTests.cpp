/*
 * Pins down the numeric, time-text and comparison helpers of MyMath with fixed inputs and exact
 * results. The random range is checked by gathering many draws into a set.
 */
#include <gtest/gtest.h>

#include <set>

#include "Game/utilities/MyMath.hpp"
#include "engine/Random.hpp"

namespace {
// Collects the distinct values drawn, so one comparison catches both a missing value and one
// outside the range.
std::set<double> draws(double lo, double hi, int n = 4000) {
    std::set<double> seen;
    for (int i = 0; i < n; ++i) seen.insert(MyMath::randRange(lo, hi));
    return seen;
}
}  // namespace

TEST(MyMath, RandRangeCoversItsBoundsAndNothingElse) {
    // A fixed seed makes the draws repeatable, so a value cannot be missed by chance in one run
    // only.
    engine::Random::seed(7);
    EXPECT_EQ(draws(0, 7), (std::set<double>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(draws(1, 6), (std::set<double>{1, 2, 3, 4, 5, 6}));
    // An upper bound below the lower one gives the lower bound.
    EXPECT_EQ(draws(0, -1, 100), (std::set<double>{0}));
    EXPECT_EQ(draws(5, 5, 100), (std::set<double>{5}));
    // Draws move in whole steps from the lower bound, and a fractional span reaches one step past
    // the upper bound: 0 to 1.5 also gives 2.
    EXPECT_EQ(draws(0, 1.5), (std::set<double>{0, 1, 2}));
    EXPECT_EQ(draws(0.5, 2.5), (std::set<double>{0.5, 1.5, 2.5}));
    // There are 101 possible values here, so more draws are needed to meet both ends.
    auto span = draws(100, 200, 20000);
    EXPECT_EQ(*span.begin(), 100);
    EXPECT_EQ(*span.rbegin(), 200);
}

TEST(MyMath, TimeTexts) {
    // 3725 is 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(MyMath::formatTime(3725), "01 giờ 02 phút 05 giây");
    EXPECT_EQ(MyMath::formatTime(3725, false), "01 giờ 02 phút");
    EXPECT_EQ(MyMath::formatTime(59, false), "00 giờ 00 phút");
    // From a full day on, the text counts days and leaves out zero hours: 90000 is 86400 + 3600.
    EXPECT_EQ(MyMath::formatTime(86400), "1 ngày");
    EXPECT_EQ(MyMath::formatTime(90000), "1 ngày 01 giờ");
    EXPECT_EQ(MyMath::formatTimeBySeconds(0), "00:00:00");
    EXPECT_EQ(MyMath::formatTimeBySeconds(3725), "01:02:05");
    // This format has no days, so the hours run past 24.
    EXPECT_EQ(MyMath::formatTimeBySeconds(90000), "25:00:00");
    EXPECT_EQ(MyMath::formatTimeBySeconds1(3725), "01 : 02");
    // Two parts are hours and minutes: 2 * 3600 + 30 * 60 = 9000. A third part is ignored, as the
    // next case shows with 3600 + 300 = 3900.
    EXPECT_EQ(MyMath::parseTimeToSecond("2:30"), 9000);
    EXPECT_EQ(MyMath::parseTimeToSecond("1:05:59"), 3900);
    EXPECT_EQ(MyMath::formatDateByDateString("2026-03-07 14:05:09"), "14h05 07/03/2026");
    EXPECT_EQ(MyMath::formatDateByDateString("2026-03-07 14:05:09", true), "14h05m09 07/03/2026");
}

TEST(MyMath, SortCompareAndGeometry) {
    std::vector<double> v{5, -1, 3, 3, 0, 9, 2};
    EXPECT_EQ(&MyMath::sort(v), &v);
    EXPECT_EQ(v, (std::vector<double>{-1, 0, 2, 3, 3, 5, 9}));
    // Numbers and numeric texts compare by value, whichever side they are on.
    EXPECT_TRUE(MyMath::compare2Array({1, std::string("2")}, {std::string("1"), 2.0}));
    EXPECT_FALSE(MyMath::compare2Array({1}, {1, 1}));
    EXPECT_FALSE(MyMath::compare2Array({std::string("a")}, {1}));
    EXPECT_DOUBLE_EQ(MyMath::GetDistance(0, 0, 3, 4), 5);
    EXPECT_NEAR(MyMath::getRotation(MyMath::degreesToRadians(90)), 90, 1e-9);
    EXPECT_NEAR(MyMath::getAngle(0, 1, 0, 0), MyMath::degreesToRadians(90), 1e-9);
    int day = MyMath::getCurDay();
    EXPECT_TRUE(day >= 2 && day <= 8);
}

// The last case is all digits but exceeds 32 bits, so it is refused rather than wrapped or
// clamped.
TEST(MyMath, WholeNumberTakesOnlyATextThatIsAllNumber) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"7", 7},
        {"-5", -5},
        {"0", 0},
        {"101", 101},
        {"", std::nullopt},
        {"3a", std::nullopt},
        {" 3", std::nullopt},
        {"+3", std::nullopt},
        {"-", std::nullopt},
        {"99999999999", std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(MyMath::wholeNumber(text), expected) << text;
}
