// The 31 easing functions against Penner's published equations, written again below in double
// precision, at many points each: 0 and 1 exactly, the interior, below 0 and above 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "library/core/Easing.h"

using OrvaneLibrary::Core::EasingTools::Easing;

namespace {

// ---- Reference: Penner's equations (easings.net), double precision. ----
namespace ref {
constexpr double kPi = 3.14159265358979323846;
constexpr double c1 = 1.70158;
constexpr double c2 = c1 * 1.525;
// One more than c1, so that InBack ends at c3 - c1 = 1 when x is 1.
constexpr double c3 = c1 + 1;
// InElastic and OutElastic take the sine of 10x times this, which makes one oscillation 0.3 of the
// x range; c5 with 20x makes it 0.225.
constexpr double c4 = (2 * kPi) / 3;
constexpr double c5 = (2 * kPi) / 4.5;
// Equal to d1 squared, so the first bounce arc n1 x^2 reaches exactly 1 at x = 1 / d1.
constexpr double n1 = 7.5625;
constexpr double d1 = 2.75;

// None of the reference functions clamps x, because the samples also run below 0 and above 1.
double Linear(double x) { return x; }
double InSine(double x) { return 1 - std::cos((x * kPi) / 2); }
double OutSine(double x) { return std::sin((x * kPi) / 2); }
double InOutSine(double x) { return -(std::cos(kPi * x) - 1) / 2; }
double InQuad(double x) { return x * x; }
double OutQuad(double x) { return 1 - (1 - x) * (1 - x); }
// The second half is the first turned about the point (0.5, 0.5), f(x) = 1 - f(1 - x): 0.25 gives
// 0.125 and 0.75 gives 0.875. The cubic, quart and quint forms follow the same pattern.
double InOutQuad(double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }
double InCubic(double x) { return x * x * x; }
// The exponent is a whole number, so pow accepts the negative base found above x = 1: at 1.25 the
// result is 1 + 0.015625.
double OutCubic(double x) { return 1 - std::pow(1 - x, 3); }
double InOutCubic(double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }
double InQuart(double x) { return x * x * x * x; }
double OutQuart(double x) { return 1 - std::pow(1 - x, 4); }
double InOutQuart(double x) { return x < 0.5 ? 8 * x * x * x * x : 1 - std::pow(-2 * x + 2, 4) / 2; }
double InQuint(double x) { return x * x * x * x * x; }
double OutQuint(double x) { return 1 - std::pow(1 - x, 5); }
double InOutQuint(double x) { return x < 0.5 ? 16 * x * x * x * x * x : 1 - std::pow(-2 * x + 2, 5) / 2; }
double InExpo(double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }
double OutExpo(double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }
double InOutExpo(double x) {
  return x == 0 ? 0 : x == 1 ? 1 : x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
}
// The root has a negative argument once x passes 1, so the result is NaN there. OutCirc does the
// same below 0, while InOutCirc stays finite over the sampled range.
double InCirc(double x) { return 1 - std::sqrt(1 - std::pow(x, 2)); }
double OutCirc(double x) { return std::sqrt(1 - std::pow(x - 1, 2)); }
double InOutCirc(double x) {
  return x < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * x, 2))) / 2 : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
}
double InBack(double x) { return c3 * x * x * x - c1 * x * x; }
double OutBack(double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }
double InOutBack(double x) {
  return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                 : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
}
double InElastic(double x) {
  // The two equality tests come first and return the ends exactly; the power and sine formula
  // serves every other x, including those outside 0 to 1.
  return x == 0 ? 0 : x == 1 ? 1 : -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
}
double OutElastic(double x) {
  return x == 0 ? 0 : x == 1 ? 1 : std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
}
double InOutElastic(double x) {
  return x == 0    ? 0
         : x == 1  ? 1
         : x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                   : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
}
// Four arcs of the same parabola, each moved to its own centre and raised so that neighbours meet
// at 1. The second is centred at 1.5 / d1 with its low point at 0.75; half a unit of 1 / d1 to
// either side adds 0.25.
double OutBounce(double x) {
  if (x < 1 / d1) return n1 * x * x;
  if (x < 2 / d1) return n1 * (x - 1.5 / d1) * (x - 1.5 / d1) + 0.75;
  if (x < 2.5 / d1) return n1 * (x - 2.25 / d1) * (x - 2.25 / d1) + 0.9375;
  return n1 * (x - 2.625 / d1) * (x - 2.625 / d1) + 0.984375;
}
double InBounce(double x) { return 1 - OutBounce(1 - x); }
// Each half runs OutBounce over its full range at half height: x = 0.25 gives (1 - OutBounce(0.5))
// / 2 = (1 - 0.765625) / 2 = 0.1171875.
double InOutBounce(double x) { return x < 0.5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2; }
}  // namespace ref

