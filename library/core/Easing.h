#pragma once
// The 31 easing functions of the makers' library: Penner's equations in their
// normalised form, progress x in, eased progress out, 0 -> 0 and 1 -> 1.
// All arithmetic is single precision. No function clamps its argument: the timed operations
// pass values above 1 on their last interpolating frame and clamp the result instead.

namespace OrvaneLibrary::Core::EasingTools {

class Easing {
 public:
  Easing() = default;

  static float EaseLinear(float x);

  static float EaseInSine(float x);
  static float EaseOutSine(float x);
  static float EaseInOutSine(float x);

  static float EaseInQuad(float x);
  static float EaseOutQuad(float x);
  static float EaseInOutQuad(float x);

  static float EaseInCubic(float x);
  static float EaseOutCubic(float x);
  static float EaseInOutCubic(float x);

  static float EaseInQuart(float x);
  static float EaseOutQuart(float x);
  static float EaseInOutQuart(float x);

  static float EaseInQuint(float x);
  static float EaseOutQuint(float x);
  static float EaseInOutQuint(float x);

  /// 0 exactly at x == 0.
  static float EaseInExpo(float x);
  /// 1 exactly at x == 1.
  static float EaseOutExpo(float x);
  /// 0 exactly at x == 0, 1 exactly at x == 1.
  static float EaseInOutExpo(float x);

  /// NaN where 1 - x^2 < 0 (|x| > 1), as the square root gives.
  static float EaseInCirc(float x);
  static float EaseOutCirc(float x);
  static float EaseInOutCirc(float x);

  /// Overshoots below 0 near the start (c1 = 1.70158).
  static float EaseInBack(float x);
  /// Overshoots above 1 near the end.
  static float EaseOutBack(float x);
  static float EaseInOutBack(float x);

  /// 0 exactly at x == 0, 1 exactly at x == 1.
  static float EaseInElastic(float x);
  static float EaseOutElastic(float x);
  static float EaseInOutElastic(float x);

  static float EaseInBounce(float x);
  /// Four parabolic arcs split at 1/2.75, 2/2.75 and 2.5/2.75 (the last compared in double).
  static float EaseOutBounce(float x);
  static float EaseInOutBounce(float x);
};

}  // namespace OrvaneLibrary::Core::EasingTools
