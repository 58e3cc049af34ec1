/*
 * Finds out which OpenGL renderer the machine uses by default without loading its driver into this
 * process. defaultRenderer() forks a child that opens a hidden window and sends the renderer
 * string back through a pipe; a driver that crashes or hangs there costs only the child.
 * cachedRenderer() keeps the answer in a file together with a hash of driverFingerprint(), so the
 * probe runs again only when the environment, the display devices or the driver files differ, or
 * when no usable answer was kept.
 */
#include "GlProbe.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/FileLoader.hpp"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace engine::glprobe {

bool isSoftwareRenderer(const std::string& glRenderer) {
    std::string lower = glRenderer;
    // The unsigned char parameter matters: tolower() is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

#if defined(__linux__) && !defined(__ANDROID__)
namespace {
// In the child: a hidden window with a context, its renderer string down the pipe.
[[noreturn]] void probeInChild(int out) {
    // The driver's and the window system's chatter is not ours to print.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    std::string name;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
        // Each step falls back to null when the one before failed, so a failure leaves the name
        // empty and the parent reads an empty answer.
        auto get = c ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
        const unsigned char* s = get ? get(kGlRenderer) : nullptr;
        if (s) name = reinterpret_cast<const char*>(s);
    }
    const char* p = name.c_str();
    std::size_t left = name.size();
    while (left > 0) {
        const ssize_t n = write(out, p, left);
        if (n <= 0) break;
        p += n;
        left -= std::size_t(n);
    }
    // No clean-up: the process ends here and the display drops its connection.
    _exit(0);
}
}  // namespace

std::string defaultRenderer() {
    // The child would share this process's display connection.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return "";
    // No display: there is no window to draw either way.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) return "";
    int fds[2];
    if (pipe(fds) != 0) return "";
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return "";
    }
    if (child == 0) {
        // The child needs only the writing end; probeInChild() does not return, so the code below
        // runs in the parent alone.
        close(fds[0]);
        probeInChild(fds[1]);
    }
    // The parent has to close its copy of the writing end, or read() would never report the end of
    // the data after the child exits.
    close(fds[1]);
    std::string name;
    char buf[256];
    pollfd pfd{fds[0], POLLIN, 0};
    bool finished = false;
    // A driver that hangs must not hold the start-up for long.
    for (;;) {
        // The five seconds apply to each wait, not to the whole probe. When the child exits, the
        // closed pipe wakes poll() too, and read() then returns 0.
        const int ready = poll(&pfd, 1, 5000);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) {
            finished = n == 0;
            break;
        }
        name.append(buf, std::size_t(n));
    }
    close(fds[0]);
    // Without a proper end of the data the string may be cut short, so it is dropped, and the
    // child is killed so that waitpid() below cannot block on a hung driver.
    if (!finished) {
        kill(child, SIGKILL);
        name.clear();
    }
    int status = 0;
    // Collects the child in either case, so that it does not stay behind as a zombie.
    waitpid(child, &status, 0);
    return name;
}
#else
std::string defaultRenderer() {
    return "";
}
#endif

DriverSources machineSources() {
    DriverSources s;
#if defined(__linux__) && !defined(__ANDROID__)
    // The folder SDL was loaded from is where the distribution keeps its GL too.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&SDL_Init), &info) && info.dli_fname)
        s.libDirs.push_back(std::filesystem::path(info.dli_fname).parent_path().string());
#endif
    for (const char* d : {"/usr/lib64", "/usr/lib", "/usr/local/lib"}) s.libDirs.push_back(d);
    return s;
}

