// Vectors, quaternions (Euler order Z, then X, then Y), bounds and the Mathf helpers.
#include <gtest/gtest.h>

#include "platform/base/Math.h"

namespace {
// For coordinates of a few units; comparisons in degrees or between quaternions bring their own
// tolerance.
constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
/// Same rotation (q and -q are one rotation).
void ExpectSameRotation(Quaternion a, Quaternion b) {
  // Both must be unit quaternions. The dot product is then the cosine of half the angle between
  // the rotations, so 1e-5 lets through about half a degree.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f) << a.x << " " << a.y << " " << a.z << " " << a.w;
}

TEST(Quaternions, EulerRoundTripsInsideTheUsualRanges) {
  // EulerAngles must give back these very numbers, so they are written the way it reports them:
  // from 0 up to 360, with x within a quarter turn of level. An x of -45 is the same rotation as
  // 315 and would come back as 315, failing the comparison.
  static constexpr Vector3 kAngles[] = {{0, 0, 0},  {10, 20, 30}, {315, 100, 200}, {80, 350, 5},
                                        {0, 90, 0}, {45, 0, 0},   {0, 0, 270},     {300, 181, 359}};
  for (Vector3 deg : kAngles) {
    SCOPED_TRACE(::testing::Message() << deg.x << "," << deg.y << "," << deg.z);
    ExpectNear(Quaternion::Euler(deg).EulerAngles(), deg, 2e-3f);
  }
}

TEST(Quaternions, EulerAppliesZThenXThenY) {
  static constexpr Vector3 kAngles[] = {{30, 60, 90}, {-20, 45, 10}, {70, -120, 33}};
  static constexpr Vector3 kPoints[] = {{1, 0, 0}, {0, 1, 0}, {0.3f, -2, 5}};
  for (Vector3 deg : kAngles)
    for (Vector3 p : kPoints) {
      SCOPED_TRACE(::testing::Message() << deg.x << "," << deg.y << "," << deg.z);
      // The innermost product acts on the point first, so this turns about z, then x, then y, each
      // about a fixed world axis. Swapping two of the factors would give another rotation for
      // these mixed angles.
      Vector3 stepwise =
          Quaternion::AngleAxis(deg.y, Vector3::Up()) *
          (Quaternion::AngleAxis(deg.x, Vector3::Right()) * (Quaternion::AngleAxis(deg.z, Vector3::Forward()) * p));
      ExpectNear(Quaternion::Euler(deg) * p, stepwise);
    }
}

TEST(Quaternions, SingleAxisRotationsAreLeftHanded) {
  struct Case {
    Vector3 euler, in, out;
  };
  static constexpr Case kCases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw right turns forward into right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch down turns forward into down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll turns right into up
  };
  for (const Case& c : kCases) ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST(Quaternions, HamiltonProductOfBasisUnits) {
  struct Case {
    Quaternion a, b, product;
  };
  // The components are x, y, z, w, so {1, 0, 0, 0} is i and {0, 0, 0, 1} is the identity. The
  // first two cases differ just in the order of the operands and in the sign of the result, which
  // catches a swapped cross product.
  static constexpr Case kCases[] = {
      {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}},   // i j = k
      {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -1, 0}},  // j i = -k
      {{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}},   // j k = i
      {{0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, -1}},  // k k = -1
      {{1, 2, 3, 4}, {0, 0, 0, 1}, {1, 2, 3, 4}},
  };
  // Exact comparison works because small whole numbers multiply and add without rounding in float.
  for (const Case& c : kCases) EXPECT_EQ(c.a * c.b, c.product);
}

TEST(Quaternions, ProductAppliesTheRightOperandFirst) {
  Quaternion a = Quaternion::Euler(10, 70, -30), b = Quaternion::Euler(-45, 5, 120);
  Vector3 p{1, 2, 3};
  ExpectNear((a * b) * p, a * (b * p));
}

TEST(Quaternions, InverseUndoesUnitAndNonUnitRotations) {
  // The last two are not of unit length: {1, 2, 3, 4} has a squared length of 30. Its conjugate
  // alone would give w = 30 below, so Inverse has to divide by the squared length to reach 1.
  static constexpr Quaternion kRotations[] = {{0, 0, 0, 1}, {0.2f, -0.4f, 0.1f, 0.8f}, {1, 2, 3, 4}};
  for (Quaternion q : kRotations) {
    Quaternion id = q * Quaternion::Inverse(q);
    EXPECT_NEAR(id.w, 1.0f, 1e-5f);
    ExpectNear({id.x, id.y, id.z}, {0, 0, 0}, 1e-5f);
  }
  Quaternion r = Quaternion::Euler(20, 30, 40);
  ExpectNear(Quaternion::Inverse(r) * (r * Vector3{4, -1, 2}), {4, -1, 2});
}

