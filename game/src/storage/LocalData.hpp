#pragma once
// The game's local database: the tables kept in the local store "storage_v2",
// seeded on the first start. Reads hand out the stored tables and rows
// themselves, so changing what a read returned changes the store in memory;
// only some operations flush (see each one).
#include <string>

#include "GameInfo.hpp"
#include "engine/Store.hpp"

class LocalData {
public:
    using Value = engine::store::Value;

    static inline const std::string STORE_NAME = "storage_v2";

    // Opens the store under `dataDir` and seeds it when it holds no database
    // (or neither the save nor its previous copy can be read).
    explicit LocalData(
        const std::string& dataDir = engine::store::defaultDataDir(GAME_DATA_FOLDER));

    engine::store::LocalStore so;
    const std::string tb_user = "tbUser";
    const std::string tb_userPet = "tbUserPet";
    const std::string tb_Pet = "tbPet";
    const std::string tb_Map = "tbMap";
    const std::string tb_SkillPet = "tbSkillPet";  // never created, never read
    const std::string tb_Skill_Info = "tb_Skill_Info";
    const std::string tb_Skill_User_Chosen = "tbSkillUserChosen";
    const std::string tb_skill_Boss_Define = "tSBDf";
    const std::string tb_Info_User_PVP = "tIUPVP";
    // The store's own `db` object, not a copy.
    Value db;

    // Puts `db` back under the store's key and flushes.
    void saveSO();
    // Stores UserInfo::heroChosen as `heroId` and flushes.
    void saveHeroChosen();
    // UserInfo::heroChosen from `heroId`, or 1 when it is absent or 0. No flush.
    void getHeroChosenFromSo();
    // With no value (absent, null, 0 or ""): the field `col` of the table itself.
    // Otherwise the first row of the array table whose `col`, written as text,
    // equals `val` written as text; null when none does. No flush.
    Value selectTable(const std::string& col, const std::string& table,
                      const Value& val = Value()) const;
    // The stored table itself; null when it is missing. No flush.
    Value selectAllTable(const std::string& table) const;
    // Sets a field of a record table and saves; an array or missing table is left
    // alone and nothing is flushed.
    void updateTable(const std::string& col, const std::string& table, const Value& val);
    // Appends {id} to "tbUserPet" and points UserInfo::aPetUser at that table.
    // No flush: the row goes out with the next save of any kind.
    void insertTbUserPet(const Value& val);
    // Makes UserInfo::lstSkillIdUserChosen (the list itself) the skill-bar table and saves.
    void saveListSkillChosen();

private:
    void seed();
    // Puts fields of the wrong type back to their seeded values (one line each).
    void repairTypes();
};
