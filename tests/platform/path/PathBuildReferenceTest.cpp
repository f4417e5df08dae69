// The vertex path build against the sampler it replaced, kept here as the reference: for a
// table of paths the same vertex count, the same vertices within float rounding, and the same
// closest-distance answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/path/VertexPath.h"
#include "tests/platform/path/PathTracks.h"

namespace {
// ---- The earlier sampler, unchanged but for living on its own vectors. ----
double RefPieceLength(const BezierPath& path, int s, double a, double b) {
  // Gauss-Legendre nodes and weights for the interval -1 to 1. The weights add up to 2, the width
  // of that interval, which is why the sum is scaled by `half` at the end.
  static constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                       0.9061798459386640};
  static constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                         0.2369268850561891};
  double half = 0.5 * (b - a), mid = 0.5 * (a + b), sum = 0.0;
  for (int k = 0; k < 5; ++k)
    sum += kWeights[k] * path.Derivative(s, static_cast<float>(mid + half * kNodes[k])).Magnitude();
  return sum * half;
}

// Finds the parameter at which the arc length measured from `from` reaches `length`. Newton steps
// do the work, and the bracket lo..hi catches those that leave it.
double RefSolveParameter(const BezierPath& path, int s, double from, double length) {
  if (length <= 0.0) return from;
  double lo = from, hi = 1.0;
  // The first guess assumes constant speed: at speed 20 a length of 0.1 moves t by 0.005. The
  // lower bound on speed avoids a division by zero where the curve stands still.
  double t =
      from + length / std::max(1e-9, static_cast<double>(path.Derivative(s, static_cast<float>(from)).Magnitude()));
  for (int iteration = 0; iteration < 30; ++iteration) {
    // Written as a negated test so that a NaN also fails it and falls back to the midpoint.
    if (!(t > lo && t < hi)) t = 0.5 * (lo + hi);
    double error = RefPieceLength(path, s, from, t) - length;
    // Arc length grows with t, so the sign of the error tells which side of t the answer lies on.
    if (error > 0.0) hi = t;
    else lo = t;
    if (std::fabs(error) <= 1e-7 * (length + 1e-6)) break;
    double speed = path.Derivative(s, static_cast<float>(t)).Magnitude();
    // The derivative of arc length by t is the speed, hence error / speed as the Newton step. Near
    // zero speed that would blow up, so the bracket is halved.
    t = speed > 1e-9 ? t - error / speed : 0.5 * (lo + hi);
  }
  return Mathf::Clamp01(static_cast<float>(t));
}

struct RefPath {
  std::vector<Vector3> vertices;
  std::vector<float> cumulative;
};

// Places pieces + 1 vertices at equal arc length. `t` and `tDistance` describe the same spot, as a
// parameter and as a distance, and must change together, because each solve starts from the
// previous vertex.
RefPath RefWalk(const BezierPath& path, int pieces, double total) {
  RefPath out;
  const int segments = path.NumSegments();
  const double spacing = total / pieces;
  out.vertices.resize(static_cast<size_t>(pieces) + 1);
  int segment = 0;
  double segmentStart = 0.0, segmentLength = path.SegmentLength(0);
  double t = 0.0, tDistance = 0.0;
  for (int k = 0; k <= pieces; ++k) {
    const double target = k * spacing;
    // A target exactly on a joint stays in the earlier segment, and the first condition keeps the
    // index in range when rounding pushes a target past the end.
    while (segment + 1 < segments && target > segmentStart + segmentLength) {
      segmentStart += segmentLength;
      segmentLength = path.SegmentLength(++segment);
      t = 0.0;
      tDistance = segmentStart;
    }
    // The last vertex is pinned to the end of the curve, so rounding in the target cannot leave
    // the polyline short.
    if (k == pieces) {
      segment = segments - 1;
      t = 1.0;
    } else {
      t = RefSolveParameter(path, segment, t, std::max(0.0, target - tDistance));
      tDistance = target;
    }
    out.vertices[static_cast<size_t>(k)] = path.Evaluate(segment, static_cast<float>(t));
  }
  double length = 0.0;
  out.cumulative.push_back(0.0f);
  for (int k = 1; k <= pieces; ++k) {
    // Lengths are summed along the chords, so the total comes out slightly below the curve's on
    // bends; RefSample uses that shortfall. Adding in double keeps rounding from building up over
    // many vertices.
    length += Vector3::Distance(out.vertices[static_cast<size_t>(k) - 1], out.vertices[static_cast<size_t>(k)]);
    out.cumulative.push_back(static_cast<float>(length));
  }
  return out;
}