// Pairs a function under test with its reference; the name only labels failure messages.
struct Case {
  const char* name;
  float (*ease)(float);
  double (*reference)(double);
};

// The table drives the comparison and end point tests. A new function needs a row here and a new
// count in HasThirtyOneFunctions, or it goes untested.
const Case kCases[] = {
    {"EaseLinear", Easing::EaseLinear, ref::Linear},
    {"EaseInSine", Easing::EaseInSine, ref::InSine},
    {"EaseOutSine", Easing::EaseOutSine, ref::OutSine},
    {"EaseInOutSine", Easing::EaseInOutSine, ref::InOutSine},
    {"EaseInQuad", Easing::EaseInQuad, ref::InQuad},
    {"EaseOutQuad", Easing::EaseOutQuad, ref::OutQuad},
    {"EaseInOutQuad", Easing::EaseInOutQuad, ref::InOutQuad},
    {"EaseInCubic", Easing::EaseInCubic, ref::InCubic},
    {"EaseOutCubic", Easing::EaseOutCubic, ref::OutCubic},
    {"EaseInOutCubic", Easing::EaseInOutCubic, ref::InOutCubic},
    {"EaseInQuart", Easing::EaseInQuart, ref::InQuart},
    {"EaseOutQuart", Easing::EaseOutQuart, ref::OutQuart},
    {"EaseInOutQuart", Easing::EaseInOutQuart, ref::InOutQuart},
    {"EaseInQuint", Easing::EaseInQuint, ref::InQuint},
    {"EaseOutQuint", Easing::EaseOutQuint, ref::OutQuint},
    {"EaseInOutQuint", Easing::EaseInOutQuint, ref::InOutQuint},
    {"EaseInExpo", Easing::EaseInExpo, ref::InExpo},
    {"EaseOutExpo", Easing::EaseOutExpo, ref::OutExpo},
    {"EaseInOutExpo", Easing::EaseInOutExpo, ref::InOutExpo},
    {"EaseInCirc", Easing::EaseInCirc, ref::InCirc},
    {"EaseOutCirc", Easing::EaseOutCirc, ref::OutCirc},
    {"EaseInOutCirc", Easing::EaseInOutCirc, ref::InOutCirc},
    {"EaseInBack", Easing::EaseInBack, ref::InBack},
    {"EaseOutBack", Easing::EaseOutBack, ref::OutBack},
    {"EaseInOutBack", Easing::EaseInOutBack, ref::InOutBack},
    {"EaseInElastic", Easing::EaseInElastic, ref::InElastic},
    {"EaseOutElastic", Easing::EaseOutElastic, ref::OutElastic},
    {"EaseInOutElastic", Easing::EaseInOutElastic, ref::InOutElastic},
    {"EaseInBounce", Easing::EaseInBounce, ref::InBounce},
    {"EaseOutBounce", Easing::EaseOutBounce, ref::OutBounce},
    {"EaseInOutBounce", Easing::EaseInOutBounce, ref::InOutBounce},
};

// Single-precision results against the double reference, relative to max(1, |result|). Inside
// [0, 1] every function stays within 1e-6; outside it the elastic forms multiply the float
// error of their sine argument by an amplitude up to 2^2.5 (6e-6 seen at x = 1.233).
constexpr double kToleranceInside = 2e-6;
constexpr double kToleranceOutside = 2e-5;

void ExpectNear(const Case& c, float x) {
  // The reference gets the float itself, widened, so both sides work on the same x and rounding of
  // the input does not count as error.
  const double expected = c.reference(static_cast<double>(x));
  const float actual = c.ease(x);
  SCOPED_TRACE(std::string(c.name) + "(" + std::to_string(x) + ")");
  // EXPECT_NEAR fails whenever a NaN is involved, so the circular forms outside their domain need
  // this branch: where the reference has no value, the function must return NaN too.
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << actual;
    return;
  }
  const double tolerance = (x >= 0.0f && x <= 1.0f) ? kToleranceInside : kToleranceOutside;
  // The bound is absolute up to a result of 1 and relative beyond. InExpo(1.25) is 2^2.5, about
  // 5.66, so it may be off by about 1.1e-4.
  EXPECT_NEAR(actual, expected, tolerance * std::max(1.0, std::fabs(expected)));
}

