/*
 * Ties pets to the skills they grant: a skill's number is its pet's index in lstSkillByPet plus
 * one. addSkillOwner must run again whenever aPetUser changes.
 */
#include "Game/Constants/UserInfo.hpp"

void UserInfo::addSkillOwner() {
    lstSkillIdOwner.clear();
    const std::size_t n = aPetUser.size();
    for (std::size_t i = 0; i < lstSkillByPet.size(); ++i) {
        for (std::size_t k = 0; k < n; ++k) {
            if (aPetUser.at(k).get("id").asInt() == lstSkillByPet[i]) {
                // Pet 31 is at index 2, so it adds skill 3, once for each matching row.
                lstSkillIdOwner.push_back(static_cast<std::int32_t>(i + 1));
            }
        }
    }
}

std::int32_t UserInfo::getIdSkillByIdPet(std::int32_t idPet) {
    for (std::size_t i = 0; i < lstSkillByPet.size(); ++i) {
        if (lstSkillByPet[i] == idPet) return static_cast<std::int32_t>(i + 1);
    }
    return 0;
}

void UserInfo::reset() {
    petIdOp = 0;
    aPetUser = Value();
    lstSkillInGame = Value::array();
    lstSkillIdUserChosen = Value::array();
    lstSkillIdOwner.clear();
    heroChosen = 1;
}
