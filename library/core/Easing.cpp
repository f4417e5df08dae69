// Penner's formulas, single precision. Rules that decide the last bit of a result:
// - every x < 0.5 test is strict; the x == 0 and x == 1 tests are exact equality;
// - cubic, quartic and quintic: In forms and the first half of InOut multiply out, Out forms and
//   the second half of InOut call the power function (powf); 2^y is exp2f;
// - EaseOutBounce compares its third threshold in double (x widened against 2.5 / 2.75).
#include "library/core/Easing.h"

#include <cmath>

namespace OrvaneLibrary::Core::EasingTools {

namespace {
constexpr float kPi = 3.1415927f;
// Back.
constexpr float kC1 = 1.70158f;
// Larger than kC1 because EaseInOutBack halves each leg: a dip of about 0.2 becomes about 0.1, the
// same depth as in EaseInBack.
constexpr float kC2 = kC1 * 1.525f;  // 2.5949095
// One more than kC1, so that EaseInBack ends at kC3 - kC1 = 1.
constexpr float kC3 = kC1 + 1.0f;    // 2.70158
// Elastic.
constexpr float kC4 = (2.0f * kPi) / 3.0f;  // 2.0943952
// One swing per 0.225 of x in EaseInOutElastic, where x is multiplied by 20; kC4 with its factor
// of 10 gives one per 0.3.
constexpr float kC5 = (2.0f * kPi) / 4.5f;  // 1.3962635
// Bounce.
constexpr float kN1 = 7.5625f;
// kN1 is the square of kD1, so the first bounce arc reaches exactly 1 at x = 1 / kD1.
constexpr float kD1 = 2.75f;

float Pow(float base, float exponent) { return std::pow(base, exponent); }
}  // namespace

float Easing::EaseLinear(float x) { return x; }

float Easing::EaseInSine(float x) { return 1.0f - std::cos((x * kPi) / 2.0f); }
float Easing::EaseOutSine(float x) { return std::sin((x * kPi) / 2.0f); }
float Easing::EaseInOutSine(float x) { return -(std::cos(kPi * x) - 1.0f) / 2.0f; }

float Easing::EaseInQuad(float x) { return x * x; }
// The square makes the curve turn back past its end: x = 1.1 gives 0.99, which a clamp at 1 does
// not lift.
float Easing::EaseOutQuad(float x) { return 1.0f - (1.0f - x) * (1.0f - x); }
float Easing::EaseInOutQuad(float x) { return x < 0.5f ? 2.0f * x * x : 1.0f - Pow(-2.0f * x + 2.0f, 2.0f) / 2.0f; }

float Easing::EaseInCubic(float x) { return x * x * x; }
float Easing::EaseOutCubic(float x) { return 1.0f - Pow(1.0f - x, 3.0f); }
float Easing::EaseInOutCubic(float x) {
  return x < 0.5f ? 4.0f * x * x * x : 1.0f - Pow(-2.0f * x + 2.0f, 3.0f) / 2.0f;
}

float Easing::EaseInQuart(float x) { return x * x * x * x; }
float Easing::EaseOutQuart(float x) { return 1.0f - Pow(1.0f - x, 4.0f); }
float Easing::EaseInOutQuart(float x) {
  // The factor is 2^(n-1) for power n, here 8 and for the quintic 16, so both halves meet at 0.5
  // when x is 0.5.
  return x < 0.5f ? 8.0f * x * x * x * x : 1.0f - Pow(-2.0f * x + 2.0f, 4.0f) / 2.0f;
}

float Easing::EaseInQuint(float x) { return x * x * x * x * x; }
float Easing::EaseOutQuint(float x) { return 1.0f - Pow(1.0f - x, 5.0f); }
float Easing::EaseInOutQuint(float x) {
  return x < 0.5f ? 16.0f * x * x * x * x * x : 1.0f - Pow(-2.0f * x + 2.0f, 5.0f) / 2.0f;
}

// Without the test the start would be 2^-10, about 0.001, instead of 0; EaseOutExpo misses 1 by
// the same amount.
float Easing::EaseInExpo(float x) { return x == 0.0f ? 0.0f : std::exp2(10.0f * x - 10.0f); }
float Easing::EaseOutExpo(float x) { return x == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * x); }
float Easing::EaseInOutExpo(float x) {
  if (x == 0.0f) return 0.0f;
  if (x == 1.0f) return 1.0f;
  return x < 0.5f ? std::exp2(20.0f * x - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * x + 10.0f)) / 2.0f;
}

