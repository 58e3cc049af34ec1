// The real executable, killed with SIGKILL at every step of its start-up and
// of its saves and started again each time, and started twice on one data
// folder. The saves come from its --save-stream option: real saves of the
// game's store, one level of progress each, without a window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GameFiles.hpp"

extern char** environ;

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using smoke::readFile;
using smoke::writeFile;

int lineCount(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// The game started with `args` (its stdout dropped, its stderr kept in a file).
class Game {
public:
    Game(const std::vector<std::string>& args, const fs::path& errFile) : errFile_(errFile) {
        std::vector<std::string> all{GAME_EXECUTABLE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Game() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            wait();
        }
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool started() const { return pid_ > 0; }
    // Its exit status, or 128 + the signal that ended it; empty while it runs.
    std::optional<int> poll() {
        if (!status_) {
            int raw = 0;
            if (::waitpid(pid_, &raw, WNOHANG) == pid_) status_ = decode(raw);
        }
        return status_;
    }
    int wait() {
        if (!status_) {
            int raw = 0;
            while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
            }
            status_ = decode(raw);
        }
        return *status_;
    }
    // True when the kill landed before the game ended by itself.
    bool kill() {
        if (poll()) return false;
        ::kill(pid_, SIGKILL);
        return wait() == 128 + SIGKILL;
    }
    std::string err() const { return readFile(errFile_); }

private:
    static int decode(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }
    pid_t pid_ = -1;
    std::optional<int> status_;
    fs::path errFile_;
};

// Every change the game makes to the files of one folder, as it happens.
class FolderEvents {
public:
    explicit FolderEvents(const fs::path& dir) {
        fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (fd_ >= 0) inotify_add_watch(fd_, dir.c_str(), IN_ALL_EVENTS & ~IN_ACCESS);
    }
    ~FolderEvents() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;
    bool ok() const { return fd_ >= 0; }

    // Events that arrive within `ms` milliseconds (all that are waiting).
    int take(int ms) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return 0;
        alignas(inotify_event) char buf[64 * 1024];
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        int count = 0;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            ++count;
        }
        return count;
    }

private:
    int fd_ = -1;
};

// The progress of a save file, when it is one the game can start from.
std::optional<long long> progressOf(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const Json j = Json::parse(readFile(file), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("db") || !j["db"].is_object())
        return std::nullopt;
    const Json& db = j["db"];
    if (!db.contains("tbPet") || !db["tbPet"].is_array() || !db.contains("tbUser")) return {};
    const Json& user = db["tbUser"];
    if (!user.is_object() || !user.contains("lvMap") || !user["lvMap"].is_number_integer())
        return std::nullopt;
    return user["lvMap"].get<long long>();
}

class Durability : public smoke::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    fs::path save() const { return data / "storage_v2.json"; }
    fs::path previous() const { return data / "storage_v2.previous.json"; }

    // The progress a start would begin from: the save's, or its previous copy's
    // when the save itself cannot be read. Empty when there is neither.
    std::optional<long long> progressOnDisk() const {
        if (auto p = progressOf(save())) return p;
        return progressOf(previous());
    }

    std::vector<std::string> stream(int saves) const {
        return {"--save-stream", std::to_string(saves), "--data-dir", data.string()};
    }
    fs::path errFile() const { return dir / "stderr.txt"; }

    // Runs one stream of saves to its end; its stderr.
    std::string runToEnd(int saves) {
        Game g(stream(saves), errFile());
        EXPECT_TRUE(g.started());
        EXPECT_EQ(g.wait(), 0) << g.err();
        return g.err();
    }
};

// The ways the save is damaged before a start that must restore it.
const std::string kDamage[] = {R"({"db":{"tbUser":{"lvMap":)", "{}", "\x01garbage", ""};

