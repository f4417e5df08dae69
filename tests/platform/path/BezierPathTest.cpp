/*
 * Checks BezierPath first as a curve, then as a builder that meets bad input. The geometry tests
 * use point lists whose shape dictates the answer, so Evaluate, Derivative and Length can be
 * compared with lines, circles and transformed points without a second implementation. The input
 * tests open a LogCapture before calling SetPoints, then check its return value, the logged error
 * and the anchors that remain.
 */
#include "platform/path/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/platform/path/PathTracks.h"

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(BezierPath, PassesThroughEveryPointInOrderWithSmoothTangents) {
  const std::vector<Vector3> points = path_tracks::RandomWalk(7, 12);
  BezierPath path(points);
  ASSERT_EQ(path.NumSegments(), 11);
  for (int i = 0; i < path.NumSegments(); ++i) {
    SCOPED_TRACE(i);
    ExpectNear(path.Evaluate(i, 0.0f), points[i], 1e-5f);
    ExpectNear(path.Evaluate(i, 1.0f), points[i + 1], 1e-4f);
    if (i > 0) {
      // Normalizing compares direction alone, so the speed may change at a joint. A dot product
      // above 0.99999 allows a bend of about a quarter of a degree.
      Vector3 in = path.Derivative(i - 1, 1.0f).Normalized(), out = path.Derivative(i, 0.0f).Normalized();
      EXPECT_GT(Vector3::Dot(in, out), 0.99999f);
    }
  }
}

TEST(BezierPath, CollinearPointsGiveAStraightUniformLine) {
  // The spans are uneven on purpose, 2 + 5 + 1 = 8. In each of them t must still map linearly to
  // position, so a long neighbour may not distort a short span.
  const std::vector<Vector3> points{{1, 2, 0}, {1, 2, 2}, {1, 2, 7}, {1, 2, 8}};
  BezierPath path(points);
  EXPECT_NEAR(path.Length(), 8.0, 1e-5);
  for (int i = 0; i < path.NumSegments(); ++i) {
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
      SCOPED_TRACE(std::to_string(i) + " t " + std::to_string(t));
      ExpectNear(path.Evaluate(i, t), Vector3::LerpUnclamped(points[i], points[i + 1], t), 1e-5f);
    }
  }
}

TEST(BezierPath, EvenPointsOnACircleStayOnTheCircleIncludingTheEnds) {
  constexpr float kRadius = 5.0f;
  // Circle repeats its first point, giving 9 points and 8 segments. The path does not know that it
  // closes, so its end tangents come without a neighbour on one side and are the hard part.
  BezierPath path(path_tracks::Circle(kRadius, 8));
  for (int i = 0; i < path.NumSegments(); ++i) {
    for (int k = 0; k <= 10; ++k) {
      Vector3 p = path.Evaluate(i, static_cast<float>(k) / 10.0f);
      EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), kRadius, 2e-4f * kRadius) << "segment " << i << " step " << k;
    }
  }
  EXPECT_NEAR(path.Length(), 2.0 * Mathf::PI * kRadius, 1e-4 * kRadius);
}

TEST(BezierPath, AffineTransformMovesTheWholeCurve) {
  BezierPath local(path_tracks::Weave(5)), world;
  const PathTransform transform{{3, -1, 2}, Quaternion::Euler(10, 70, 0), {2, 0.5f, 1}};
  local.TransformInto(transform, world);
  ASSERT_EQ(world.NumSegments(), local.NumSegments());
  for (int i = 0; i < local.NumSegments(); ++i) {
    // Transforming the curve and then evaluating must equal evaluating and then transforming, even
    // with this uneven scale.
    ExpectNear(world.Evaluate(i, 0.37f), transform.TransformPoint(local.Evaluate(i, 0.37f)), 1e-3f);
  }
}

// `anchors` is the number of points left after dropping, or 0 if no path was built: "repeated
// middle" drops 2 of 5 and keeps 3, while "two equal points" is left with one and fails.
struct BadInputCase {
  const char* name;
  std::vector<Vector3> points;
  bool built;
  int anchors;
  const char* error;
};

TEST(BezierPath, BadInputIsReportedAndHandledSafely) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const BadInputCase cases[] = {
      {"no points", {}, false, 0, "BezierPath: needs at least two distinct points, got 0; path left unchanged"},
      {"one point",
       {{1, 2, 3}},
       false,
       0,
       "BezierPath: needs at least two distinct points, got 1; path left unchanged"},
      {"two equal points", {{1, 2, 3}, {1, 2, 3}}, false, 0, "BezierPath: dropped 1 duplicate point(s)"},
      {"repeated middle",
       {{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 5}, {1, 0, 9}},
       true,
       3,
       "BezierPath: dropped 2 duplicate point(s)"},
      {"not a number",
       {{0, 0, 0}, {nan, 0, 1}, {0, 0, 4}},
       true,
       2,
       "BezierPath: dropped 1 point(s) with a non-finite coordinate"},
  };
  for (const BadInputCase& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    BezierPath path;
    EXPECT_EQ(path.SetPoints(c.points), c.built);
    EXPECT_TRUE(log.Has(LogLevel::Error, c.error)) << (log.lines.empty() ? "" : log.lines[0].text);
    EXPECT_EQ(static_cast<int>(path.Anchors().size()), c.anchors);
    EXPECT_EQ(path.IsEmpty(), !c.built);
    if (c.built) {
      EXPECT_TRUE(std::isfinite(path.Length()));
    }
  }
}

TEST(BezierPath, FailedRebuildKeepsThePreviousPath) {
  BezierPath path(std::vector<Vector3>{{0, 0, 0}, {0, 0, 4}});
  LogCapture log;
  EXPECT_FALSE(path.SetPoints(std::vector<Vector3>{{9, 9, 9}}));
  EXPECT_EQ(path.Anchors().size(), 2u);
  EXPECT_NEAR(path.Length(), 4.0, 1e-6);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

}  // namespace
