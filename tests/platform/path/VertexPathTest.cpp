/*
 * Builds vertex paths from control points and a spacing, then compares the sampled polyline with
 * geometry that can be worked out another way: a straight line, a circle, the path's own Bezier,
 * or a second path. Queries take a distance along the path, and an end instruction settles what a
 * distance outside it means. Vertices and cumulative lengths are read as parallel arrays, so entry
 * k of one belongs to entry k of the other. Tolerances differ by test because some results are
 * compared with a curve that the polyline only approximates.
 */
#include "platform/path/VertexPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/platform/path/PathTracks.h"

namespace {

// Each axis is compared on its own, so the tolerance is not a bound on the distance between the
// points. A tolerance of 0 asks for equal components. A failure does not end the test, so loops
// report every case that is off.
void ExpectNear(Vector3 a, Vector3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Uneven point spacing on purpose: the line must stay straight and uniformly parametrised.
const std::vector<Vector3> kLine{{0, 0, 0}, {0, 0, 3}, {0, 0, 4}, {0, 0, 10}};

TEST(VertexPath, StraightLineHasExactLengthAndLinearPoints) {
  VertexPath path(kLine, 0.25f);
  EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
  // Length 10 at spacing 0.25 gives 40 intervals, and the start vertex makes 41.
  EXPECT_EQ(path.NumVertices(), 41);
  for (float d : {0.0f, 0.1f, 2.9f, 3.0f, 3.5f, 6.66f, 9.99f, 10.0f}) {
    SCOPED_TRACE(d);
    // The line starts at the origin and runs along +z, so the distance is itself the expected z.
    // The value 3.0 falls on a control point and 2.9 just before it, where uneven spacing would
    // show first.
    ExpectNear(path.PointAtDistance(d, EndOfPathInstruction::Stop), {0, 0, d}, 1e-4f);
    ExpectNear(path.DirectionAtDistance(d), Vector3::Forward(), 1e-5f);
  }
}

TEST(VertexPath, EvenPointsOnACircleGiveACircle) {
  constexpr float kRadius = 5.0f;
  VertexPath path(path_tracks::Circle(kRadius, 12), 0.2f);
  // The tolerance is a tenth of a percent of the circumference, about 0.031 on 31.4.
  EXPECT_NEAR(path.Length(), 2.0f * Mathf::PI * kRadius, 1e-3f * 2.0f * Mathf::PI * kRadius);
  for (const Vector3& v : path.Vertices()) {
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.z * v.z), kRadius, 1e-3f * kRadius);
    EXPECT_NEAR(v.y, 0.0f, 1e-6f);
  }
  // A quarter of the length must end on the +z axis, so this line also depends on where the
  // circle's points start and which way round they run. The tolerance is 0.01 per axis.
  ExpectNear(path.PointAtDistance(path.Length() * 0.25f), {0, 0, kRadius}, 2e-3f * kRadius);
}

TEST(VertexPath, VerticesAreEvenlySpacedAndNoWiderThanAsked) {
  VertexPath path(path_tracks::Weave(12), 0.5f);
  const std::vector<float>& cumulative = path.CumulativeLengths();
  // With no gap to measure, shortest would stay at 1e9 and longest at 0, and both checks below
  // would pass. Three entries give at least two gaps to compare.
  ASSERT_GT(cumulative.size(), 2u);
  float shortest = 1e9f, longest = 0.0f;
  for (size_t k = 1; k < cumulative.size(); ++k) {
    shortest = std::min(shortest, cumulative[k] - cumulative[k - 1]);
    longest = std::max(longest, cumulative[k] - cumulative[k - 1]);
  }
  EXPECT_LE(longest, 0.5f + 1e-4f);
  // Evenness allows one percent: if the longest gap is 0.5, the shortest must be above 0.495. A
  // short leftover gap at the end of the path would fail here.
  EXPECT_GT(shortest, 0.99f * longest);
  EXPECT_FLOAT_EQ(cumulative.back(), path.Length());
}

struct TrackCase {
  const char* name;
  std::vector<Vector3> points;
  float spacing;
};

