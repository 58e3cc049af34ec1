// The decoding worker and the main thread entering the mixer at the same
// moment, over many fresh starts: no sound may fail to load.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "SoundKit.hpp"

// Writes eight effects and a track, then starts the child process on them 200 times and counts the
// starts that went wrong. Each start goes through runChild(), which hands back the exit status and
// everything the child wrote to stderr. The child inherits this process's environment through
// environ, so the audio driver has to be set before the first start.
extern char** environ;

namespace {

struct ChildRun {
    int status = -1;
    std::string err;
};

// One start of the child, its stderr gathered.
ChildRun runChild(const std::string& dir) {
    ChildRun run;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string exe = DECODE_RACE_CHILD;
    std::string arg = dir;
    char* argv[] = {exe.data(), arg.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    char buf[4096];
    // Reading ends only when every write end is closed, hence the close of our own copy just
    // above. The pipe is drained before waitpid() because a child blocked on a full pipe would
    // never exit.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
        run.err.append(buf, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    if (spawned != 0) return run;
    int status = 0;
    // A child ended by a signal keeps the status -1, as does one that never started, and the test
    // counts both as failures.
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

}  // namespace

TEST(DecodeRace, EffectsDecodedOnTheWorkerWhileTheMainThreadPlaysAllLoad) {
    soundkit::TempDir dir;
    // Half the device's rate, in mono: every sound needs converting.
    for (int i = 0; i < 8; ++i)
        soundkit::writeTone(dir.path / ("e" + std::to_string(i) + ".wav"), 2205 * (i + 1), 22050);
    soundkit::writeTone(dir.path / "track.wav", 22050, 22050);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("AUDIODEV");

    constexpr int kRuns = 200;
    int failed = 0;
    std::string firstFailure;
    for (int i = 0; i < kRuns; ++i) {
        const ChildRun run = runChild(dir.path.string());
        // The child returns 3 when its device is silent; no later start could prove anything then,
        // so the test stops.
        ASSERT_NE(run.status, 3) << "SDL's dummy output did not open: " << run.err;
        // A "sound:" message counts as a failure even when the exit status is 0.
        const bool bad = run.status != 0 || run.err.find("sound:") != std::string::npos;
        if (bad && firstFailure.empty())
            firstFailure = "status " + std::to_string(run.status) + ": " + run.err;
        failed += bad;
    }
    EXPECT_EQ(failed, 0) << "of " << kRuns << " starts; the first: " << firstFailure;
}
