#include "GlProbe.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace engine::glprobe {

bool isSoftwareRenderer(const std::string& glRenderer) {
    std::string lower = glRenderer;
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
        close(fds[0]);
        probeInChild(fds[1]);
    }
    close(fds[1]);
    std::string name;
    char buf[256];
    pollfd pfd{fds[0], POLLIN, 0};
    bool finished = false;
    // A driver that hangs must not hold the start-up for long.
    for (;;) {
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
    if (!finished) {
        kill(child, SIGKILL);
        name.clear();
    }
    int status = 0;
    waitpid(child, &status, 0);
    return name;
}
#else
std::string defaultRenderer() {
    return "";
}
#endif

}  // namespace engine::glprobe