TEST(Quaternions, LerpAndSlerpClampTheWeight) {
  Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 100, 0);
  static constexpr float kOutside[] = {-1.0f, -0.01f, 1.01f, 3.0f};
  for (float t : kOutside) {
    SCOPED_TRACE(t);
    // Weights below 0 must stop at a and weights above 1 at b, with no turning past either end.
    Quaternion end = t < 0 ? a : b;
    ExpectSameRotation(Quaternion::Lerp(a, b, t), end);
    ExpectSameRotation(Quaternion::Slerp(a, b, t), end);
  }
  EXPECT_EQ(Mathf::Lerp(2, 4, 5), 4.0f);
  ExpectNear(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, -3), {0, 0, 0});
}

TEST(Quaternions, SlerpTurnsAtConstantSpeedAlongTheShorterArc) {
  Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 120, 0);
  for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
    SCOPED_TRACE(t);
    // A quarter of the way must be 30 degrees. A normalised straight blend would give about 27.8
    // there, though it agrees at the half, so the uneven weights are what tell the two apart.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, t)), 120.0f * t, 0.05f);
  }
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 60, 0));
  Quaternion negated{-b.x, -b.y, -b.z, -b.w};
  // The negated quaternion is the same rotation as b, but its dot product with a is -0.5. Unless
  // Slerp flips the sign first, it goes the long way round and the half comes out as -120 degrees
  // instead of 60.
  ExpectSameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0, 60, 0));
}

TEST(Quaternions, LookRotationPointsForwardAndKeepsUp) {
  // Lengths vary on purpose, as the direction need not be normalised. The last one is straight up,
  // where the world's up gives no sideways axis to build the rotation from.
  static constexpr Vector3 kDirections[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-3, 0.5f, 2}, {0, 1, 0}};
  for (Vector3 d : kDirections) {
    SCOPED_TRACE(::testing::Message() << d.x << "," << d.y << "," << d.z);
    Quaternion q = Quaternion::LookRotation(d);
    ExpectNear(q * Vector3::Forward(), d.Normalized());
    Vector3 up = q * Vector3::Up();
    EXPECT_NEAR(Vector3::Dot(up, d.Normalized()), 0.0f, 1e-4f);
    // For a vertical direction the turned up vector lies level, so its y has no sign to check;
    // being perpendicular to the direction is still required above.
    if (std::fabs(d.Normalized().y) < 0.99f) {
      EXPECT_GT(up.y, 0.0f);
    }
  }
  ExpectSameRotation(Quaternion::LookRotation({1, 0, 0}), Quaternion::Euler(0, 90, 0));
  // A zero direction points nowhere and gives the identity, not NaN.
  ExpectSameRotation(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity());
}

TEST(Quaternions, AngleAxisTurnsAboutTheAxis) {
  ExpectSameRotation(Quaternion::AngleAxis(90, Vector3::Up()), Quaternion::Euler(0, 90, 0));
  // The axis has length 5 and must be normalised inside, or the result would not be a unit
  // rotation.
  ExpectSameRotation(Quaternion::AngleAxis(-30, Vector3::Right() * 5), Quaternion::Euler(-30, 0, 0));
  Vector3 axis = Vector3{1, 2, -1}.Normalized();
  // Points on the axis stay where they are, whatever the angle.
  ExpectNear(Quaternion::AngleAxis(77, axis) * axis, axis);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(77, axis)), 77.0f, 0.01f);
  // A zero axis cannot be normalised, so no turn is made.
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

