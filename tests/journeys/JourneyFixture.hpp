#pragma once
// Whole-game journeys: the real start-up over a store kept on disk, driven
// only by touches at the places of objects found by name, and by the clocks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "GameFixture.hpp"
#include "PlayKit.hpp"
#include "engine/Stage.hpp"
#include "storage/LocalData.hpp"

// A store directory that outlives one game and is removed at the end.
struct StoreDir {
    StoreDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "m3b-journey-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~StoreDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

struct Journey : GameBoot {
    // appDir: the application directory, when not the generated one.
    explicit Journey(const std::string& dir, const std::string& appDir = "")
        : GameBoot(dir, false, std::nullopt, 800, 480, appDir) {}

    // The first visible, on-stage object of that name, depth first from the stage.
    engine::DisplayObjectPtr findShown(const std::string& name) {
        return testkit::findShown(&h.stage(), name);
    }
    bool shown(const std::string& name) { return findShown(name) != nullptr; }
    // Waits for the object to show, then taps the middle of it.
    bool tapName(const std::string& name, int frames = 900) {
        if (!h.stepUntil([&] { return shown(name); }, frames)) return false;
        tapOn(findShown(name));
        h.step();
        return true;
    }
};

// What the store on disk holds, read afresh from the file.
struct OnDisk {
    explicit OnDisk(const std::string& dir) : data(dir) {}
    int progress() { return static_cast<int>(data.selectTable("lvMap", data.tb_user).asInt()); }
    bool ownsPet(int id) { return !data.selectTable("id", data.tb_userPet, id).isNull(); }
    bool barHasSkill(int id) {
        return !data.selectTable("id", data.tb_Skill_User_Chosen, id).isNull();
    }
    LocalData data;
};

inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Seeds a store at `dir` with a progress and the pets up to it owned.
inline void seedProgress(const std::string& dir, int progress) {
    GameBoot b(dir);
    EXPECT_TRUE(b.untilMenu());
    for (int pet = 2; pet <= progress + 1; ++pet) {
        LocalData::Value row = LocalData::Value::object();
        row.set("id", pet);
        Game::localData()->insertTbUserPet(row);
    }
    Game::localData()->updateTable("lvMap", Game::localData()->tb_user, progress);
}
