// The animation package description ("package.json" inside a package zip),
// shared by the asset generator that writes it and the player that reads it.
// Plain structs with nlohmann/json conversions, the field names, the format
// name and version, and the limits a reader enforces. See
// docs/package-format.md for the format in prose.
//
// from_json is structural: it throws nlohmann::json::exception when a
// required field is missing or has the wrong type. validate() then checks the
// meaning (format, version, limits, references) and returns the first problem
// as one line, or an empty string when the package is sound.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::anim::schema {

inline constexpr std::string_view kFormatName = "m3pkg";
inline constexpr int kFormatVersion = 1;
inline constexpr std::string_view kDescriptionEntry = "package.json";

// Atlas scales every package carries: 1 px per unit and 2 px per unit.
inline constexpr std::array<int, 2> kScales = {1, 2};

// Limits a reader enforces before it trusts a description.
inline constexpr int kMaxPagesPerScale = 16;
inline constexpr int kMaxPageSize = 4096;  // px, each side
inline constexpr int kMaxTimelines = 512;
inline constexpr int kMaxFramesPerTimeline = 2000;
inline constexpr int kMaxInstancesPerFrame = 512;
inline constexpr int kMaxRegions = 4096;

// Field names.
namespace key {
inline constexpr const char* kFormat = "format";
inline constexpr const char* kVersion = "version";
inline constexpr const char* kAtlases = "atlases";
inline constexpr const char* kRegions = "regions";
inline constexpr const char* kTimelines = "timelines";
inline constexpr const char* kScale = "scale";
inline constexpr const char* kPages = "pages";
inline constexpr const char* kPage = "page";
inline constexpr const char* kName = "name";
inline constexpr const char* kW = "w";
inline constexpr const char* kH = "h";
inline constexpr const char* kX = "x";
inline constexpr const char* kY = "y";
inline constexpr const char* kAt = "at";
inline constexpr const char* kLinkage = "linkage";
inline constexpr const char* kFps = "fps";
inline constexpr const char* kLoop = "loop";
inline constexpr const char* kFrames = "frames";
inline constexpr const char* kId = "id";
inline constexpr const char* kKind = "kind";
inline constexpr const char* kRef = "ref";
inline constexpr const char* kMatrix = "m";
inline constexpr const char* kAlpha = "alpha";
inline constexpr const char* kVisible = "visible";
inline constexpr const char* kText = "text";
inline constexpr const char* kFont = "font";
inline constexpr const char* kSize = "size";
inline constexpr const char* kColor = "color";
inline constexpr const char* kBold = "bold";
}  // namespace key

// One atlas scale and its page files (PNG entries of the zip), page 0 first.
struct Atlas {
    int scale = 1;
    std::vector<std::string> pages;
    bool operator==(const Atlas&) const = default;
};

// Where a region's pixels sit on one page of one scale.
struct RegionPlacement {
    int scale = 1;
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;  // px
    bool operator==(const RegionPlacement&) const = default;
};

// A named image; w and h are its size in units.
struct Region {
    std::string name;
    double w = 0, h = 0;
    std::vector<RegionPlacement> at;
    bool operator==(const Region&) const = default;
};

// Affine matrix [a, b, c, d, tx, ty]: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
using Matrix = std::array<double, 6>;
inline constexpr Matrix kIdentity = {1, 0, 0, 1, 0, 0};

struct Instance {
    enum class Kind { Image, Clip, Text };

    int id = 0;  // stable across frames for the same object
    Kind kind = Kind::Image;
    std::string name;  // instance name, may be empty
    std::string ref;   // region name (image) or timeline linkage (clip)
    Matrix m = kIdentity;
    double alpha = 1.0;
    bool visible = true;

    // Text fields only.
    std::string text;
    std::string font;
    double size = 12;
    std::uint32_t color = 0xffffff;  // 0xRRGGBB
    double w = 0, h = 0;             // box, units
    bool bold = false;

    bool operator==(const Instance&) const = default;
};

// A frame is its whole display list, bottom to top.
using Frame = std::vector<Instance>;