// Gives 263 points in no sorted order, some nearly repeated, which is harmless as each is checked
// alone.
std::vector<float> SamplePoints() {
  std::vector<float> points;
  // Steps of 1/200 hit 0, 0.5 and 1 exactly, so the equality tests and the split at one half are
  // reached.
  for (int i = 0; i <= 200; ++i) points.push_back(static_cast<float>(i) / 200.0f);
  // 0.49999997 and 0.50000006 are the floats next to 0.5 on either side.
  for (float x : {0.1f, 1.0f / 3.0f, 0.49999997f, 0.5f, 0.50000006f, 2.0f / 3.0f, 0.9f, 0.999f, 1e-4f})
    points.push_back(x);
  for (int i = 1; i <= 25; ++i) {  // below 0 and above 1, down to -0.25 and up to 1.25
    points.push_back(-static_cast<float>(i) / 100.0f);
    points.push_back(1.0f + static_cast<float>(i) / 100.0f);
  }
  for (float x : {-1e-3f, 1.001f, 1.2333f}) points.push_back(x);
  return points;
}

}  // namespace

TEST(Easing, HasThirtyOneFunctions) { EXPECT_EQ(std::size(kCases), 31u); }

TEST(Easing, MatchesPennerEquationsAtManyPoints) {
  const std::vector<float> points = SamplePoints();
  for (const Case& c : kCases)
    for (float x : points) ExpectNear(c, x);
}

TEST(Easing, MapsZeroToZeroAndOneToOne) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Near and not equal, since formulas with rounded constants may miss an end by a last bit or
    // two; the next test demands equality where the ends are tested for.
    EXPECT_NEAR(c.ease(0.0f), 0.0f, 1e-7f);
    EXPECT_NEAR(c.ease(1.0f), 1.0f, 2.5e-7f);
  }
}

TEST(Easing, ExactEndPointsWhereTheFormulaTestsEquality) {
  // EaseOutExpo is left out because 1 - 2^0 is already 0 without a test; likewise EaseInExpo is
  // missing from the list for 1.
  for (auto ease : {Easing::EaseInExpo, Easing::EaseInOutExpo, Easing::EaseInElastic, Easing::EaseOutElastic,
                    Easing::EaseInOutElastic})
    EXPECT_EQ(ease(0.0f), 0.0f);
  for (auto ease : {Easing::EaseOutExpo, Easing::EaseInOutExpo, Easing::EaseInElastic, Easing::EaseOutElastic,
                    Easing::EaseInOutElastic})
    EXPECT_EQ(ease(1.0f), 1.0f);
  // Without the exact tests the formulas would miss: 2^-10 at 0, 1 - 2^-10 at 1.
  EXPECT_NE(std::exp2(10.0f * 0.0f - 10.0f), 0.0f);
}

TEST(Easing, ValuesOutsideTheUnitRangeReachTheCaller) {
  // 1 + 2.70158 * 0.001 + 1.70158 * 0.01 = 1.01972, past the target, so neither input nor result
  // is clamped.
  EXPECT_NEAR(Easing::EaseOutBack(1.1f), 1.01972f, 1e-5f);
  EXPECT_NEAR(Easing::EaseInBack(-0.1f), -0.01972f, 1e-5f);
  EXPECT_FLOAT_EQ(Easing::EaseLinear(1.25f), 1.25f);
  EXPECT_FLOAT_EQ(Easing::EaseInQuad(-0.5f), 0.25f);
  EXPECT_GT(Easing::EaseInExpo(1.1f), 1.0f);
}

TEST(Easing, HalvesMeetAtOneHalf) {
  // Every InOut form gives 0.5 at x = 0.5 from either half (so the strict < 0.5 test decides no
  // bit there); the float just below 0.5 takes the first half's formula.
  const float below = std::nextafter(0.5f, 0.0f);
  for (auto ease : {Easing::EaseInOutSine, Easing::EaseInOutQuad, Easing::EaseInOutCubic, Easing::EaseInOutQuart,
                    Easing::EaseInOutQuint, Easing::EaseInOutExpo, Easing::EaseInOutCirc, Easing::EaseInOutBack,
                    Easing::EaseInOutElastic, Easing::EaseInOutBounce})
    EXPECT_EQ(ease(0.5f), 0.5f);
  // The leading factors are powers of two and add no rounding, so equality only needs the powers
  // of below multiplied from left to right.
  EXPECT_EQ(Easing::EaseInOutQuad(below), 2.0f * below * below);
  EXPECT_EQ(Easing::EaseInOutCubic(below), 4.0f * below * below * below);
  EXPECT_EQ(Easing::EaseInOutQuart(below), 8.0f * below * below * below * below);
  EXPECT_EQ(Easing::EaseInOutQuint(below), 16.0f * below * below * below * below * below);
}

