// Saves damaged outside the game: the previous good copy kept at every write
// takes over, fields of the wrong type go back to their defaults, and neither
// copy is written over before a good save has been made.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "Game/Constants/UserInfo.hpp"
#include "TempDir.hpp"
#include "engine/Store.hpp"
#include "storage/LocalData.hpp"
#include "storage/SeedTables.hpp"

using engine::store::LocalStore;
using engine::store::Value;
using Json = nlohmann::ordered_json;
using storage_test::readText;
using storage_test::TempDir;
using storage_test::writeText;

namespace {

int lines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

std::int64_t progress(const LocalData& ld) {
    return ld.selectTable("lvMap", ld.tb_user).asInt();
}

// A real save after two wins, and the previous copy the second write kept (one win).
struct RealSave {
    RealSave() {
        UserInfo::reset();
        TempDir dir;
        LocalData ld(dir.path());
        ld.updateTable("lvMap", ld.tb_user, 1);
        Value pet = Value::object();
        pet.set("id", 2);
        ld.insertTbUserPet(pet);
        ld.updateTable("lvMap", ld.tb_user, 2);
        current = readText(ld.so.path());
        previous = readText(ld.so.previousPath());
    }
    std::string current, previous;
};

const RealSave& realSave() {
    static const RealSave save;
    return save;
}

}  // namespace

TEST(SaveRecovery, EveryWriteKeepsTheLastGoodDocumentAsThePreviousCopy) {
    TempDir dir;
    LocalStore s("save", dir.path());
    s.set("k", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(std::filesystem::exists(s.previousPath())) << "nothing good came before";
    const std::string one = readText(s.path());
    s.set("k", 2);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(readText(s.previousPath()), one);
    const std::string two = readText(s.path());
    ASSERT_TRUE(s.flush());  // the same document again
    EXPECT_EQ(readText(s.previousPath()), one);
    s.set("k", 3);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(readText(s.previousPath()), two);

    // A later run starts from the current copy and keeps it as the previous one.
    const std::string three = readText(s.path());
    LocalStore again("save", dir.path());
    EXPECT_FALSE(again.fromPrevious());
    again.set("k", 4);
    ASSERT_TRUE(again.flush());
    EXPECT_EQ(readText(again.previousPath()), three);
}

TEST(SaveRecovery, ASaveCutAnywhereStartsFromThePreviousOne) {
    const RealSave& save = realSave();
    struct NoSync {
        NoSync() { engine::store::testing::setSyncToDisk(false); }
        ~NoSync() { engine::store::testing::setSyncToDisk(true); }
    } noSync;
    ASSERT_NE(save.previous, save.current);
    for (std::size_t cut = 0; cut < save.current.size(); cut += 10) {
        SCOPED_TRACE(cut);
        TempDir dir;
        const std::string file = dir.file("storage_v2.json");
        const std::string prev = dir.file("storage_v2.previous.json");
        const std::string damaged = save.current.substr(0, cut);
        writeText(file, damaged);
        writeText(prev, save.previous);

        ::testing::internal::CaptureStderr();
        UserInfo::reset();
        LocalData ld(dir.path());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(err), 1) << err;
        EXPECT_NE(err.find("starting from the previous save"), std::string::npos) << err;
        EXPECT_EQ(progress(ld), 1);
        EXPECT_EQ(ld.selectAllTable(ld.tb_Pet).size(), 111u);
        EXPECT_EQ(readText(file + ".broken-1"), damaged);
        EXPECT_EQ(readText(file), save.previous) << "the good copy is back in place";
        EXPECT_EQ(readText(prev), save.previous);

        // The writes after it are tried at every tenth cut: they read it all back again.
        if (cut % 100 != 0) continue;
        // A write cut short overwrites neither copy...
        engine::store::testing::interruptNextFlushAfter(cut / 2);
        ::testing::internal::CaptureStderr();
        ld.updateTable("lvMap", ld.tb_user, 5);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(readText(prev), save.previous);
        EXPECT_EQ(readText(file + ".broken-1"), damaged);
        EXPECT_EQ(readText(file), save.previous);
        // ...and once a good save is written, the good copy it started from stays behind it.
        ld.updateTable("lvMap", ld.tb_user, 6);
        EXPECT_EQ(readText(prev), save.previous);
        EXPECT_EQ(LocalData(dir.path()).selectTable("lvMap", ld.tb_user).asInt(), 6);
    }
}

