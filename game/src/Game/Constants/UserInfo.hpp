#pragma once
#include <cstdint>
#include <vector>

#include "engine/Store.hpp"

// The player's profile in memory. The three lists that come from the local
// database are the stored arrays themselves, not copies.
class UserInfo {
public:
    UserInfo() = delete;
    using Value = engine::store::Value;

    static inline std::int32_t petIdOp = 0;
    // Owned-pet rows {id}; null until start-up.
    static inline Value aPetUser;
    // Entry i is the reward pet that grants skill i + 1.
    static inline const std::vector<std::int32_t> lstSkillByPet = {11, 21, 31, 41, 51,
                                                                   61, 71, 81, 91, 101};
    static inline Value lstSkillInGame = Value::array();
    // The skill bar: whole skill rows {id, delay, desc, detail}.
    static inline Value lstSkillIdUserChosen = Value::array();
    static inline std::vector<std::int32_t> lstSkillIdOwner;
    static inline std::int32_t heroChosen = 1;

    // Rebuilds lstSkillIdOwner from the owned pets, in skill order.
    static void addSkillOwner();
    // The skill the reward pet grants, or 0.
    static std::int32_t getIdSkillByIdPet(std::int32_t idPet);

    static void reset();
};