TEST(Easing, OutBounceHalf) { EXPECT_NEAR(Easing::EaseOutBounce(0.5f), 0.765625f, 1e-6f); }

TEST(Easing, OutBounceAroundItsThresholds) {
  const Case bounce{"EaseOutBounce", Easing::EaseOutBounce, ref::OutBounce};
  for (double threshold : {1 / 2.75, 2 / 2.75, 2.5 / 2.75}) {
    const float at = static_cast<float>(threshold);
    float x = at;
    // Four floats down, then nine points upward: the threshold itself and four neighbours on each
    // side.
    for (int i = 0; i < 4; ++i) x = std::nextafter(x, 0.0f);
    for (int i = 0; i < 9; ++i, x = std::nextafter(x, 2.0f)) ExpectNear(bounce, x);
    for (float dx : {-1e-3f, -1e-5f, 1e-5f, 1e-3f}) ExpectNear(bounce, at + dx);
  }
}

// Neighbouring arcs meet at 1, so near a threshold the wrong one passes any tolerance. Only bit
// equality with the expected arc shows which branch ran.
TEST(Easing, OutBounceTakesTheBranchOfEachThreshold) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  // Equality relies on this order of operations: subtract the offset first, then n * x * x, then
  // add the top.
  auto arc = [](float x, float offset, float top) {
    x -= offset;
    return n * x * x + top;
  };
  // First threshold, 1/D = 0.36363637 in float: below it N x^2, at it the second arc.
  const float t1 = 1.0f / d;
  const float b1 = std::nextafter(t1, 0.0f);
  EXPECT_EQ(Easing::EaseOutBounce(b1), n * b1 * b1);
  EXPECT_EQ(Easing::EaseOutBounce(t1), arc(t1, 1.5f / d, 0.75f));
  // Second threshold, 2/D = 0.72727275: here the two arcs give different floats.
  const float t2 = 2.0f / d;
  const float b2 = std::nextafter(t2, 0.0f);
  EXPECT_EQ(Easing::EaseOutBounce(b2), arc(b2, 1.5f / d, 0.75f));
  EXPECT_EQ(Easing::EaseOutBounce(t2), arc(t2, 2.25f / d, 0.9375f));
  // Shows that the two checks above can tell the arcs apart; if both gave the same float, either
  // branch would pass.
  EXPECT_NE(arc(t2, 1.5f / d, 0.75f), arc(t2, 2.25f / d, 0.9375f));
  // Third threshold, compared in double against 2.5/2.75 = 0.9090909090...; the nearest float
  // 0.90909094 lies above it and takes the last arc, the float below takes the third.
  const float t3 = static_cast<float>(2.5 / 2.75);
  const float b3 = std::nextafter(t3, 0.0f);
  // These two must hold before the branch checks mean anything, hence ASSERT: the floats have to
  // lie on opposite sides of the double threshold.
  ASSERT_GT(static_cast<double>(t3), 2.5 / 2.75);
  ASSERT_LT(static_cast<double>(b3), 2.5 / 2.75);
  EXPECT_EQ(Easing::EaseOutBounce(b3), arc(b3, 2.25f / d, 0.9375f));
  EXPECT_EQ(Easing::EaseOutBounce(t3), arc(t3, 2.625f / d, 0.984375f));
}

TEST(Easing, BounceFamilyIsBuiltFromOutBounce) {
  for (float x : {0.0f, 0.1f, 0.3f, 0.49f, 0.5f, 0.7f, 0.95f, 1.0f}) {
    SCOPED_TRACE(x);
    // Exact, because both sides make the same float calls; the reference comparison covers the
    // values themselves.
    EXPECT_EQ(Easing::EaseInBounce(x), 1.0f - Easing::EaseOutBounce(1.0f - x));
    const float expected = x < 0.5f ? (1.0f - Easing::EaseOutBounce(1.0f - 2.0f * x)) / 2.0f
                                    : (1.0f + Easing::EaseOutBounce(2.0f * x - 1.0f)) / 2.0f;
    EXPECT_EQ(Easing::EaseInOutBounce(x), expected);
  }
}

TEST(Easing, IsAnEaseMethodShapedCallable) {
  // Compiles only while the function is static with exactly this signature, the shape the table's
  // ease field also needs.
  float (*method)(float) = &Easing::EaseLinear;
  EXPECT_EQ(method(0.25f), 0.25f);
  [[maybe_unused]] Easing instance;  // the class has a trivial constructor
}
