// The real game played battle after battle, as a player spends an evening:
// the map's pet, a battle of matching swaps, the knock-out, the result's
// CONTINUE, back on the map, the same pet again. After each battle it prints
// the resident memory and the heap in use. The game's clock runs --speed
// times faster than the wall clock so that fifty battles take minutes.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BattleScene.hpp"
#include "Game.hpp"
#include "Game/base/KivObject.hpp"
#include "Game/base/MyPlayer.hpp"
#include "Game/base/NpcPlayer.hpp"
#include "Game/element/BoardGame.hpp"
#include "Game/element/PointUI.hpp"
#include "Game/screen/InGame.hpp"
#include "Game/screen/LevelMap.hpp"
#include "Game/screen/Menu.hpp"
#include "GameInfo.hpp"
#include "Main.hpp"
#include "PlayKit.hpp"
#include "engine/Application.hpp"
#include "engine/Stage.hpp"

namespace {

// The steady clock, sped up: timers, frames and animations all run faster.
class FastClock : public engine::Clock {
public:
    // Time counts from 0 at construction, so every reading is game time since the clock was built.
    explicit FastClock(double speed) : speed_(speed), start_(std::chrono::steady_clock::now()) {}
    std::int64_t nowMicros() const override {
        const auto real = std::chrono::steady_clock::now() - start_;
        // The speed scales elapsed time: at the default 8, one real second reads as 8,000,000
        // micros.
        return static_cast<std::int64_t>(
            speed_ * double(std::chrono::duration_cast<std::chrono::microseconds>(real).count()));
    }

private:
    double speed_;
    std::chrono::steady_clock::time_point start_;
};

struct Options {
    int battles = 50;
    int width = 1280, height = 720;
    bool headless = false;
    double speed = 8;
    double playSeconds = 20;  // game seconds of swaps before the knock-out
    std::string dataDir;
};

// A value flag given last finds v null, matches no branch and ends in the final else, so it fails
// as an unknown flag does. Text that is no number becomes 0 through atoi or atof, which the
// closing check rejects for battles and speed. playSeconds is not checked there: with --play 0 the
// knock-out comes as soon as the clock moves on in the fight.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--battles" && v) {
            o.battles = std::atoi(v), ++i;
        } else if (a == "--window" && v && std::sscanf(v, "%dx%d", &o.width, &o.height) == 2) {
            ++i;
        } else if (a == "--speed" && v) {
            o.speed = std::atof(v), ++i;
        } else if (a == "--play" && v) {
            o.playSeconds = std::atof(v), ++i;
        } else if (a == "--data-dir" && v) {
            o.dataDir = v, ++i;
        } else {
            return false;
        }
    }
    return o.battles > 0 && o.speed > 0 && o.width > 0 && o.height > 0;
}

// Drives the game by touches at the places of objects found by name, one
// step a frame, from the main queue (never inside a frame's dispatch).
class Script {
public:
    Script(engine::Application& app, Main& entry, const Options& o)
        : app_(app), entry_(entry), o_(o), rng_(4242) {}

