#include "library/core/BezierCurve.h"

namespace OrvaneLibrary::Core::MathTools {

namespace {
// p0 + t(3(p1 - p0) + t(3(p0 - 2p1 + p2) + t(p3 - p0 + 3(p1 - p2)))), single precision.
float PowerForm(float p0, float p1, float p2, float p3, float t) {
  const float a = 3.0f * (p1 - p0);
  const float b = 3.0f * (p0 - 2.0f * p1 + p2);
  const float c = p3 - p0 + 3.0f * (p1 - p2);
  return p0 + t * (a + t * (b + t * c));
}
}  // namespace

BezierCurve::BezierCurve(Vector3 p0, Vector3 p1) : m_v3P0(p0), m_v3P1(p1) {}

Vector3 BezierCurve::QuadraticBezierCurves(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  return {PowerForm(p0.x, p1.x, p2.x, p3.x, t), PowerForm(p0.y, p1.y, p2.y, p3.y, t),
          PowerForm(p0.z, p1.z, p2.z, p3.z, t)};
}

}  // namespace OrvaneLibrary::Core::MathTools
