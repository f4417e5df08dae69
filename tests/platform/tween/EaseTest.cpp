// Every ease against the textbook form of its curve, written here in the classic
// change-over-duration style, independently of the engine's mirrored implementation.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kS = 1.70158;

// Four parabolas of equal steepness, each shifted to its own centre and raised to its own floor so
// that neighbours meet at 1. For t = 0.5 the second applies: 0.5 - 1.5 / 2.75 is about -0.0455,
// which gives 0.015625 + 0.75 = 0.765625.
double OutBounce(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}
// The same bounce turned around in time and value: InBounce(0.5) is 1 - 0.765625 = 0.234375.
double InBounce(double t) { return 1 - OutBounce(1 - t); }

/// Penner's elastic with amplitude a and period p.
double InElastic(double t, double a, double p) {
  // The formula does not quite reach 0 at the start: with a = 1 and p = 0.3 it gives about -0.0005
  // at t = 0, far outside the tolerance of the tests. Both ends are therefore returned as they
  // are.
  if (t == 0 || t == 1) return t;
  // The phase shift makes a * sin(s * 2 * kPi / p) equal 1, so the curve ends at 1. For a = 1 that
  // is a quarter period; for a below 1, asin(1 / a) has no real value, so the same quarter is used
  // and a is raised to 1.
  double s = a <= 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / a);
  if (a < 1) a = 1;
  t -= 1;
  return -(a * std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p));
}
double OutElastic(double t, double a, double p) {
  if (t == 0 || t == 1) return t;
  double s = a <= 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / a);
  if (a < 1) a = 1;
  // The swing is largest at the start and dies away. At t = 0 the product is -1, which the + 1
  // lifts to 0; later the curve settles around 1.
  return a * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}
double InOutElastic(double t, double a, double p) {
  if (t == 0 || t == 1) return t;
  double s = a <= 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / a);
  if (a < 1) a = 1;
  // Maps t to -1..1 so that a growing swing fills the first half and a fading one the second. Both
  // branches give 0.5 at the middle.
  t = t * 2 - 1;
  if (t < 0) return -0.5 * a * std::pow(2, 10 * t) * std::sin((t - s) * 2 * kPi / p);
  return a * std::pow(2, -10 * t) * std::sin((t - s) * 2 * kPi / p) * 0.5 + 1;
}

