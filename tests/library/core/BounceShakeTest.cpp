// Two-leg bounces, rotation shakes and free value interpolation, step by step.
#include <cmath>

#include "library/core/Easing.h"
#include "platform/core/Log.h"
#include "tests/library/core/OpsFixture.h"

namespace {

using namespace ops_test;
using OrvaneLibrary::Core::OrvaneTools;

using Bounces = OpsTest;

// Scale 1 to 2 in 0.2 s and back in 0.3 s with frames of 0.1 s: weight 0.5 after the call,
// value1 exactly one frame later; the next step writes value1 and at once the first weight of
// leg 2 (1/3), so value1 never shows for a second frame; the end is exact, about 0.5 s in.
TEST_F(Bounces, TwoLegsThenTheExactFinalScale) {
  Transform* t = Make("bouncer");
  int done = 0;
  OrvaneTools::Bounce(t, Vector3{2, 2, 2}, 0.2f, 0.3f, 0.0f, nullptr, [&] {
    ++done;
    EXPECT_EQ(t->localScale(), Vector3::One());
  });
  std::vector<float> steps;
  for (int i = 0; i < 10 && done == 0; ++i) {
    steps.push_back(t->localScale().x);
    Frame();
  }
  ASSERT_EQ(done, 1);
  ASSERT_GE(steps.size(), 5u);
  EXPECT_LE(steps.size(), 6u);  // 0.5 s of frames, one more where 3 x (0.1 / 0.3) falls short of 1
  EXPECT_NEAR(steps[0], 1.5f, 1e-6f);
  EXPECT_EQ(steps[1], 2.0f);
  EXPECT_NEAR(steps[2], 2.0f - 1.0f / 3.0f, 1e-5f);
  EXPECT_LT(steps[3], steps[2]);
  for (size_t i = 4; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1]) << i;
  EXPECT_NEAR(steps.back(), 1.0f, 1e-5f);
  EXPECT_EQ(t->localScale(), Vector3::One());
}

TEST_F(Bounces, MultiplierEntriesScaleTheScaleReadAtTheCall) {
  Transform* t = Make("multiplied");
  t->SetLocalScale({1, 2, 4});
  // Four numbers after the target: two multipliers and two durations.
  OrvaneTools::BounceMultiply(t, 3.0f, 0.5f, 0.2f, 0.2f);
  Frame();  // end of leg 1
  EXPECT_EQ(t->localScale(), (Vector3{3, 6, 12}));
  Frames(5);
  EXPECT_EQ(t->localScale(), (Vector3{0.5f, 1, 2}));

  Transform* back = Make("back");
  back->SetLocalScale({2, 2, 2});
  OrvaneTools::BounceMultiply(back, 3.0f, 0.2f, 0.2f);  // back to the scale of the call
  Frames(8);
  EXPECT_EQ(back->localScale(), (Vector3{2, 2, 2}));
}

