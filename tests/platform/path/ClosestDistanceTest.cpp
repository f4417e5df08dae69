#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/path/SegmentTree.h"
#include "platform/path/VertexPath.h"
#include "tests/platform/path/PathTracks.h"

namespace {

/// Random points in the track's bounding box, grown by `margin` on every side.
std::vector<Vector3> QueriesAround(const VertexPath& path, float margin, int count, unsigned seed) {
  Vector3 lo = path.Vertices().front(), hi = lo;
  for (const Vector3& v : path.Vertices()) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<Vector3> queries;
  for (int i = 0; i < count; ++i) {
    queries.push_back({lo.x - margin + (hi.x - lo.x + 2 * margin) * unit(rng),
                       lo.y - margin + (hi.y - lo.y + 2 * margin) * unit(rng),
                       lo.z - margin + (hi.z - lo.z + 2 * margin) * unit(rng)});
  }
  return queries;
}

struct TrackCase {
  const char* name;
  std::vector<Vector3> points;
  float spacing;
};

TEST(ClosestDistance, MatchesTheLinearScanOnRandomQueries) {
  const TrackCase cases[] = {
      {"weave", path_tracks::Weave(30), 0.3f},
      {"random walk", path_tracks::RandomWalk(5, 60), 0.2f},
      {"figure eight", path_tracks::FigureEight(0.5f), 0.1f},
      {"two vertices", {{0, 0, 0}, {0, 0, 0.05f}}, 1.0f},
  };
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(c.name);
    VertexPath path(c.points, c.spacing);
    for (const Vector3& q : QueriesAround(path, 5.0f, 500, 17)) {
      const float fast = path.ClosestDistance(q), scan = path.ClosestDistanceLinear(q);
      ASSERT_FLOAT_EQ(fast, scan) << "query " << q.x << " " << q.y << " " << q.z;
      const Vector3 closest = path.ClosestPoint(q);
      EXPECT_NEAR(Vector3::Distance(closest, path.PointAtDistance(fast, EndOfPathInstruction::Stop)), 0.0f, 1e-3f);
    }
  }
}

TEST(ClosestDistance, NoVertexIsCloserThanTheAnswer) {
  VertexPath path(path_tracks::RandomWalk(9, 30), 0.25f);
  for (const Vector3& q : QueriesAround(path, 3.0f, 200, 4)) {
    const float best = Vector3::Distance(path.ClosestPoint(q), q);
    for (const Vector3& v : path.Vertices()) ASSERT_GE(Vector3::Distance(v, q), best - 1e-4f);
  }
}

struct HairpinCase {
  float x;
  bool returnLeg;
};

TEST(ClosestDistance, PicksTheRightLegWhereThePathPassesTwice) {
  constexpr float kGap = 1.0f;
  static constexpr HairpinCase kCases[] = {{-0.5f, false}, {0.2f, false}, {0.45f, false},
                                           {0.55f, true},  {0.8f, true},  {1.6f, true}};
  VertexPath path(path_tracks::Hairpin(kGap), 0.05f);
  for (const HairpinCase& c : kCases) {
    for (float z : {2.0f, 10.0f, 17.0f}) {
      SCOPED_TRACE("x " + std::to_string(c.x) + " z " + std::to_string(z));
      const Vector3 q{c.x, 0.3f, z};
      const float d = path.ClosestDistance(q);
      EXPECT_FLOAT_EQ(d, path.ClosestDistanceLinear(q));
      EXPECT_EQ(d > 0.5f * path.Length(), c.returnLeg);
      // The turn bulges the legs outwards a little near its end; the first ten units are straight.
      EXPECT_NEAR(path.ClosestPoint(q).x, c.returnLeg ? kGap : 0.0f, 0.1f);
      if (z <= 10.0f) {
        EXPECT_NEAR(d, c.returnLeg ? path.Length() - z : z, 1e-3f);
      }
    }
  }
}

TEST(ClosestDistance, FigureEightCrossingResolvesByHeight) {
  // The path crosses the origin three times: at height 0, at half the lift and at the full lift.
  VertexPath path(path_tracks::FigureEight(4.0f), 0.05f);
  const float firstPass = path.ClosestDistance({0, 0.01f, 0}), lastPass = path.ClosestDistance({0, 3.99f, 0});
  EXPECT_LT(firstPass, 0.01f * path.Length());
  EXPECT_GT(lastPass, 0.99f * path.Length());
  const float middle = path.ClosestDistance({0, 2.0f + 0.05f, 0});
  EXPECT_NEAR(middle, 0.5f * path.Length(), 0.01f * path.Length());
}

TEST(SegmentTree, TiesGoToTheLowerSegmentLikeTheScan) {
  // Two parallel segments at equal distance from the query, listed in both orders.
  const std::vector<Vector3> forward{{-1, 0, 0}, {-1, 0, 4}, {1, 0, 4}, {1, 0, 0}};
  SegmentTree tree;
  tree.Build(forward);
  const SegmentTree::Hit hit = tree.Closest(forward, {0, 0, 2});
  EXPECT_EQ(hit.segment, 0);
  EXPECT_EQ(hit.segment, SegmentTree::ClosestLinear(forward, {0, 0, 2}).segment);
  EXPECT_FLOAT_EQ(hit.sqrDistance, 1.0f);
}

TEST(SegmentTree, EmptyTreeReportsNoSegment) {
  SegmentTree tree;
  const std::vector<Vector3> single{{1, 1, 1}};
  tree.Build(single);
  EXPECT_EQ(tree.Closest(single, {0, 0, 0}).segment, -1);
  EXPECT_EQ(SegmentTree::ClosestLinear(single, {0, 0, 0}).segment, -1);
}

}  // namespace

// Leaves hold whole runs of kLeafSize segments except the last, which may be short: every
// remainder, tiny polylines and a rebuild to fewer segments must answer as the scan does, and
// the tree keeps exactly one node per leaf and one per split.
TEST(SegmentTree, MatchesTheScanForEveryLeafRemainder) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> step(-1.0f, 1.0f);
  SegmentTree tree;  // reused across the cases, from larger to smaller and back
  for (int vertices : {2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 17, 18, 33, 101, 64, 3, 258}) {
    SCOPED_TRACE("vertices " + std::to_string(vertices));
    std::vector<Vector3> v{{0, 0, 0}};
    for (int i = 1; i < vertices; ++i) v.push_back(v.back() + Vector3{step(rng), 0.3f * step(rng), 0.5f + step(rng)});
    tree.Build(v);
    const int segments = vertices - 1, leaves = (segments + SegmentTree::kLeafSize - 1) / SegmentTree::kLeafSize;
    EXPECT_EQ(tree.NumNodes(), 2 * leaves - 1);
    for (int q = 0; q < 300; ++q) {
      const Vector3 p = v[static_cast<size_t>(q) % v.size()] + Vector3{3 * step(rng), 3 * step(rng), 3 * step(rng)};
      const SegmentTree::Hit fast = tree.Closest(v, p), scan = SegmentTree::ClosestLinear(v, p);
      ASSERT_EQ(fast.segment, scan.segment);
      ASSERT_EQ(fast.t, scan.t);
      ASSERT_EQ(fast.sqrDistance, scan.sqrDistance);
    }
  }
}
