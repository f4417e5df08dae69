#pragma once
// The tween facade: each entry builds one operation (reading the target's current values),
// overwrites its start value in the overloads that take one, starts it on the RoutineHost and
// returns the routine handle, with which RoutineHost::StopOne stops it again.
//
// With no delay the first interpolated value is already written when the call returns.
// Every entry ends with an ease (empty: linear) and a completion callback (may be empty).
// A null target, a negative duration or fewer than one shake logs an error, starts nothing
// and returns an empty handle.
//
// The one-multiplier bounce entries take a delay only together with an explicit ease (pass
// nullptr for the linear one): four plain numbers after the target mean two multipliers and
// two durations.
//
// The interface entries look for the component they need on the target's scene object; when
// it is missing they log "Le composant n'est pas un élément d'UI" (rect transform) or "Le
// composant n'est pas une image" (image, sprite renderer, text) and return an empty handle.
// The two-angle EulerUI takes its delay explicitly, so three numbers after the target are
// always an end angle, a duration and a delay.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "library/core/BezierCurve.h"
#include "library/core/Gradient.h"
#include "library/core/OrvaneOperation.h"
#include "library/core/actions/GradientCreator.h"
#include "library/core/actions/GradientUI.h"
#include "platform/base/Math.h"
#include "platform/core/Routine.h"

class Transform;

namespace OrvaneLibrary::Core {

class OrvaneTools {
 public:
  using EaseMethod = OrvaneOperation::EaseMethod;
  using Callback = OrvaneOperation::Callback;
  using Curve = std::optional<MathTools::BezierCurve>;