struct Timeline {
    std::string linkage;
    double fps = 24;
    bool loop = true;
    std::vector<Frame> frames;  // frames[0] is frame 1
    bool operator==(const Timeline&) const = default;
};

struct Package {
    std::string format{kFormatName};
    int version = kFormatVersion;
    std::vector<Atlas> atlases;
    std::vector<Region> regions;
    std::vector<Timeline> timelines;  // package order; the first is the default
    bool operator==(const Package&) const = default;
};

inline std::string_view kindName(Instance::Kind k) {
    switch (k) {
        case Instance::Kind::Image:
            return "image";
        case Instance::Kind::Clip:
            return "clip";
        case Instance::Kind::Text:
            return "text";
    }
    return "image";
}

inline Instance::Kind kindFromName(std::string_view s) {
    if (s == "image") return Instance::Kind::Image;
    if (s == "clip") return Instance::Kind::Clip;
    if (s == "text") return Instance::Kind::Text;
    throw nlohmann::json::other_error::create(501, "unknown instance kind: " + std::string(s),
                                              nullptr);
}

// ---- JSON conversions -------------------------------------------------------

// A whole number that fits T. The library's own conversion casts a float such
// as 4e9 straight to int, which is undefined; a description comes from outside.
template <class T>
T wholeNumber(const nlohmann::json& v) {
    static_assert(std::is_integral_v<T>);
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(hi)) return static_cast<T>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (i >= static_cast<std::int64_t>(lo) && i <= static_cast<std::int64_t>(hi))
                return static_cast<T>(i);
        } else {
            if (i >= 0 && static_cast<std::uint64_t>(i) <= static_cast<std::uint64_t>(hi))
                return static_cast<T>(i);
        }
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d >= static_cast<double>(lo) && d <= static_cast<double>(hi) && d == std::floor(d))
            return static_cast<T>(d);
    } else {
        throw nlohmann::json::type_error::create(302, "expected a whole number", &v);
    }
    throw nlohmann::json::out_of_range::create(406, "number out of range", &v);
}

template <class T>
void getWhole(const nlohmann::json& j, const char* field, T& out) {
    out = wholeNumber<T>(j.at(field));
}

template <class T>
T wholeOr(const nlohmann::json& j, const char* field, T fallback) {
    auto it = j.find(field);
    return it == j.end() ? fallback : wholeNumber<T>(*it);
}

inline void to_json(nlohmann::json& j, const Atlas& a) {
    j = nlohmann::json{{key::kScale, a.scale}, {key::kPages, a.pages}};
}
inline void from_json(const nlohmann::json& j, Atlas& a) {
    getWhole(j, key::kScale, a.scale);
    j.at(key::kPages).get_to(a.pages);
}

inline void to_json(nlohmann::json& j, const RegionPlacement& p) {
    j = nlohmann::json{{key::kScale, p.scale}, {key::kPage, p.page}, {key::kX, p.x},
                       {key::kY, p.y},         {key::kW, p.w},       {key::kH, p.h}};
}
inline void from_json(const nlohmann::json& j, RegionPlacement& p) {
    getWhole(j, key::kScale, p.scale);
    getWhole(j, key::kPage, p.page);
    getWhole(j, key::kX, p.x);
    getWhole(j, key::kY, p.y);
    getWhole(j, key::kW, p.w);
    getWhole(j, key::kH, p.h);
}

inline void to_json(nlohmann::json& j, const Region& r) {
    j = nlohmann::json{{key::kName, r.name}, {key::kW, r.w}, {key::kH, r.h}, {key::kAt, r.at}};
}
inline void from_json(const nlohmann::json& j, Region& r) {
    j.at(key::kName).get_to(r.name);
    j.at(key::kW).get_to(r.w);
    j.at(key::kH).get_to(r.h);
    j.at(key::kAt).get_to(r.at);
}

