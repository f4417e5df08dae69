#include <gtest/gtest.h>

#include <string>

#include "game/level/LevelGenerator.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneFile.h"
#include "platform/physics/Physics.h"
#include "tests/game/support/RaceScene.h"

// Block counts under authored settings, the raise after hills and blocks without anchors.
namespace {
constexpr float kEps = 1e-3f;

/// A Fire block template of the given length with no anchor points.
SceneObject* BareFireBlock(Engine& engine, const std::string& name, float length) {
  SceneObject* t = engine.CreateTemplate(name);
  t->SetTag("Block");
  BoxCollider* box = t->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {4.0f, 1.0f, length};
  Ground* ground = t->AddComponent<Ground>();
  ground->BlockMonsterType = MonsterType::Fire;
  ground->Collider = box;
  ground->AnchorOffset.clear();
  engine.Get<AssetRegistry>().AddTemplate(t);
  return t;
}
}  // namespace

TEST(GroundBlock, NewGroundHasOneAnchorAtItsOriginAndIsANormalFireBlock) {
  Engine engine;
  const Ground* g = engine.CreateObject("Block")->AddComponent<Ground>();
  EXPECT_EQ(g->BlockType, eBlocks::Normal);
  EXPECT_EQ(g->BlockMonsterType, MonsterType::Fire);
  EXPECT_FALSE(g->Collider);
  EXPECT_EQ(g->AnchorOffset, std::vector<Vector3>{Vector3::Zero()});
  EXPECT_EQ(g->Size, (Vector3{0, 0, 20}));
  EXPECT_EQ(g->Normal, (Vector3{0, 0, 1}));
  EXPECT_EQ(g->PivotOffset, Vector3::Zero());
}

TEST(LevelGeneratorLayout, BlockCountFollowsStepsAndBoundsMinimumFirst) {
  struct Case {
    int32_t increaseLevel, increaseValue, min, max, level, blocks, start = 0;
  };
  static constexpr Case kCases[] = {
      {3, 1, 6, 40, 0, 10, 10},                 // the start before any step
      {3, 1, 6, 40, 8, 12, 10},                 // 10 + 8 / 3
      {3, 1, 6, 40, 200, 40, 10},               // 10 + 66, cut to the maximum
      {1, 1000000, 6, 40, 2147483647, 40, 10},  // far past the 32-bit range, still the maximum
      {3, 1, 6, 40, 0, 6, -4},                  // below the minimum
      {3, 2, 5, 12, 7, 5},                      // (7 / 3) * 2 = 4, raised to the minimum
      {3, 2, 5, 12, 20, 12},                    // exactly the maximum
      {3, 2, 5, 12, 30, 12},                    // 20, cut to the maximum
      {3, 2, 5, 12, 17, 10},                    // inside the bounds
      {3, 2, 8, 4, 9, 8},                       // crossed bounds, 6 is below one and above the other: the minimum wins
      {3, 2, 8, 4, 30, 4},                      // crossed bounds, 20 is above both
      {3, 2, 8, 4, 0, 8},
      {0, 2, 5, 12, 30, 5},  // no step size: no steps
      {4, 3, 2, 9, 11, 6},   // truncated: 11 / 4 = 2 steps
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "step " << c.increaseLevel << " x" << c.increaseValue << " [" << c.min << ", "
                                    << c.max << "] level " << c.level);
    RaceScene scene;
    ASSERT_TRUE(scene.Load(c.level, 40 + uint64_t(c.level)));
    const std::string json = "{\"m_LevelBlocksIncreaseLevel\": " + std::to_string(c.increaseLevel) +
                             ", \"m_LevelBlocksIncreaseValue\": " + std::to_string(c.increaseValue) +
                             ", \"m_LevelBlocksMin\": " + std::to_string(c.min) +
                             ", \"m_LevelBlocksMax\": " + std::to_string(c.max) +
                             ", \"m_LevelBlocksStart\": " + std::to_string(c.start) + "}";
    ASSERT_TRUE(JsonForm::FromJsonOverwrite(json, *scene.generator));
    scene.engine.RunFrame(1.0f / 60);
    EXPECT_EQ(scene.generator->LevelBlocksNumber(), c.blocks);
    EXPECT_EQ(static_cast<int32_t>(scene.generator->InstantiatedBlocks().size()), c.blocks + 1);
  }
}

TEST(LevelGeneratorLayout, EveryHillRaisesTheRestAndTheLastOneTheFinishLine) {
  // Hills are the only random blocks: each one sits on the top of the one before.
  RaceScene scene;
  ASSERT_TRUE(scene.Load(0, 13));
  ASSERT_TRUE(JsonForm::FromJsonOverwrite(R"({"m_BlockTemplates": [{"asset": "BlockEarthHill"}],
                                              "m_MonstersDefault": ["Fire", "Water", "Earth"]})",
                                          *scene.generator));
  scene.engine.RunFrame(1.0f / 60);
  const auto& blocks = scene.generator->InstantiatedBlocks();
  ASSERT_EQ(blocks.size(), 6u);  // first, four hills, finish
  const Ground& hill = *blocks[1];
  ASSERT_EQ(hill.BlockType, eBlocks::Hill);
  const float rise = hill.Collider->center.y + 0.5f * hill.Collider->bounds().size.y;
  ASSERT_GT(rise, 0.0f);
  EXPECT_NEAR(blocks[1]->transform().position().y, 0.0f, kEps) << "the first block is not a hill";
  for (size_t i = 2; i < blocks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(blocks[i]->transform().position().y, rise * float(i - 1), kEps);
  }
  EXPECT_EQ(blocks.back()->sceneObject().Tag(), "FinishLine");
  EXPECT_NEAR(blocks.back()->transform().position().y, blocks[4]->transform().position().y + rise, kEps);
}