RefPath RefSample(const BezierPath& path, float maxSpacing) {
  double total = 0.0;
  for (int i = 0; i < path.NumSegments(); ++i) total += path.SegmentLength(i);
  double spacing = maxSpacing;
  RefPath out;
  for (int attempt = 0; attempt < 8; ++attempt) {
    // The small subtraction stops rounding from adding a piece: a ratio of 200.0000004 gives 200
    // pieces, not 201.
    double count = std::ceil(total / spacing - 1e-6);
    count = std::min(count, static_cast<double>(VertexPath::kMaxVertices - 1));
    const int pieces = std::max(1, static_cast<int>(count));
    out = RefWalk(path, pieces, total);
    // The length lost to chords as a multiple of the permitted loss; 1 is exactly on the
    // tolerance.
    const double excess = (total - out.cumulative.back()) / (total * VertexPath::kLengthTolerance);
    if (excess <= 1.0 || pieces == VertexPath::kMaxVertices - 1) return out;
    // The chord loss falls with the square of the spacing, so the spacing shrinks by the root of
    // the excess plus a margin: an excess of 4 divides it by 2.2. The clamp forces real progress
    // on a near miss and limits the jump on a large one.
    spacing = total / pieces / std::clamp(1.1 * std::sqrt(excess), 1.25, 8.0);
  }
  return out;
}

/// Distance along the reference polyline of its point nearest to p, by a scan.
float RefClosestDistance(const RefPath& ref, Vector3 p) {
  float best = std::numeric_limits<float>::infinity(), at = 0.0f;
  for (size_t i = 0; i + 1 < ref.vertices.size(); ++i) {
    Vector3 a = ref.vertices[i], ab = ref.vertices[i + 1] - a;
    float len2 = ab.SqrMagnitude();
    // A chord of zero length would divide by zero, so its start point stands for it.
    float t = len2 > 0.0f ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2) : 0.0f;
    float d2 = (p - (a + ab * t)).SqrMagnitude();
    if (d2 < best) {
      best = d2;
      at = ref.cumulative[i] + t * (ref.cumulative[i + 1] - ref.cumulative[i]);
    }
  }
  return at;
}

struct PathCase {
  const char* name;
  std::vector<Vector3> points;
  float spacing;
  PathTransform placement;
};

std::vector<PathCase> Cases() {
  using namespace path_tracks;
  PathTransform turned;
  turned.position = {3, -2, 7};
  turned.rotation = Quaternion::Euler({10, 35, -5});
  turned.scale = {2, 1, 0.5f};
  return {
      {"straight", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, 0.1f, {}},
      {"track of 12 blocks", Weave(13, 20.0f), 0.1f, {}},
      {"track of 50 blocks", Weave(51, 20.0f), 0.1f, {}},
      {"hairpin", Hairpin(2.0f), 0.1f, {}},
      {"circle", Circle(8.0f, 12), 0.05f, {}},
      {"figure eight", FigureEight(3.0f), 0.2f, {}},
      {"random walk", RandomWalk(5, 40), 0.1f, {}},
      {"placed, turned and scaled", Weave(8, 10.0f), 0.1f, turned},
      {"coarse spacing", RandomWalk(9, 12), 1.5f, {}},
  };
}

TEST(PathBuildReference, SameVerticesAndClosestDistancesAsTheEarlierSampler) {
  for (const PathCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    VertexPath path(c.points, c.spacing, c.placement);
    ASSERT_FALSE(path.IsEmpty());
    // The reference samples the path's own placed curve, so any difference comes from the sampling
    // and not from the Bezier fit or the transform.
    const RefPath ref = RefSample(path.WorldBezier(), c.spacing);
    ASSERT_EQ(path.NumVertices(), static_cast<int>(ref.vertices.size()));
    float worst = 0.0f;
    for (size_t i = 0; i < ref.vertices.size(); ++i) {
      const Vector3 v = path.Vertices()[i], r = ref.vertices[i];
      // Float rounding of the coordinates, relative to their size.
      const float scale = std::max({1.0f, std::fabs(r.x), std::fabs(r.y), std::fabs(r.z)});
      worst = std::max(worst, Vector3::Distance(v, r) / scale);
    }
    EXPECT_LT(worst, 4e-6f);
    EXPECT_NEAR(path.Length(), ref.cumulative.back(), 1e-5f * std::max(1.0f, ref.cumulative.back()));

    std::mt19937 rng(3);
    std::uniform_real_distribution<float> jitter(-4.0f, 4.0f);
    for (int q = 0; q < 300; ++q) {
      const Vector3 on = path.Vertices()[rng() % path.Vertices().size()];
      const Vector3 p = on + Vector3{jitter(rng), jitter(rng), jitter(rng)};
      const float got = path.ClosestDistance(p);
      ASSERT_EQ(got, path.ClosestDistanceLinear(p)) << "query " << q;
      // Where two parts of the path are almost equally near, rounding may pick the other.
      const float want = RefClosestDistance(ref, p);
      // Distances along the path may differ widely for equally good answers: on the closed circle,
      // 0 and the full length are the same spot. In that case the test compares how far both
      // points lie from the query.
      if (std::fabs(got - want) > 1e-3f * std::max(1.0f, path.Length())) {
        const float dGot = Vector3::Distance(path.PointAtDistance(got, EndOfPathInstruction::Stop), p);
        const float dWant = Vector3::Distance(path.PointAtDistance(want, EndOfPathInstruction::Stop), p);
        EXPECT_NEAR(dGot, dWant, 1e-4f) << "query " << q << " got " << got << " want " << want;
      }
    }
  }
}
}  // namespace
