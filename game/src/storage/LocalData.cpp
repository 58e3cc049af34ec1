#include "storage/LocalData.hpp"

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

}  // namespace

LocalData::LocalData(const std::string& dataDir) : so(STORE_NAME, dataDir) {
    const Value stored = so.get("db");
    if (!stored.isNull() && !stored.isObject()) {
        // A database that is no object holds no table the game could use.
        so.moveAside("holds a db that is not an object");
    }
    if (so.get("db").isNull()) seed();
    db = so.get("db");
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
    const auto hero = static_cast<std::int32_t>(so.get("heroId").asInt());
    UserInfo::heroChosen = hero != 0 ? hero : 1;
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
