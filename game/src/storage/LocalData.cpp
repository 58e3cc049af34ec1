#include "storage/LocalData.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "Game/Constants/UserInfo.hpp"
#include "storage/SeedTables.hpp"

namespace {

// Absent, null, 0 and "" ask for the table's own field instead of a row.
bool isNoValue(const engine::store::Value& v) {
    if (v.isNull()) return true;
    if (v.isNumeric()) return v.asNumber() == 0;
    return v.isString() && v.asString().empty();
}

// Every save the game writes holds all its tables: a document without them
// is no save of this game, however well it parses, and is treated like a
// broken one, so it is never taken for a new player whose seed would then
// overwrite the good previous copy.
std::string unusableDb(const engine::store::Value& data) {
    using engine::store::Type;
    const engine::store::Value db = data.get("db");
    if (!db.isObject()) return "is not a save of this game (its db is no record)";
    struct Table {
        const char* name;
        Type kind;
    };
    static const Table tables[] = {
        {"tbUser", Type::Object},       {"tbUserPet", Type::Array},
        {"tbPet", Type::Array},         {"tbMap", Type::Array},
        {"tb_Skill_Info", Type::Array}, {"tbSkillUserChosen", Type::Array},
        {"tSBDf", Type::Array},         {"tIUPVP", Type::Array},
    };
    for (const Table& t : tables) {
        if (!db.has(t.name))
            return std::string("is not a save of this game (no table ") + t.name + ")";
        if (db.get(t.name).type() != t.kind)
            return std::string("is not a save of this game (its table ") + t.name + " is " +
                   (t.kind == Type::Object ? "not a record" : "not a list") + ")";
    }
    return "";
}

using engine::store::Type;
using engine::store::Value;

// The values the game can use for what the save numbers.
template <std::int64_t lo, std::int64_t hi>
bool within(std::int64_t v) {
    return v >= lo && v <= hi;
}
constexpr auto isProgress = within<0, 100>;  // the levels won: pets 2 to 101
constexpr auto isPet = within<1, 101>;
constexpr auto isChapter = within<1, 10>;
constexpr auto isPvpUser = within<1, 59>;
constexpr auto isPvpSkills = within<0, 10>;
// Seconds between two firings of a skill, and an opponent's difficulty: the
// game multiplies both, so a generous bound keeps them far from overflow.
constexpr auto isDelay = within<1, 3600>;
constexpr auto isDifficulty = within<1, 1000>;
bool isHero(std::int64_t v) {
    return v == 1 || within<-11, -2>(v);
}
bool isSkill(std::int64_t v) {
    return within<1, 10>(v) || v == -1 || v == -2;
}

const char* kindName(const Value& v) {
    switch (v.type()) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "a boolean";
        case Type::Int:
            return "an integer";
        case Type::Number:
            return "a fraction";
        case Type::String:
            return "text";
        case Type::Array:
            return "a list";
        case Type::Object:
            return "a record";
    }
    return "?";
}

// Fields the store holds with a type the game does not read: each is put back
// to its seeded value, one line for each (the first few), the rest kept.
class TypeRepair {
public:
    ~TypeRepair() {
        if (count_ > kShown)
            std::cerr << "storage: " << (count_ - kShown)
                      << " more fields of the wrong type replaced by their defaults\n";
    }

    // `v` has the kind of `ref`. Where an integer belongs, a whole fraction or
    // a whole number written as text (which the reads take as that number) is
    // made that integer quietly.
    static bool fits(Value& v, const Value& ref) {
        if (ref.isInt()) {
            if (v.isInt()) return true;
            if (v.type() == Type::Number || v.isString()) {
                const double d = v.asNumber();
                // Past 2^63 no double is a whole number the game could hold.
                if (!(std::fabs(d) < 9.2e18)) return false;
                const auto i = static_cast<std::int64_t>(d);
                const bool whole =
                    v.isString() ? v.asString() == std::to_string(i) : static_cast<double>(i) == d;
                if (whole) {
                    v = Value(i);
                    return true;
                }
            }
            return false;
        }
        if (ref.isArray()) {
            if (!v.isArray()) return false;
            for (std::size_t i = 0; i < v.size(); ++i)
                if (!v.at(i).isInt()) return false;  // only lists of ids are stored in rows
            return true;
        }
        return v.type() == ref.type();
    }

    // The reference tables are shared by every start: the store gets its own copy.
    static Value copyOf(const Value& v) {
        return v.isArray() || v.isObject() ? Value::fromJson(v.toJson()) : v;
    }

    void report(const std::string& where, const Value& found, const Value& ref) {
        if (++count_ > kShown) return;
        std::cerr << "storage: " << where << " is " << kindName(found) << ", not " << kindName(ref)
                  << "; replaced by its default\n";
    }

    // Each field of `row` that `ref` has too must have its kind.
    void record(Value row, const Value& ref, const std::string& where) {
        const engine::store::ObjectData* fields = ref.objectData();
        if (!fields) return;
        for (const auto& [key, want] : *fields) {
            if (!row.has(key)) continue;  // missing stays missing
            Value have = row.get(key);
            if (fits(have, want)) {
                row.set(key, have);
                continue;
            }
            report(where + " " + key, have, want);
            row.set(key, copyOf(want));
        }
    }

