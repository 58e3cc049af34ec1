// Starts the real executable in a scratch data directory and looks at what it
// leaves: its exit status, its diagnostics and the files of its save.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameFiles.hpp"

namespace fs = std::filesystem;

namespace {

using smoke::readFile;
using smoke::writeFile;

// A final newline adds no line: "a\nb" and "a\nb\n" both give two. Blank lines in between do
// count, so "a\n\nb" gives three and a stray empty line fails the one-line checks below.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

// Counts lines and not occurrences: a line that holds the part twice still counts once.
int linesWith(const std::string& text, const std::string& part) {
    const auto all = linesOf(text);
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const std::string& l) {
        return l.find(part) != std::string::npos;
    }));
}

struct Outcome {
    int status = -1;
    std::string err;
};

// All runs of one test share its data folder, so a test can start the game, change the files it
// left and start it again.
class Smoke : public smoke::ScratchTest {
protected:
    // `env` prefixes the command (variables to set or unset, as env(1) takes them).
    Outcome run(const std::string& env, const std::string& args) {
        const fs::path err = dir / "stderr.txt";
        // The paths are quoted so that spaces in them survive the shell, while env and args stay
        // bare because they have to split into words. The data folder comes last, after the
        // options under test.
        const std::string cmd = "env " + env + " '" + std::string(GAME_EXECUTABLE) + "' " + args +
                                " --data-dir '" + data.string() + "' >/dev/null 2>'" +
                                err.string() + "'";
        const int raw = std::system(cmd.c_str());
        Outcome r;
        // The shell may report a child killed by a signal as exit status 128 + signal, or be
        // replaced by the child and die of the signal itself. Both give the same number, such as
        // 139 for signal 11.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        r.err = readFile(err);
        return r;
    }
    Outcome headless(int frames) {
        return run("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                   "--headless --frames " + std::to_string(frames));
    }
};

// The -u options have to come before the assignment, as env stops reading options there. Unsetting
// SDL_VIDEODRIVER keeps a value from the tester's own environment from choosing a driver.
const std::string kNoDisplay =
    "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";

}  // namespace

TEST_F(Smoke, HeadlessRunsTheStartUpAndQuitsWhenAsked) {
    const Outcome r = headless(300);
    EXPECT_EQ(r.status, 0) << r.err;
    // The start-up made the database: the save holds the seeded tables.
    const std::string save = readFile(data / "storage_v2.json");
    EXPECT_NE(save.find("\"tbPet\""), std::string::npos) << save.substr(0, 200);
    EXPECT_EQ(linesWith(r.err, "no display"), 0) << r.err;
}

TEST_F(Smoke, WithoutADisplayItSaysSoInOneLineAndStops) {
    // No display at all, and SDL's invisible driver chosen without asking for a headless run.
    for (const std::string& env :
         {kNoDisplay, std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy")}) {
        SCOPED_TRACE(env);
        const Outcome r = run(env, "");
        EXPECT_NE(r.status, 0);
        ASSERT_EQ(linesOf(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find("no display could be opened"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
        // An empty folder passes too; only a file other than the lock fails.
        for (const auto& e : fs::directory_iterator(data))
            EXPECT_EQ(e.path().filename(), "instance.lock") << "the save is not touched";
    }
}

TEST_F(Smoke, BadOptionsAreOneLineAndAFailure) {
    // The bare "--window" and "--renderer" are not the last words of the command: run() appends
    // --data-dir, so that is what follows them.
    for (const char* args :
         {"--window 12x", "--window 800", "--window axb", "--window", "--frames 0", "--frames ten",
          "--fullscreen", "--renderer", "--renderer opengl", "--renderer GPU", "--save-stream 0",
          "--save-stream many"}) {
        SCOPED_TRACE(args);
        const Outcome r = run(kNoDisplay, args);
        EXPECT_NE(r.status, 0);
        ASSERT_EQ(linesOf(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
        // With no display available, a game that opened its window before reading the options
        // would complain about the display instead.
        EXPECT_EQ(r.err.find("no display"), std::string::npos) << "options come first: " << r.err;
    }
}

TEST_F(Smoke, ADamagedSaveIsKeptAsideAndThePreviousOneTakesOver) {
    // A real save of this build, made into a previous copy with two levels won.
    ASSERT_EQ(headless(60).status, 0);
    std::string good = readFile(data / "storage_v2.json");
    const std::string fresh = "\"lvMap\":0";
    const auto at = good.find(fresh);
    // Without this stop, replace() would throw on npos.
    ASSERT_NE(at, std::string::npos);
    // Level 2 marks the previous copy: a game that started afresh would save 0, so the last check
    // can tell the two apart.
    good.replace(at, fresh.size(), "\"lvMap\":2");
    // The first third of the text is JSON cut off in the middle, which cannot be parsed.
    const std::string damaged = good.substr(0, good.size() / 3);
    fs::remove(data / "storage_v2.json");
    writeFile(data / "storage_v2.previous.json", good);
    writeFile(data / "storage_v2.json", damaged);

    const Outcome r = headless(120);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(linesWith(r.err, "starting from the previous save"), 1) << r.err;
    // The damaged bytes must survive unchanged under the new name, and the previous copy must not
    // be overwritten by the start that used it.
    EXPECT_EQ(readFile(data / "storage_v2.json.broken-1"), damaged);
    EXPECT_EQ(readFile(data / "storage_v2.previous.json"), good);
    EXPECT_NE(readFile(data / "storage_v2.json").find("\"lvMap\":2"), std::string::npos);
}
