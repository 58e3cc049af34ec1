/*
 * Checks how owned pets turn into skill ids, using pet rows built as store values and the static
 * UserInfo fields.
 */
#include <gtest/gtest.h>

#include "Game/Constants/UserInfo.hpp"

using engine::store::Value;

namespace {
Value pets(std::initializer_list<int> ids) {
    Value a = Value::array();
    for (int id : ids) {
        Value row = Value::object();
        row.set("id", id);
        a.push(row);
    }
    return a;
}
}  // namespace

TEST(UserInfo, OwnedSkillsComeInSkillOrder) {
    UserInfo::reset();
    // Pets 31 and 11 give skills 3 and 1, pet 5 gives none, and the result is sorted.
    UserInfo::aPetUser = pets({31, 11, 5});
    UserInfo::addSkillOwner();
    EXPECT_EQ(UserInfo::lstSkillIdOwner, (std::vector<std::int32_t>{1, 3}));
    UserInfo::aPetUser = pets({});
    // The list is rebuilt on each call, not appended to.
    UserInfo::addSkillOwner();
    EXPECT_TRUE(UserInfo::lstSkillIdOwner.empty());
    UserInfo::aPetUser = pets({101, 21, 101});
    UserInfo::addSkillOwner();
    EXPECT_EQ(UserInfo::lstSkillIdOwner, (std::vector<std::int32_t>{2, 10, 10}));
}

TEST(UserInfo, RewardPetsGiveTheirSkill) {
    // Only ids ending in 1 give a skill here, the id divided by ten: 101 gives 10. Others give 0.
    const std::pair<int, int> cases[] = {{11, 1}, {41, 4}, {101, 10}, {40, 0}, {12, 0}, {0, 0}};
    for (auto [pet, skill] : cases) EXPECT_EQ(UserInfo::getIdSkillByIdPet(pet), skill) << pet;
}