double InBack(double t, double s) { return t * t * ((s + 1) * t - s); }
double OutBack(double t, double s) {
  t -= 1;
  return t * t * ((s + 1) * t + s) + 1;
}
double InOutBack(double t, double s) {
  // Each half covers half the height, so the overshoot is raised to make up for it: 1.70158
  // becomes about 2.595, and the curve still dips to about -0.1 as InBack does.
  s *= 1.525;
  t *= 2;
  if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
  t -= 2;
  return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

/// A triangle wave of n half swings over the phase.
double Triangle(double phase, int n) { return std::acos(std::cos(kPi * n * phase)) / kPi; }
// Kept apart from the switch because Reference uses it twice, as a curve and as the phase of
// InOutFlash. For t = 0.75 the second branch gives -0.5 * (0.5 * -1.5 - 1) = 0.875.
double InOutQuad(double t) {
  t *= 2;
  if (t < 1) return 0.5 * t * t;
  t -= 1;
  return -0.5 * (t * (t - 2) - 1);
}

// The expected value for an ease with its default shape. t is a copy, so cases may shift or scale
// it before using it.
double Reference(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return -std::cos(t * kPi / 2) + 1;
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -0.5 * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return InOutQuad(t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: t -= 1; return t * t * t + 1;
    case Ease::InOutCubic:
      t *= 2;
      if (t < 1) return 0.5 * t * t * t;
      t -= 2;
      return 0.5 * (t * t * t + 2);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: t -= 1; return -(t * t * t * t - 1);
    case Ease::InOutQuart:
      t *= 2;
      if (t < 1) return 0.5 * t * t * t * t;
      t -= 2;
      return -0.5 * (t * t * t * t - 2);
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: t -= 1; return t * t * t * t * t + 1;
    case Ease::InOutQuint:
      t *= 2;
      if (t < 1) return 0.5 * std::pow(t, 5);
      t -= 2;
      return 0.5 * (std::pow(t, 5) + 2);
    // The power alone would give 2^-10, about 0.001, at t = 0, so the exact end is a case of its
    // own here and in the next two curves.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
    case Ease::OutExpo: return t == 1 ? 1 : -std::pow(2, -10 * t) + 1;
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      t *= 2;
      if (t < 1) return 0.5 * std::pow(2, 10 * (t - 1));
      return 0.5 * (-std::pow(2, -10 * (t - 1)) + 2);
    case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc: t -= 1; return std::sqrt(1 - t * t);
    case Ease::InOutCirc:
      t *= 2;
      if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
      t -= 2;
      return 0.5 * (std::sqrt(1 - t * t) + 1);
    case Ease::InElastic: return InElastic(t, 1, 0.3);
    case Ease::OutElastic: return OutElastic(t, 1, 0.3);
    case Ease::InOutElastic: return InOutElastic(t, 1, 0.45);
    case Ease::InBack: return InBack(t, kS);
    case Ease::OutBack: return OutBack(t, kS);
    case Ease::InOutBack: return InOutBack(t, kS);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half runs at double speed and half height: t = 0.25 gives InBounce(0.5) * 0.5 =
    // 0.1171875.
    case Ease::InOutBounce: return t < 0.5 ? InBounce(t * 2) * 0.5 : OutBounce(t * 2 - 1) * 0.5 + 0.5;
    // Three half swings: up to 1 at a third, back to 0 at two thirds, and up to 1 at the end. An
    // odd count ends at 1, an even one at 0; the other flash eases bend the phase but keep the
    // count.
    case Ease::Flash: return Triangle(t, 3);
    case Ease::InFlash: return Triangle(t * t, 3);
    case Ease::OutFlash: return Triangle(1 - (1 - t) * (1 - t), 3);
    case Ease::InOutFlash: return Triangle(InOutQuad(t), 3);
    // NAN fails any EXPECT_NEAR, so an ease added to the enum without a reference curve makes the
    // comparison fail instead of being passed over.
    default: return NAN;
  }
}

TEST(Ease, EveryCurveMatchesItsTextbookForm) {
  static constexpr float kPoints[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  for (int32_t i = int32_t(Ease::Linear); i < kEaseCount; ++i) {
    const Ease ease = Ease(i);
    for (float t : kPoints) {
      SCOPED_TRACE(::testing::Message() << "ease " << i << " at " << t);
      EXPECT_NEAR(Evaluate(ease, t), Reference(ease, t), 2e-6);
    }
  }
}

TEST(Ease, EveryCurveStartsAndEndsExactly) {
  for (int32_t i = 0; i < kEaseCount; ++i) {
    SCOPED_TRACE(::testing::Message() << "ease " << i);
    // Compared exactly, not within a tolerance, because values driven by an ease must start and
    // land on their ends without rounding error.
    EXPECT_EQ(Evaluate(Ease(i), 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(Ease(i), 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(Ease(i), -0.5f), 0.0f);  // clamped
    EXPECT_EQ(Evaluate(Ease(i), 1.5f), 1.0f);
  }
}

TEST(Ease, UnsetAndUnknownValuesMeanOutQuad) {
  for (float t : {0.1f, 0.25f, 0.6f}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(Evaluate(Ease::Unset, t), Evaluate(Ease::OutQuad, t));
    EXPECT_EQ(Evaluate(Ease(kEaseCount + 3), t), Evaluate(Ease::OutQuad, t));
    EXPECT_EQ(Evaluate(kDefaultEase, t), Evaluate(Ease::OutQuad, t));
  }
}

// The reference is a plain function pointer; lambdas without captures convert to it, which lets
// the table be constexpr.
struct ParamCase {
  Ease ease;
  EaseParams params;
  double (*reference)(double t);
};

TEST(Ease, ShapeParametersFollowTheirCurves) {
  // The elastic cases take both paths of the amplitude: 2 goes through asin, 0.5 is raised to 1.
  // Flash with 2 half swings returns to 0 at t = 1, while OutFlash with 5 ends at 1.
  static constexpr ParamCase kCases[] = {
      {Ease::InBack, {3.0f, 0}, [](double t) { return InBack(t, 3.0); }},
      {Ease::InOutBack, {0.5f, 0}, [](double t) { return InOutBack(t, 0.5); }},
      {Ease::OutElastic, {2.0f, 0.5f}, [](double t) { return OutElastic(t, 2.0, 0.5); }},
      {Ease::InElastic, {0.5f, 0.2f}, [](double t) { return InElastic(t, 0.5, 0.2); }},
      {Ease::Flash, {2.0f, 0}, [](double t) { return Triangle(t, 2); }},
      {Ease::OutFlash, {5.0f, 0}, [](double t) { return Triangle(1 - (1 - t) * (1 - t), 5); }},
  };
  for (const ParamCase& c : kCases) {
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
      SCOPED_TRACE(::testing::Message() << "ease " << int(c.ease) << " at " << t);
      EXPECT_NEAR(Evaluate(c.ease, t, c.params), c.reference(t), 2e-6);
    }
  }
}

TEST(Ease, NamesAreKnownToSceneFiles) {
  // The null pointer carries nothing but its type, which selects the overload for this enum.
  const EnumInfo* names = DescribeEnum(static_cast<Ease*>(nullptr));
  ASSERT_NE(names, nullptr);
  for (int32_t i = 0; i < kEaseCount; ++i) EXPECT_NE(names->NameOf(i), nullptr) << i;
  // Starts at a value no ease in the loop above has, so a lookup that leaves it untouched cannot
  // pass.
  int32_t value = -1;
  EXPECT_TRUE(names->ValueOf("OutQuad", value));
  EXPECT_EQ(value, int32_t(Ease::OutQuad));
  EXPECT_TRUE(names->ValueOf("InOutFlash", value));
  EXPECT_EQ(value, int32_t(Ease::InOutFlash));
  EXPECT_STREQ(DescribeEnum(static_cast<LoopType*>(nullptr))->NameOf(int32_t(LoopType::Yoyo)), "Yoyo");
}

}  // namespace