inline void to_json(nlohmann::json& j, const Instance& i) {
    j = nlohmann::json{{key::kId, i.id},          {key::kKind, kindName(i.kind)},
                       {key::kName, i.name},      {key::kRef, i.ref},
                       {key::kMatrix, i.m},       {key::kAlpha, i.alpha},
                       {key::kVisible, i.visible}};
    if (i.kind == Instance::Kind::Text) {
        j[key::kText] = i.text;
        j[key::kFont] = i.font;
        j[key::kSize] = i.size;
        j[key::kColor] = i.color;
        j[key::kW] = i.w;
        j[key::kH] = i.h;
        j[key::kBold] = i.bold;
    }
}
inline void from_json(const nlohmann::json& j, Instance& i) {
    i = Instance{};
    getWhole(j, key::kId, i.id);
    i.kind = kindFromName(j.at(key::kKind).get<std::string>());
    i.name = j.value(key::kName, std::string{});
    i.ref = j.value(key::kRef, std::string{});
    j.at(key::kMatrix).get_to(i.m);
    i.alpha = j.value(key::kAlpha, 1.0);
    i.visible = j.value(key::kVisible, true);
    if (i.kind == Instance::Kind::Text) {
        i.text = j.value(key::kText, std::string{});
        i.font = j.value(key::kFont, std::string{});
        i.size = j.value(key::kSize, 12.0);
        i.color = wholeOr<std::uint32_t>(j, key::kColor, 0xffffff);
        i.w = j.value(key::kW, 0.0);
        i.h = j.value(key::kH, 0.0);
        i.bold = j.value(key::kBold, false);
    }
}

inline void to_json(nlohmann::json& j, const Timeline& t) {
    j = nlohmann::json{{key::kLinkage, t.linkage},
                       {key::kFps, t.fps},
                       {key::kLoop, t.loop},
                       {key::kFrames, t.frames}};
}
inline void from_json(const nlohmann::json& j, Timeline& t) {
    j.at(key::kLinkage).get_to(t.linkage);
    t.fps = j.value(key::kFps, 24.0);
    t.loop = j.value(key::kLoop, true);
    j.at(key::kFrames).get_to(t.frames);
}

inline void to_json(nlohmann::json& j, const Package& p) {
    j = nlohmann::json{{key::kFormat, p.format},
                       {key::kVersion, p.version},
                       {key::kAtlases, p.atlases},
                       {key::kRegions, p.regions},
                       {key::kTimelines, p.timelines}};
}
inline void from_json(const nlohmann::json& j, Package& p) {
    j.at(key::kFormat).get_to(p.format);
    getWhole(j, key::kVersion, p.version);
    j.at(key::kAtlases).get_to(p.atlases);
    j.at(key::kRegions).get_to(p.regions);
    j.at(key::kTimelines).get_to(p.timelines);
}

// ---- Semantic checks --------------------------------------------------------

