#pragma once
// The real game booted on a store seeded with a given number of completed
// chapters (owned reward pets and their skills on the skill bar), so that the
// menu comes up without the help screen; helpers to reach the main menu's
// popups by name and to read the store file back from disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../startup/GameFixture.hpp"
#include "../storage/TempDir.hpp"
#include "Game/element/MenuDropDown.hpp"
#include "Game/element/popup/Heroes.hpp"
#include "Game/element/popup/PopupSkill.hpp"
#include "Game/screen/Menu.hpp"
#include "storage/LocalData.hpp"

namespace menus_test {

using Json = nlohmann::ordered_json;
using engine::store::Value;

// A store as the game leaves it after `chapters` completed chapters; the
// skill bar holds the won skills in `barOrder` (skill ids), or in order won.
struct SeededStore {
    explicit SeededStore(int chapters, std::vector<int> barOrder = {}) {
        LocalData ld(dir.path());
        for (int k = 0; k < chapters; ++k) {
            Value pet = Value::object();
            pet.set("id", UserInfo::lstSkillByPet[static_cast<std::size_t>(k)]);
            ld.insertTbUserPet(pet);
            if (barOrder.size() < static_cast<std::size_t>(chapters)) barOrder.push_back(k + 1);
        }
        Value bar = ld.selectAllTable(ld.tb_Skill_User_Chosen);
        for (int id : barOrder) bar.push(ld.selectTable("id", ld.tb_Skill_Info, id));
        // Past the first win, so the help screen stays shut.
        ld.updateTable("lvMap", ld.tb_user, chapters == 0 ? 1 : chapters * 10);
        UserInfo::reset();
    }
    std::string storeFile() const { return dir.file("storage_v2.json"); }
    Json fileJson() const { return Json::parse(storage_test::readText(storeFile())); }
    // Skill ids of the skill bar as the file on disk holds it.
    std::vector<int> barOnDisk() const {
        const Json file = fileJson();
        std::vector<int> ids;
        for (const Json& row : file["db"]["tbSkillUserChosen"]) ids.push_back(row["id"]);
        return ids;
    }
    storage_test::TempDir dir;
};

inline std::vector<int> idsOf(const Value& rows) {
    std::vector<int> ids;
    for (std::size_t i = 0; i < rows.size(); ++i)
        ids.push_back(static_cast<int>(rows.at(i).get("id").asInt()));
    return ids;
}

struct MenuBoot : SeededStore, GameBoot {
    explicit MenuBoot(int chapters, std::vector<int> barOrder = {}, std::string appDir = "")
        : SeededStore(chapters, std::move(barOrder)), GameBoot(dir.path()) {
        if (!appDir.empty()) h.app().files().setAppDir(appDir);
        EXPECT_TRUE(untilMenu());
        h.step();
    }

    Menu& menu() { return *game()->menu(); }
    MenuDropDown& dropDown() { return *menu().menuDropDown; }

    // A main-menu button by its name, found through the clip's "lstMenu".
    void tapMenu(const std::string& button) {
        auto b = h.find("lstMenu/" + button, dropDown().mMenu.get());
        ASSERT_TRUE(b) << button;
        tapOn(b);
        h.step();
    }
    bool heroesReady() {
        auto p = dropDown().oHeroes;
        return p && p->mLstHero;
    }
    bool skillsReady() {
        auto p = dropDown().popup;
        return p && p->btnClose;
    }
    void openHeroes() {
        tapMenu("btnHero");
        ASSERT_TRUE(h.stepUntil([this] { return heroesReady(); }));
    }
    void openSkills() {
        tapMenu("btnSkill");
        ASSERT_TRUE(h.stepUntil([this] { return skillsReady(); }));
    }
    // A named child of the open hero popup's package, e.g. "mLstHero/btnChoose3".
    engine::DisplayObjectPtr heroChild(const std::string& path) {
        auto p = dropDown().oHeroes;
        if (!p || !p->mHeroes || !p->mHeroes->kivClip) return nullptr;
        return h.find(path, p->mHeroes->kivClip.get());
    }
    // Taps where a child of the hero popup is, whether it shows or not.
    void tapHero(const std::string& path) {
        auto b = heroChild(path);
        ASSERT_TRUE(b) << path;
        tapOn(b);
        h.step();
    }
    // How many popups of a kind lie on the menu screen.
    template <class T>
    int countOnMenu() {
        int n = 0;
        for (const auto& c : menu().children()) n += std::dynamic_pointer_cast<T>(c) ? 1 : 0;
        return n;
    }
};

// An application directory like the generated one, with one package of "ui/"
// replaced by bytes that are no package.
struct BrokenAppDir {
    explicit BrokenAppDir(const std::string& brokenPackage) {
        namespace fs = std::filesystem;
        const fs::path assets(GAME_ASSET_DIR);
        for (const auto& e : fs::directory_iterator(assets)) {
            if (e.path().filename() == "ui") continue;
            fs::create_directory_symlink(e.path(), fs::path(dir.path()) / e.path().filename());
        }
        const fs::path ui = fs::path(dir.path()) / "ui";
        fs::create_directory(ui);
        for (const auto& e : fs::directory_iterator(assets / "ui")) {
            if (e.path().filename() == brokenPackage) continue;
            fs::create_symlink(e.path(), ui / e.path().filename());
        }
        storage_test::writeText((ui / brokenPackage).string(), "not a package\n");
    }
    std::string path() const { return dir.path(); }
    storage_test::TempDir dir;
};

inline std::string screensDir() {
    const std::string dir = std::string(GAME_ASSET_DIR) + "/../screens";
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace menus_test
