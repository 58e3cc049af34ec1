// The renderer's name kept beside the save: asked of the probe once per
// driver, and asked again whenever anything that picks the driver changes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "GlProbe.hpp"

namespace fs = std::filesystem;
using engine::glprobe::cachedRenderer;
using engine::glprobe::driverFingerprint;
using engine::glprobe::DriverSources;

namespace {

// A unique folder that lives as long as the object. mkdtemp fills in the X's in place, so the name
// is copied only once it has succeeded. The destructor uses the error_code overload so that a
// failed removal does not throw.
struct TempDir {
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "m3b-glprobe-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Replaces the whole content of an existing file, which is how the cases below imitate an upgrade.
void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A machine in miniature: a library folder with Mesa's files, a DRI folder,
// one display card and its kernel driver, and an environment.
struct Machine {
    Machine() {
        lib = dir.path / "lib";
        writeText(lib / "libGL.so.1", "gl");
        writeText(lib / "libGLX_mesa.so.0", "glx mesa 23.2");
        writeText(lib / "libSDL2-2.0.so.0", "sdl");
        writeText(lib / "dri" / "swrast_dri.so", "swrast 23.2");
        writeText(lib / "dri" / "iris_dri.so", "iris 23.2");
        fs::create_directories(dir.path / "drivers" / "i915");
        fs::create_directories(dir.path / "drm" / "card0" / "device");
        // A symlink, as in sysfs, where a device's driver entry points to the folder of its kernel
        // driver.
        fs::create_symlink(dir.path / "drivers" / "i915",
                           dir.path / "drm" / "card0" / "device" / "driver");
        env["DISPLAY"] = ":0";
    }
    DriverSources sources() const {
        DriverSources s;
        s.libDirs = {lib.string()};
        s.drmDir = (dir.path / "drm").string();
        // Reads the map and not the process environment, so the outcome does not depend on where
        // the tests run. An unset name gives null, as getenv does. The lambda holds this, so the
        // sources must not outlive the Machine, and a returned pointer lasts only until its entry
        // changes.
        s.env = [this](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        return s;
    }
    std::string fingerprint() const { return driverFingerprint(sources()); }

    TempDir dir;
    fs::path lib;
    std::map<std::string, std::string> env;
};

}  // namespace

TEST(GlProbeCache, TheFingerprintFollowsWhatPicksTheDriver) {
    // One change to a machine and whether the fingerprint must differ after it. The lambdas
    // capture nothing, so they convert to plain function pointers and can touch only the Machine
    // they are given.
    struct Case {
        const char* change;
        void (*apply)(Machine&);
        bool changes;
    };
    const Case cases[] = {
        {"nothing", [](Machine&) {}, false},
        {"a library that is no GL driver",
         [](Machine& m) { writeText(m.lib / "libSDL2-2.0.so.0", "a newer sdl"); }, false},
        {"Mesa's DRI driver upgraded",
         [](Machine& m) { writeText(m.lib / "dri" / "swrast_dri.so", "swrast 24.0.1"); }, true},
        {"a GL vendor library installed",
         [](Machine& m) { writeText(m.lib / "libGLX_nvidia.so.0", "nvidia"); }, true},
        {"a DRI driver removed", [](Machine& m) { fs::remove(m.lib / "dri" / "iris_dri.so"); },
         true},
        {"another kernel driver behind the card",
         [](Machine& m) {
             // The old link has to go first, since create_symlink fails on a path that exists.
             const fs::path link = m.dir.path / "drm" / "card0" / "device" / "driver";
             fs::remove(link);
             fs::create_directories(m.dir.path / "drivers" / "amdgpu");
             fs::create_symlink(m.dir.path / "drivers" / "amdgpu", link);
         },
         true},
        {"a second card", [](Machine& m) { fs::create_directories(m.dir.path / "drm" / "card1"); },
         true},
        {"software GL forced", [](Machine& m) { m.env["LIBGL_ALWAYS_SOFTWARE"] = "1"; }, true},
        {"another display", [](Machine& m) { m.env["DISPLAY"] = ":1"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A new machine for each case keeps the changes from adding up. Both fingerprints come
        // from the same one, because another would sit in a different temporary folder.
        Machine m;
        const std::string before = m.fingerprint();
        c.apply(m);
        // Checks both directions: a fingerprint that moves for the SDL library fails just as one
        // that misses a new driver does.
        EXPECT_EQ(m.fingerprint() != before, c.changes);
    }
}

TEST(GlProbeCache, TheProbeIsAskedOnlyForADriverNotSeenBefore) {
    TempDir dir;
    const std::string file = (dir.path / "renderer.cache").string();
    int probes = 0;
    std::string answer = "llvmpipe (LLVM 15.0.6, 256 bits)";
    // Captures by reference, so assigning answer below changes what the next probe returns, and
    // the counter shows whether a call reached it.
    auto probe = [&] {
        ++probes;
        return answer;
    };
    // Written by hand, with no driver files behind them: here the fingerprint serves only as a key
    // to compare.
    const std::string mesa = "libGLX_mesa.so.0 100 1\n", nvidia = "libGLX_nvidia.so.0 200 2\n";

    EXPECT_EQ(cachedRenderer(file, mesa, probe), "llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(probes, 1);
    // If the probe were asked again, this text would come back, so the returned name gives it away
    // as well as the count.
    answer = "not asked";
    EXPECT_EQ(cachedRenderer(file, mesa, probe), "llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_EQ(probes, 1) << "a returning start waits for no probe";

    answer = "NVIDIA GeForce RTX 3060/PCIe/SSE2";
    EXPECT_EQ(cachedRenderer(file, nvidia, probe), answer);
    EXPECT_EQ(probes, 2);
    EXPECT_EQ(cachedRenderer(file, nvidia, probe), answer);
    EXPECT_EQ(probes, 2);
    // The nvidia entry has replaced the first mesa one, so mesa is probed again and the new
    // version comes back, taking the count from 2 to 3.
    answer = "llvmpipe (LLVM 16.0.6, 256 bits)";
    EXPECT_EQ(cachedRenderer(file, mesa, probe), answer) << "the file keeps the last driver only";
    EXPECT_EQ(probes, 3);

    // No answer (no OpenGL, or a driver that hung) is not kept: the next start asks again.
    answer = "";
    // Both calls reach the probe, so the count goes from 3 to 5; had the empty answer been stored,
    // it would stop at 4.
    EXPECT_EQ(cachedRenderer(file, "no GL\n", probe), "");
    EXPECT_EQ(cachedRenderer(file, "no GL\n", probe), "");
    EXPECT_EQ(probes, 5);
}

TEST(GlProbeCache, AnUnreadableOrUnwritableFileOnlyCostsAProbe) {
    TempDir dir;
    const std::string file = (dir.path / "renderer.cache").string();
    const std::string fp = "libGLX_mesa.so.0 100 1\n";
    int probes = 0;
    auto probe = [&] {
        ++probes;
        return std::string("llvmpipe");
    };
    ASSERT_EQ(cachedRenderer(file, fp, probe), "llvmpipe");
    // The first line is taken from a file the cache wrote itself, so the damaged versions below
    // stay close to the real format without spelling it out here.
    std::ifstream in(file);
    std::string head;
    std::getline(in, head);
    // In order: an empty file, a stray word, the first line alone, a name without its closing
    // newline, an empty name, and a complete file whose first line has a different first
    // character.
    for (const std::string& broken :
         {std::string(), std::string("garbage"), head, head + "\nllvmpipe", head + "\n\n",
          "x" + head.substr(1) + "\nllvmpipe\n"}) {
        SCOPED_TRACE(broken);
        writeText(file, broken);
        // The counter runs on through the loop, so each round compares with its own start: one
        // probe for the damaged file, none for the call after it.
        const int before = probes;
        EXPECT_EQ(cachedRenderer(file, fp, probe), "llvmpipe");
        EXPECT_EQ(probes, before + 1);
        EXPECT_EQ(cachedRenderer(file, fp, probe), "llvmpipe");
        EXPECT_EQ(probes, before + 1) << "the file is written anew";
    }
    // A cache that cannot be written (its folder is a file) still gives the answer.
    writeText(dir.path / "taken", "x");
    // A plain file where a folder is needed blocks the write even for root, which permission bits
    // would not.
    EXPECT_EQ(cachedRenderer((dir.path / "taken" / "renderer.cache").string(), fp, probe),
              "llvmpipe");
}