    // Queued touches go out first, one a frame, and while one is waiting neither the time limit
    // nor the state step runs. A step therefore sees the game after its whole gesture has been
    // posted.
    void frame() {
        ++frame_;
        if (!touches_.empty()) {
            auto t = touches_.front();
            touches_.erase(touches_.begin());
            app_.mainQueue().post(
                [this, t] { entry_.displayEngine().touch(0, t.phase, t.x, t.y); });
            return;
        }
        // A battle takes well under a minute of game time: past five, say where it stands.
        const std::int64_t now = app_.clock().nowMicros();
        // The limit is in micros of the fast clock: 300 game seconds, or 37.5 real ones at speed
        // 8. battleStartUs_ begins at 0, so the first battle's allowance also has to cover the
        // start-up.
        if (now - battleStartUs_ > std::int64_t(300e6)) {
            std::fprintf(stderr, "battle_soak: battle %d stuck (step %d)\n", battles_ + 1,
                         int(state_));
            app_.exit(1);
            return;
        }
        auto g = game();
        // map() goes through game() and menu() without a check, so the states below may run only
        // once both exist.
        if (!g || !g->menu()) return;
        switch (state_) {
            // A battle being there moves the state on, not the tap itself, so a tap that led
            // nowhere is simply followed by another.
            case State::Pet:
                if (battle()) {
                    state_ = State::Ready;
                } else if (frame_ % 10 == 0) {
                    // A first start opens the help: page through it; then the
                    // menu's start button, then the pet on the map.
                    if (!tapShown("btnNext") && !(mapShowing() && tapShown("pet2")))
                        tapShown("btnStart");
                }
                break;
            // The fight is timed from the frame that sees ready drop, so the wait before it takes
            // nothing from playSeconds.
            case State::Ready:
                if (battle() && !battle()->ready) {
                    state_ = State::Fight;
                    fightStartUs_ = app_.clock().nowMicros();
                }
                break;
            case State::Fight: {
                auto b = battle();
                if (!b || !b->myPlayer || !b->npcPlayer) break;
                if (app_.clock().nowMicros() - fightStartUs_ > std::int64_t(o_.playSeconds * 1e6)) {
                    // The end does not hang on how the random swaps went. The state changes in the
                    // same step, so this hit is dealt once a battle.
                    b->npcPlayer->boardGame->pointUI->updateHealth(-10000000);
                    state_ = State::Result;
                } else if (frame_ % 20 == 0) {
                    swapOnce(*b->myPlayer->boardGame);
                }
                break;
            }
            case State::Result:
                // battle() turning null tells that the result has been left. Until then the button
                // is tried every tenth frame, since it may not be shown yet.
                if (!battle()) {
                    state_ = State::Back;
                    backUs_ = app_.clock().nowMicros();
                } else if (frame_ % 10 == 0) {
                    tapShown("btnClose");
                }
                break;
            case State::Back:
                // A second on the map: its pages and music are back in.
                if (mapShowing() && app_.clock().nowMicros() - backUs_ > 1000000) {
                    // Counting before report() makes the printed numbers start at 1. Resetting
                    // battleStartUs_ gives the next battle its own time limit.
                    ++battles_;
                    battleStartUs_ = now;
                    report();
                    if (battles_ >= o_.battles) {
                        app_.exit(0);
                        return;
                    }
                    state_ = State::Pet;
                }
                break;
        }
    }

private:
    enum class State { Pet, Ready, Fight, Result, Back };
    struct Touch {
        engine::TouchPhase phase;
        float x, y;
    };

