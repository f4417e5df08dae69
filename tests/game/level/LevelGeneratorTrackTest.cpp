/*
 * Lays whole tracks in a loaded race scene and checks blocks, path points and level length against
 * rules recomputed in the tests. The first engine frame after loading generates the level, so
 * settings overwritten before it shape that first track, while a second generation is started by
 * an explicit call. Blocks follow one another along z, their anchors become the path points in the
 * same order, and the length of the resulting path becomes the level's distance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/level/LevelGenerator.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/physics/Physics.h"
#include "tests/game/support/RaceScene.h"

namespace {
constexpr float kEps = 1e-3f;

// The division truncates before the multiplication, so level 20 gives 6 * 2 = 12, level 12 gives
// 8, and level 7 gives 4, which is raised to 5.
int32_t ExpectedBlocks(int32_t level) {  // increase level 3, value 2, bounds [5, 12]
  const int32_t n = (level / 3) * 2;
  return n < 5 ? 5 : n > 12 ? 12 : n;
}

Bounds BoundsOf(const Ground& g) { return g.Collider->bounds(); }
}  // namespace

TEST(LevelGeneratorTrack, FirstFrameLaysTheTrackByTheRules) {
  static constexpr int32_t kLevels[] = {0, 7, 12, 20, 30};
  bool sawHill = false;
  for (int32_t levelIndex : kLevels) {
    for (uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << "level " << levelIndex << " seed " << seed);
      RaceScene scene;
      ASSERT_TRUE(scene.Load(levelIndex, seed));
      scene.engine.RunFrame(1.0f / 60);

      const auto& blocks = scene.generator->InstantiatedBlocks();
      ASSERT_EQ(scene.generator->LevelBlocksNumber(), ExpectedBlocks(levelIndex));
      // The block number covers the first block and the random ones; the finish line comes on top,
      // so level 0 lays 5 + 1.
      ASSERT_EQ(static_cast<int32_t>(blocks.size()), ExpectedBlocks(levelIndex) + 1);
      EXPECT_EQ(blocks.back()->sceneObject().Tag(), "FinishLine");
      EXPECT_EQ(scene.generator->transform().childCount(), static_cast<int>(blocks.size()));

      const std::vector<MonsterType>& offered = scene.generator->AvailabeType;
      const Ground& first = *blocks.front();
      // With its collider centred on its origin, a 10 unit block stands at z 5, so the track
      // begins at 0.
      EXPECT_NEAR(first.transform().position().z, first.Collider->center.z + 0.5f * first.Collider->size.z, kEps);
      EXPECT_NEAR(first.transform().position().y, 0.0f, kEps);
      for (size_t i = 1; i < blocks.size(); ++i) {
        const Ground& prev = *blocks[i - 1];
        const Ground& cur = *blocks[i];
        const Vector3 p = prev.transform().position(), c = cur.transform().position();
        EXPECT_EQ(c.x, 0.0f);
        if (i + 1 < blocks.size()) {
          EXPECT_NE(cur.BlockMonsterType, prev.BlockMonsterType) << "block " << i;
          EXPECT_NE(std::ranges::find(offered, cur.BlockMonsterType), offered.end()) << "block " << i;
        }
        // Facing edges must meet: a block at 5 with length 10 ends at 10, so an 8 unit block after
        // it stands at 14.
        EXPECT_NEAR(c.z - 0.5f * BoundsOf(cur).size.z, p.z + 0.5f * BoundsOf(prev).size.z, kEps) << "gap before " << i;
        // Only a hill lifts what follows, by the height of its top above its own position; adding
        // p.y carries earlier hills along.
        const float top =
            prev.BlockType == eBlocks::Hill ? prev.Collider->center.y + 0.5f * BoundsOf(prev).size.y : 0.0f;
        EXPECT_NEAR(c.y, p.y + top, kEps) << "height of " << i;
        sawHill = sawHill || prev.BlockType == eBlocks::Hill;
      }
    }
  }
  EXPECT_TRUE(sawHill) << "the seeds never placed a hill, so the raise was not checked";
}

TEST(LevelGeneratorTrack, PathRunsThroughEveryAnchorInOrder) {
  RaceScene scene;
  ASSERT_TRUE(scene.Load(12, 7));
  scene.engine.RunFrame(1.0f / 60);

  std::vector<Vector3> anchors;
  // Anchors are local to their block, so each is turned by its rotation and moved to its position,
  // without scale.
  for (const Handle<Ground>& block : scene.generator->InstantiatedBlocks())
    for (const Vector3& a : block->AnchorOffset)
      anchors.push_back(block->transform().position() + block->transform().rotation() * a);
  ASSERT_EQ(scene.generator->Points.size(), anchors.size());

  const VertexPath& path = scene.path->path();
  // Starts below zero so that a first anchor at distance 0 passes the strict order check.
  float previous = -1.0f, polyline = 0.0f;
  for (size_t i = 0; i < anchors.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(Vector3::Distance(scene.generator->Points[i], anchors[i]), 0.0f, kEps);
    const float d = path.ClosestDistance(anchors[i]);
    EXPECT_NEAR(Vector3::Distance(path.PointAtDistance(d, EndOfPathInstruction::Stop), anchors[i]), 0.0f, 0.01f);
    EXPECT_GT(d, previous);
    previous = d;
    if (i > 0) polyline += Vector3::Distance(anchors[i - 1], anchors[i]);
  }
  EXPECT_NEAR(path.ClosestDistance(anchors.back()), path.Length(), 0.01f);
  EXPECT_FLOAT_EQ(scene.level->LevelDistanceLength, path.Length());
  // A path through the anchors in order cannot be shorter than the straight segments joining them;
  // the factor 1.2 bounds how far its curves may swing out.
  EXPECT_GE(path.Length(), polyline - kEps);
  EXPECT_LT(path.Length(), polyline * 1.2f);
}

TEST(LevelGeneratorTrack, ThreeAnchorBlockAddsItsPointsBetweenItsNeighbours) {
  // Only water templates beside the first block: every random block is the curve.
  RaceScene scene;
  ASSERT_TRUE(scene.Load(0, 3));
  ASSERT_TRUE(JsonForm::FromJsonOverwrite(R"({"m_BlockTemplates": [{"asset": "BlockWaterCurve"}],
                                              "m_MonstersDefault": ["Water", "Fire", "Ice"]})",
                                          *scene.generator));
  scene.engine.RunFrame(1.0f / 60);
  const auto& blocks = scene.generator->InstantiatedBlocks();
  ASSERT_EQ(blocks.size(), 6u);  // first, four curves, finish
  ASSERT_EQ(scene.generator->Points.size(), 1u + 4u * 3u + 1u);
  for (size_t b = 1; b + 1 < blocks.size(); ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(blocks[b]->BlockMonsterType, MonsterType::Water);
    for (size_t a = 0; a < 3; ++a) {
      const Vector3 expected = blocks[b]->transform().position() + blocks[b]->AnchorOffset[a];
      // Point 0 belongs to the first block, so anchor 1 of block 2 is point 1 + 3 + 1 = 5.
      EXPECT_NEAR(Vector3::Distance(scene.generator->Points[1 + (b - 1) * 3 + a], expected), 0.0f, kEps);
    }
  }
}

TEST(LevelGeneratorTrack, SecondGenerationRemovesTheOldBlocksAtTheEndOfItsFrame) {
  RaceScene scene;
  ASSERT_TRUE(scene.Load(3, 11));
  scene.engine.RunFrame(1.0f / 60);
  // A copy, because the generator's own list holds the new blocks after the next generation.
  const std::vector<Handle<Ground>> old = scene.generator->InstantiatedBlocks();
  int generated = 0;
  ScopedHandler count(LevelGenerator::OnLevelGenerated, [&generated] { ++generated; });

  scene.manager->LoadLevel();
  EXPECT_EQ(generated, 1);
  const auto& fresh = scene.generator->InstantiatedBlocks();
  for (const auto& h : old) EXPECT_TRUE(h) << "destroyed before the end of the frame";
  // Destruction is deferred, so both tracks hang under the generator until the frame has run.
  EXPECT_EQ(scene.generator->transform().childCount(), static_cast<int>(old.size() + fresh.size()));
  scene.engine.RunFrame(1.0f / 60);
  for (const auto& h : old) EXPECT_FALSE(h);
  EXPECT_EQ(scene.generator->transform().childCount(), static_cast<int>(fresh.size()));
  for (const auto& h : fresh) EXPECT_TRUE(h);
}

TEST(LevelGeneratorTrack, NoTemplateOfAnOfferedTypeLaysNothingButStillAnnounces) {
  RaceScene scene;
  ASSERT_TRUE(scene.Load(0, 5));
  scene.engine.RunFrame(1.0f / 60);
  const float length = scene.level->LevelDistanceLength;
  ASSERT_GT(length, 0.0f);
  // Emptied after a good first track, so there are old blocks to remove and an old length to
  // compare with.
  ASSERT_TRUE(JsonForm::FromJsonOverwrite(R"({"m_BlockTemplates": []})", *scene.generator));
  int generated = 0;
  ScopedHandler count(LevelGenerator::OnLevelGenerated, [&generated] { ++generated; });
  LogCapture log;
  scene.generator->GenerateLevel();
  EXPECT_TRUE(log.Has(LogLevel::Error, "Error with available blocks length"));
  EXPECT_EQ(generated, 1);
  EXPECT_TRUE(scene.generator->InstantiatedBlocks().empty());
  EXPECT_TRUE(scene.generator->Points.empty());
  EXPECT_EQ(scene.generator->AvailabeType.size(), 3u);
  // The failed generation leaves the previous track's length in place.
  EXPECT_EQ(scene.level->LevelDistanceLength, length);
  scene.engine.RunFrame(1.0f / 60);
  EXPECT_EQ(scene.generator->transform().childCount(), 0);
}

TEST(LevelGeneratorTrack, OneTypeOnlyRepeatsWithoutDrawingForever) {
  // Two Fire templates and nothing else: the re-draw can never find another type.
  RaceScene scene;
  ASSERT_TRUE(scene.Load(0, 9));
  ASSERT_TRUE(JsonForm::FromJsonOverwrite(R"({"m_BlockTemplates": [{"asset": "BlockFire"}, {"asset": "BlockFireSmall"}],
                                              "m_MonstersDefault": ["Earth", "Water", "Fire"]})",
                                          *scene.generator));
  scene.engine.RunFrame(1.0f / 60);
  const auto& blocks = scene.generator->InstantiatedBlocks();
  ASSERT_EQ(scene.generator->AvailableBlockTemplates().size(), 2u);
  ASSERT_EQ(blocks.size(), 6u);
  // Neighbours of the same type are accepted when no other offered type has a template.
  for (size_t i = 1; i + 1 < blocks.size(); ++i) EXPECT_EQ(blocks[i]->BlockMonsterType, MonsterType::Fire);
}

TEST(LevelGeneratorTrack, SingleBlockTrackIsFirstBlockAndFinish) {
  RaceScene scene;
  ASSERT_TRUE(scene.Load(30, 4));
  // Level 30 would ask for 20 blocks; both bounds at 1 cut that to the first block alone.
  ASSERT_TRUE(JsonForm::FromJsonOverwrite(R"({"m_LevelBlocksMin": 1, "m_LevelBlocksMax": 1})", *scene.generator));
  scene.engine.RunFrame(1.0f / 60);
  const auto& blocks = scene.generator->InstantiatedBlocks();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[1]->sceneObject().Tag(), "FinishLine");
  EXPECT_EQ(scene.generator->Points.size(), 2u);
}