TEST(VertexPath, SampledLengthIsWithinATenthOfAPercentOfTheCurve) {
  const TrackCase cases[] = {
      {"weave", path_tracks::Weave(20), 1.0f},
      {"tight hairpin", path_tracks::Hairpin(0.6f), 1.0f},
      {"figure eight", path_tracks::FigureEight(2.0f), 0.5f},
      {"random walk", path_tracks::RandomWalk(3, 40), 2.0f},
      {"small circle, coarse spacing", path_tracks::Circle(1.0f, 6), 1.0f},
  };
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(c.name);
    VertexPath path(c.points, c.spacing);
    const double curve = path.WorldBezier().Length();
    // Chords between points on a curve cannot be longer than the curve, so the upper bound leaves
    // room for rounding only. The next check limits how much the chords may cut off.
    EXPECT_LE(path.Length(), curve * (1.0 + 1e-6));
    EXPECT_NEAR(path.Length(), curve, 1e-3 * curve);
  }
}

// One expected value serves two checks, because on a line from the origin along +z the wrapped
// distance and the point's z are the same number.
struct EndCase {
  EndOfPathInstruction end;
  float distance;
  float expectedZ;
};

TEST(VertexPath, EndOfPathBehaviours) {
  // Loop works modulo the length 10, so -3 gives 7 and exactly 10 gives 0. Reverse runs there and
  // back with a period of 20: 12.5 gives 20 - 12.5 = 7.5, 23 gives 3, and 10 stays at the far end.
  // Stop clamps to 0 and 10. The value 7 matches no named instruction and is expected to clamp
  // like Stop.
  static constexpr EndCase kCases[] = {
      {EndOfPathInstruction::Loop, 4.0f, 4.0f},     {EndOfPathInstruction::Loop, 12.5f, 2.5f},
      {EndOfPathInstruction::Loop, 10.0f, 0.0f},    {EndOfPathInstruction::Loop, -3.0f, 7.0f},
      {EndOfPathInstruction::Loop, 31.0f, 1.0f},    {EndOfPathInstruction::Reverse, 4.0f, 4.0f},
      {EndOfPathInstruction::Reverse, 12.5f, 7.5f}, {EndOfPathInstruction::Reverse, 10.0f, 10.0f},
      {EndOfPathInstruction::Reverse, 23.0f, 3.0f}, {EndOfPathInstruction::Reverse, -3.0f, 3.0f},
      {EndOfPathInstruction::Stop, 4.0f, 4.0f},     {EndOfPathInstruction::Stop, 12.5f, 10.0f},
      {EndOfPathInstruction::Stop, -3.0f, 0.0f},    {static_cast<EndOfPathInstruction>(7), 12.5f, 10.0f},
  };
  VertexPath path(kLine, 0.5f);
  for (const EndCase& c : kCases) {
    SCOPED_TRACE("instruction " + std::to_string(static_cast<int>(c.end)) + " distance " + std::to_string(c.distance));
    EXPECT_NEAR(path.PointAtDistance(c.distance, c.end).z, c.expectedZ, 1e-3f);
    EXPECT_NEAR(path.WrapDistance(c.distance, c.end), c.expectedZ, 1e-3f);
  }
}

TEST(VertexPath, PointAtEachVertexDistanceIsThatVertex) {
  VertexPath path(path_tracks::RandomWalk(11, 15), 0.7f);
  const std::vector<float>& cumulative = path.CumulativeLengths();
  for (size_t k = 0; k < cumulative.size(); k += 7) {
    SCOPED_TRACE(k);
    // Stop matters for the last vertex: its distance is the whole length, which Loop would turn
    // into the start of the path.
    ExpectNear(path.PointAtDistance(cumulative[k], EndOfPathInstruction::Stop), path.Vertices()[k], 1e-4f);
    if (k + 1 < cumulative.size()) {
      Vector3 mid = (path.Vertices()[k] + path.Vertices()[k + 1]) * 0.5f;
      // Halfway in distance between two vertices must be halfway along their chord, so points
      // between vertices are interpolated linearly and do not go back to the curve.
      ExpectNear(path.PointAtDistance(0.5f * (cumulative[k] + cumulative[k + 1]), EndOfPathInstruction::Stop), mid,
                 1e-3f);
    }
  }
}