    // A table of rows. Rows of a seeded table are compared with the seeded row
    // at the same place; a row that is no record takes that row's place. A row
    // past the seed (the player's own) has no default: one of the wrong shape
    // is dropped. `shape` types those rows.
    void table(Value db, const std::string& key, const Value& seeded, const Value& shape) {
        if (!db.has(key)) return;
        Value t = db.get(key);
        if (!t.isArray()) {
            report(key, t, seeded);
            db.set(key, copyOf(seeded));
            return;
        }
        for (std::size_t i = t.size(); i-- > 0;) {
            const std::string where = key + " row " + std::to_string(i + 1);
            Value row = t.at(i);
            if (i < seeded.size()) {
                if (row.isObject()) {
                    record(row, seeded.at(i), where);
                } else {
                    report(where, row, seeded.at(i));
                    t.set(i, copyOf(seeded.at(i)));
                }
            } else if (!row.isObject() || !fitsRecord(row, shape)) {
                if (++count_ <= kShown)
                    std::cerr << "storage: " << where << " is not a row of that table; dropped\n";
                t.erase(i);
            }
        }
    }

    // Whole numbers the game counts, indexes or divides with, kept to the
    // values it can use: `field` of each row of table `key` (or of the record
    // itself), each entry when the field is a list. A seeded row takes its
    // seeded value back, a row of the player's own is dropped; `nearest` puts
    // a number to the closest end of its range instead.
    struct Bound {
        const char* field;
        bool (*ok)(std::int64_t);
        const char* what;
        std::int64_t lo = 0, hi = 0;  // for `nearest`
        bool nearest = false;
    };

    void bounds(Value db, const std::string& key, const Value& seeded,
                std::initializer_list<Bound> fields) {
        if (!db.has(key)) return;
        Value t = db.get(key);
        if (t.isObject()) {
            boundRow(t, seeded, key, fields);
            return;
        }
        if (!t.isArray()) return;
        for (std::size_t i = t.size(); i-- > 0;) {
            Value row = t.at(i);
            if (!row.isObject()) continue;
            const std::string where = key + " row " + std::to_string(i + 1);
            if (i < seeded.size()) {
                boundRow(row, seeded.at(i), where, fields);
            } else if (const Bound* bad = outOfRange(row, fields)) {
                if (++count_ <= kShown)
                    std::cerr << "storage: " << where << " " << bad->field << " is "
                              << row.get(bad->field).toText() << ", not " << bad->what
                              << "; row dropped\n";
                t.erase(i);
            }
        }
    }

private:
    static bool inRange(const Value& v, const Bound& b) {
        if (v.isInt()) return b.ok(v.asInt());
        if (!v.isArray()) return true;  // the kinds were mended before
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!b.ok(v.at(i).asInt())) return false;
        return true;
    }
    static const Bound* outOfRange(const Value& row, std::initializer_list<Bound> fields) {
        for (const Bound& b : fields)
            if (row.has(b.field) && !inRange(row.get(b.field), b)) return &b;
        return nullptr;
    }
    void boundRow(Value row, const Value& seeded, const std::string& where,
                  std::initializer_list<Bound> fields) {
        for (const Bound& b : fields) {
            if (!row.has(b.field)) continue;
            const Value have = row.get(b.field);
            if (inRange(have, b)) continue;
            Value put = copyOf(seeded.get(b.field));
            if (b.nearest && have.isInt()) put = Value(std::clamp(have.asInt(), b.lo, b.hi));
            if (++count_ <= kShown)
                std::cerr << "storage: " << where << " " << b.field << " is " << have.toText()
                          << ", not " << b.what << "; replaced by " << put.toText() << "\n";
            row.set(b.field, put);
        }
    }

    static bool fitsRecord(Value row, const Value& ref) {
        for (const auto& [key, want] : *ref.objectData()) {
            if (!row.has(key)) continue;
            Value have = row.get(key);
            if (!fits(have, want)) return false;
            row.set(key, have);
        }
        return true;
    }
    static constexpr int kShown = 5;
    int count_ = 0;
};

}  // namespace

LocalData::LocalData(const std::string& dataDir)
    : so(STORE_NAME, dataDir, unusableDb, "reseeded from the defaults") {
    if (so.get("db").isNull()) seed();
    db = so.get("db");
    repairTypes();
}