TEST(BoundsTest, MinMaxContainsIntersectsEncapsulate) {
  // The arguments are the centre and the full size, not half of it: x runs from 1 - 2 / 2 = 0 to 1
  // + 2 / 2 = 2.
  Bounds b({1, 2, 3}, {2, 4, 6});
  EXPECT_EQ(b.Min(), (Vector3{0, 0, 0}));
  EXPECT_EQ(b.Max(), (Vector3{2, 4, 6}));
  struct PointCase {
    Vector3 p;
    bool inside;
  };
  // The faces belong to the box: both corners count as inside, and a hundredth beyond a face does
  // not.
  static constexpr PointCase kPoints[] = {
      {{1, 2, 3}, true}, {{0, 0, 0}, true}, {{2, 4, 6}, true}, {{2.01f, 2, 3}, false}, {{1, -0.01f, 3}, false}};
  for (const PointCase& c : kPoints) EXPECT_EQ(b.Contains(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
  struct BoxCase {
    Bounds other;
    bool hits;
  };
  // The first box spans x from 2 to 4 and shares the face at x = 2, which counts as a hit; moved
  // by 0.1 it starts at 2.1 and misses. The last one misses on y alone, which is enough.
  static constexpr BoxCase kBoxes[] = {{{{3, 2, 3}, {2, 2, 2}}, true},  // touching faces
                                       {{{3.1f, 2, 3}, {2, 2, 2}}, false},
                                       {{{1, 2, 3}, {0.1f, 0.1f, 0.1f}}, true},  // inside
                                       {{{1, 9, 3}, {1, 1, 1}}, false}};
  for (const BoxCase& c : kBoxes) {
    EXPECT_EQ(b.Intersects(c.other), c.hits);
    // The answer must not depend on which box asks, also when one lies wholly inside the other.
    EXPECT_EQ(c.other.Intersects(b), c.hits);
  }
  // Just the sides the point lies beyond move: the lower x to -1 and the upper y to 5.
  b.Encapsulate(Vector3{-1, 5, 3});
  EXPECT_EQ(b.Min(), (Vector3{-1, 0, 0}));
  EXPECT_EQ(b.Max(), (Vector3{2, 5, 6}));
  // This box spans 9 to 11 in x and -1 to 1 in y and z, so the upper x and the lower y and z grow.
  b.Encapsulate(Bounds({10, 0, 0}, {2, 2, 2}));
  EXPECT_EQ(b.Max(), (Vector3{11, 5, 6}));
  EXPECT_EQ(b.Min(), (Vector3{-1, -1, -1}));
}

TEST(MathfTest, ScalarHelpers) {
  struct Case {
    const char* what;
    float got, expected;
  };
  // DeltaAngle gives the shorter way round, above -180 and up to 180: from 10 to 350 is 340 - 360
  // = -20, and a half turn comes out as +180 from either side. Equal ends of InverseLerp and a
  // zero vector in Angle would divide by zero, and give 0 instead.
  const Case cases[] = {
      {"Clamp below", Mathf::Clamp(-2.0f, 0.0f, 5.0f), 0},
      {"Clamp above", Mathf::Clamp(7.0f, 0.0f, 5.0f), 5},
      {"Clamp inside", Mathf::Clamp(3.5f, 0.0f, 5.0f), 3.5f},
      {"Clamp01", Mathf::Clamp01(1.5f), 1},
      {"Lerp", Mathf::Lerp(2, 4, 0.25f), 2.5f},
      {"Lerp clamped low", Mathf::Lerp(2, 4, -1), 2},
      {"LerpUnclamped", Mathf::LerpUnclamped(2, 4, 2), 6},
      {"InverseLerp", Mathf::InverseLerp(10, 20, 15), 0.5f},
      {"InverseLerp clamped", Mathf::InverseLerp(10, 20, 40), 1},
      {"InverseLerp equal ends", Mathf::InverseLerp(3, 3, 3), 0},
      {"MoveTowards short", Mathf::MoveTowards(0, 10, 3), 3},
      {"MoveTowards down", Mathf::MoveTowards(10, 0, 3), 7},
      {"MoveTowards no overshoot", Mathf::MoveTowards(9, 10, 3), 10},
      {"DeltaAngle wraps down", Mathf::DeltaAngle(10, 350), -20},
      {"DeltaAngle wraps up", Mathf::DeltaAngle(350, 10), 20},
      {"DeltaAngle half turn", Mathf::DeltaAngle(0, -180), 180},
      {"DeltaAngle beyond a turn", Mathf::DeltaAngle(0, 540), 180},
      {"Vector3 Angle", Vector3::Angle({1, 0, 0}, {0, 3, 0}), 90},
      {"Vector3 Angle of zero", Vector3::Angle({0, 0, 0}, {0, 3, 0}), 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-5f) << c.what;
  // The sum rounds to the next float above 1, about 1.2e-7 away, so plain equality would fail
  // here.
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_EQ(Mathf::Clamp(9, 0, 4), 4);
}

TEST(VectorTest, MoveTowardsStopsAtTheTarget) {
  // The target is 5 away, so a step of 1 covers a fifth of it: 3 / 5 and 4 / 5.
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0});
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 50), {3, 4, 0});
  ExpectNear(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
}
}  // namespace
