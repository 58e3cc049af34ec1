#pragma once
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Random whole numbers for the game, plus small geometry and time-text helpers.
class MyMath {
public:
    MyMath() = delete;

    // floor(r * (max - min + 1)) + min with r uniform in [0, 1).
    static double randRange(double min, double max);

    static double GetDistance(double curentX, double curentY, double endX, double endY);
    static double GetRandomXPosition(double maxWidth);
    static double GetRandomYPosition(double maxHeight);
    static double degreesToRadians(double degrees);
    static double getRotation(double angle);
    static double getAngle(double mouseX, double mouseY, double pointX, double pointY);
    static std::string formatTime(std::int32_t seconds, bool showSecond = true);
    // In-place quicksort, ascending; returns the same array.
    static std::vector<double>& sort(std::vector<double>& a);
    // Same length and loosely equal elements (a number equals its text).
    static bool compare2Array(const std::vector<std::any>& a, const std::vector<std::any>& b);
    static std::int32_t parseTimeToSecond(const std::string& hm);
    // The whole number the text holds, all of it; none for anything else.
    static std::optional<std::int32_t> wholeNumber(std::string_view text);
    static std::int32_t getCurDay();
    static std::string formatTimeBySeconds(std::int32_t seconds);
    static std::string formatTimeBySeconds1(std::int32_t seconds);
    static std::string formatDateByDateString(const std::string& dateTime, bool showSecond = false);

private:
    static void quickSort(std::vector<double>& a, long lo, long hi);
};