TEST_F(Bounces, From0ActivatesTheObjectButTheMultiplierFormDoesNot) {
  struct Case {
    const char* name;
    bool multiplier;
    bool activeAfterCall;
  };
  static constexpr Case kCases[] = {{"BounceFrom0", false, true}, {"BounceMultiplyFrom0", true, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Transform* t = Make(c.name);
    t->SetLocalScale({2, 2, 2});
    t->sceneObject().SetActive(false);
    if (c.multiplier) OrvaneTools::BounceMultiplyFrom0(t, 1.5f, 0.2f, 0.2f);
    else OrvaneTools::BounceFrom0(t, Vector3{3, 3, 3}, 0.2f, 0.2f);
    EXPECT_EQ(t->sceneObject().activeSelf(), c.activeAfterCall);
    // Grows from zero: half of value1 (3 in both) after the first step.
    EXPECT_TRUE(Near(t->localScale(), {1.5f, 1.5f, 1.5f}));
    Frames(6);
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(t->sceneObject().activeSelf(), c.activeAfterCall);
  }
}

// Frames of 1/16 s make every swing a whole number of exact steps.
class Shakes : public OpsTest {
 protected:
  Shakes() : OpsTest(0.0625f) {}

  /// Signed turn in degrees about the start's own z axis, and the size of any other tilt.
  static void TurnAboutOwnZ(Quaternion start, Quaternion now, float& zDeg, float& offAxis) {
    Quaternion rel = Quaternion::Inverse(start) * now;
    if (rel.w < 0) rel = {-rel.x, -rel.y, -rel.z, -rel.w};
    zDeg = 2.0f * std::atan2(rel.z, rel.w) * Mathf::Rad2Deg;
    offAxis = std::fabs(rel.x) + std::fabs(rel.y);
  }
};

TEST_F(Shakes, FourSwingsOfTenDegreesAboutTheOwnAxisInTwoSeconds) {
  Transform* t = Make("shaken");
  t->SetLocalEulerAngles({30, 45, 0});
  const Quaternion start = t->localRotation();
  int done = 0;
  OrvaneTools::Shaking(t, Vector3{0, 0, 1}, 10.0f, 4, 2.0f, 0.0f, nullptr, [&] { ++done; });
  // Step k (1 = inside the call) ends a swing at k = 4, 12, 20, 28; the return ends at 32.
  struct Peak {
    int step;
    float degrees;
  };
  static constexpr Peak kPeaks[] = {{4, 10}, {12, -10}, {20, 10}, {28, -10}, {32, 0}};
  std::vector<float> turns;
  for (int step = 1; step <= 32; ++step) {
    float z, off;
    TurnAboutOwnZ(start, t->localRotation(), z, off);
    EXPECT_LT(off, 1e-5f) << "step " << step;
    turns.push_back(z);
    EXPECT_EQ(done, 0);
    Frame();
  }
  for (const Peak& p : kPeaks) {
    SCOPED_TRACE(p.step);
    EXPECT_NEAR(turns[size_t(p.step - 1)], p.degrees, 1e-3f);
    // Nothing beyond the swing amplitude anywhere.
    EXPECT_LE(std::fabs(turns[size_t(p.step - 1)]), 10.0f + 1e-3f);
  }
  for (float z : turns) EXPECT_LE(std::fabs(z), 10.0f + 1e-3f);
  // 32 frames of 1/16 s after the call: 2 s; the start rotation is written exactly.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(t->localRotation(), Shown(start));
}

TEST_F(Shakes, OneSwingIsAHalfSwingOutAndAHalfSwingBack) {
  Transform* t = Make("once");
  int done = 0;
  OrvaneTools::Shaking(t, Vector3{1, 0, 0}, Vector3{20, 99, 99}, 1, 0.5f, 0.0f, nullptr, [&] { ++done; });
  Frames(3);  // step 4: the swing is at start * move1Shake
  EXPECT_LT(AngleBetween(t->localRotation(), Quaternion::Euler(20, 0, 0)), 1e-3f);
  Frames(4);  // step 8: back at the start by the linear return leg
  EXPECT_LT(AngleBetween(t->localRotation(), Quaternion::Identity()), 1e-3f);
  EXPECT_EQ(done, 0);
  Frame();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(t->localRotation(), Quaternion::Identity());
}

TEST_F(Shakes, ScreenShakeTurnsAboutZOnly) {
  Transform* t = Make("panel");
  OrvaneTools::ShakingUI(t, 15.0f, 2, 1.0f);
  Frames(1);  // step 2 of a 0.25 s first swing: half way with the linear ease
  EXPECT_LT(
      AngleBetween(t->localRotation(), Quaternion::Lerp(Quaternion::Identity(), Quaternion::Euler(0, 0, 15), 0.5f)),
      1e-3f);
  Frames(2);  // step 4: the peak
  EXPECT_LT(AngleBetween(t->localRotation(), Quaternion::Euler(0, 0, 15)), 1e-3f);
  Frames(20);
  EXPECT_EQ(t->localRotation(), Quaternion::Identity());
}

TEST_F(Shakes, FewerThanOneSwingIsRefused) {
  LogCapture log;
  Transform* t = Make("still");
  EXPECT_FALSE(OrvaneTools::Shaking(t, Vector3{0, 0, 1}, 10.0f, 0, 1.0f));
  EXPECT_FALSE(OrvaneTools::ShakingUI(t, 10.0f, -2, 1.0f));
  EXPECT_EQ(log.Count(LogLevel::Error, "Le nombre de secousses doit être au moins 1"), 2);
}

class Interp : public OpsTest {
 protected:
  Interp() : OpsTest(0.25f) {}
};

TEST_F(Interp, ReportsEachStepThenCompletesWithoutAnotherReport) {
  std::vector<float> values;
  int done = 0;
  OrvaneTools::Interp([&](float v) { values.push_back(v); }, 0.0f, 10.0f, 1.0f, 0.0f, nullptr,
                      [&] {
                        ++done;
                        EXPECT_EQ(values.size(), 4u);
                      });
  Frames(4);
  EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
  EXPECT_EQ(done, 1);
}

TEST_F(Interp, WithoutCallbackFailsAtTheFirstStepAndNeverCompletes) {
  LogCapture log;
  int done = 0;
  EXPECT_TRUE(OrvaneTools::Interp(nullptr, 0.0f, 1.0f, 0.5f, 0.25f, nullptr, [&] { ++done; }));
  EXPECT_FALSE(log.Has(LogLevel::Error, "L'interpolation n'a pas de callback"));  // still in the delay
  Frames(5);
  EXPECT_EQ(log.Count(LogLevel::Error, "L'interpolation n'a pas de callback"), 1);
  EXPECT_EQ(done, 0);
}

}  // namespace

namespace {
// The way back from the last swing is linear in time whatever the ease of the swings: a
// quarter of the 20 degrees per step.
TEST_F(Shakes, TheReturnLegIsLinearWhateverTheEase) {
  Transform* t = Make("eased");
  OrvaneTools::ShakingUI(t, 20.0f, 1, 0.5f, 0.0f, &OrvaneLibrary::Core::EasingTools::Easing::EaseInQuad);
  Frames(3);
  float z, off;
  TurnAboutOwnZ(Quaternion::Identity(), t->localRotation(), z, off);
  ASSERT_NEAR(std::fabs(z), 20.0f, 1e-3f);
  const float sign = z > 0 ? 1.0f : -1.0f;
  for (float expected : {15.0f, 10.0f, 5.0f, 0.0f}) {
    Frame();
    TurnAboutOwnZ(Quaternion::Identity(), t->localRotation(), z, off);
    EXPECT_NEAR(z * sign, expected, 0.2f);
  }
}
}  // namespace
