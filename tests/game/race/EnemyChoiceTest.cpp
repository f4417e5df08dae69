#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "game/race/EnemyBehavior.h"
#include "platform/core/Engine.h"
#include "platform/base/Random.h"

namespace {
using MT = MonsterType;
constexpr std::optional<MT> kKeep = std::nullopt;

struct ChoiceCase {
  const char* name;
  MT block;
  MT current;
  std::vector<MT> offered;
  std::optional<MT> expected;
};
}  // namespace

// The rows that never draw: the random generator must be left exactly where it was.
TEST(EnemyChoice, FixedAnswersDrawNothing) {
  Engine engine;
  const ChoiceCase cases[] = {
      {"neutral block keeps", MT::None, MT::Earth, {MT::Earth, MT::Water}, kKeep},
      {"Fire block gives Fire", MT::Fire, MT::Water, {MT::Earth, MT::Water}, MT::Fire},
      {"Fire block gives Fire again", MT::Fire, MT::Fire, {MT::Fire}, MT::Fire},
      {"Fire block without an offer", MT::Fire, MT::Ice, {}, MT::Fire},
      {"own type keeps", MT::Earth, MT::Earth, {MT::Water, MT::Ice}, kKeep},
      {"no offer keeps", MT::Water, MT::Earth, {}, kKeep},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Random::InitState(42);
    EXPECT_EQ(EnemyBehavior::ChooseMonster(c.block, c.current, c.offered), c.expected);
    const uint64_t next = Random::Next();
    Random::InitState(42);
    EXPECT_EQ(next, Random::Next());
  }
}

// Another type: one uniform draw among the offered types, from the seeded global generator.
TEST(EnemyChoice, OtherBlocksDrawUniformlyAmongTheOffer) {
  Engine engine;
  const std::vector<MT> offered = {MT::Fire, MT::Earth, MT::Water, MT::Ghost};
  constexpr int kDraws = 4000;
  for (MT block : {MT::Water, MT::Spider}) {  // offered or not, the draw is the same
    SCOPED_TRACE(int(block));
    Random::InitState(7);
    std::array<int, 4> counts{};
    std::vector<MT> first;
    for (int i = 0; i < kDraws; ++i) {
      const std::optional<MT> choice = EnemyBehavior::ChooseMonster(block, MT::Ice, offered);
      ASSERT_TRUE(choice.has_value());
      const auto at = std::find(offered.begin(), offered.end(), *choice);
      ASSERT_NE(at, offered.end());
      ++counts[size_t(at - offered.begin())];
      if (i < 32) first.push_back(*choice);
    }
    for (int n : counts) {
      EXPECT_GT(n, kDraws / 4 - 200);
      EXPECT_LT(n, kDraws / 4 + 200);
    }
    // Same seed, same choices: the draw comes from the global generator and nothing else.
    Random::InitState(7);
    for (MT expected : first) EXPECT_EQ(EnemyBehavior::ChooseMonster(block, MT::Ice, offered), expected);
  }
  // With one offered type every draw returns it.
  Random::InitState(3);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(EnemyBehavior::ChooseMonster(MT::Earth, MT::Water, {{MT::Ghost}}), MT::Ghost);
}

// The authored skill: a chance to take the block's own type before the uniform draw, growing
// with the level and capped; at 0 the choice is the uniform draw with the same one draw.
TEST(EnemyChoice, AMatchChanceTakesTheBlocksOwnTypeThatOften) {
  Engine engine;
  const std::vector<MT> offered = {MT::Earth, MT::Water, MT::Ice, MT::Poison};
  struct Case {
    float chance;
    double leastShare, mostShare;  // of 2000 choices on a Water block
  };
  static constexpr Case kCases[] = {{0.0f, 0.2, 0.3}, {0.5f, 0.58, 0.67}, {1.0f, 1.0, 1.0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.chance);
    Random::InitState(7);
    int matched = 0;
    for (int i = 0; i < 2000; ++i)
      matched += EnemyBehavior::ChooseMonster(MT::Water, MT::Earth, offered, c.chance) == MT::Water;
    EXPECT_GE(matched / 2000.0, c.leastShare);
    EXPECT_LE(matched / 2000.0, c.mostShare);
  }
  // At chance 0 the generator moves exactly as the rule's one draw moves it.
  Random::InitState(9);
  EnemyBehavior::ChooseMonster(MT::Water, MT::Earth, offered, 0.0f);
  const uint64_t withKnob = Random::Next();
  Random::InitState(9);
  EnemyBehavior::ChooseMonster(MT::Water, MT::Earth, offered);
  EXPECT_EQ(Random::Next(), withKnob);
  // A block type the level does not offer is never taken outright.
  Random::InitState(3);
  for (int i = 0; i < 50; ++i)
    EXPECT_NE(EnemyBehavior::ChooseMonster(MT::Spider, MT::Earth, offered, 1.0f), MT::Spider);

  SceneObject* o = engine.CreateObject("Rival");
  EnemyBehavior* rival = o->AddComponent<EnemyBehavior>();
  rival->MatchChance = 0.1f;
  rival->MatchChancePerLevel = 0.02f;
  rival->MatchChanceMax = 0.84f;
  EXPECT_FLOAT_EQ(rival->MatchChanceAt(0), 0.1f);
  EXPECT_FLOAT_EQ(rival->MatchChanceAt(10), 0.3f);
  EXPECT_FLOAT_EQ(rival->MatchChanceAt(1000), 0.84f);
  EXPECT_FLOAT_EQ(rival->MatchChanceAt(-5), 0.1f);
  rival->MatchChance = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(rival->MatchChanceAt(3), 0.0f);
}
