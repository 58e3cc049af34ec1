/*
 * Stateless helpers, apart from the random ones, which advance the shared engine::Random sequence.
 * The time formatters split seconds by division and remainder and pad the parts through one
 * helper. Array comparison rests on a loose equality of single values, and sorting on a recursive
 * quicksort over inclusive bounds.
 */
#include "Game/utilities/MyMath.hpp"

#include <charconv>
#include <cmath>
#include <ctime>
#include <numbers>
#include <sstream>

#include "engine/Random.hpp"

namespace {
// Pads a single character only: 7 becomes "07", while 123 keeps its three digits.
std::string two(std::int64_t v) {
    std::string s = std::to_string(v);
    return s.size() == 1 ? "0" + s : s;
}

// Loose equality of two plain values: numbers and their texts compare equal.
bool looseEqual(const std::any& a, const std::any& b) {
    // Reads a value as a number and returns false if it has none. Empty text counts as 0, and
    // other text must be used up to its end: "12" passes, "12a" and "12 " do not.
    auto num = [](const std::any& v, double& out) {
        if (auto* d = std::any_cast<double>(&v)) return out = *d, true;
        if (auto* i = std::any_cast<int>(&v)) return out = *i, true;
        if (auto* l = std::any_cast<std::int64_t>(&v)) return out = double(*l), true;
        if (auto* b = std::any_cast<bool>(&v)) return out = *b ? 1 : 0, true;
        if (auto* s = std::any_cast<std::string>(&v)) {
            std::istringstream in(*s);
            double d;
            if (s->empty()) return out = 0, true;
            if (in >> d && in.eof()) return out = d, true;
            return false;
        }
        return false;
    };
    auto* sa = std::any_cast<std::string>(&a);
    auto* sb = std::any_cast<std::string>(&b);
    // Two texts are compared as written, before any number is read: "1" and "1.0" differ, though
    // the number 1 equals either.
    if (sa && sb) return *sa == *sb;
    // An unset value equals only another unset one, not 0 or empty text.
    if (!a.has_value() || !b.has_value()) return a.has_value() == b.has_value();
    double x, y;
    if (num(a, x) && num(b, y)) return x == y;
    return false;
}
}  // namespace

// With whole bounds both ends are possible: for 3 and 7 the span is 5, so r = 0.99 gives
// floor(4.95) + 3 = 7.
double MyMath::randRange(double min, double max) {
    const double r = engine::Random::next();
    const double span = max - min + 1;
    return std::floor(r * span) + min;
}

double MyMath::GetDistance(double cx, double cy, double ex, double ey) {
    return std::sqrt((cx - ex) * (cx - ex) + (cy - ey) * (cy - ey));
}
double MyMath::GetRandomXPosition(double maxWidth) {
    return engine::Random::next() * maxWidth;
}
double MyMath::GetRandomYPosition(double maxHeight) {
    return engine::Random::next() * maxHeight;
}
double MyMath::degreesToRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}
double MyMath::getRotation(double angle) {
    return angle * (180 / std::numbers::pi);
}
// Direction from point (px, py) to (mx, my) in radians, from -pi to pi; getRotation turns it into
// degrees. An offset of (10, 10) gives pi / 4, or 45 degrees.
double MyMath::getAngle(double mx, double my, double px, double py) {
    return std::atan2(my - py, mx - px);
}

std::string MyMath::formatTime(std::int32_t seconds, bool showSecond) {
    std::int64_t s = seconds;
    // Each total is taken from the one before it, so all three must be worked out before the
    // remainders below cut them down. 93784 seconds give 1563 minutes, 26 hours and 1 day, shown
    // as "1 ngày 02 giờ".
    std::int64_t minutes = static_cast<std::int64_t>(std::floor(s / 60.0));
    std::int64_t hours = static_cast<std::int64_t>(std::floor(minutes / 60.0));
    std::int64_t days = static_cast<std::int64_t>(std::floor(hours / 24.0));
    s %= 60;
    minutes %= 60;
    hours %= 24;
    const std::string ss = two(s), mm = two(minutes), hh = two(hours);
    // From one day on, minutes and seconds are left out whatever showSecond says, and so is an
    // hour part of "00".
    if (days != 0) {
        std::string out = std::to_string(days) + " ngày";
        if (hh != "00") out += " " + hh + " giờ";
        return out;
    }
    std::string out = hh + " giờ " + mm + " phút";
    if (showSecond) out += " " + ss + " giây";
    return out;
}