    std::shared_ptr<Game> game() {
        return std::dynamic_pointer_cast<Game>(entry_.displayEngine().root());
    }
    std::shared_ptr<LevelMap> map() { return game()->menu()->levelMap; }
    // Null covers each stage short of a battle: no map, not in battle, no inGame, or a view of
    // another type. The steps ask again each frame instead of keeping the pointer.
    std::shared_ptr<InGame> battle() {
        auto m = map();
        if (!m || !m->inBattle() || !m->inGame) return nullptr;
        return std::dynamic_pointer_cast<InGame>(m->inGame->view());
    }
    bool mapShowing() {
        auto m = map();
        return m && m->parent() && !m->inBattle() && !m->isChangePage && m->curMap &&
               m->curMap->kivClip;
    }
    // This queues a press and a release at the object's centre; they go out over the next two
    // frames. False means nothing was queued, which lets the Pet step try the next name.
    bool tapShown(const std::string& name) {
        auto o = testkit::findShown(&entry_.displayEngine().stage(), name);
        if (!o) return false;
        const engine::Rect r = o->boundsIn(nullptr);
        const float x = r.x + r.width / 2, y = r.y + r.height / 2;
        touches_.push_back({engine::TouchPhase::Began, x, y});
        touches_.push_back({engine::TouchPhase::Ended, x, y});
        return true;
    }
    // A random swap that makes a match, dragged as a finger would.
    void swapOnce(BoardGame& b) {
        // A board still moving gets no drag; the next try comes at a later multiple of 20 frames.
        if (b.isSwapping || b.isDropping || b.isActiveSpec) return;
        const std::vector<testkit::Swap> options = testkit::matchingSwaps(b);
        if (options.empty()) return;
        const testkit::Swap s = options[rng_() % options.size()];
        // The cell's place is in the board's own coordinates, while touches need global ones.
        const engine::Point from = b.localToGlobal({b.cellX(s.c) + 28, b.cellY(s.r) + 28});
        // With from at (400, 300) and c2 above c, the moves go to x 410, 420 and 430 and the
        // release is at 430, with y unchanged. That makes five touches, so five frames.
        const float dx = s.c2 > s.c ? 30.f : 0.f, dy = s.r2 > s.r ? 30.f : 0.f;
        touches_.push_back({engine::TouchPhase::Began, from.x, from.y});
        for (int i = 1; i <= 3; ++i)
            touches_.push_back({engine::TouchPhase::Moved, from.x + dx * float(i) / 3,
                                from.y + dy * float(i) / 3});
        touches_.push_back({engine::TouchPhase::Ended, from.x + dx, from.y + dy});
    }
    void report() {
        // uordblks counts the bytes handed out from the heap arenas and hblkhd those in blocks
        // mapped on their own, so large buffers are in the sum too.
        const struct mallinfo2 mi = mallinfo2();
        std::printf("battle %d: resident %.1f MB, heap in use %.1f MB, peak %.1f MB\n", battles_,
                    bench::residentMb("VmRSS"), double(mi.uordblks + mi.hblkhd) / (1024.0 * 1024.0),
                    bench::residentMb("VmHWM"));
        // Flushing after each battle keeps the figures when output goes to a file and the run
        // later dies.
        std::fflush(stdout);
    }

    engine::Application& app_;
    Main& entry_;
    const Options& o_;
    // The fixed seed gives the same sequence of draws in each run.
    std::mt19937 rng_;
    std::vector<Touch> touches_;
    State state_ = State::Pet;
    // Touch frames count too: a swap queued at frame 20 plays out over frames 21 to 25, and the
    // next chance is frame 40.
    std::uint64_t frame_ = 0;
    std::int64_t fightStartUs_ = 0, backUs_ = 0, battleStartUs_ = 0;
    int battles_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: battle_soak [--battles N] [--window WxH] [--headless] [--speed K] "
                     "[--play SECONDS] [--data-dir DIR]\n");
        return 2;
    }
    std::string dir = o.dataDir;
    if (dir.empty()) {
        // mkdtemp replaces the six X's in place, so the string must be writable and afterwards
        // holds the real path.
        std::string tmpl = (std::filesystem::temp_directory_path() / "m3b-soak-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) return 1;
        dir = tmpl;
    }
    // The config keeps a plain pointer to this clock, so it must outlive the application.
    FastClock clock(o.speed);
    engine::AppConfig config;
    config.game = gameInfo();
    config.appDir = GAME_ASSET_DIR;
    config.dataDir = dir;
    config.clock = &clock;
    config.headless = o.headless;
    config.windowWidth = o.width;
    config.windowHeight = o.height;
    if (o.headless) {
        config.screenWidth = o.width;
        config.screenHeight = o.height;
    }
    // The inner block destroys the script, the entry and the application before the data directory
    // is removed below.
    int rc = 1;
    {
        engine::Application app(std::move(config));
        if (!o.headless && !app.windowTarget()) return 1;
        Main entry(app);
        Script player(app, entry, o);
        auto watcher = std::make_shared<engine::Sprite>();
        entry.displayEngine().stage().addChild(watcher);
        // The listener holds player by reference, which works because the loop runs and ends
        // inside this block.
        watcher->addEventListener(engine::Event::ENTER_FRAME,
                                  [&](engine::Event&) { player.frame(); });
        rc = app.run();
    }
    // A directory named by --data-dir is kept. A failed removal lands in ec and leaves the exit
    // code as the run gave it.
    if (o.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    return rc;
}
