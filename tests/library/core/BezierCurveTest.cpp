/*
 * Checks the point computed from four control points and a parameter against an independent
 * Bernstein sum in double. The two ends, parameters outside 0 to 1 and the straight segment have
 * tests of their own. Most comparisons go through one helper, component by component with a
 * tolerance; plain equality is kept for stored offsets and whole-number end points.
 */
#include <gtest/gtest.h>

#include "library/core/BezierCurve.h"

using OrvaneLibrary::Core::MathTools::BezierCurve;

namespace {
void ExpectVectorNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Bernstein form in double, the textbook cubic.
Vector3 Bernstein(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, double t) {
  // The parameter and the coordinates are double here, so the reference is rounded to float once,
  // on return.
  auto component = [t](double a, double b, double c, double d) {
    const double u = 1 - t;
    return static_cast<float>(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d);
  };
  return {component(p0.x, p1.x, p2.x, p3.x), component(p0.y, p1.y, p2.y, p3.y), component(p0.z, p1.z, p2.z, p3.z)};
}
}  // namespace

TEST(BezierCurve, StoresItsTwoOffsets) {
  const BezierCurve curve({1, 2, 3}, {-4, 5, -6});
  EXPECT_EQ(curve.p0(), Vector3(1, 2, 3));
  EXPECT_EQ(curve.p1(), Vector3(-4, 5, -6));
}

TEST(BezierCurve, EndPoints) {
  const Vector3 p0{1, -2, 3}, p1{4, 5, -6}, p2{-7, 8, 9}, p3{10, 11, -12};
  EXPECT_EQ(BezierCurve::QuadraticBezierCurves(p0, p1, p2, p3, 0.0f), p0);
  EXPECT_EQ(BezierCurve::QuadraticBezierCurves(p0, p1, p2, p3, 1.0f), p3);
  const Vector3 q0{0.1f, 0.2f, -0.3f}, q3{12.5f, -3.75f, 0.7f};
  // 0.7 has no exact float, so with these coordinates the end is held to 1e-5 and not to equality.
  ExpectVectorNear(BezierCurve::QuadraticBezierCurves(q0, {3, 3, 3}, {-2, 1, 0}, q3, 1.0f), q3);
}

TEST(BezierCurve, IsTheCubicCurveOfItsFourControlPoints) {
  const Vector3 p0{1, -2, 3}, p1{4, 5, -6}, p2{-7, 8, 9}, p3{10, 11, -12};
  for (int i = 0; i <= 20; ++i) {
    const float t = static_cast<float>(i) / 20.0f;
    SCOPED_TRACE(t);
    ExpectVectorNear(BezierCurve::QuadraticBezierCurves(p0, p1, p2, p3, t), Bernstein(p0, p1, p2, p3, t), 1e-4f);
  }
}

TEST(BezierCurve, ParameterIsNotClamped) {
  const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 0};
  for (float t : {-0.5f, 1.5f}) {
    SCOPED_TRACE(t);
    ExpectVectorNear(BezierCurve::QuadraticBezierCurves(p0, p1, p2, p3, t), Bernstein(p0, p1, p2, p3, t), 1e-4f);
  }
  // At t = 1.5 the y sum is 2.25 - 6.75 = -4.5; a parameter clamped to 1 would stop at p3, where y
  // is 0.
  EXPECT_LT(BezierCurve::QuadraticBezierCurves(p0, p1, p2, p3, 1.5f).y, 0.0f);
}

TEST(BezierCurve, StraightSegmentHasTheSmoothStepProfile) {
  // p1 = p0 and p2 = p3: the straight segment, covered at 3t^2 - 2t^3 of its length.
  const Vector3 a{2, -1, 5}, b{-6, 3, 9};
  for (int i = 0; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16.0f;
    const float s = 3 * t * t - 2 * t * t * t;
    SCOPED_TRACE(t);
    ExpectVectorNear(BezierCurve::QuadraticBezierCurves(a, a, b, b, t), a + (b - a) * s);
  }
}