void MyMath::quickSort(std::vector<double>& a, long lo, long hi) {
    while (lo < hi) {
        // Copied by value, since the swaps may move the pivot element.
        const double pivot = a[static_cast<std::size_t>((lo + hi) / 2)];
        long i = lo, j = hi;
        while (i <= j) {
            while (a[static_cast<std::size_t>(i)] < pivot) ++i;
            while (a[static_cast<std::size_t>(j)] > pivot) --j;
            if (i <= j)
                std::swap(a[static_cast<std::size_t>(i++)], a[static_cast<std::size_t>(j--)]);
        }
        // Recurse into the smaller side so the stack stays shallow.
        if (j - lo < hi - i) {
            quickSort(a, lo, j);
            lo = i;
        } else {
            quickSort(a, i, hi);
            hi = j;
        }
    }
}

std::vector<double>& MyMath::sort(std::vector<double>& a) {
    if (a.size() > 1) quickSort(a, 0, static_cast<long>(a.size()) - 1);
    return a;
}

bool MyMath::compare2Array(const std::vector<std::any>& a, const std::vector<std::any>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!looseEqual(a[i], b[i])) return false;
    return true;
}

std::optional<std::int32_t> MyMath::wholeNumber(std::string_view text) {
    std::int32_t v = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // Both tests are needed: the first rejects empty text and values beyond 32 bits, the second
    // anything left over, as in "5 ". A leading plus or blank is refused too.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// Takes hours and minutes and ignores a seconds part: "7:30" gives (7 * 60 + 30) * 60 = 27000.
// Without a colon the text counts as hours.
std::int32_t MyMath::parseTimeToSecond(const std::string& hm) {
    auto colon = hm.find(':');
    std::string h = hm.substr(0, colon);
    std::string m = colon == std::string::npos ? "" : hm.substr(colon + 1);
    auto second = m.find(':');
    if (second != std::string::npos) m = m.substr(0, second);
    auto toInt = [](const std::string& t) {
        try {
            return static_cast<std::int32_t>(std::stol(t));
        } catch (...) {
            // A part with no leading number, such as the empty minutes of "7", counts as 0.
            return 0;
        }
    };
    return (toInt(h) * 60 + toInt(m)) * 60;
}

std::int32_t MyMath::getCurDay() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // Numbers the local weekday from Monday = 2 to Saturday = 7; tm_wday has Sunday as 0, which
    // becomes 8.
    return local.tm_wday == 0 ? 8 : local.tm_wday + 1;
}

// Hours are not wrapped into days: 90061 gives "25:01:01".
std::string MyMath::formatTimeBySeconds(std::int32_t seconds) {
    const std::int64_t s = seconds;
    return two(s / 3600) + ":" + two((s / 60) % 60) + ":" + two(s % 60);
}

std::string MyMath::formatTimeBySeconds1(std::int32_t seconds) {
    const std::int64_t s = seconds;
    return two(s / 3600) + " : " + two((s / 60) % 60);
}

std::string MyMath::formatDateByDateString(const std::string& dateTime, bool showSecond) {
    // The date is the first ten characters plus the blank after them, so the time starts at index
    // 11. "2000-01-02 03:04:05" becomes "03h04 02/01/2000".
    std::string date = dateTime.substr(0, 11);
    if (auto blank = date.find(' '); blank != std::string::npos) date.erase(blank, 1);
    std::string time = dateTime.size() > 11 ? dateTime.substr(11) : "";
    auto split = [](const std::string& s, char sep) {
        std::vector<std::string> out{""};
        for (char c : s) {
            if (c == sep)
                out.emplace_back();
            else
                out.back() += c;
        }
        return out;
    };
    // Short input is padded to three parts each, so the indexing below stays in range and missing
    // parts come out empty.
    auto d = split(date, '-');
    auto t = split(time, ':');
    while (d.size() < 3) d.emplace_back();
    while (t.size() < 3) t.emplace_back();
    std::string out = t[0] + "h" + t[1];
    if (showSecond) out += "m" + t[2];
    out += " " + d[2] + "/" + d[1] + "/" + d[0];
    return out;
}
