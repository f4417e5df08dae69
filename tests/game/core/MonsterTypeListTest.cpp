// Both enumerations come from one macro list, and their names and values are stored in authored
// data: this pins every name to its value, so a reordered or renumbered list fails here.
#include <gtest/gtest.h>

#include <iterator>

#include "game/core/MonsterType.h"
#include "game/core/ePoolItem.h"

namespace {
struct Stored {
  const char* name;
  int32_t monsterType;
  int32_t poolItem;
};
constexpr Stored kStored[] = {{"Fire", 0, 1},   {"Earth", 1, 2},   {"Water", 2, 3},   {"Ice", 3, 4},
                              {"Poison", 4, 5}, {"Void", 5, 6},    {"None", 6, 7},    {"Ghost", 7, 8},
                              {"Flying", 8, 9}, {"Stairs", 9, 10}, {"Spider", 10, 11}};

void ExpectNamed(const EnumInfo& info, const char* name, int32_t value) {
  EXPECT_STREQ(info.NameOf(value), name);
  int32_t read = -1;
  EXPECT_TRUE(info.ValueOf(name, read));
  EXPECT_EQ(read, value);
}
}  // namespace

TEST(MonsterTypeList, EveryTypeKeepsItsNameAndStoredValues) {
  const EnumInfo& monsters = *DescribeEnum(static_cast<MonsterType*>(nullptr));
  const EnumInfo& pools = *DescribeEnum(static_cast<ePoolItem*>(nullptr));
  EXPECT_EQ(monsters.name, "MonsterType");
  EXPECT_EQ(pools.name, "ePoolItem");
  ASSERT_EQ(monsters.entries.size(), std::size(kStored));
  ASSERT_EQ(pools.entries.size(), std::size(kStored) + 2);  // Item first, FinishLine last
  for (const Stored& s : kStored) {
    SCOPED_TRACE(s.name);
    ExpectNamed(monsters, s.name, s.monsterType);
    ExpectNamed(pools, s.name, s.poolItem);
  }
  ExpectNamed(pools, "Item", 0);
  ExpectNamed(pools, "FinishLine", 12);
  EXPECT_EQ(static_cast<int32_t>(MonsterType::Spider), 10);
  EXPECT_EQ(static_cast<int32_t>(ePoolItem::FinishLine), 12);
}