  // ---- Positions: straight, or along the curve start, start + p0, start + p1, end ----
  static RoutineHandle LocalPosition(Transform* target, Vector3 endValue, float duration, float delay = 0,
                                     Curve _bezierCurve = std::nullopt, EaseMethod _easeMethod = nullptr,
                                     Callback onComplete = nullptr);
  static RoutineHandle LocalPosition(Transform* target, Vector3 startValue, Vector3 endValue, float duration,
                                     float delay = 0, Curve _bezierCurve = std::nullopt,
                                     EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  /// Ends at the current local position + `endValue`.
  static RoutineHandle LocalPositionAdd(Transform* target, Vector3 endValue, float duration, float delay = 0,
                                        Curve _bezierCurve = std::nullopt, EaseMethod _easeMethod = nullptr,
                                        Callback onComplete = nullptr);
  static RoutineHandle Position(Transform* target, Vector3 endValue, float duration, float delay = 0,
                                Curve _bezierCurve = std::nullopt, EaseMethod _easeMethod = nullptr,
                                Callback onComplete = nullptr);
  static RoutineHandle Position(Transform* target, Vector3 startValue, Vector3 endValue, float duration,
                                float delay = 0, Curve _bezierCurve = std::nullopt, EaseMethod _easeMethod = nullptr,
                                Callback onComplete = nullptr);
  /// Ends at the current world position + `endValue`.
  static RoutineHandle PositionAdd(Transform* target, Vector3 endValue, float duration, float delay = 0,
                                   Curve _bezierCurve = std::nullopt, EaseMethod _easeMethod = nullptr,
                                   Callback onComplete = nullptr);

  // ---- Rotations from Euler angles in degrees ----
  static RoutineHandle LocalEuler(Transform* target, Vector3 endValue, float duration, float delay = 0,
                                  EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  static RoutineHandle LocalEuler(Transform* target, Vector3 startValue, Vector3 endValue, float duration,
                                  float delay = 0, EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  /// Ends at rotation(endValue) * current: turns about the parent's axes.
  static RoutineHandle LocalEulerAdd(Transform* target, Vector3 endValue, float duration, float delay = 0,
                                     EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  static RoutineHandle Euler(Transform* target, Vector3 endValue, float duration, float delay = 0,
                             EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  static RoutineHandle Euler(Transform* target, Vector3 startValue, Vector3 endValue, float duration, float delay = 0,
                             EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  /// Ends at rotation(endValue) * current: turns about the world axes.
  static RoutineHandle EulerAdd(Transform* target, Vector3 endValue, float duration, float delay = 0,
                                EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);

  // ---- Local scale ----
  static RoutineHandle Scale(Transform* target, Vector3 endValue, float duration, float delay = 0,
                             EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  static RoutineHandle Scale(Transform* target, Vector3 startValue, Vector3 endValue, float duration, float delay = 0,
                             EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  /// Ends at the current scale * `multiplier`.
  static RoutineHandle ScaleMultiply(Transform* target, float multiplier, float duration, float delay = 0,
                                     EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  /// Ends at 0.001 in every axis; with `disableObject` the target's object is deactivated at
  /// completion, after the caller's callback.
  static RoutineHandle ScaleTo0(Transform* target, float duration, float delay = 0, bool disableObject = true,
                                EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);

  // ---- Two-leg scale bounces: to value1 in duration1, then to value2 in duration2 ----
  /// value2 is the current scale.
  static RoutineHandle Bounce(Transform* target, Vector3 value1, float duration1, float duration2, float delay = 0,
                              EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  static RoutineHandle Bounce(Transform* target, Vector3 value1, Vector3 value2, float duration1, float duration2,
                              float delay = 0, EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  /// Grows from zero, back to the current scale; activates the target's object if inactive.
  static RoutineHandle BounceFrom0(Transform* target, Vector3 value1, float duration1, float duration2, float delay = 0,
                                   EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  static RoutineHandle BounceFrom0(Transform* target, Vector3 value1, Vector3 value2, float duration1, float duration2,
                                   float delay = 0, EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  /// To current * multiplier1, then back to current.
  static RoutineHandle BounceMultiply(Transform* target, float multiplier1, float duration1, float duration2,
                                      EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  static RoutineHandle BounceMultiply(Transform* target, float multiplier1, float duration1, float duration2,
                                      float delay, EaseMethod _easeMethod, Callback onComplete = nullptr);
  static RoutineHandle BounceMultiply(Transform* target, float multiplier1, float multiplier2, float duration1,
                                      float duration2, float delay = 0, EaseMethod _easeMethod = nullptr,
                                      Callback onComplete = nullptr);
  /// From zero to current * multiplier1, then to current; leaves the active state alone.
  static RoutineHandle BounceMultiplyFrom0(Transform* target, float multiplier1, float duration1, float duration2,
                                           EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  static RoutineHandle BounceMultiplyFrom0(Transform* target, float multiplier1, float duration1, float duration2,
                                           float delay, EaseMethod _easeMethod, Callback onComplete = nullptr);
  static RoutineHandle BounceMultiplyFrom0(Transform* target, float multiplier1, float multiplier2, float duration1,
                                           float duration2, float delay = 0, EaseMethod _easeMethod = nullptr,
                                           Callback onComplete = nullptr);

  // ---- Rotation shakes about the target's own axes, `totalDuration` in all ----
  static RoutineHandle Shaking(Transform* target, Vector3 axes, float intensity, int32_t nbrOfShake,
                               float totalDuration, float delay = 0, EaseMethod _easeMethod = nullptr,
                               Callback onComplete = nullptr);
  static RoutineHandle Shaking(Transform* target, Vector3 axes, Vector3 intensity, int32_t nbrOfShake,
                               float totalDuration, float delay = 0, EaseMethod _easeMethod = nullptr,
                               Callback onComplete = nullptr);
  /// Swings of `intensity` degrees about z; any transform.
  static RoutineHandle ShakingUI(Transform* target, float intensity, int32_t nbrOfShake, float totalDuration,
                                 float delay = 0, EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);

  // ---- Interface elements (the target's rect transform) ----
  static RoutineHandle PositionUI(Transform* target, Vector2 endValue, float duration, float delay = 0,
                                  EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  static RoutineHandle PositionUI(Transform* target, Vector2 startValue, Vector2 endValue, float duration,
                                  float delay = 0, EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  /// Moves by (endValue.x, endValue.y); the z is ignored.
  static RoutineHandle PositionAddUI(Transform* target, Vector3 endValue, float duration, float delay = 0,
                                     EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  /// Turns the local rotation to `endValue` degrees about z.
  static RoutineHandle EulerUI(Transform* target, float endValue, float duration, float delay = 0,
                               EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  static RoutineHandle EulerUI(Transform* target, float startValue, float endValue, float duration, float delay,
                               EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  /// Ends at (turn by `endValue` degrees about z) * current.
  static RoutineHandle EulerAddUI(Transform* target, float endValue, float duration, float delay = 0,
                                  EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);

  // ---- Colours and fills ----
  /// The first of interface image, sprite renderer and interface text on the target fades.
  static RoutineHandle ColorImageUI(Transform* target, Color endValue, float duration, float delay = 0,
                                    EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  static RoutineHandle ColorImageUI(Transform* target, Color startValue, Color endValue, float duration,
                                    float delay = 0, EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  /// Keeps r, g, b; fades alpha to `opacity`.
  static RoutineHandle OpacityImageUI(Transform* target, float opacity, float duration, float delay = 0,
                                      EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  /// The main colour of the target's mesh renderer's own material instance (made on this
  /// call); without a mesh renderer an error is logged and nothing starts.
  static RoutineHandle ColorMaterial(Transform* target, Color endValue, float duration, float delay = 0,
                                     EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  static RoutineHandle ColorMaterial(Transform* target, Color startValue, Color endValue, float totalDuration,
                                     float delay = 0, EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  static RoutineHandle OpacityMaterial(Transform* target, float opacity, float duration, float delay = 0,
                                       EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
  /// Fills the target's image from 0 to 1, whatever its present fill.
  static RoutineHandle FillImageUI(Transform* target, float duration, float delay = 0, EaseMethod _easeMethod = nullptr,
                                   Callback onComplete = nullptr);
  static RoutineHandle FillImageUI(Transform* target, float startValue, float endValue, float duration, float delay = 0,
                                   EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);

  // ---- Gradients ----
  /// Gives the target's image (else its sprite renderer) a gradient material, built one key
  /// per frame after `delay`; the callback runs once it is assigned.
  static RoutineHandle GradientImageUI(
      Transform* target, Gradient gradient, float delay = 0, Callback onComplete = nullptr,
      Actions::GradientUI::GradientType gradientType = Actions::GradientUI::GradientType::LinearAlpha);
  /// A new gradient material, owned by the caller; null when the shader is missing.
  static std::unique_ptr<Material> GradientMaterialCreator(
      Gradient gradient,
      Actions::GradientCreator::GradientType gradientType = Actions::GradientCreator::GradientType::LinearAlpha);

  // ---- Values ----
  /// Reports each interpolated value to `callBack` (required: without one the routine logs
  /// an error at its first step and ends without completing).
  static RoutineHandle Interp(std::function<void(float)> callBack, float startValue, float endValue, float duration,
                              float delay = 0, EaseMethod _easeMethod = nullptr, Callback onComplete = nullptr);
};

}  // namespace OrvaneLibrary::Core