TEST(SaveRecovery, DamageOfEveryKindFallsBackToThePreviousSaveOrTheSeed) {
    const RealSave& save = realSave();
    const std::string damage[] = {
        "", "\x01\x02\xff garbage", "[1,2]", R"({"db":"tables"})", R"({"db":[],"heroId":3})",
    };
    for (const std::string& bad : damage) {
        SCOPED_TRACE(bad);
        // With a good previous copy: its progress.
        {
            TempDir dir;
            writeText(dir.file("storage_v2.json"), bad);
            writeText(dir.file("storage_v2.previous.json"), save.previous);
            ::testing::internal::CaptureStderr();
            LocalData ld(dir.path());
            EXPECT_EQ(lines(::testing::internal::GetCapturedStderr()), 1);
            EXPECT_TRUE(ld.so.fromPrevious());
            EXPECT_EQ(progress(ld), 1);
        }
        // Both copies damaged: both kept aside, the seed, and one line for each.
        {
            TempDir dir;
            writeText(dir.file("storage_v2.json"), bad);
            writeText(dir.file("storage_v2.previous.json"), bad + "x");
            ::testing::internal::CaptureStderr();
            LocalData ld(dir.path());
            const std::string err = ::testing::internal::GetCapturedStderr();
            ASSERT_EQ(lines(err), 2) << err;
            const std::string first = err.substr(0, err.find('\n'));
            const std::string second = err.substr(first.size() + 1);
            EXPECT_NE(first.find(dir.file("storage_v2.json ")), std::string::npos) << err;
            EXPECT_EQ(first.find("previous"), std::string::npos) << err;
            EXPECT_NE(second.find(dir.file("storage_v2.previous.json ")), std::string::npos) << err;
            EXPECT_NE(second.find("reseeded from the defaults"), std::string::npos) << err;
            EXPECT_EQ(err.find("starting empty"), std::string::npos) << err;
            EXPECT_EQ(progress(ld), 0);
            EXPECT_EQ(ld.selectAllTable(ld.tb_Pet).size(), 111u);
            EXPECT_EQ(readText(dir.file("storage_v2.json.broken-1")), bad);
            EXPECT_EQ(readText(dir.file("storage_v2.previous.json.broken-1")), bad + "x");
            // The seed was the first good save: no previous copy made from damage.
            EXPECT_FALSE(std::filesystem::exists(ld.so.previousPath()));
        }
    }
}

// Documents that parse but are no save of this game: each is kept aside like
// garbage and the good previous copy is used, and nothing of them ever
// becomes the copy a later save keeps as the previous one.
TEST(SaveRecovery, ADocumentWithoutTheShapeOfASaveGivesWayToThePreviousCopy) {
    const RealSave& save = realSave();
    const Json real = Json::parse(save.current);
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty object", "{}"},
        {"null db", R"({"db":null,"heroId":2})"},
        {"no db", R"({"heroId":2})"},
        {"empty db", R"({"db":{}})"},
    };
    for (const auto& [table, rows] : real["db"].items()) {
        Json j = real;
        j["db"].erase(table);
        cases.emplace_back("no table " + table, j.dump());
        j = real;
        j["db"][table] = rows.is_array() ? Json::object() : Json::array();
        cases.emplace_back("table " + table + " of the other kind", j.dump());
    }
    Json text = real;
    text["db"]["tbPet"] = "pets";
    cases.emplace_back("a table as text", text.dump());

    for (const auto& [name, bad] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        const std::string file = dir.file("storage_v2.json");
        const std::string prev = dir.file("storage_v2.previous.json");
        writeText(file, bad);
        writeText(prev, save.previous);
        ::testing::internal::CaptureStderr();
        {
            LocalData ld(dir.path());
            const std::string err = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(lines(err), 1) << err;
            EXPECT_NE(err.find(file + " is not a save of this game"), std::string::npos) << err;
            EXPECT_NE(err.find("starting from the previous save"), std::string::npos) << err;
            EXPECT_TRUE(ld.so.fromPrevious());
            EXPECT_EQ(progress(ld), 1);
            EXPECT_EQ(readText(file + ".broken-1"), bad);
            EXPECT_EQ(readText(file), save.previous);
            // The first save after it keeps the good copy behind it.
            ld.updateTable("lvMap", ld.tb_user, 3);
            EXPECT_EQ(readText(prev), save.previous);
        }
        EXPECT_EQ(progress(LocalData(dir.path())), 3);
    }
}

