/*
 * Runs slow motion frame by frame and checks what follows from it: HapticManager eases the
 * engine's time scale towards a target, and BWEffect turns the resulting scale into a grey blend
 * for the camera picture. LightManager's colour switch is tested on its own. Tests change the
 * scale or start slow motion, run a frame, and only then read the result, because the easing and
 * the blend are updated by the frame. Juice's motion setting is reached through static calls
 * rather than a fixture's engine, so the test that turns motion off turns it on again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/effects/BWEffect.h"
#include "game/effects/Juice.h"
#include "game/effects/HapticManager.h"
#include "game/effects/LightManager.h"
#include "platform/core/Engine.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// With a lerp speed of 10 and frames of 1/60 s, each frame closes 10/60, or one sixth, of the gap
// to the target scale. The frame in SetUp lets the manager run once before a test starts slow
// motion.
struct SlowMotion : ::testing::Test {
  Engine engine;
  HapticManager* haptic = nullptr;
  void SetUp() override {
    haptic = engine.CreateObject("Haptic")->AddComponent<HapticManager>();
    haptic->SlowMoLerpSpeed = 10;
    haptic->SlowFactor = 0.3f;
    engine.RunFrame(kFrame);
  }
};

TEST_F(SlowMotion, EachFrameClosesOneSixthOfTheGapAndScalesThePhysicsStep) {
  haptic->StartSlowMotion();
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    // The first frame takes the gap from 0.7 to about 0.583, a scale of 0.883; after twelve frames
    // the gap is near 0.08 and the scale near 0.38. The share stays one sixth while the game
    // slows, so the easing goes by real frame time, not scaled time.
    const float gapBefore = engine.timeScale() - haptic->m_TargetTimeScale;
    engine.RunFrame(kFrame);
    const float gapAfter = engine.timeScale() - haptic->m_TargetTimeScale;
    EXPECT_NEAR(gapAfter, gapBefore * 5.0f / 6.0f, 1e-5f);
    EXPECT_FLOAT_EQ(engine.fixedDeltaTime(), engine.timeScale() * 0.02f);
  }
  EXPECT_LT(engine.timeScale(), 0.5f);
}

TEST_F(SlowMotion, SecondStartEndsWhenTheFirstStopFires) {
  haptic->StartSlowMotion();
  const double first = engine.time();
  while (engine.time() - first < 0.3) engine.RunFrame(kFrame);
  // This start comes about 0.3 s after the first, yet leaves the first one's pending stop in
  // place.
  haptic->StartSlowMotion();
  double released = -1;
  for (int frame = 0; frame < 600 && released < 0; ++frame) {
    engine.RunFrame(kFrame);
    // The target is assigned, not eased, so it can be compared exactly; the time scale itself
    // reaches 1 only gradually.
    if (haptic->m_TargetTimeScale == 1.0f) released = engine.time();
  }
  ASSERT_GE(released, 0) << "slow motion never ended";
  // Scaled time advances by at most one frame's worth per frame, so the stop lands in the first
  // frame whose scaled time reaches 0.4 s after the first start, not 0.4 s after the second.
  EXPECT_GE(released - first, 0.4 - 1e-6);
  EXPECT_LT(released - first, 0.4 + kFrame);
}

// The stop is a delayed call by name, so whatever cancels "StopSlowMotion" by that name keeps
// the game slowed; a stop under any other name would still fire.
TEST_F(SlowMotion, TheScheduledStopIsTheCallNamedStopSlowMotion) {
  haptic->StartSlowMotion();
  haptic->CancelInvoke("StopSlowMotion");
  // Two real seconds at a scale falling to 0.3 give roughly 0.66 s of scaled time, well past the
  // 0.4 s at which the stop would have fired.
  for (int frame = 0; frame < 120; ++frame) engine.RunFrame(kFrame);
  EXPECT_EQ(haptic->m_TargetTimeScale, haptic->SlowFactor);
  haptic->StopSlowMotion();
  EXPECT_EQ(haptic->m_TargetTimeScale, 1.0f);
}

// A frame adds scale/60 s of scaled time and a physics step takes scale * 0.02 s, so the scale
// cancels out: 60 frames hold 50 steps. The margin of 2 allows for remainders carried over while
// the step length changes.
TEST_F(SlowMotion, PhysicsKeepsFiftyStepsPerRealSecond) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    haptic->StartSlowMotion();
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
      engine.RunFrame(kFrame);
      steps += engine.physicsStepsLastFrame();
    }
    // One second of real time; the step length follows the scale, so the count stays near 50.
    EXPECT_NEAR(steps, 50, 2);
  }
}

// A speed of 0 closes none of the gap, so the scale stays exactly at 1 although the target has
// moved.
TEST_F(SlowMotion, ZeroLerpSpeedFreezesTheScale) {
  haptic->SlowMoLerpSpeed = 0;
  haptic->StartSlowMotion();
  for (int frame = 0; frame < 10; ++frame) engine.RunFrame(kFrame);
  EXPECT_EQ(engine.timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(engine.fixedDeltaTime(), 0.02f);
}

// ---- grayscale ----

struct Grayscale : ::testing::Test {
  Engine engine;
  BWEffect* effect = nullptr;
  void SetUp() override {
    SceneObject* camera = engine.CreateObject("Camera");
    camera->AddComponent<Camera>();
    // The camera is off while the effect is added, so m_Shader is already set when the effect
    // first becomes active.
    camera->SetActive(false);
    effect = camera->AddComponent<BWEffect>();
    effect->m_Shader = Shader::Find(Shader::kGrayscale);
    camera->SetActive(true);
  }
  static RenderImage Picture() {
    RenderImage image(2, 1);
    image.At(0, 0) = Color(1, 0, 0, 1);
    image.At(1, 0) = Color(0.2f, 0.6f, 0.9f, 1);
    return image;
  }
};

// The blend is 1 minus the scale, held between 0 and 0.5: 0.7 gives 0.3, 0.2 would give 0.8 but
// stops at 0.5, and 1.5 gives 0 rather than a negative blend.
TEST_F(Grayscale, BlendFollowsTheTimeScale) {
  struct Case {
    float scale, blend;
  };
  static constexpr Case kCases[] = {{1.0f, 0.0f}, {0.7f, 0.3f}, {0.5f, 0.5f}, {0.2f, 0.5f}, {0.0f, 0.5f}, {1.5f, 0.0f}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.scale);
    engine.SetTimeScale(c.scale);
    engine.RunFrame(kFrame);
    EXPECT_NEAR(effect->intensity, c.blend, 1e-6f);
  }
}

TEST_F(Grayscale, FullSpeedPassesThePictureThroughWithoutTouchingTheMaterial) {
  ASSERT_NE(effect->material, nullptr);
  effect->material->SetFloat(BWEffect::kBlendProperty, 0.25f);  // a marker a write would replace
  engine.RunFrame(kFrame);
  ASSERT_EQ(effect->intensity, 0.0f);
  RenderImage source = Picture(), destination(2, 1);
  effect->OnImageRendered(source, destination);
  for (int x = 0; x < 2; ++x) {
    EXPECT_EQ(destination.At(x, 0).r, source.At(x, 0).r);
    EXPECT_EQ(destination.At(x, 0).g, source.At(x, 0).g);
    EXPECT_EQ(destination.At(x, 0).b, source.At(x, 0).b);
  }
  EXPECT_EQ(effect->material->GetFloat(BWEffect::kBlendProperty), 0.25f);
}

TEST_F(Grayscale, SlowedPictureIsDrawnThroughTheShaderAtTheBlend) {
  engine.SetTimeScale(0.7f);
  engine.RunFrame(kFrame);
  RenderImage source = Picture(), destination(2, 1), expected(2, 1);
  effect->OnImageRendered(source, destination);
  EXPECT_NEAR(effect->material->GetFloat(BWEffect::kBlendProperty), 0.3f, 1e-6f);
  // The expected picture comes from the same shader at the same blend, so the test holds no grey
  // weights of its own. The checks on the red pixel then make sure the shader changes the picture
  // at all.
  Material reference(Shader::Find(Shader::kGrayscale));
  reference.SetFloat(BWEffect::kBlendProperty, 0.3f);
  Graphics::Blit(source, expected, reference);
  for (int x = 0; x < 2; ++x) {
    SCOPED_TRACE(x);
    EXPECT_FLOAT_EQ(destination.At(x, 0).r, expected.At(x, 0).r);
    EXPECT_FLOAT_EQ(destination.At(x, 0).g, expected.At(x, 0).g);
  }
  // The red pixel moved towards grey: less red, some green.
  EXPECT_LT(destination.At(0, 0).r, 1.0f);
  EXPECT_GT(destination.At(0, 0).g, 0.0f);
}

TEST(GrayscaleWithSlowMotion, BlendTracksTheEasedScaleEveryFrame) {
  Engine engine;
  HapticManager* haptic = engine.CreateObject("Haptic")->AddComponent<HapticManager>();
  haptic->SlowMoLerpSpeed = 10;
  haptic->SlowFactor = 0.3f;
  SceneObject* camera = engine.CreateObject("Camera");
  camera->AddComponent<Camera>();
  BWEffect* effect = camera->AddComponent<BWEffect>();
  ASSERT_NE(effect->material, nullptr) << "an effect without a shader falls back to the built-in grayscale";
  engine.RunFrame(kFrame);
  haptic->StartSlowMotion();
  bool reachedFull = false;
  // The scale falls to 0.5, where the blend is full, after about 7 frames. The stop fires after
  // roughly 1.1 s, which leaves over 20 of the 90 frames to recover; about 15 are enough to bring
  // the blend under 0.05.
  for (int frame = 0; frame < 90; ++frame) {
    SCOPED_TRACE(frame);
    engine.RunFrame(kFrame);
    // Comparing with the scale after the same frame requires the effect to read it once it has
    // been eased; a blend one frame behind would fail here.
    EXPECT_FLOAT_EQ(effect->intensity, BWEffect::BlendFor(engine.timeScale()));
    reachedFull = reachedFull || effect->intensity == BWEffect::kMaxBlend;
  }
  EXPECT_TRUE(reachedFull);
  EXPECT_LT(effect->intensity, 0.05f) << "the blend fades once the time scale recovers";
}

// ---- light ----

TEST(LightSwitch, LastCallDecidesTheColour) {
  enum Call { Dark, Normal };
  struct Case {
    std::vector<Call> calls;
    Call expected;
  };
  const std::vector<Case> cases = {
      {{Dark}, Dark}, {{Dark, Dark}, Dark}, {{Dark, Normal}, Normal}, {{Normal}, Normal}, {{Normal, Dark}, Dark}};
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    Engine engine;
    Light* light = engine.CreateObject("Sun")->AddComponent<Light>();
    LightManager* manager = engine.CreateObject("Lights")->AddComponent<LightManager>();
    manager->m_Light = light;
    manager->m_NormalLight = Color(1, 0.9f, 0.8f, 1);
    manager->m_DarkLight = Color(0.1f, 0.1f, 0.3f, 1);
    // Neither call depends on the other having come first: normal may be set without a dark before
    // it, and dark may be repeated.
    for (Call call : cases[i].calls) call == Dark ? manager->SetLightToDark() : manager->SetLightToNormal();
    const Color want = cases[i].expected == Dark ? manager->m_DarkLight : manager->m_NormalLight;
    EXPECT_EQ(light->color.r, want.r);
    EXPECT_EQ(light->color.g, want.g);
    EXPECT_EQ(light->color.b, want.b);
  }
}

}  // namespace

TEST_F(Grayscale, WithMotionReducedTheGreyIsItsReducedShareOfTheBlend) {
  struct Case {
    float scale, strength, blend;
  };
  // The cap applies before the share: scale 0.2 is held to 0.5 and then takes 0.4 of it, 0.2. A
  // strength of 2 counts as 1, so reduced motion cannot deepen the grey.
  static constexpr Case kCases[] = {{0.7f, 0.4f, 0.12f}, {0.2f, 0.4f, 0.2f}, {0.5f, 1.0f, 0.5f},
                                    {0.5f, 0.0f, 0.0f},  {0.5f, 2.0f, 0.5f}, {1.0f, 0.4f, 0.0f}};
  Juice::SetMotionAllowed(false);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.scale);
    SCOPED_TRACE(c.strength);
    effect->ReducedStrength = c.strength;
    engine.SetTimeScale(c.scale);
    engine.RunFrame(kFrame);
    EXPECT_NEAR(effect->intensity, c.blend, 1e-6f);
  }
  Juice::SetMotionAllowed(true);
  engine.RunFrame(kFrame);
  EXPECT_NEAR(effect->intensity, 0.0f, 1e-6f);
  engine.SetTimeScale(0.7f);
  engine.RunFrame(kFrame);
  EXPECT_NEAR(effect->intensity, 0.3f, 1e-6f) << "the full grey again once motion is back";
}
