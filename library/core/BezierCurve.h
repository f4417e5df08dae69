#pragma once
// The two control offsets of a curved move and the cubic Bezier evaluator.
// The offsets are relative to the start position of the move (the position operations add them to it).
#include "platform/base/Math.h"

namespace OrvaneLibrary::Core::MathTools {

class BezierCurve {
 public:
  BezierCurve(Vector3 p0, Vector3 p1);

  /// First control offset, from the start of the move.
  Vector3 p0() const { return m_v3P0; }
  /// Second control offset, from the start of the move (not from the end).
  Vector3 p1() const { return m_v3P1; }

  /// Point at parameter t (not clamped) of the cubic Bezier curve with control points p0..p3,
  /// evaluated per component in power form; t = 0 gives p0 and t = 1 gives p3. The name says
  /// quadratic, but four control points make it cubic.
  static Vector3 QuadraticBezierCurves(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);

 private:
  Vector3 m_v3P0;
  Vector3 m_v3P1;
};

}  // namespace OrvaneLibrary::Core::MathTools