TEST(VertexPath, RotationFacesAlongThePathWithoutRoll) {
  VertexPath path(path_tracks::Weave(10), 0.2f);
  for (float fraction : {0.05f, 0.3f, 0.5f, 0.77f, 0.95f}) {
    SCOPED_TRACE(fraction);
    const float d = fraction * path.Length();
    // The reference direction comes from two points 0.1 apart around d, so it does not rely on the
    // direction or rotation queries under test. A dot product above 0.999 means within about 2.6
    // degrees.
    const Vector3 secant = (path.PointAtDistance(d + 0.05f) - path.PointAtDistance(d - 0.05f)).Normalized();
    const Quaternion rotation = path.RotationAtDistance(d);
    EXPECT_GT(Vector3::Dot(rotation * Vector3::Forward(), secant), 0.999f);
    EXPECT_GT(Vector3::Dot(path.DirectionAtDistance(d), secant), 0.999f);
    EXPECT_NEAR((rotation * Vector3::Right()).y, 0.0f, 1e-5f);
    // A level right axis would also fit a rotation that is upside down. This check rules that out
    // and still leaves room for up to about 25 degrees of pitch.
    EXPECT_GT((rotation * Vector3::Up()).y, 0.9f);
  }
}

// The normal angle turns each rotation about the path's direction, as a turn of that angle about
// the direction in world space would, and changes nothing else.
TEST(VertexPath, TheNormalAngleTurnsTheRotationAboutTheDirectionOnly) {
  const VertexPath plain(path_tracks::Weave(10), 0.2f);
  // 400 goes past a full turn: the rotation must match one of 40 degrees, while the getter must
  // still return 400 unreduced.
  for (float angle : {30.0f, -45.0f, 90.0f, 180.0f, 400.0f}) {
    SCOPED_TRACE(angle);
    VertexPath turned(path_tracks::Weave(10), 0.2f);
    turned.SetNormalAngle(angle);
    EXPECT_EQ(turned.NormalAngle(), angle);
    EXPECT_EQ(turned.Length(), plain.Length());
    for (float fraction : {0.05f, 0.5f, 0.95f}) {
      SCOPED_TRACE(fraction);
      const float d = fraction * plain.Length();
      const Vector3 direction = plain.DirectionAtDistance(d);
      const Quaternion rotation = turned.RotationAtDistance(d);
      // The turn stands on the left of the product, so it is applied after the plain rotation,
      // about an axis given in world space.
      const Quaternion expected = Quaternion::AngleAxis(angle, direction) * plain.RotationAtDistance(d);
      ExpectNear(rotation * Vector3::Forward(), direction, 1e-5f);
      ExpectNear(rotation * Vector3::Up(), expected * Vector3::Up(), 1e-4f);
      ExpectNear(rotation * Vector3::Right(), expected * Vector3::Right(), 1e-4f);
      // Zero tolerance: setting the angle must not disturb the sampled points at all.
      ExpectNear(turned.PointAtDistance(d), plain.PointAtDistance(d), 0.0f);
    }
  }
  // Along a level stretch the turn is the rotation's roll.
  VertexPath level(kLine, 0.5f);
  level.SetNormalAngle(25.0f);
  // This line runs along +z, so the plain rotation has no yaw or pitch and the whole normal angle
  // shows up as the z Euler angle.
  EXPECT_NEAR(level.RotationAtDistance(4.0f).EulerAngles().z, 25.0f, 1e-3f);
  EXPECT_NEAR(level.RotationAtDistance(4.0f).EulerAngles().y, 0.0f, 1e-3f);
}