TEST(LevelGeneratorLayout, BlocksWithoutAnchorsAddNoPathPoints) {
  RaceScene scene;
  ASSERT_TRUE(scene.Load(0, 17));
  BareFireBlock(scene.engine, "BareFire", 8.0f);
  ASSERT_TRUE(JsonForm::FromJsonOverwrite(
      R"({"m_BlockTemplates": [{"asset": "BareFire"}], "m_MonstersDefault": ["Water", "Earth", "Fire"]})",
      *scene.generator));
  scene.engine.RunFrame(1.0f / 60);
  const auto& blocks = scene.generator->InstantiatedBlocks();
  ASSERT_EQ(blocks.size(), 6u);
  for (size_t i = 1; i + 1 < blocks.size(); ++i) EXPECT_TRUE(blocks[i]->AnchorOffset.empty());
  std::vector<Vector3> expected;
  for (const Ground* g : {blocks.front().Get(), blocks.back().Get()})
    for (const Vector3& a : g->AnchorOffset)
      expected.push_back(g->transform().position() + g->transform().rotation() * a);
  ASSERT_EQ(scene.generator->Points.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(Vector3::Distance(scene.generator->Points[i], expected[i]), 0.0f, kEps) << i;
  // Four bare blocks still take their length on the track.
  EXPECT_NEAR(blocks.back()->transform().position().z - blocks.front()->transform().position().z,
              0.5f * 10.0f + 4 * 8.0f + 0.5f * 4.0f, kEps);
}

// Templates that are turned, stretched and whose colliders are off their origin: the first
// block stands on its collider's local centre and size, later blocks take their length from
// their world bounds, and anchors turn with the block without being stretched.
TEST(LevelGeneratorLayout, TurnedStretchedAndOffsetTemplatesArePlacedByTheirColliders) {
  RaceScene scene;
  ASSERT_TRUE(scene.Load(0, 19));
  SceneObject* first = BareFireBlock(scene.engine, "OffsetFirst", 6.0f);
  first->GetComponent<BoxCollider>()->center = {0, 0, 1};
  first->GetComponent<Ground>()->AnchorOffset = {{0, 0, -3}};
  // Turned a quarter about y and stretched twice along its own x: its 3-unit width becomes
  // 6 units along the track; its own 10-unit length lies across it.
  SceneObject* turned = BareFireBlock(scene.engine, "TurnedFire", 10.0f);
  turned->GetComponent<BoxCollider>()->size = {3, 1, 10};
  turned->GetComponent<BoxCollider>()->center = {0.5f, 0.25f, 0};
  turned->transform().SetLocalEulerAngles({0, 90, 0});
  turned->transform().SetLocalScale({2, 1, 1});
  turned->GetComponent<Ground>()->AnchorOffset = {{1, 0, 0}, {0, 0, 2}};
  ASSERT_TRUE(JsonForm::FromJsonOverwrite(R"({"m_FirstBlock": {"asset": "OffsetFirst"},
                                              "m_BlockTemplates": [{"asset": "TurnedFire"}],
                                              "m_MonstersDefault": ["Water", "Earth", "Fire"]})",
                                          *scene.generator));
  scene.engine.RunFrame(1.0f / 60);
  const auto& blocks = scene.generator->InstantiatedBlocks();
  ASSERT_EQ(blocks.size(), 6u);
  const float finishDepth = blocks.back()->Collider->bounds().size.z;

  // The first block: local centre z 1 + half its local length 3.
  EXPECT_NEAR(Vector3::Distance(blocks[0]->transform().position(), {0, 0, 4}), 0.0f, kEps);
  // Then 3 (half the first block) + 3 (half the turned block's 6 units), and 6 between turned blocks.
  std::vector<float> z = {4, 10, 16, 22, 28, 28 + 3 + 0.5f * finishDepth};
  for (size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE(i);
    const Vector3 p = blocks[i]->transform().position();
    EXPECT_NEAR(p.x, 0.0f, kEps);
    EXPECT_NEAR(p.y, 0.0f, kEps);
    EXPECT_NEAR(p.z, z[i], kEps);
  }
  for (size_t i = 1; i + 1 < blocks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(Quaternion::Angle(blocks[i]->transform().rotation(), Quaternion::Euler({0, 90, 0})), 0.0f, 0.01f);
  }

  // Path points: the first block's anchor, then per turned block its local x (1, 0, 0) turned
  // to (0, 0, -1) and its local z (0, 0, 2) turned to (2, 0, 0), neither stretched.
  const std::vector<Vector3>& points = scene.generator->Points;
  ASSERT_EQ(points.size(), 1u + 4 * 2 + blocks.back()->AnchorOffset.size());
  EXPECT_NEAR(Vector3::Distance(points[0], {0, 0, 1}), 0.0f, kEps);
  for (size_t b = 0; b < 4; ++b) {
    SCOPED_TRACE(b);
    EXPECT_NEAR(Vector3::Distance(points[1 + 2 * b], {0, 0, z[b + 1] - 1}), 0.0f, kEps);
    EXPECT_NEAR(Vector3::Distance(points[2 + 2 * b], {2, 0, z[b + 1]}), 0.0f, kEps);
  }
}
