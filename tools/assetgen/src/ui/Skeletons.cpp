// The two skeleton data sets the game hands its skeletal runtime at start-up
// (embedded/ResourcesData.json, embedded/ResourcesData2.json). No screen shows
// them; they are small but complete: bones, slots and one idle animation.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "Ui.hpp"
#include "kit/Kit.hpp"

namespace ui {

namespace {

using nlohmann::json;

// An empty parent leaves the "parent" key out altogether, which is how the root bones below are
// written.
json bone(const std::string& name, const std::string& parent, double x, double y, double length,
          double rotation = 0) {
    json b = {{"name", name}, {"x", x}, {"y", y}, {"length", length}, {"rotation", rotation}};
    if (!parent.empty()) b["parent"] = parent;
    return b;
}

// A bobbing key track of `frames` frames: value + amp * sin at each quarter.
json bob(const std::string& field, double value, double amp, int frames) {
    json keys = json::array();
    // Five keys close the cycle: a value of -34 with amp 2 gives -34, -32, -34, -36, -34, so the
    // last key repeats the first and the loop has no jump.
    for (int i = 0; i <= 4; ++i) {
        double v = value + amp * std::sin(i * 3.14159265358979 / 2);
        // The frame number is an integer division, so a multiple of four keeps the keys evenly
        // spaced: 24 gives 0, 6, 12, 18, 24. Rounding to hundredths clears the tiny residue sin
        // leaves at multiples of pi.
        keys.push_back({{"frame", i * frames / 4}, {field, std::round(v * 100) / 100}});
    }
    return keys;
}

// The header every skeleton file starts with.
json skeleton(const std::string& name) {
    json j;
    j["format"] = "m3skel";
    j["version"] = 1;
    j["name"] = name;
    j["frameRate"] = 24;
    return j;
}

json quellar() {
    json j = skeleton("quellar");
    j["bones"] = {bone("root", "", 0, 0, 0),
                  bone("body", "root", 0, -34, 30),
                  bone("head", "body", 0, -30, 22),
                  bone("armL", "body", -16, -22, 18, 200),
                  bone("armR", "body", 16, -22, 18, -20),
                  bone("tail", "root", -18, -10, 20, 160)};
    j["slots"] = json::array();
    // One name serves as slot, bone and image suffix, so it must match a bone listed above; "tail"
    // gives the image "quellar_tail".
    for (const char* s : {"tail", "body", "armL", "armR", "head"})
        j["slots"].push_back({{"name", s}, {"bone", s}, {"image", std::string("quellar_") + s}});
    // The keys hold full values, not offsets. They are centred on the bones' own numbers above, y
    // -34 for the body and rotation 160 for the tail, so change both places together.
    j["animations"] = {{{"name", "idle"},
                        {"duration", 24},
                        {"bones",
                         {{"body", bob("y", -34, 2, 24)},
                          {"head", bob("rotation", 0, 4, 24)},
                          {"tail", bob("rotation", 160, 12, 24)}}}}};
    return j;
}

json quellar2() {
    json j = skeleton("quellar2");
    j["bones"] = {bone("root", "", 0, 0, 0), bone("body", "root", 0, -40, 26),
                  bone("head", "body", 0, -26, 20), bone("wingL", "body", -12, -18, 34, 210),
                  bone("wingR", "body", 12, -18, 34, -30)};
    j["slots"] = json::array();
    for (const char* s : {"wingL", "body", "wingR", "head"})
        j["slots"].push_back({{"name", s}, {"bone", s}, {"image", std::string("quellar2_") + s}});
    // The wings take opposite amplitudes, 18 and -18, and so stay mirrored: at the first quarter
    // the left is at 228 and the right at -48.
    j["animations"] = {{{"name", "idle"},
                        {"duration", 16},
                        {"bones",
                         {{"body", bob("y", -40, 3, 16)},
                          {"wingL", bob("rotation", 210, 18, 16)},
                          {"wingR", bob("rotation", -30, -18, 16)}}}}};
    return j;
}

void writeJson(const std::string& path, const json& j) {
    // Keys come out in alphabetical order, not in the order they were set, because nlohmann's json
    // keeps an object sorted.
    const std::string s = j.dump(2) + "\n";
    kit::writeFileAtomic(path, std::vector<std::uint8_t>(s.begin(), s.end()));
}

}  // namespace

void writeSkeletonData(const std::string& dir) {
    writeJson(dir + "/ResourcesData.json", quellar());
    writeJson(dir + "/ResourcesData2.json", quellar2());
}

}  // namespace ui