TEST(VertexPath, WorldTransformPlacesThePath) {
  const std::vector<Vector3> local = path_tracks::Weave(6);
  const PathTransform transform{{5, 1, -2}, Quaternion::Euler(0, 90, 0), {2, 2, 2}};
  std::vector<Vector3> world;
  for (const Vector3& p : local) world.push_back(transform.TransformPoint(p));
  // The reference gets points already in world space and no transform, so placing the path must
  // agree with placing its control points. The uniform scale of 2 keeps the shape, which is why
  // the length can be compared with twice the unplaced one.
  VertexPath placed(local, 0.5f, transform), reference(world, 0.5f), unplaced(local, 0.5f);
  // Equal counts show that spacing is measured in world units; measured in local units, the placed
  // path would have about half as many vertices. The loop below indexes both arrays by this count.
  ASSERT_EQ(placed.NumVertices(), reference.NumVertices());
  EXPECT_NEAR(placed.Length(), 2.0f * unplaced.Length(), 1e-3f * placed.Length());
  for (int k = 0; k < placed.NumVertices(); k += 5) ExpectNear(placed.Vertices()[k], reference.Vertices()[k], 1e-3f);
  ExpectNear(placed.PointAtDistance(0.0f), world.front(), 1e-4f);
  EXPECT_NEAR(placed.ClosestDistance(world[3]), reference.ClosestDistance(world[3]), 1e-2f);
}

TEST(VertexPath, NonUniformScaleStillPassesThroughThePlacedPoints) {
  const std::vector<Vector3> local = path_tracks::Weave(6);
  const PathTransform transform{{0, 3, 0}, Quaternion::Euler(0, 30, 0), {1, 3, 0.5f}};
  VertexPath path(local, 0.3f, transform);
  for (const Vector3& p : local) {
    const Vector3 placed = transform.TransformPoint(p);
    // Uneven scale changes lengths by a different factor in each direction, so there is no simple
    // length to expect. What must still hold is that each placed control point lies on the path,
    // up to the small gap left by sampling.
    EXPECT_LT(Vector3::Distance(path.ClosestPoint(placed), placed), 2e-3f);
  }
  ExpectNear(path.PointAtDistance(path.Length(), EndOfPathInstruction::Stop), transform.TransformPoint(local.back()),
             1e-3f);
}


// The direction at every vertex and between vertices follows the polyline, on every segment of
// the curve: also at segment joins, on a segment too short to hold a vertex of its own, and at
// both ends.
TEST(VertexPath, DirectionFollowsThePolylineAtEveryVertex) {
  struct Case {
    const char* name;
    std::vector<Vector3> points;
    float spacing;
  };
  // In the last case the second and third points are only about 0.032 apart, well under the
  // spacing of 0.1, so that segment can fall between two vertices.
  const Case cases[] = {
      {"weave", path_tracks::Weave(12), 0.1f},
      {"circle", path_tracks::Circle(5.0f, 9), 0.1f},
      {"hairpin", path_tracks::Hairpin(2.0f), 0.02f},
      {"uneven line", kLine, 0.25f},
      {"short segment", {{0, 0, 0}, {0, 0, 6}, {0.01f, 0, 6.03f}, {0.5f, 0, 12}, {3, 1, 18}}, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VertexPath path(c.points, c.spacing);
    const std::vector<Vector3>& v = path.Vertices();
    const std::vector<float>& at = path.CumulativeLengths();
    const int last = path.NumVertices() - 1;
    for (int k = 0; k <= last; ++k) {
      SCOPED_TRACE("vertex " + std::to_string(k) + " of " + std::to_string(last));
      // The chord joins the two neighbours of the vertex. At either end the missing neighbour is
      // replaced by the vertex itself, which leaves a one-sided chord.
      const Vector3 chord =
          (v[static_cast<size_t>(std::min(k + 1, last))] - v[static_cast<size_t>(std::max(k - 1, 0))]).Normalized();
      // Above 0.99 means within about 8 degrees. The assertion is fatal so that one bad track does
      // not report every one of its vertices.
      ASSERT_GT(Vector3::Dot(path.DirectionAtDistance(at[static_cast<size_t>(k)], EndOfPathInstruction::Stop), chord),
                0.99f);
      if (k == last) continue;
      const Vector3 next = (v[static_cast<size_t>(k + 1)] - v[static_cast<size_t>(k)]).Normalized();
      const float middle = 0.5f * (at[static_cast<size_t>(k)] + at[static_cast<size_t>(k + 1)]);
      ASSERT_GT(Vector3::Dot(path.DirectionAtDistance(middle, EndOfPathInstruction::Stop), next), 0.99f);
    }
  }
}
}  // namespace