namespace {
bool isGlDriverFile(const std::string& name) {
    // The dot in some prefixes is deliberate matching: "libGL.so.1" passes, while "libGLU.so.1"
    // does not.
    for (const char* prefix : {"libGL.", "libGLX_", "libEGL_", "libGLdispatch.", "libglapi."})
        if (name.rfind(prefix, 0) == 0) return true;
    const auto ends = [&](const char* tail) {
        const std::size_t n = std::strlen(tail);
        return name.size() >= n && name.compare(name.size() - n, n, tail) == 0;
    };
    return ends("_dri.so");
}

// "name size mtime" for each driver file of the folder, in name order.
void describeFolder(const std::filesystem::path& dir, std::string& out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> lines;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isGlDriverFile(name)) continue;
        std::error_code fileEc;
        const auto size = fs::file_size(it->path(), fileEc);  // through links
        const auto time = fs::last_write_time(it->path(), fileEc);
        if (fileEc) continue;
        lines.push_back(name + " " + std::to_string(size) + " " +
                        std::to_string(time.time_since_epoch().count()));
    }
    // Directory order is not fixed, and an unsorted list could change the fingerprint with no
    // change to the drivers.
    std::sort(lines.begin(), lines.end());
    for (const std::string& l : lines) out += dir.string() + "/" + l + "\n";
}

// The hash is written to disk and compared in later runs, so changing it makes every kept answer
// stale. The multiplication wraps at 64 bits by design of unsigned arithmetic.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}
}  // namespace

// Returns plain text, one fact per line, always in the same order, so equal surroundings give
// equal strings. Folders that are missing or cannot be read simply add no lines.
std::string driverFingerprint(const DriverSources& sources) {
    namespace fs = std::filesystem;
    std::string out;
    for (const char* var :
         {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_VIDEO_GL_DRIVER",
          "SDL_VIDEO_X11_FORCE_EGL", "LIBGL_ALWAYS_SOFTWARE", "LIBGL_ALWAYS_INDIRECT",
          "LIBGL_DRIVERS_PATH", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE",
          "__GLX_VENDOR_LIBRARY_NAME", "__EGL_VENDOR_LIBRARY_FILENAMES", "LD_LIBRARY_PATH"}) {
        const char* v = sources.env ? sources.env(var) : std::getenv(var);
        // An unset variable and an empty one give the same line.
        out += std::string(var) + "=" + (v ? v : "") + "\n";
    }
    // Each display device and the kernel driver behind it.
    std::error_code ec;
    std::vector<std::string> cards;
    for (fs::directory_iterator it(sources.drmDir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkEc;
        // Only the last part of the link's target is used, the driver's name. An entry without
        // such a link is still listed, with an empty name.
        const fs::path driver = fs::read_symlink(it->path() / "device" / "driver", linkEc);
        cards.push_back(it->path().filename().string() + " " + driver.filename().string());
    }
    std::sort(cards.begin(), cards.end());
    for (const std::string& c : cards) out += "card " + c + "\n";
    for (const std::string& dir : sources.libDirs) {
        describeFolder(dir, out);
        describeFolder(fs::path(dir) / "dri", out);
    }
    return out;
}

std::string cachedRenderer(const std::string& cacheFile, const std::string& fingerprint,
                           const std::function<std::string()>& probe) {
    // The file: a first line naming the fingerprint, the renderer string after it.
    char key[32];
    // The line is 7 + 16 + 1 = 24 characters, which fits key with its closing null. The fixed
    // width of the hash keeps the length the same for each fingerprint.
    std::snprintf(key, sizeof key, "driver %016llx\n",
                  static_cast<unsigned long long>(fnv1a(fingerprint)));
    const LoadResult kept = readFile(cacheFile);
    if (kept.ok) {
        const std::string text(kept.bytes.begin(), kept.bytes.end());
        const std::size_t head = std::strlen(key);
        // The size test asks for at least one character of name between the first line and the
        // last newline, which shows the file is complete. With a head of 24, "llvmpipe" and its
        // newline make 33 characters, and substr(24, 8) returns the name.
        if (text.size() > head + 1 && text.compare(0, head, key) == 0 && text.back() == '\n')
            return text.substr(head, text.size() - head - 1);
    }
    const std::string name = probe();
    // An empty answer may be a driver that hung or failed this once: ask again next time.
    if (name.empty() || name.find('\n') != std::string::npos) return name;
    const std::string text = key + name + "\n";
    std::string error;
    // A failed write costs only another probe next time; the caller still gets the name.
    if (!writeFileAtomic(cacheFile, text.data(), text.size(), &error))
        std::fprintf(stderr, "display: cannot keep the renderer's name: %s\n", error.c_str());
    return name;
}

}  // namespace engine::glprobe