void LocalData::repairTypes() {
    TypeRepair repair;
    if (so.has("heroId")) {
        Value hero = so.get("heroId");
        if (TypeRepair::fits(hero, Value(1))) {
            if (isHero(hero.asInt())) {
                so.set("heroId", hero);
            } else {
                std::cerr << "storage: heroId is " << hero.toText()
                          << ", not one of the heroes; the first hero is chosen\n";
                so.data().remove("heroId");
            }
        } else {
            // The seed has no hero: the first one is read until the player chooses.
            repair.report("heroId", hero, Value(1));
            so.data().remove("heroId");
        }
    }
    // What the seed holds, made once: every start compares against it.
    struct Reference {
        Value user = storage::seed::user();
        Value skills = storage::seed::skillInfo();
        Value pets = storage::seed::pets();
        Value maps = storage::seed::maps();
        Value boss = storage::seed::bossSkills();
        Value pvp = storage::seed::pvpUsers();
        Value petRow = Value::object();
        Reference() { petRow.set("id", 0); }
    };
    static const Reference ref;
    const Value& user = ref.user;
    if (db.has(tb_user)) {
        const Value record = db.get(tb_user);
        if (record.isObject()) {
            repair.record(record, user, tb_user);
        } else {
            repair.report(tb_user, record, user);
            db.set(tb_user, TypeRepair::copyOf(user));
        }
    }
    repair.table(db, tb_userPet, Value::array(), ref.petRow);
    repair.table(db, tb_Skill_User_Chosen, Value::array(), ref.skills.at(0));
    repair.table(db, tb_Skill_Info, ref.skills, ref.skills.at(0));
    repair.table(db, tb_Pet, ref.pets, ref.pets.at(0));
    repair.table(db, tb_Map, ref.maps, ref.maps.at(0));
    repair.table(db, tb_skill_Boss_Define, ref.boss, ref.boss.at(0));
    const Value& pvp = ref.pvp;
    repair.table(db, tb_Info_User_PVP, pvp, pvp.at(0));

    using Bound = TypeRepair::Bound;
    repair.bounds(db, tb_user, user,
                  {Bound{"lvMap", isProgress, "a progress from 0 to 100", 0, 100, true}});
    repair.bounds(db, tb_userPet, Value::array(), {Bound{"id", isPet, "a pet"}});
    const std::initializer_list<Bound> skillRow = {Bound{"id", isSkill, "a skill"},
                                                   Bound{"delay", isDelay, "1 to 3600 seconds"}};
    repair.bounds(db, tb_Skill_User_Chosen, Value::array(), skillRow);
    repair.bounds(db, tb_Skill_Info, ref.skills, skillRow);
    repair.bounds(db, tb_Pet, ref.pets,
                  {Bound{"id", isPet, "a pet"}, Bound{"diff", isDifficulty, "1 to 1000"}});
    repair.bounds(db, tb_Map, ref.maps, {Bound{"id", isChapter, "a chapter"}});
    repair.bounds(db, tb_skill_Boss_Define, ref.boss,
                  {Bound{"id", isPet, "a pet"}, Bound{"s", isSkill, "a list of skills"}});
    repair.bounds(db, tb_Info_User_PVP, pvp,
                  {Bound{"id", isPvpUser, "an opponent"}, Bound{"s", isPvpSkills, "0 to 10"}});
}

void LocalData::seed() {
    db = Value::object();
    db.set(tb_Skill_User_Chosen, Value::array());
    db.set(tb_Skill_Info, storage::seed::skillInfo());
    db.set(tb_skill_Boss_Define, storage::seed::bossSkills());
    db.set(tb_Info_User_PVP, storage::seed::pvpUsers());
    db.set(tb_Map, storage::seed::maps());
    db.set(tb_user, storage::seed::user());
    db.set(tb_userPet, Value::array());
    db.set(tb_Pet, storage::seed::pets());
    so.set("db", db);
    so.flush();  // a failed write is logged by the store; the game plays on from memory
}

void LocalData::saveSO() {
    so.set("db", db);
    so.flush();
}

void LocalData::saveHeroChosen() {
    so.set("heroId", UserInfo::heroChosen);
    so.flush();
}

void LocalData::getHeroChosenFromSo() {
    // The start-up has said so of a stored id that is no hero.
    const std::int64_t hero = so.get("heroId").asInt();
    UserInfo::heroChosen = isHero(hero) ? static_cast<std::int32_t>(hero) : 1;
}

LocalData::Value LocalData::selectTable(const std::string& col, const std::string& table,
                                        const Value& val) const {
    const Value t = db.get(table);
    if (isNoValue(val)) return t.get(col);
    const std::string key = val.toText();
    for (std::size_t i = 0; i < t.size(); ++i) {
        const Value row = t.at(i);
        if (row.has(col) && row.get(col).toText() == key) return row;
    }
    return Value();
}

LocalData::Value LocalData::selectAllTable(const std::string& table) const {
    return db.get(table);
}

void LocalData::updateTable(const std::string& col, const std::string& table, const Value& val) {
    Value t = db.get(table);
    if (!t.isObject()) return;
    t.set(col, val);
    saveSO();
}

void LocalData::insertTbUserPet(const Value& val) {
    Value t = db.get(tb_userPet);
    if (t.isArray()) {
        Value pet = Value::object();
        pet.set("id", val.get("id"));
        t.push(pet);
    } else {
        std::cerr << "storage: no " << tb_userPet << " table; pet " << val.get("id").toText()
                  << " not recorded\n";
    }
    UserInfo::aPetUser = t;
}

void LocalData::saveListSkillChosen() {
    db.set(tb_Skill_User_Chosen, UserInfo::lstSkillIdUserChosen);
    saveSO();
}
