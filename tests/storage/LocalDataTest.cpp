/*
 * Exercises LocalData against real files in a temporary directory and checks three views against
 * each other: the JSON on disk, the tables in memory and the static state in UserInfo and
 * GameConstants. A typical test opens a LocalData, which seeds or loads the store, changes it
 * through its methods or through a handed-out Value, and then parses the file again to see what
 * was flushed. Tables are handed out as shared handles, so a change made through one reaches
 * memory at once but the disk only at the next saving operation. Restarts are played by closing
 * one LocalData in an inner block, resetting the static state where it matters, and opening
 * another on the same directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <iterator>
#include <numeric>
#include <set>

#include "Game/Constants/GameConstants.hpp"
#include "Game/Constants/UserInfo.hpp"
#include "TempDir.hpp"
#include "storage/LocalData.hpp"

using engine::store::Type;
using engine::store::Value;
using Json = nlohmann::ordered_json;
using storage_test::readText;
using storage_test::TempDir;
using storage_test::writeText;

namespace {

// Googletest builds a new instance for each test, so the directory and the store in it are not
// shared between tests. The static game state is shared, which is why SetUp has to reset it.
class LocalDataTest : public ::testing::Test {
protected:
    // UserInfo and GameConstants outlive the fixture. Without the resets, a level or a hero set by
    // one test would be the starting point of the next.
    void SetUp() override {
        UserInfo::reset();
        GameConstants::reset();
    }
    void TearDown() override { UserInfo::reset(); }

    std::string storeFile() const { return dir.file("storage_v2.json"); }
    // Reads and parses the file anew at each call, so it shows what has been flushed and not what
    // a live LocalData holds.
    Json fileJson() const { return Json::parse(readText(storeFile())); }
    // The result is a copy. If the file has no "db", the lookup on the non-const temporary inserts
    // and returns null instead of failing.
    Json fileDb() const { return fileJson()["db"]; }
    bool fileHasPet(int id) const {
        // The named copy keeps the array alive while the loop runs over it. Being const, it must
        // already have "tbUserPet": looking up an absent key in a const JSON object is undefined
        // behaviour.
        const Json db = fileDb();
        for (const Json& r : db["tbUserPet"]) {
            if (r["id"] == id) return true;
        }
        return false;
    }

    // What the start-up does with a freshly opened database.
    static void startUp(LocalData& ld) {
        // A missing table or field reads as null, and null becomes 0 here, so a database without
        // progress starts at level 0.
        GameConstants::curLevelWin =
            static_cast<std::int32_t>(ld.selectTable("lvMap", ld.tb_user).asInt());
        // These three lists become handles to the stored arrays, not copies. A push on a UserInfo
        // list therefore grows the table that the next flush writes.
        UserInfo::aPetUser = ld.selectAllTable(ld.tb_userPet);
        UserInfo::lstSkillIdUserChosen = ld.selectAllTable(ld.tb_Skill_User_Chosen);
        UserInfo::lstSkillInGame = ld.selectAllTable(ld.tb_Skill_Info);
        // Comes last, once the level and the skill table are in place. With curLevelWin at 1, for
        // example, the owner list comes out as just {1}.
        UserInfo::addSkillOwner();
    }

    static Value pet(int id) {
        Value v = Value::object();
        v.set("id", id);
        return v;
    }

    TempDir dir;
};

// Searches depth first and stops at the first hit. The parser keeps 1 as an integer and 1.0 as a
// float, so one number written with a fraction anywhere in the tree is enough to return true.
bool hasFloat(const Json& j) {
    if (j.is_number_float()) return true;
    if (j.is_structured()) {
        for (const Json& e : j) {
            if (hasFloat(e)) return true;
        }
    }
    return false;
}

// ordered_json keeps the order of insertion, so comparing this list with an expected one checks
// the order of the fields as well as their names.
std::vector<std::string> keys(const Json& o) {
    std::vector<std::string> out;
    for (const auto& [k, v] : o.items()) out.push_back(k);
    return out;
}

TEST_F(LocalDataTest, FirstStartWritesExactlyTheSeededTables) {
    // Opening is enough to write the seeded store: the file is read on the next line with no save
    // call in between.
    LocalData ld(dir.path());
    const Json file = fileJson();
    EXPECT_EQ(keys(file), std::vector<std::string>{"db"});  // no heroId before a hero is chosen
    const Json& db = file["db"];
    EXPECT_EQ(keys(db),
              (std::vector<std::string>{"tbSkillUserChosen", "tb_Skill_Info", "tSBDf", "tIUPVP",
                                        "tbMap", "tbUser", "tbUserPet", "tbPet"}));
    EXPECT_FALSE(hasFloat(db));  // every number reads back as an integer
    // Comparing the dumped text pins the order of the fields and the integer form of the numbers
    // along with the values.
    EXPECT_EQ(db["tbUser"].dump(), R"({"lvMap":0,"lvUser":1})");
    EXPECT_EQ(db["tbUserPet"].dump(), "[]");
    EXPECT_EQ(db["tbSkillUserChosen"].dump(), "[]");
    EXPECT_EQ(db["tb_Skill_Info"], Json::parse(R"([
        {"id":1,"delay":25,"desc":"You must complete Chapter 1 to ownership","detail":"Gain 200 Health after 25 seconds"},
        {"id":2,"delay":16,"desc":"You must complete Chapter 2 to ownership","detail":"Create Bomb Piece after 16 seconds"},
        {"id":3,"delay":21,"desc":"You must complete Chapter 3 to ownership","detail":"Gain 200 shield in your board after 21 seconds"},
        {"id":4,"delay":19,"desc":"You must complete Chapter 4 to ownership","detail":"Gain 200 Mana after 19 senconds"},
        {"id":5,"delay":24,"desc":"You must complete Chapter 5 to ownership","detail":"destroy 1 vertical row in your board after 24 senconds"},
        {"id":6,"delay":22,"desc":"You must complete Chapter 6 to ownership","detail":"Create Intersect Piece in your board after 22 senconds"},
        {"id":7,"delay":22,"desc":"You must complete Chapter 7 to ownership","detail":"Destroy random 5  Piece in your board in your board after 22 seconds"},
        {"id":8,"delay":26,"desc":"You must complete Chapter 8 to ownership","detail":"Create Black Hole Piece in your board after 26 senconds"},
        {"id":9,"delay":23,"desc":"You must complete Chapter 9 to ownership","detail":"Thinking Skill board after 23 seconds"},
        {"id":10,"delay":17,"desc":"You must complete Chapter 10 to ownership","detail":"Thinking Skill board after 17 seconds"},
        {"id":-1,"delay":23,"desc":"No Required","detail":"create Ice Piece in your rival's board after 23 seconds"},
        {"id":-2,"delay":17,"desc":"No Required","detail":"Create Stone Piece in your rival's board after 17 seconds"}
    ])"));
    for (const Json& row : db["tb_Skill_Info"]) {
        EXPECT_EQ(keys(row), (std::vector<std::string>{"id", "delay", "desc", "detail"}));
    }

    const Json& maps = db["tbMap"];
    ASSERT_EQ(maps.size(), 10u);
    // Map m lists the ten pets from 10 * (m - 1) + 2 onwards: map 1 has 2 to 11, map 4 has 32 to
    // 41 and map 10 has 92 to 101.
    EXPECT_EQ(maps[0].dump(), R"({"id":1,"pets":"2-3-4-5-6-7-8-9-10-11"})");
    EXPECT_EQ(maps[3].dump(), R"({"id":4,"pets":"32-33-34-35-36-37-38-39-40-41"})");
    EXPECT_EQ(maps[9].dump(), R"({"id":10,"pets":"92-93-94-95-96-97-98-99-100-101"})");

    // In memory the same, and the progress reads 0.
    EXPECT_EQ(ld.db.toJson(), db);
    // Equal content is not enough here. db has to be the very object held under "db" in the store,
    // or changes to the tables would not be part of what a flush writes.
    EXPECT_TRUE(ld.db.same(ld.so.get("db")));
    const Value progress = ld.selectTable("lvMap", ld.tb_user);
    EXPECT_EQ(progress.type(), Type::Int);
    EXPECT_EQ(progress.asInt(), 0);
    EXPECT_FALSE(ld.so.has("heroId"));
}

TEST_F(LocalDataTest, PetTableKeepsItsRepeatedIdsBehindTheFirstRows) {
    LocalData ld(dir.path());
    const Json pets = fileDb()["tbPet"];
    // 101 different ids plus ten repeated rows: nine more of pet 2 (rows 15 to 19 and 38 to 41)
    // and one more of pet 32 (row 42).
    ASSERT_EQ(pets.size(), 111u);

    // Rows (numbered from 1) named "2" whatever their id: the repeats of pets 2
    // and 32, and the first row of pet 32.
    const std::vector<std::tuple<int, int, int>> namedTwo = {
        {15, 2, 15}, {16, 2, 16}, {17, 2, 17}, {18, 2, 18}, {19, 2, 19}, {37, 32, 37},
        {38, 2, 38}, {39, 2, 39}, {40, 2, 40}, {41, 2, 41}, {42, 32, 42}};
    std::set<int> namedTwoRows;
    for (auto [row, id, diff] : namedTwo) {
        SCOPED_TRACE(row);
        // Rows count from 1 in the list above and from 0 in the JSON array.
        const Json& r = pets[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(r["id"], id);
        EXPECT_EQ(r["name"], "2");
        EXPECT_EQ(r["diff"], diff);
        namedTwoRows.insert(row);
    }
    // Ids in row order, each at its first row: 1..101 ascending.
    std::vector<int> firstIds;
    for (std::size_t i = 0; i < pets.size(); ++i) {
        const Json& r = pets[i];
        const int id = r["id"].get<int>();
        EXPECT_EQ(keys(r), (std::vector<std::string>{"id", "name", "diff"}));
        if (namedTwoRows.count(static_cast<int>(i + 1)) == 0) {
            EXPECT_EQ(r["name"], std::to_string(id)) << "row " << i + 1;
        }
        // Keeps an id only when it is met for the first time, so the repeats drop out and what
        // remains must be 1 to 101 with no gap and no swap.
        if (std::find(firstIds.begin(), firstIds.end(), id) == firstIds.end()) {
            firstIds.push_back(id);
        }
    }
    std::vector<int> expectedIds(101);
    std::iota(expectedIds.begin(), expectedIds.end(), 1);
    EXPECT_EQ(firstIds, expectedIds);

    // What the level map reads: the first row of each id.
    for (int k = 1; k <= 101; ++k) {
        // The offsets come from the repeated rows that precede a pet. Five of them stand after pet
        // 14, so pet 15 has diff 20; five more stand between rows 37 and 43, so pet 33 has diff
        // 43. From pet 55 the offset drops by one, so pets 54 and 55 both have 64.
        const int diff = k <= 14 ? k : k <= 32 ? k + 5 : k <= 54 ? k + 10 : k + 9;
        // The key is passed as text although the stored ids are integers. The lookup returns the
        // first match, so "2" gives the row with diff 2 and not one of the later repeats.
        const Value row = ld.selectTable("id", ld.tb_Pet, std::to_string(k));
        ASSERT_TRUE(row.isObject()) << k;
        EXPECT_EQ(row.get("diff").asInt(), diff) << "pet " << k;
    }
}

TEST_F(LocalDataTest, BossSkillsPerPet) {
    LocalData ld(dir.path());
    const Json table = fileDb()["tSBDf"];
    ASSERT_EQ(table.size(), 100u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(keys(table[i]), (std::vector<std::string>{"id", "s"}));
        // The table starts at pet 2, so index 0 holds id 2 and index 99 holds id 101.
        EXPECT_EQ(table[i]["id"], static_cast<int>(i) + 2);
    }
    // In these cases the positive skills run from 1 to (pet - 1) / 10 in whole numbers: none for
    // pet 10, one for pet 11, eight for pet 90 and ten for pet 101. The negative ids follow them
    // and do not fit that formula, so the pets around each step are listed one by one.
    const std::vector<std::pair<int, std::vector<int>>> cases = {
        {2, {}},
        {10, {}},
        {11, {1, -1}},
        {12, {1}},
        {21, {1, 2, -1}},
        {31, {1, 2, 3, -1}},
        {40, {1, 2, 3, -1}},  // chapter 4 gets the ice skill one pet early
        {41, {1, 2, 3, 4}},
        {51, {1, 2, 3, 4, 5, -1}},
        {90, {1, 2, 3, 4, 5, 6, 7, 8}},
        {91, {1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -2}},
        {100, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {101, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, -2}},
    };
    for (const auto& [petId, skills] : cases) {
        const Value row = ld.selectTable("id", ld.tb_skill_Boss_Define, petId);
        ASSERT_TRUE(row.isObject()) << petId;
        std::vector<int> got;
        const Value s = row.get("s");
        for (std::size_t i = 0; i < s.size(); ++i) got.push_back(static_cast<int>(s.at(i).asInt()));
        EXPECT_EQ(got, skills) << "pet " << petId;
    }
    // Only the ten chapter-end pets (with 40 for 41) face the ice skill.
    int withIce = 0;
    for (const Json& r : table) {
        const Json& s = r["s"];
        if (std::find(s.begin(), s.end(), Json(-1)) != s.end()) ++withIce;
    }
    EXPECT_EQ(withIce, 10);
}

TEST_F(LocalDataTest, PvpOpponentRows) {
    LocalData ld(dir.path());
    const Json table = fileDb()["tIUPVP"];
    ASSERT_EQ(table.size(), 59u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Json& r = table[i];
        const int id = static_cast<int>(i) + 1;
        EXPECT_EQ(keys(r), (std::vector<std::string>{"id", "n", "s", "e"}));
        EXPECT_EQ(r["id"], id);
        // Rises with the id and stays at 10 from there on: id 3 has 3, while ids 10 and 59 both
        // have 10.
        EXPECT_EQ(r["s"], std::min(id, 10));
        EXPECT_EQ(r["e"], 10);
        const std::string n = r["n"];
        EXPECT_GE(n.size(), 3u) << n;
        EXPECT_LE(n.size(), 8u) << n;
        // Taking the character as unsigned char matters because isalpha is undefined for negative
        // values other than EOF, which a plain char can hold.
        EXPECT_TRUE(std::all_of(n.begin(), n.end(), [](unsigned char c) {
            return std::isalpha(c);
        })) << n;
        names.insert(n);
    }
    // The set drops duplicates, so 59 entries mean that no two opponents share a name.
    EXPECT_EQ(names.size(), 59u);
    EXPECT_EQ(ld.selectTable("id", ld.tb_Info_User_PVP, 59).get("s").asInt(), 10);
}

TEST_F(LocalDataTest, LookupsCompareAsText) {
    LocalData ld(dir.path());
    const struct {
        std::string table;
        Value val;
        const char* field;
        // Compared with the field's text form, which lets one column cover integer fields such as
        // diff and string fields such as pets.
        const char* expected;  // nullptr: no row
    } cases[] = {
        {"tbPet", 2, "diff", "2"},  // not the later rows of id 2
        {"tbPet", "32", "diff", "37"},
        {"tbPet", 54, "diff", "64"},
        {"tbPet", 55, "diff", "64"},
        {"tbPet", 101, "diff", "110"},
        {"tbPet", 2.0, "diff", "2"},  // a whole Number writes as "2"
        {"tbPet", "02", "diff", nullptr},
        {"tbPet", " 2", "diff", nullptr},
        {"tbPet", 102, "diff", nullptr},
        {"tb_Skill_Info", -1, "detail", "create Ice Piece in your rival's board after 23 seconds"},
        {"tb_Skill_Info", "-2", "delay", "17"},
        {"tb_Skill_Info", 0, "id", nullptr},  // no value: the array's own field, which is none
        {"tb_Skill_Info", "", "id", nullptr},
        {"tb_Skill_Info", Value(), "id", nullptr},
        {"tb_Skill_Info", 0.0, "id", nullptr},
        {"tb_Skill_Info", true, "id", nullptr},
        {"tbMap", "10", "pets", "92-93-94-95-96-97-98-99-100-101"},
        {"tIUPVP", 58, "s", "10"},
        {"noSuchTable", 1, "id", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table + " " + c.val.toText());
        // Key and id are matched by their text. 2 and 2.0 both write as "2" and find pet 2, while
        // "02" and " 2" differ from it by a character and find nothing.
        const Value row = ld.selectTable("id", c.table, c.val);
        if (!c.expected) {
            EXPECT_TRUE(row.isNull());
            continue;
        }
        ASSERT_TRUE(row.isObject());
        EXPECT_EQ(row.get(c.field).toText(), c.expected);
    }

    // The row handed out is the stored one.
    Value row = ld.selectTable("id", ld.tb_Pet, 3);
    // Pet 3 comes before the first repeated row, so it sits at index 2. A write through the
    // returned row would therefore change the table itself.
    EXPECT_TRUE(row.same(ld.selectAllTable(ld.tb_Pet).at(2)));
    EXPECT_TRUE(ld.selectAllTable(ld.tb_Pet).same(ld.db.get("tbPet")));

    // With no value the field of the table itself: how the record is read.
    EXPECT_EQ(ld.selectTable("lvUser", ld.tb_user).asInt(), 1);
    EXPECT_EQ(ld.selectTable("lvUser", ld.tb_user, "").asInt(), 1);
    EXPECT_TRUE(ld.selectTable("nope", ld.tb_user).isNull());
    EXPECT_TRUE(ld.selectTable("lvMap", "noSuchTable").isNull());
}

// 0, "" and null are no key at all, even where a row holds them; "0" is one.
TEST_F(LocalDataTest, NoValueReadsTheTableItself) {
    LocalData ld(dir.path());
    // These tables exist only in memory and are not flushed. The row without an id stands before
    // the one whose id is null, yet the key "null" must find the latter: an absent field does not
    // count as the text "null".
    ld.db.set("t", Value::fromJson(Json::parse(R"([{"id":0,"v":"zero"},{"id":"","v":"empty"},
        {"v":"no id"},{"id":null,"v":"null id"}])")));
    ld.db.set("rec", Value::fromJson(Json::parse(R"({"id":"own field"})")));
    const struct {
        const char* table;
        Value val;
        const char* expected;  // the text of the result
    } cases[] = {
        {"t", 0, "null"},        {"t", 0.0, "null"},       {"t", "", "null"},
        {"t", Value(), "null"},  {"t", "0", "zero"},       {"t", "null", "null id"},
        {"rec", 0, "own field"}, {"rec", "", "own field"}, {"rec", Value(), "own field"},
        {"rec", 1, "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.val.toText());
        const Value got = ld.selectTable("id", c.table, c.val);
        // A match returns a row, whose "v" tells which one it was. Without a key the result is the
        // table's own field, a plain value or null, and its text is compared directly.
        EXPECT_EQ(got.isObject() ? got.get("v").toText() : got.toText(), c.expected);
    }
}

// The inner block ends the first LocalData, so what the second one reads can only have come from
// the file.
TEST_F(LocalDataTest, UpdateTableSetsRecordFieldsOnly) {
    {
        LocalData ld(dir.path());
        ld.updateTable("lvMap", ld.tb_user, 4);
        EXPECT_EQ(ld.selectTable("lvMap", ld.tb_user).asInt(), 4);

        const std::string mapsBefore = ld.selectAllTable(ld.tb_Map).toJson().dump();
        // tbMap is an array, so there is no single record to set a field on and the call leaves
        // the table as it was.
        ld.updateTable("id", ld.tb_Map, 99);
        ld.updateTable("lvMap", "noSuchTable", 5);
        EXPECT_EQ(ld.selectAllTable(ld.tb_Map).toJson().dump(), mapsBefore);
        // Updating an unknown table must not create it as a side effect.
        EXPECT_FALSE(ld.db.has("noSuchTable"));
    }
    LocalData back(dir.path());
    const Value lv = back.selectTable("lvMap", back.tb_user);
    EXPECT_EQ(lv.type(), Type::Int);
    EXPECT_EQ(lv.asInt(), 4);
}

// Which operations write the store: an unsaved change made through a
// handed-out table shows on disk only after an operation that flushes.
TEST_F(LocalDataTest, OnlyTheSavingOperationsFlush) {
    // Each case plants pet 77 in the table without saving and then runs one operation. Whether the
    // pet is in the file afterwards tells if that operation wrote the store, whatever else it did.
    const struct {
        const char* name;
        std::function<void(LocalData&)> op;
        bool flushes;
    } cases[] = {
        {"saveSO", [](LocalData& ld) { ld.saveSO(); }, true},
        {"saveHeroChosen", [](LocalData& ld) { ld.saveHeroChosen(); }, true},
        {"updateTable record", [](LocalData& ld) { ld.updateTable("lvMap", ld.tb_user, 1); }, true},
        {"saveListSkillChosen", [](LocalData& ld) { ld.saveListSkillChosen(); }, true},
        {"updateTable array", [](LocalData& ld) { ld.updateTable("id", ld.tb_Map, 1); }, false},
        {"updateTable missing", [](LocalData& ld) { ld.updateTable("x", "noSuchTable", 1); },
         false},
        {"insertTbUserPet", [](LocalData& ld) { ld.insertTbUserPet(pet(5)); }, false},
        {"getHeroChosenFromSo", [](LocalData& ld) { ld.getHeroChosenFromSo(); }, false},
        {"selectTable", [](LocalData& ld) { ld.selectTable("id", ld.tb_Pet, 2); }, false},
        {"selectAllTable", [](LocalData& ld) { ld.selectAllTable(ld.tb_Pet); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one directory. A pet 77 flushed by an earlier case would otherwise still
        // be in the file and make a non-saving operation look like a saving one.
        std::filesystem::remove(storeFile());
        UserInfo::reset();
        LocalData ld(dir.path());
        startUp(ld);
        // Has to come after startUp and before the operation, as this push is the unsaved change
        // being looked for.
        ld.selectAllTable(ld.tb_userPet).push(pet(77));
        c.op(ld);
        EXPECT_EQ(fileHasPet(77), c.flushes);
    }
}

TEST_F(LocalDataTest, InsertedPetWaitsForTheNextFlush) {
    LocalData ld(dir.path());
    startUp(ld);
    Value won = pet(12);
    won.set("extra", "not stored");
    // Only the id is taken over into a new row, so neither the extra field nor the later change to
    // 999 shows up in the table.
    ld.insertTbUserPet(won);
    won.set("id", 999);  // the row is a copy of the id, not the record passed in

    const Value table = ld.selectAllTable(ld.tb_userPet);
    EXPECT_TRUE(UserInfo::aPetUser.same(table));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at(0).toJson().dump(), R"({"id":12})");
    EXPECT_FALSE(fileHasPet(12));

    UserInfo::heroChosen = -2;
    // Saving the hero writes the whole store and not just heroId, which is how the waiting pet 12
    // reaches the disk.
    ld.saveHeroChosen();
    EXPECT_TRUE(fileHasPet(12));
    EXPECT_EQ(fileJson()["heroId"], -2);
}

TEST_F(LocalDataTest, SecondStartSeedsNothingAndReadsBackTheProfile) {
    {
        LocalData ld(dir.path());
        startUp(ld);
        // A chapter-1 reward, as the battle's end saves it.
        GameConstants::curLevelWin += 1;
        ld.updateTable("lvMap", ld.tb_user, GameConstants::curLevelWin);
        // The level was flushed by the call before, but this row only waits in memory. It goes out
        // with saveListSkillChosen below.
        ld.insertTbUserPet(pet(11));
        UserInfo::lstSkillIdUserChosen.push(ld.selectTable("id", ld.tb_Skill_Info, 1));
        ld.saveListSkillChosen();
        UserInfo::heroChosen = -3;
        ld.saveHeroChosen();
    }
    // Clears what the first run left in static state, so the values checked below must have been
    // loaded from the file.
    UserInfo::reset();
    GameConstants::reset();
    const std::string before = readText(storeFile());

    LocalData ld(dir.path());
    startUp(ld);
    EXPECT_EQ(readText(storeFile()), before);  // not written again
    EXPECT_EQ(GameConstants::curLevelWin, 1);
    ASSERT_EQ(UserInfo::aPetUser.size(), 1u);
    EXPECT_EQ(UserInfo::aPetUser.at(0).get("id").type(), Type::Int);
    EXPECT_EQ(UserInfo::aPetUser.at(0).get("id").asInt(), 11);
    EXPECT_EQ(UserInfo::lstSkillIdOwner, std::vector<std::int32_t>{1});
    ASSERT_EQ(UserInfo::lstSkillIdUserChosen.size(), 1u);
    // Compared by content, because the link between the two rows does not survive a restart. The
    // chosen skill was pushed as a handle to the row in tb_Skill_Info, but JSON writes it out
    // twice and reads it back as two objects.
    EXPECT_EQ(UserInfo::lstSkillIdUserChosen.at(0).toJson(),
              ld.selectTable("id", ld.tb_Skill_Info, 1).toJson());
    EXPECT_TRUE(UserInfo::lstSkillIdUserChosen.same(ld.selectAllTable(ld.tb_Skill_User_Chosen)));
    EXPECT_TRUE(UserInfo::lstSkillInGame.same(ld.selectAllTable(ld.tb_Skill_Info)));
    // startUp does not load the hero, so this is still the value set by the reset although the
    // file holds -3.
    EXPECT_EQ(UserInfo::heroChosen, 1);  // until a screen loads it
    ld.getHeroChosenFromSo();
    EXPECT_EQ(UserInfo::heroChosen, -3);
    EXPECT_EQ(ld.selectAllTable(ld.tb_Pet).size(), 111u);
}

TEST_F(LocalDataTest, HeroDefaultsToTheFirst) {
    { LocalData seeded(dir.path()); }
    const Json seeded = fileJson();
    const struct {
        const char* hero;  // the stored value, as JSON; "" for none
        std::int32_t expected;
    } cases[] = {
        {"", 1}, {"0", 1}, {"-11", -11}, {R"("-4")", -4}, {R"("x")", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hero);
        Json file = seeded;
        // An empty string stands for a store without heroId and must not reach the parser, which
        // throws on empty input.
        if (*c.hero) file["heroId"] = Json::parse(c.hero);
        writeText(storeFile(), file.dump());
        ::testing::internal::CaptureStderr();
        // 7 is not among the expected results, so each check shows that the call below has set the
        // hero, also where it falls back to 1 for an absent, zero or non-numeric value.
        UserInfo::heroChosen = 7;
        LocalData ld(dir.path());
        ::testing::internal::GetCapturedStderr();
        ld.getHeroChosenFromSo();
        EXPECT_EQ(UserInfo::heroChosen, c.expected);
    }
}

TEST_F(LocalDataTest, ListsHandedToUserInfoAreTheStoredTables) {
    {
        LocalData ld(dir.path());
        startUp(ld);
        Value heldRow = ld.selectTable("id", ld.tb_Skill_Info, -1);
        UserInfo::lstSkillIdUserChosen.push(heldRow);
        UserInfo::lstSkillIdUserChosen.push(ld.selectTable("id", ld.tb_Skill_Info, -2));
        EXPECT_EQ(ld.selectAllTable(ld.tb_Skill_User_Chosen).size(), 2u);
        // Growing the list does not disturb a row held from it.
        Value first = UserInfo::lstSkillIdUserChosen.at(0);
        for (int i = 0; i < 200; ++i) UserInfo::aPetUser.push(pet(1000 + i));
        // The pushes went through UserInfo alone. The stored table shows them because both names
        // refer to one array.
        EXPECT_EQ(ld.selectAllTable(ld.tb_userPet).size(), 200u);
        EXPECT_TRUE(first.same(heldRow));
        // Saving the skill list flushes the pets as well, which is why 200 of them are found in
        // the file afterwards.
        ld.saveListSkillChosen();
    }
    const Json db = fileDb();
    ASSERT_EQ(db["tbSkillUserChosen"].size(), 2u);
    EXPECT_EQ(db["tbSkillUserChosen"][0]["id"], -1);
    // The chosen list stores whole rows and not only ids: 17 is the delay of skill -2 in the skill
    // table.
    EXPECT_EQ(db["tbSkillUserChosen"][1]["delay"], 17);
    EXPECT_EQ(db["tbUserPet"].size(), 200u);
}

// Tables gone from the database in memory: every read of them is null.
TEST_F(LocalDataTest, MissingTablesGiveNullAndNoCrash) {
    LocalData ld(dir.path());
    const std::string text = readText(storeFile());
    // The names come from the file, as a separate list, so removing tables from the database in
    // memory does not disturb the loop.
    for (const std::string& t : keys(fileDb())) ld.db.remove(t);
    // Puts the user record back without lvMap, so that a missing field is covered as well as a
    // missing table.
    ld.db.set(ld.tb_user, Value::fromJson(Json::parse(R"({"lvUser":1})")));
    startUp(ld);
    EXPECT_EQ(GameConstants::curLevelWin, 0);
    EXPECT_TRUE(ld.selectTable("lvMap", ld.tb_user).isNull());
    EXPECT_TRUE(ld.selectAllTable(ld.tb_Pet).isNull());
    EXPECT_TRUE(ld.selectTable("id", ld.tb_Pet, 2).isNull());
    EXPECT_TRUE(ld.selectTable("id", ld.tb_user, 1).isNull());  // a record has no rows
    EXPECT_TRUE(UserInfo::lstSkillIdOwner.empty());

    ::testing::internal::CaptureStderr();
    // With no pet table there is nowhere to put the row. The call reports that in one line, leaves
    // the table absent and does not write the store.
    ld.insertTbUserPet(pet(3));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(UserInfo::aPetUser.isNull());
    ld.updateTable("id", ld.tb_Map, 1);
    // The file still holds the full seeded text, since nothing so far has flushed the emptied
    // database.
    EXPECT_EQ(readText(storeFile()), text);

    ld.updateTable("lvMap", ld.tb_user, 2);
    // The first real save replaces the file with what is left in memory: the other tables are
    // gone, and lvMap, being new to the record, comes after lvUser.
    EXPECT_EQ(fileDb().dump(), R"({"tbUser":{"lvUser":1,"lvMap":2}})");
}

// A store counts as broken when it cannot be parsed and also when "db" is absent, empty or not an
// object. In both cases the old text is kept under a numbered name and a new store is seeded.
TEST_F(LocalDataTest, BrokenStoreIsMovedAsideAndReseeded) {
    std::string seeded;
    {
        // Produces the reference text in a directory of its own. It is declared before the
        // LocalData so that it is destroyed after it.
        TempDir fresh;
        LocalData ld(fresh.path());
        seeded = readText(ld.so.path());
    }
    const std::string broken[] = {
        seeded.substr(0, seeded.size() / 2),  // cut short
        seeded.substr(0, seeded.size() - 3),
        "",
        "\x01\x02garbage",
        "[]",
        R"({"db":[]})",  // parses, but holds no tables
        "{}",
        R"({"db":null,"heroId":-5})",
        R"({"db":{}})",
        R"({"db":5,"heroId":-3})",
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text.substr(0, 40));
        // Clears the copy set aside in the round before, so each text is expected under the suffix
        // 1 again.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        writeText(storeFile(), text);

        ::testing::internal::CaptureStderr();
        LocalData ld(dir.path());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(readText(storeFile() + ".broken-1"), text);
        EXPECT_EQ(readText(storeFile()), seeded);
        EXPECT_EQ(ld.selectAllTable(ld.tb_Pet).size(), 111u);
        EXPECT_EQ(ld.selectTable("lvMap", ld.tb_user).asInt(), 0);
        // Nothing is carried over from the broken store, not even a readable heroId such as the -3
        // stored next to "db":5.
        EXPECT_FALSE(ld.so.has("heroId"));
    }

    // A second casualty never replaces the first.
    writeText(storeFile(), "{");
    ::testing::internal::CaptureStderr();
    LocalData again(dir.path());
    ::testing::internal::GetCapturedStderr();
    // The last round of the loop left its files in place, so the first copy must still hold the
    // last text of the list while the new one gets suffix 2.
    EXPECT_EQ(readText(storeFile() + ".broken-1"), broken[std::size(broken) - 1]);
    EXPECT_EQ(readText(storeFile() + ".broken-2"), "{");
}

}  // namespace