// A start that died after keeping the broken save aside but before putting
// the previous copy in its place: the next start keeps it once, not twice.
TEST(SaveRecovery, ABrokenSaveAlreadyKeptAsideIsNotKeptTwice) {
    TempDir dir;
    const std::string file = dir.file("storage_v2.json");
    writeText(file, "{\"db\":");
    ASSERT_EQ(::link(file.c_str(), (file + ".broken-1").c_str()), 0);
    writeText(dir.file("storage_v2.previous.json"), realSave().previous);
    ::testing::internal::CaptureStderr();
    LocalData ld(dir.path());
    EXPECT_EQ(lines(::testing::internal::GetCapturedStderr()), 1);
    EXPECT_EQ(ld.so.movedAside(), file + ".broken-1");
    EXPECT_EQ(progress(ld), 1);
    EXPECT_EQ(readText(file + ".broken-1"), "{\"db\":");
    EXPECT_FALSE(std::filesystem::exists(file + ".broken-2"));
}

// A start from the previous copy puts it back in place, so a run that ends
// before any save still leaves a save. A save missing beside its previous copy
// is what a start or save cut short leaves, not a new player: only a folder
// without either is a new start.
TEST(SaveRecovery, ARecoveredSaveOutlivesARunThatNeverSaves) {
    TempDir dir;
    writeText(dir.file("storage_v2.json"), "{\"db\":");
    writeText(dir.file("storage_v2.previous.json"), realSave().previous);
    ::testing::internal::CaptureStderr();
    { LocalData first(dir.path()); }
    EXPECT_EQ(lines(::testing::internal::GetCapturedStderr()), 1);
    ::testing::internal::CaptureStderr();
    LocalData second(dir.path());
    EXPECT_EQ(lines(::testing::internal::GetCapturedStderr()), 0);
    EXPECT_FALSE(second.so.fromPrevious());
    EXPECT_EQ(progress(second), 1);

    std::filesystem::remove(second.so.path());
    ::testing::internal::CaptureStderr();
    {
        LocalData restored(dir.path());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(err), 1) << err;
        EXPECT_NE(err.find(second.so.path() + " is missing"), std::string::npos) << err;
        EXPECT_TRUE(restored.so.fromPrevious());
        EXPECT_EQ(progress(restored), 1);
        EXPECT_EQ(readText(restored.so.path()), realSave().previous);
    }

    std::filesystem::remove(second.so.path());
    std::filesystem::remove(second.so.previousPath());
    ::testing::internal::CaptureStderr();
    LocalData fresh(dir.path());
    EXPECT_EQ(lines(::testing::internal::GetCapturedStderr()), 0);
    EXPECT_EQ(progress(fresh), 0);
}