float Easing::EaseInCirc(float x) { return 1.0f - std::sqrt(1.0f - x * x); }
// Real up to x = 2, unlike EaseInCirc, so a step just past 1 still gives a value, slightly below
// 1.
float Easing::EaseOutCirc(float x) { return std::sqrt(1.0f - (x - 1.0f) * (x - 1.0f)); }
float Easing::EaseInOutCirc(float x) {
  if (x < 0.5f) return (1.0f - std::sqrt(1.0f - (2.0f * x) * (2.0f * x))) / 2.0f;
  const float y = -2.0f * x + 2.0f;
  return (std::sqrt(1.0f - y * y) + 1.0f) / 2.0f;
}

// Dips to about -0.1 near x = 0.42 before rising.
float Easing::EaseInBack(float x) { return kC3 * x * x * x - kC1 * x * x; }
// The base x - 1 is negative before the end; the power stays real because the exponents are whole
// numbers.
float Easing::EaseOutBack(float x) { return 1.0f + kC3 * Pow(x - 1.0f, 3.0f) + kC1 * Pow(x - 1.0f, 2.0f); }
float Easing::EaseInOutBack(float x) {
  if (x < 0.5f) return (Pow(2.0f * x, 2.0f) * ((kC2 + 1.0f) * 2.0f * x - kC2)) / 2.0f;
  return (Pow(2.0f * x - 2.0f, 2.0f) * ((kC2 + 1.0f) * (x * 2.0f - 2.0f) + kC2) + 2.0f) / 2.0f;
}

float Easing::EaseInElastic(float x) {
  if (x == 0.0f) return 0.0f;
  if (x == 1.0f) return 1.0f;
  // At x = 0 this would give about -0.0005, which is why the ends are returned directly above.
  return -std::exp2(10.0f * x - 10.0f) * std::sin((x * 10.0f - 10.75f) * kC4);
}
float Easing::EaseOutElastic(float x) {
  if (x == 0.0f) return 0.0f;
  if (x == 1.0f) return 1.0f;
  return std::exp2(-10.0f * x) * std::sin((x * 10.0f - 0.75f) * kC4) + 1.0f;
}
float Easing::EaseInOutElastic(float x) {
  if (x == 0.0f) return 0.0f;
  if (x == 1.0f) return 1.0f;
  if (x < 0.5f) return -(std::exp2(20.0f * x - 10.0f) * std::sin((20.0f * x - 11.125f) * kC5)) / 2.0f;
  // At x = 0.5 the sine is -1 and the power is 1, giving 0.5, the value the first half approaches.
  return (std::exp2(-20.0f * x + 10.0f) * std::sin((20.0f * x - 11.125f) * kC5)) / 2.0f + 1.0f;
}

float Easing::EaseInBounce(float x) { return 1.0f - EaseOutBounce(1.0f - x); }
float Easing::EaseOutBounce(float x) {
  if (x < 1.0f / kD1) return kN1 * x * x;
  if (x < 2.0f / kD1) {
    // Centres the arc between its thresholds, so it bottoms out at 0.75 and touches 1 at both
    // edges: x = 0.5 gives 0.765625. The later arcs do the same with higher floors.
    x -= 1.5f / kD1;
    return kN1 * x * x + 0.75f;
  }
  if (static_cast<double>(x) < 2.5 / static_cast<double>(kD1)) {
    x -= 2.25f / kD1;
    return kN1 * x * x + 0.9375f;
  }
  x -= 2.625f / kD1;
  return kN1 * x * x + 0.984375f;
}
float Easing::EaseInOutBounce(float x) {
  // Each half squeezes a full bounce into half the range: x = 0.25 gives (1 - 0.765625) / 2, about
  // 0.117.
  return x < 0.5f ? (1.0f - EaseOutBounce(1.0f - 2.0f * x)) / 2.0f : (1.0f + EaseOutBounce(2.0f * x - 1.0f)) / 2.0f;
}

}  // namespace OrvaneLibrary::Core::EasingTools