// Returns the first problem found, as one line, or "" when the package is
// sound. Page sizes are not known from the description alone: pass them as
// pageSize(scale, page) -> {w, h}, or leave it empty to skip that check.
template <class PageSize = std::nullptr_t>
std::string validate(const Package& p, PageSize pageSize = nullptr) {
    using std::to_string;
    if (p.format != kFormatName) return "format is not " + std::string(kFormatName);
    if (p.version != kFormatVersion) return "unsupported version " + to_string(p.version);

    for (int scale : kScales) {
        int seen = 0;
        for (const Atlas& a : p.atlases)
            if (a.scale == scale) ++seen;
        if (seen != 1) return "expected one atlas at scale " + to_string(scale);
    }
    auto pagesAt = [&](int scale) -> int {
        for (const Atlas& a : p.atlases)
            if (a.scale == scale) return static_cast<int>(a.pages.size());
        return 0;
    };
    for (const Atlas& a : p.atlases) {
        if (a.scale != 1 && a.scale != 2) return "unsupported atlas scale " + to_string(a.scale);
        if (a.pages.empty() && !p.regions.empty()) return "no pages at scale " + to_string(a.scale);
        if (static_cast<int>(a.pages.size()) > kMaxPagesPerScale)
            return "too many pages at scale " + to_string(a.scale);
    }

    if (static_cast<int>(p.regions.size()) > kMaxRegions) return "too many regions";
    std::set<std::string> regionNames;
    for (const Region& r : p.regions) {
        if (r.name.empty()) return "region without a name";
        if (!regionNames.insert(r.name).second) return "duplicate region " + r.name;
        if (!(r.w >= 0 && r.h >= 0)) return "negative size of region " + r.name;
        for (int scale : kScales) {
            int seen = 0;
            for (const RegionPlacement& at : r.at)
                if (at.scale == scale) ++seen;
            if (seen != 1)
                return "region " + r.name + " needs one placement at scale " + to_string(scale);
        }
        for (const RegionPlacement& at : r.at) {
            if (at.page < 0 || at.page >= pagesAt(at.scale))
                return "region " + r.name + " on a missing page";
            if (at.x < 0 || at.y < 0 || at.w < 0 || at.h < 0 || at.x + at.w > kMaxPageSize ||
                at.y + at.h > kMaxPageSize)
                return "region " + r.name + " outside its page";
            if constexpr (!std::is_same_v<PageSize, std::nullptr_t>) {
                auto [pw, ph] = pageSize(at.scale, at.page);
                if (pw > kMaxPageSize || ph > kMaxPageSize) return "page larger than allowed";
                if (at.x + at.w > pw || at.y + at.h > ph)
                    return "region " + r.name + " outside its page";
            }
        }
    }

    if (static_cast<int>(p.timelines.size()) > kMaxTimelines) return "too many timelines";
    std::set<std::string> linkages;
    for (const Timeline& t : p.timelines) {
        if (t.linkage.empty()) return "timeline without a linkage";
        if (!linkages.insert(t.linkage).second) return "duplicate timeline " + t.linkage;
    }
    for (const Timeline& t : p.timelines) {
        if (t.frames.empty()) return "timeline " + t.linkage + " has no frames";
        if (static_cast<int>(t.frames.size()) > kMaxFramesPerTimeline)
            return "timeline " + t.linkage + " has too many frames";
        if (!(t.fps > 0 && t.fps <= 240)) return "timeline " + t.linkage + " has a bad frame rate";
        for (std::size_t f = 0; f < t.frames.size(); ++f) {
            const Frame& frame = t.frames[f];
            const std::string where = t.linkage + " frame " + to_string(f + 1);
            if (static_cast<int>(frame.size()) > kMaxInstancesPerFrame)
                return where + " has too many instances";
            std::set<int> ids;
            for (const Instance& i : frame) {
                if (!ids.insert(i.id).second) return where + " repeats id " + to_string(i.id);
                if (i.kind == Instance::Kind::Image && !regionNames.count(i.ref))
                    return where + " shows a missing region " + i.ref;
                if (i.kind == Instance::Kind::Clip && !linkages.count(i.ref))
                    return where + " shows a missing timeline " + i.ref;
                if (!(i.alpha >= 0 && i.alpha <= 1)) return where + " has alpha out of range";
            }
        }
    }
    // A clip that contains itself, directly or not, would never finish building.
    std::map<std::string, std::set<std::string>> children;
    for (const Timeline& t : p.timelines)
        for (const Frame& frame : t.frames)
            for (const Instance& i : frame)
                if (i.kind == Instance::Kind::Clip) children[t.linkage].insert(i.ref);
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::pair<std::string, bool>> stack;
    for (const Timeline& t : p.timelines) {
        if (state[t.linkage] == 2) continue;
        stack.push_back({t.linkage, false});
        while (!stack.empty()) {
            auto [name, leaving] = stack.back();
            stack.pop_back();
            if (leaving) {
                state[name] = 2;
                continue;
            }
            if (state[name] == 2) continue;
            state[name] = 1;
            stack.push_back({name, true});
            for (const std::string& c : children[name]) {
                if (state[c] == 1) return "timeline " + c + " contains itself";
                if (state[c] == 0) stack.push_back({c, false});
            }
        }
    }
    return {};
}

}  // namespace engine::anim::schema