TEST_F(Durability, KilledAtAnyStepOfTheRestoreOrOfASaveTheProgressNeverGoesBack) {
    FolderEvents events(data);
    ASSERT_TRUE(events.ok());
    std::mt19937 random(20270101);

    // A start that restores the save makes one save after it (the saves are
    // the other starts' to cover); one that does not, two.
    auto savesFor = [](bool damage) { return damage ? 1 : 2; };
    // How many file events a whole start makes, with the save damaged and without.
    auto countEvents = [&](bool damage) {
        if (damage) writeFile(save(), kDamage[0]);
        Game g(stream(savesFor(damage)), errFile());
        int n = 0;
        while (!g.poll()) n += events.take(5);
        n += events.take(50);
        EXPECT_EQ(*g.poll(), 0) << g.err();
        return n;
    };
    runToEnd(2);  // a save and its previous copy
    const int restoreEvents = countEvents(true);
    const int saveEvents = countEvents(false);
    ASSERT_GT(restoreEvents, 10);
    ASSERT_GT(saveEvents, 10);

    long long floor = *progressOnDisk();
    int rounds = 0, kills = 0;
    // Kills the game right after its `at`-th file event (a few microseconds
    // later at random), or after `delay` when `at` is 0; then checks the
    // folder, starts the game again to its end and checks it once more.
    auto killAndRestart = [&](int at, std::chrono::microseconds delay, bool damage) {
        SCOPED_TRACE("round " + std::to_string(rounds) + (damage ? ", damaged save" : "") +
                     ", killed after event " + std::to_string(at) + " or " +
                     std::to_string(delay.count()) + " us");
        ++rounds;
        if (floor > 80) {
            // A new player before the progress nears its end (the folder
            // itself stays: it is the one watched).
            for (const auto& e : fs::directory_iterator(data)) fs::remove_all(e.path());
            runToEnd(2);
            floor = *progressOnDisk();
        }
        if (damage) {
            // What the damage destroyed is not the game's to keep: the previous copy is.
            const auto before = progressOf(previous());
            ASSERT_TRUE(before);
            floor = *before;
            writeFile(save(), kDamage[static_cast<std::size_t>(rounds) % std::size(kDamage)]);
        }
        events.take(0);
        {
            Game g(stream(savesFor(damage)), errFile());
            ASSERT_TRUE(g.started());
            if (at > 0) {
                int seen = 0;
                while (seen < at && !g.poll()) seen += events.take(2);
                const auto until =
                    std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 200);
                while (std::chrono::steady_clock::now() < until) {
                }
            } else {
                std::this_thread::sleep_for(delay);
            }
            if (g.kill()) ++kills;
        }
        const auto afterKill = progressOnDisk();
        ASSERT_TRUE(afterKill) << "no readable save after the kill";
        ASSERT_GE(*afterKill, floor) << "the progress went back";
        floor = *afterKill;

        const std::string err = runToEnd(1);
        EXPECT_LE(lineCount(err), 1) << err;
        const auto afterRestart = progressOnDisk();
        ASSERT_TRUE(afterRestart) << "no readable save after the restart";
        ASSERT_EQ(*afterRestart, floor + 1) << "the restart began from another save: " << err;
        floor = *afterRestart;
    };

    for (int at = 1; at <= restoreEvents; ++at) {
        killAndRestart(at, {}, true);
        if (HasFatalFailure()) return;
    }
    for (int at = 1; at <= saveEvents; ++at) {
        killAndRestart(at, {}, false);
        if (HasFatalFailure()) return;
    }
    // And at instants chosen by no file event at all.
    for (int i = 0; i < 24; ++i) {
        killAndRestart(0, std::chrono::microseconds(random() % 30000), i % 2 == 0);
        if (HasFatalFailure()) return;
    }
    // Most kills landed before the game was done.
    EXPECT_GT(kills, rounds / 2);
}

// What a folder holds: names and contents.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out[e.path().filename().string()] = readFile(e.path());
    return out;
}

TEST_F(Durability, ASecondCopyOnTheSameFolderSaysSoAndTouchesNothing) {
    Game first({"--headless", "--data-dir", data.string()}, dir / "first.txt");
    ASSERT_TRUE(first.started());
    // It holds the folder once its start-up has made the save.
    for (int i = 0; i < 2000 && !progressOf(save()) && !first.poll(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(progressOf(save())) << first.err();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto before = snapshot(data);

    // A whole start, and a stream of saves that would raise the progress;
    // the folder named another way is the same folder.
    const std::vector<std::vector<std::string>> seconds = {
        {"--headless", "--frames", "30", "--data-dir", data.string()},
        stream(3),
        {"--save-stream", "3", "--data-dir", (data / "." / "").string()},
    };
    for (const auto& args : seconds) {
        SCOPED_TRACE(args[args.size() - 1]);
        Game second(args, errFile());
        EXPECT_NE(second.wait(), 0);
        const std::string err = second.err();
        EXPECT_EQ(lineCount(err), 1) << err;
        EXPECT_NE(err.find("already running with the data folder"), std::string::npos) << err;
        EXPECT_EQ(snapshot(data), before);
    }
    EXPECT_FALSE(first.poll()) << "the first copy plays on";

    // A crash of the first leaves no lock behind.
    ASSERT_TRUE(first.kill());
    const long long progress = *progressOnDisk();
    const std::string err = runToEnd(2);
    EXPECT_EQ(lineCount(err), 0) << err;
    EXPECT_EQ(progressOnDisk(), progress + 2);
}

}  // namespace