TEST(SaveRecovery, FieldsOfTheWrongTypeGoBackToTheirDefaultsAndTheRestStays) {
    struct Case {
        const char* name;
        std::function<void(Json&)> damage;
        std::function<void(const LocalData&)> expect;
        int messages;
    };
    const Case cases[] = {
        {"progress as text", [](Json& j) { j["db"]["tbUser"]["lvMap"] = "two"; },
         [](const LocalData& ld) {
             EXPECT_TRUE(ld.selectTable("lvMap", ld.tb_user).isInt());
             EXPECT_EQ(progress(ld), 0);
             EXPECT_EQ(ld.selectTable("lvUser", ld.tb_user).asInt(), 1);
             EXPECT_EQ(ld.selectAllTable(ld.tb_userPet).size(), 1u);
         },
         1},
        {"progress as a number in text", [](Json& j) { j["db"]["tbUser"]["lvMap"] = "3"; },
         [](const LocalData& ld) {
             EXPECT_TRUE(ld.selectTable("lvMap", ld.tb_user).isInt());
             EXPECT_EQ(progress(ld), 3);
         },
         0},
        {"progress as a whole fraction", [](Json& j) { j["db"]["tbUser"]["lvMap"] = 2.0; },
         [](const LocalData& ld) {
             EXPECT_TRUE(ld.selectTable("lvMap", ld.tb_user).isInt());
             EXPECT_EQ(progress(ld), 2);
         },
         0},
        {"hero as text", [](Json& j) { j["heroId"] = "x"; },
         [](const LocalData& ld) {
             EXPECT_FALSE(ld.so.has("heroId"));
             EXPECT_EQ(progress(ld), 2);
         },
         1},
        {"pet difficulty as text", [](Json& j) { j["db"]["tbPet"][31]["diff"] = "hard"; },
         [](const LocalData& ld) {
             EXPECT_EQ(ld.selectTable("id", ld.tb_Pet, 32).get("diff").asInt(), 37);
             EXPECT_EQ(progress(ld), 2);
         },
         1},
        {"a pet row as a number", [](Json& j) { j["db"]["tbPet"][1] = 7; },
         [](const LocalData& ld) {
             EXPECT_EQ(ld.selectAllTable(ld.tb_Pet).at(1).get("diff").asInt(), 2);
         },
         1},
        {"boss skills holding text",
         [](Json& j) {
             j["db"]["tSBDf"][9]["s"] = {1, "x"};
         },
         [](const LocalData& ld) {
             const Value s = ld.selectTable("id", ld.tb_skill_Boss_Define, 11).get("s");
             ASSERT_EQ(s.size(), 2u);
             EXPECT_EQ(s.at(0).asInt(), 1);
             EXPECT_EQ(s.at(1).asInt(), -1);
         },
         1},
        {"a beaten pet of the wrong shape",
         [](Json& j) {
             j["db"]["tbUserPet"].push_back({{"id", "three"}});
             j["db"]["tbUserPet"].push_back(4);
         },
         [](const LocalData& ld) {
             const Value pets = ld.selectAllTable(ld.tb_userPet);
             ASSERT_EQ(pets.size(), 1u);
             EXPECT_EQ(pets.at(0).get("id").asInt(), 2);
         },
         2},
        {"many wrong fields",
         [](Json& j) {
             for (int i = 0; i < 20; ++i) j["db"]["tbPet"][i]["diff"] = "?";
         },
         [](const LocalData& ld) {
             EXPECT_EQ(ld.selectTable("id", ld.tb_Pet, 14).get("diff").asInt(), 14);
         },
         6},
    };
    const std::string good = realSave().current;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Json j = Json::parse(good);
        j["heroId"] = -4;
        c.damage(j);
        writeText(dir.file("storage_v2.json"), j.dump());
        ::testing::internal::CaptureStderr();
        LocalData ld(dir.path());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(err), c.messages) << err;
        EXPECT_TRUE(ld.so.movedAside().empty());
        c.expect(ld);
        if (std::string(c.name) != "hero as text") {
            EXPECT_EQ(ld.so.get("heroId").asInt(), -4);
        }
        // The damaged file stays as it was until the game saves.
        EXPECT_EQ(readText(dir.file("storage_v2.json")), j.dump());
    }
}

TEST(SaveRecovery, ARepairedRowIsTheStoresOwn) {
    TempDir dir;
    Json j = Json::parse(realSave().current);
    j["db"]["tbPet"][1] = "lost";
    j["db"]["tbUser"]["lvMap"] = "lost";
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        writeText(dir.file("storage_v2.json"), j.dump());
        ::testing::internal::CaptureStderr();
        LocalData ld(dir.path());
        ::testing::internal::GetCapturedStderr();
        Value row = ld.selectAllTable(ld.tb_Pet).at(1);
        EXPECT_EQ(row.get("diff").asInt(), 2);
        EXPECT_EQ(progress(ld), 0);
        // Changing what this start repaired leaves the next start's defaults alone.
        row.set("diff", 99);
        ld.updateTable("lvMap", ld.tb_user, 9);
    }
}

