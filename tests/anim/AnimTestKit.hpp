#pragma once
// Small packages written by the tests themselves: a description with a few
// timelines of one dot image, atlas pages of a plain colour, and ways to
// spoil them (truncated, not a zip, bad description, huge page claims).
#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/Texture.hpp"
#include "engine/anim/PackageSchema.hpp"
#include "kit/Zip.hpp"

namespace animtest {

namespace schema = engine::anim::schema;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

inline Bytes readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& p, const Bytes& b) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline void writeText(const fs::path& p, const std::string& s) {
    writeBytes(p, Bytes(s.begin(), s.end()));
}

// A scratch file of this process alone: ctest runs test processes side by side.
inline fs::path scratchFile(const std::string& ext) {
    static int serial = 0;
    return fs::temp_directory_path() /
           ("animtest-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ext);
}

// A PNG of one colour (0xRRGGBBAA).
inline Bytes pngBytes(int w, int h, std::uint32_t rgba = 0xff8000ff) {
    engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888));
    SDL_FillRect(s.get(), nullptr, rgba);
    const fs::path tmp = scratchFile(".png");
    engine::savePng(s.get(), tmp.string());
    Bytes b = readBytes(tmp);
    fs::remove(tmp);
    return b;
}

// A PNG header that claims w x h pixels, followed by nothing useful.
inline Bytes pngClaiming(std::uint32_t w, std::uint32_t h) {
    Bytes b = pngBytes(4, 4);
    auto put = [&](std::size_t at, std::uint32_t v) {
        b[at] = std::uint8_t(v >> 24);
        b[at + 1] = std::uint8_t(v >> 16);
        b[at + 2] = std::uint8_t(v >> 8);
        b[at + 3] = std::uint8_t(v);
    };
    put(16, w);
    put(20, h);
    return b;
}

struct TimelineDef {
    std::string linkage;
    int frames = 1;
    bool loop = true;
    std::vector<std::string> children;  // named image instances on every frame
};

// One 8 x 8 unit region "dot"; every frame shows it (moved one unit per
// frame, so frames differ) plus the named children.
inline schema::Package describe(const std::vector<TimelineDef>& timelines) {
    schema::Package p;
    p.atlases = {{1, {"atlas1_0.png"}}, {2, {"atlas2_0.png"}}};
    schema::Region dot;
    dot.name = "dot";
    dot.w = dot.h = 8;
    dot.at = {{1, 0, 0, 0, 8, 8}, {2, 0, 0, 0, 16, 16}};
    p.regions.push_back(dot);
    for (const TimelineDef& def : timelines) {
        schema::Timeline t;
        t.linkage = def.linkage;
        t.loop = def.loop;
        for (int f = 0; f < def.frames; ++f) {
            schema::Frame frame;
            schema::Instance img;
            img.id = 1;
            img.ref = "dot";
            img.m = {1, 0, 0, 1, double(f), 0};
            frame.push_back(img);
            int id = 2;
            for (const std::string& child : def.children) {
                schema::Instance c = img;
                c.id = id++;
                c.name = child;
                frame.push_back(c);
            }
            t.frames.push_back(std::move(frame));
        }
        p.timelines.push_back(std::move(t));
    }
    return p;
}

inline std::vector<kit::ZipEntry> entries(const std::string& description) {
    return {{std::string(schema::kDescriptionEntry), Bytes(description.begin(), description.end())},
            {"atlas1_0.png", pngBytes(8, 8), false},
            {"atlas2_0.png", pngBytes(16, 16), false}};
}

inline std::vector<kit::ZipEntry> entries(const schema::Package& p) {
    return entries(nlohmann::json(p).dump());
}

inline Bytes zipBytes(const std::vector<kit::ZipEntry>& e) {
    const fs::path tmp = scratchFile(".zip");
    kit::writeZip(tmp.string(), e);
    Bytes b = readBytes(tmp);
    fs::remove(tmp);
    return b;
}

inline Bytes packageBytes(const std::vector<TimelineDef>& timelines) {
    return zipBytes(entries(describe(timelines)));
}

// A temporary application directory, removed again at the end of the test.
class AppDir {
public:
    AppDir() {
        std::string tmpl = (fs::temp_directory_path() / "animtest-app-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~AppDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    AppDir(const AppDir&) = delete;
    AppDir& operator=(const AppDir&) = delete;
    const fs::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    void put(const std::string& relative, const Bytes& b) const { writeBytes(path_ / relative, b); }
    void package(const std::string& relative, const std::vector<TimelineDef>& timelines) const {
        put(relative, packageBytes(timelines));
    }

private:
    fs::path path_;
};

}  // namespace animtest
