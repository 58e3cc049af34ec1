/*
 * Builds the tables of a new database as Value trees, from two constant arrays and from arithmetic
 * on ids. Each table function makes its value afresh and keeps nothing between calls; row() turns
 * a field list into one record. The tables are tied together by ids: bossSkills() refers to skills
 * in kSkills, and bossSkills() and maps() both cover pets 2 to 101, which pets() must contain.
 */
#include "storage/SeedTables.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace storage::seed {

using engine::store::Value;

namespace {

Value row(std::initializer_list<std::pair<const char*, Value>> fields) {
    Value r = Value::object();
    for (const auto& [k, v] : fields) r.set(k, v);
    return r;
}

// Ids -1 and -2 are the ice and stone skills that bossSkills() appends, so both places must keep
// the same numbers. The seconds in detail repeat delay as plain text; change the two together.
struct SkillSeed {
    int id;
    int delay;
    const char* desc;
    const char* detail;
};

// The texts are shown as they are, spelling included.
constexpr std::array<SkillSeed, 12> kSkills{{
    {1, 25, "You must complete Chapter 1 to ownership", "Gain 200 Health after 25 seconds"},
    {2, 16, "You must complete Chapter 2 to ownership", "Create Bomb Piece after 16 seconds"},
    {3, 21, "You must complete Chapter 3 to ownership",
     "Gain 200 shield in your board after 21 seconds"},
    {4, 19, "You must complete Chapter 4 to ownership", "Gain 200 Mana after 19 senconds"},
    {5, 24, "You must complete Chapter 5 to ownership",
     "destroy 1 vertical row in your board after 24 senconds"},
    {6, 22, "You must complete Chapter 6 to ownership",
     "Create Intersect Piece in your board after 22 senconds"},
    {7, 22, "You must complete Chapter 7 to ownership",
     "Destroy random 5  Piece in your board in your board after 22 seconds"},
    {8, 26, "You must complete Chapter 8 to ownership",
     "Create Black Hole Piece in your board after 26 senconds"},
    {9, 23, "You must complete Chapter 9 to ownership", "Thinking Skill board after 23 seconds"},
    {10, 17, "You must complete Chapter 10 to ownership", "Thinking Skill board after 17 seconds"},
    {-1, 23, "No Required", "create Ice Piece in your rival's board after 23 seconds"},
    {-2, 17, "No Required", "Create Stone Piece in your rival's board after 17 seconds"},
}};

// Nobody reads or shows them; they only have to differ.
constexpr std::array<const char*, 59> kPvpNames{
    "Anna",  "Ben",    "Chloe",  "David",  "Emma",   "Felix",  "Grace", "Henry", "Iris",  "Jack",
    "Kate",  "Leo",    "Mia",    "Noah",   "Olivia", "Paul",   "Quinn", "Rose",  "Sam",   "Tara",
    "Uma",   "Victor", "Wendy",  "Xavier", "Yara",   "Zoe",    "Adam",  "Bella", "Carl",  "Daisy",
    "Ethan", "Fiona",  "George", "Hannah", "Ivan",   "Julia",  "Kevin", "Laura", "Max",   "Nina",
    "Oscar", "Peter",  "Ruby",   "Simon",  "Tom",    "Ursula", "Vera",  "Will",  "Alice", "Bruno",
    "Clara", "Dylan",  "Elena",  "Frank",  "Gina",   "Hugo",   "Isla",  "Jonas", "Lucy"};

}  // namespace

Value skillInfo() {
    Value t = Value::array();
    for (const SkillSeed& s : kSkills) {
        t.push(row({{"id", s.id}, {"delay", s.delay}, {"desc", s.desc}, {"detail", s.detail}}));
    }
    return t;
}

// Pet k fights with skills 1 .. (k - 1) / 10; the ice skill joins at the chapter
// ends, except that it comes one pet early in chapter 4 (pet 40); the stone
// skill only at the last two chapter ends.
Value bossSkills() {
    constexpr std::array<int, 10> withIce{11, 21, 31, 40, 51, 61, 71, 81, 91, 101};
    Value t = Value::array();
    for (int k = 2; k <= 101; ++k) {
        Value s = Value::array();
        // Integer division: pets 2 to 10 get an empty list but still a row, pet 40 gets 39 / 10 =
        // 3, so 1, 2, 3 and then -1, and pet 101 gets 1 to 10, then -1 and -2.
        for (int id = 1; id <= (k - 1) / 10; ++id) s.push(id);
        if (std::find(withIce.begin(), withIce.end(), k) != withIce.end()) s.push(-1);
        if (k == 91 || k == 101) s.push(-2);
        t.push(row({{"id", k}, {"s", s}}));
    }
    return t;
}

Value pvpUsers() {
    Value t = Value::array();
    // The bound must equal the size of kPvpNames, since id - 1 is an unchecked index into it. "s"
    // follows the id up to 10 and stays there: id 7 gets 7, id 59 gets 10.
    for (int id = 1; id <= 59; ++id) {
        t.push(row({{"id", id},
                    {"n", kPvpNames[static_cast<std::size_t>(id - 1)]},
                    {"s", std::min(id, 10)},
                    {"e", 10}}));
    }
    return t;
}

Value maps() {
    Value t = Value::array();
    for (int k = 1; k <= 10; ++k) {
        std::string pets;
        // Ten ids per page without gap or overlap: page 1 holds 2 to 11, page 2 holds 12 to 21,
        // page 10 holds 92 to 101.
        for (int id = 10 * k - 8; id <= 10 * k + 1; ++id) {
            if (!pets.empty()) pets += '-';
            pets += std::to_string(id);
        }
        t.push(row({{"id", k}, {"pets", pets}}));
    }
    return t;
}

// 111 rows. The extra rows of pets 2 and 32 sit among the others and are never
// reached, since a lookup takes the first row of an id.
Value pets() {
    Value t = Value::array();
    auto add = [&](int id, std::string name, int diff) {
        t.push(row({{"id", id}, {"name", std::move(name)}, {"diff", diff}}));
    };
    // diff climbs by one per row across the extra rows too: id 14 has 14, the extra rows of pet 2
    // take 15 to 19, and id 15 goes on at 20.
    for (int id = 1; id <= 14; ++id) add(id, std::to_string(id), id);
    for (int diff = 15; diff <= 19; ++diff) add(2, "2", diff);
    for (int id = 15; id <= 31; ++id) add(id, std::to_string(id), id + 5);
    add(32, "2", 37);
    for (int diff = 38; diff <= 41; ++diff) add(2, "2", diff);
    add(32, "2", 42);
    for (int id = 33; id <= 54; ++id) add(id, std::to_string(id), id + 10);
    // The offset drops by one here, so pets 54 and 55 share diff 64, and pet 101 ends at 110.
    for (int id = 55; id <= 101; ++id) add(id, std::to_string(id), id + 9);
    return t;
}

// A single record rather than an array of rows: LocalData::updateTable() sets fields of records
// and leaves arrays alone.
Value user() {
    return row({{"lvMap", 0}, {"lvUser", 1}});
}

}  // namespace storage::seed
