#pragma once
// The constant tables written into a new local database on the first start.
#include "engine/Store.hpp"

namespace storage::seed {

engine::store::Value skillInfo();   // the twelve skill rows
engine::store::Value bossSkills();  // the NPC side's skills against pets 2..101
engine::store::Value pvpUsers();    // the 59 PvP opponent rows
engine::store::Value maps();        // the pets of map pages 1..10
engine::store::Value user();        // the progress record of a new player
engine::store::Value pets();        // the 111 pet rows

}  // namespace storage::seed