// Every stored number the game counts, indexes or divides with, at the
// extremes a damaged or edited save can hold: what loads is a value the game
// can use, and each value that was not says so in one line naming its field.
TEST(SaveRecovery, StoredNumbersOutOfRangeTakeTheNearestOrSeededValue) {
    using Path = Json::json_pointer;
    // What a field falls back to when its value cannot be used.
    enum class Back { Nearest, Seed, DropRow, NoHero };
    struct Field {
        const char* pointer;  // where in the document
        const char* named;    // what its line must name
        std::function<bool(std::int64_t)> usable;
        Back back;
        std::int64_t seeded = 0;  // the seed's value there (Back::Seed)
    };
    std::set<std::int64_t> skills, pets;
    for (const Value& t : {storage::seed::skillInfo(), storage::seed::pets()})
        for (std::size_t i = 0; i < t.size(); ++i)
            (t.size() == 12 ? skills : pets).insert(t.at(i).get("id").asInt());
    auto among = [](const std::set<std::int64_t>& s) {
        return [&s](std::int64_t v) { return s.count(v) > 0; };
    };
    auto within = [](std::int64_t lo, std::int64_t hi) {
        return [lo, hi](std::int64_t v) { return v >= lo && v <= hi; };
    };
    const Field fields[] = {
        {"/db/tbUser/lvMap", "tbUser lvMap", within(0, 100), Back::Nearest},
        {"/heroId", "heroId", [](std::int64_t v) { return v == 1 || (v >= -11 && v <= -2); },
         Back::NoHero},
        {"/db/tbUserPet/0/id", "tbUserPet row 1", among(pets), Back::DropRow},
        {"/db/tbSkillUserChosen/0/id", "tbSkillUserChosen row 1", among(skills), Back::DropRow},
        {"/db/tbSkillUserChosen/0/delay", "tbSkillUserChosen row 1", within(1, 3600),
         Back::DropRow},
        {"/db/tb_Skill_Info/3/id", "tb_Skill_Info row 4 id", among(skills), Back::Seed, 4},
        {"/db/tb_Skill_Info/3/delay", "tb_Skill_Info row 4 delay", within(1, 3600), Back::Seed, 19},
        {"/db/tbPet/5/id", "tbPet row 6 id", among(pets), Back::Seed, 6},
        {"/db/tbPet/5/diff", "tbPet row 6 diff", within(1, 1000), Back::Seed, 6},
        {"/db/tbMap/2/id", "tbMap row 3 id", within(1, 10), Back::Seed, 3},
        {"/db/tSBDf/9/id", "tSBDf row 10 id", among(pets), Back::Seed, 11},
        {"/db/tSBDf/9/s/0", "tSBDf row 10 s", among(skills), Back::Seed, 1},
        {"/db/tIUPVP/4/id", "tIUPVP row 5 id", within(1, 59), Back::Seed, 5},
        {"/db/tIUPVP/4/s", "tIUPVP row 5 s", within(0, 10), Back::Seed, 5},
    };
    const Json values[] = {std::numeric_limits<std::int32_t>::max(),
                           std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int64_t>::max(),
                           -1,
                           101,
                           999,
                           0,
                           2.5,
                           1e300,
                           -1e300,
                           1e19};
    Json base = Json::parse(realSave().current);
    base["heroId"] = -4;
    base["db"]["tbSkillUserChosen"] = Json::array({{{"id", 1}, {"delay", 25}}});

    for (const Field& f : fields) {
        for (const Json& v : values) {
            SCOPED_TRACE(std::string(f.pointer) + " = " + v.dump());
            Json j = base;
            j[Path(f.pointer)] = v;
            TempDir dir;
            writeText(dir.file("storage_v2.json"), j.dump());
            ::testing::internal::CaptureStderr();
            LocalData ld(dir.path());
            const std::string err = ::testing::internal::GetCapturedStderr();

            const bool whole = v.is_number_integer();
            const bool usable = whole && f.usable(v.get<std::int64_t>());
            EXPECT_EQ(lines(err), usable ? 0 : 1) << err;
            if (!usable) {
                EXPECT_NE(err.find(f.named), std::string::npos) << err;
            }

            // The value now in the store, read back the way the game reads it.
            Json now = ld.so.data().toJson();
            const Path at(f.pointer);
            if (usable) {
                EXPECT_EQ(now[at], v);
                continue;
            }
            switch (f.back) {
                case Back::Nearest:
                    EXPECT_EQ(now[at], !whole ? 0 : v.get<std::int64_t>() < 0 ? 0 : 100);
                    break;
                case Back::Seed:
                    EXPECT_EQ(now[at], f.seeded);
                    break;
                case Back::DropRow:
                    EXPECT_EQ(now[at.parent_pointer().parent_pointer()].size(), 0u);
                    break;
                case Back::NoHero:
                    EXPECT_FALSE(ld.so.has("heroId"));
                    break;
            }
            // The rest of the save is as it was.
            if (std::string(f.pointer) != "/db/tbUser/lvMap") {
                EXPECT_EQ(progress(ld), 2);
            }
            EXPECT_EQ(ld.selectAllTable(ld.tb_userPet).size(),
                      std::string(f.pointer) == "/db/tbUserPet/0/id" ? 0u : 1u);
        }
    }
}
