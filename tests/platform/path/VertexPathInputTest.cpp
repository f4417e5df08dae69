/*
 * Checks how VertexPath treats input it cannot use and how it handles its storage. Three rules run
 * through the tests: a refused setter or Build logs an error and leaves the previous state as it
 * was, a query with a non-finite argument logs an error and answers as for the start, and an empty
 * path returns fixed defaults. LogCapture has to exist before the call under test for its lines to
 * be seen. The last test reads a global allocation counter around rebuilds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/path/VertexPath.h"
// Counts heap allocations so that rebuilds can be checked for reusing their storage.
#include "tests/common/CountingAllocatorDefinitions.h"
#include "tests/platform/path/PathTracks.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(VertexPathInput, ANonFiniteNormalAngleIsRefusedKeepingTheLastOne) {
  VertexPath path(std::vector<Vector3>{{0, 0, 0}, {0, 0, 5}});
  // Sets a known angle first, so a bad value that reset the angle would show up as well as one
  // that was stored.
  path.SetNormalAngle(10.0f);
  for (float bad : {kNaN, -std::numeric_limits<float>::infinity()}) {
    // A new capture for each value lets the comparison demand exactly one line per refused call.
    LogCapture cap;
    path.SetNormalAngle(bad);
    EXPECT_EQ(path.NormalAngle(), 10.0f);
    EXPECT_EQ(cap.Texts(LogLevel::Error),
              std::vector<std::string>{"VertexPath: normal angle is not a finite number; left unchanged"});
  }
}

TEST(VertexPathInput, EmptyPathAnswersSafely) {
  const VertexPath path;
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_EQ(path.Length(), 0.0f);
  EXPECT_EQ(path.PointAtDistance(3.0f), Vector3::Zero());
  // Direction and rotation fall back to forward and identity, not to zeros, so a caller can still
  // orient an object with them.
  EXPECT_EQ(path.DirectionAtDistance(3.0f), Vector3::Forward());
  EXPECT_EQ(path.RotationAtDistance(3.0f), Quaternion::Identity());
  EXPECT_EQ(path.ClosestDistance({1, 2, 3}), 0.0f);
  EXPECT_EQ(path.ClosestDistanceLinear({1, 2, 3}), 0.0f);
  EXPECT_EQ(path.ClosestPoint({1, 2, 3}), Vector3::Zero());
}

// Each row spoils one argument of Build and leaves the others usable, so the expected message
// names the check that refused it.
struct BadBuildCase {
  const char* name;
  std::vector<Vector3> points;
  float spacing;
  PathTransform transform;
  const char* error;
};

TEST(VertexPathInput, BadBuildLogsAndKeepsThePreviousPath) {
  const std::vector<Vector3> good{{0, 0, 0}, {0, 0, 1}, {1, 0, 2}};
  const BadBuildCase cases[] = {
      {"no points", {}, 0.1f, {}, "BezierPath: needs at least two distinct points, got 0; path left unchanged"},
      {"one point",
       {{4, 4, 4}},
       0.1f,
       {},
       "BezierPath: needs at least two distinct points, got 1; path left unchanged"},
      {"only duplicates", {{4, 4, 4}, {4, 4, 4}}, 0.1f, {}, "BezierPath: dropped 1 duplicate point(s)"},
      {"zero spacing",
       good,
       0.0f,
       {},
       "VertexPath: spacing must be a positive number, got 0.000000; path left unchanged"},
      {"negative spacing",
       good,
       -1.0f,
       {},
       "VertexPath: spacing must be a positive number, got -1.000000; path left unchanged"},
      {"spacing not a number",
       good,
       kNaN,
       {},
       "VertexPath: spacing must be a positive number, got nan; path left unchanged"},
      {"zero scale",
       good,
       0.1f,
       {{}, {}, {1, 0, 1}},
       "VertexPath: the local-to-world transform must be finite with non-zero scale and rotation; path left unchanged"},
      {"zero rotation",
       good,
       0.1f,
       {{}, {0, 0, 0, 0}, {1, 1, 1}},
       "VertexPath: the local-to-world transform must be finite with non-zero scale and rotation; path left unchanged"},
  };
  for (const BadBuildCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a valid path so that there is something to lose. Length and vertex count are
    // then compared exactly, since a refused Build must not even recompute them.
    VertexPath path(path_tracks::Weave(4), 0.5f);
    const float length = path.Length();
    const int vertices = path.NumVertices();
    LogCapture log;
    EXPECT_FALSE(path.Build(c.points, c.spacing, c.transform));
    EXPECT_TRUE(log.Has(LogLevel::Error, c.error)) << (log.lines.empty() ? "no line" : log.lines.back().text);
    EXPECT_EQ(path.Length(), length);
    EXPECT_EQ(path.NumVertices(), vertices);
  }
}

TEST(VertexPathInput, DuplicatePointsAreDroppedAndThePathStillBuilds) {
  LogCapture log;
  // Four points with a repeat at both ends: two are dropped, and the remaining pair lies 5 apart.
  VertexPath path(std::vector<Vector3>{{0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}}, 0.5f);
  EXPECT_TRUE(log.Has(LogLevel::Error, "BezierPath: dropped 2 duplicate point(s)"));
  EXPECT_NEAR(path.Length(), 5.0f, 1e-4f);
  for (const Vector3& v : path.Vertices()) EXPECT_TRUE(IsFinite(v));
}

TEST(VertexPathInput, NonFiniteQueriesAreReportedAndAnsweredAtTheStart) {
  VertexPath path(std::vector<Vector3>{{0, 0, 0}, {0, 0, 5}}, 0.5f);
  LogCapture log;
  EXPECT_EQ(path.PointAtDistance(kNaN), Vector3::Zero());
  // Even with Stop, infinity is not clamped to the end of the path; it counts as non-finite and
  // answers at distance 0.
  EXPECT_EQ(path.PointAtDistance(std::numeric_limits<float>::infinity(), EndOfPathInstruction::Stop), Vector3::Zero());
  EXPECT_EQ(path.ClosestDistance({kNaN, 0, 0}), 0.0f);
  EXPECT_EQ(path.ClosestPoint({0, kNaN, 0}), Vector3::Zero());
  EXPECT_EQ(log.Count(LogLevel::Error, "VertexPath: distance along the path is not a finite number; using 0"), 2);
  // Two of the four errors are the distance message counted above, which leaves two for the
  // closest-point queries.
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 4u);
}

TEST(VertexPathInput, RebuildWithoutMoreVerticesDoesNotAllocate) {
  const std::vector<Vector3> track = path_tracks::Weave(20);
  const std::vector<Vector3> shorter(track.begin(), track.begin() + 12);
  VertexPath path(track, 0.2f);
  const int vertices = path.NumVertices();
  // Read after the point lists and the first path exist, so their own allocations stay out of the
  // difference.
  const int64_t before = alloc_count::Allocations();
  EXPECT_TRUE(path.Build(track, 0.2f));
  EXPECT_TRUE(path.Build(shorter, 0.2f, {{1, 2, 3}, Quaternion::Euler(0, 45, 0), {1, 1, 1}}));
  // Returns to the full track after the shorter one, so it also shows that the smaller build did
  // not give storage back. The wider spacing of 0.3 needs fewer vertices than the first build at
  // 0.2.
  EXPECT_TRUE(path.Build(track, 0.3f));
  EXPECT_EQ(alloc_count::Allocations() - before, 0);
  EXPECT_LT(path.NumVertices(), vertices);
  // Growing is allowed to allocate; the counter itself must see that.
  EXPECT_TRUE(path.Build(track, 0.05f));
  EXPECT_GT(alloc_count::Allocations() - before, 0);
}

}  // namespace
