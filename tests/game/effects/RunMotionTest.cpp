// A figure's run: its rate follows "Run" and stops at 0, only its parts move (never the figure
// object), the parts return exactly to their authored pose when it stands, and the squash and
// stretch of a switch ends on the resting scale exactly.
#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/Juice.h"
#include "game/effects/RunMotion.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Effects.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Figure : ::testing::Test {
  Engine engine;
  SceneObject* figure = nullptr;
  AnimationController* animator = nullptr;
  RunMotion* motion = nullptr;
  Transform* body = nullptr;
  Transform* eyes = nullptr;
  const Vector3 bodyAt{0, 0.25f, 0}, bodyScale{1, 1.5f, 1}, eyesAt{0, 0.9f, 0.45f}, eyesScale{0.6f, 0.15f, 0.15f};

  void Make(MonsterType i_Type) {
    figure = engine.CreateObject("Figure");
    figure->SetActive(false);
    figure->transform().SetPosition({2, 0, 5});
    animator = figure->AddComponent<AnimationController>();
    motion = figure->AddComponent<RunMotion>();
    motion->MonsterType = i_Type;
    body = &engine.CreateObject("Body", &figure->transform())->transform();
    body->SetLocalPosition(bodyAt);
    body->SetLocalScale(bodyScale);
    eyes = &engine.CreateObject("Eyes", &figure->transform())->transform();
    eyes->SetLocalPosition(eyesAt);
    eyes->SetLocalScale(eyesScale);
    figure->SetActive(true);
  }
  void SetUp() override { Make(MonsterType::Water); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  bool AtRest() const {
    return body->localPosition() == bodyAt && body->localScale() == bodyScale && eyes->localPosition() == eyesAt &&
           eyes->localScale() == eyesScale && body->localRotation().EulerAngles() == Vector3::Zero();
  }
  /// Phase advanced over n frames, unwrapped (less than a stride per frame).
  float PhaseOver(int n) {
    float total = 0;
    for (int i = 0; i < n; ++i) {
      const float before = motion->Phase();
      engine.RunFrame(kFrame);
      float step = motion->Phase() - before;
      if (step < 0) step += 2 * Mathf::PI;
      total += step;
    }
    return total;
  }
};

TEST_F(Figure, TheRateFollowsRunAndStopsAtZero) {
  animator->SetFloat("Run", 1);
  const float perStride = PhaseOver(60) / (2 * Mathf::PI);  // strides in one second at "Run" 1
  ASSERT_GT(perStride, 0.5f);
  EXPECT_NEAR(perStride, motion->Rate(), 1e-3f);
  struct Case {
    float run, share;
  };
  static constexpr Case kCases[] = {{0.5f, 0.5f}, {0.318f, 0.318f}, {1.0f, 1.0f}, {1.5f, 1.5f}, {3.0f, 1.5f}, {0, 0}};
  for (const Case c : kCases) {
    SCOPED_TRACE(c.run);
    animator->SetFloat("Run", c.run);
    EXPECT_NEAR(PhaseOver(60) / (2 * Mathf::PI), perStride * c.share, 1e-3f);
  }
  // Standing, the figure fades to its authored pose and stays there exactly.
  EXPECT_EQ(motion->Rate(), 0.0f);
  EXPECT_EQ(motion->Amplitude(), 0.0f);
  EXPECT_TRUE(AtRest());
  const float phase = motion->Phase();
  Frames(30);
  EXPECT_EQ(motion->Phase(), phase);
  EXPECT_TRUE(AtRest());
}

TEST_F(Figure, ADisabledControllerStandsStill) {
  animator->SetFloat("Run", 1);
  animator->SetEnabled(false);
  EXPECT_EQ(PhaseOver(30), 0.0f);
  EXPECT_TRUE(AtRest());
}

// Every type's figure bobs and tilts its parts while running, in a style of its own; the figure
// object, which the camera follows, never moves.
TEST_F(Figure, EveryTypeRunsItsOwnWayMovingOnlyTheParts) {
  const MonsterType kTypes[] = {MonsterType::None,   MonsterType::Fire,   MonsterType::Earth, MonsterType::Water,
                                MonsterType::Ice,    MonsterType::Poison, MonsterType::Void,  MonsterType::Ghost,
                                MonsterType::Flying, MonsterType::Stairs, MonsterType::Spider};
  std::vector<std::vector<float>> tracks;
  for (MonsterType type : kTypes) {
    SCOPED_TRACE(int(type));
    engine.DestroyImmediate(figure);
    Make(type);
    animator->SetFloat("Run", 1);
    float lowest = 1e9f, highest = -1e9f, most = 0;
    std::vector<float> track;
    for (int i = 0; i < 90; ++i) {
      engine.RunFrame(kFrame);
      lowest = std::min(lowest, eyes->localPosition().y);
      highest = std::max(highest, eyes->localPosition().y);
      most = std::max(most, Quaternion::Angle(Quaternion::Identity(), body->localRotation()));
      track.push_back(eyes->localPosition().y + eyes->localPosition().x + eyes->localPosition().z);
      ASSERT_EQ(figure->transform().position(), (Vector3{2, 0, 5}));
      ASSERT_EQ(figure->transform().localRotation().EulerAngles(), Vector3::Zero());
      ASSERT_EQ(figure->transform().localScale(), Vector3::One());
    }
    EXPECT_GT(highest - lowest, 0.02f) << "bobs";
    EXPECT_GT(most, 2.0f) << "leans or wobbles";
    EXPECT_LT(most, 30.0f);
    for (const std::vector<float>& other : tracks) EXPECT_NE(track, other) << "a style of its own";
    tracks.push_back(track);
  }
}

// Reduced motion holds the figure at rest through running and switches, and a squash under
// way when it is reduced stops at once.
TEST_F(Figure, MotionTurnedOffForTheGameKeepsTheFigureStill) {
  struct Case {
    const char* name;
    float run;
    bool squashBefore;  // a squash already running when motion is reduced
  };
  for (const Case c : {Case{"running", 1, false}, Case{"standing, switched", 0, false}, Case{"mid-squash", 0, true},
                       Case{"running, mid-squash", 1, true}}) {
    SCOPED_TRACE(c.name);
    animator->SetFloat("Run", c.run);
    if (c.squashBefore) {
      motion->SquashAndStretch();
      Frames(3);
      ASSERT_FALSE(AtRest());
    }
    Juice::SetMotionAllowed(false);
    // A bob under way fades out; the scale is never the squash's.
    bool unsquashed = true;
    for (int frame = 0; frame < 60; ++frame) {
      if (frame % 20 == 5) motion->SquashAndStretch();  // a switch
      engine.RunFrame(kFrame);
      unsquashed =
          unsquashed && !motion->IsSquashing() && body->localScale() == bodyScale && eyes->localScale() == eyesScale;
    }
    const bool still = AtRest();
    Juice::SetMotionAllowed(true);
    EXPECT_TRUE(unsquashed);
    EXPECT_TRUE(still);
    motion->SquashAndStretch();
    Frames(3);
    EXPECT_NE(body->localScale(), bodyScale) << "squashes again once allowed";
    animator->SetFloat("Run", 0);
    Frames(30);
  }
  animator->SetFloat("Run", 1);
  Frames(30);
  EXPECT_FALSE(AtRest()) << "runs again once allowed";
}

TEST_F(Figure, SwitchingTheFigureOffPutsItsPartsBack) {
  animator->SetFloat("Run", 1);
  Frames(17);
  ASSERT_FALSE(AtRest());
  figure->SetActive(false);
  EXPECT_TRUE(AtRest());
}

TEST_F(Figure, SquashAndStretchEndsOnTheRestingScaleExactly) {
  struct Case {
    float run;
  };
  for (const Case c : {Case{0}, Case{1}}) {
    SCOPED_TRACE(c.run);
    animator->SetFloat("Run", c.run);
    Frames(5);
    motion->SquashAndStretch();
    ASSERT_TRUE(motion->IsSquashing());
    float lowest = 1e9f, highest = -1e9f;
    int frames = 0;
    while (motion->IsSquashing() && frames < 60) {
      engine.RunFrame(kFrame);
      ++frames;
      lowest = std::min(lowest, body->localScale().y / bodyScale.y);
      highest = std::max(highest, body->localScale().y / bodyScale.y);
      // The squash keeps the volume: wider as it gets lower.
      EXPECT_NEAR(body->localScale().x * body->localScale().y * body->localScale().z,
                  bodyScale.x * bodyScale.y * bodyScale.z, 1e-4f);
    }
    EXPECT_NEAR(frames * kFrame, RunMotion::kSquashSeconds, 1.5f * kFrame);
    EXPECT_LT(lowest, 0.85f) << "squashes";
    EXPECT_GT(highest, 1.03f) << "stretches";
    EXPECT_EQ(body->localScale(), bodyScale);
    EXPECT_EQ(eyes->localScale(), eyesScale);
    if (c.run == 0) {
      EXPECT_TRUE(AtRest());
    }
    Frames(3);
    EXPECT_EQ(body->localScale(), bodyScale);
  }
}

TEST_F(Figure, ASquashStartedOverRunsItsFullLength) {
  motion->SquashAndStretch();
  Frames(6);
  motion->SquashAndStretch();
  int frames = 0;
  while (motion->IsSquashing() && frames < 60) {
    engine.RunFrame(kFrame);
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, RunMotion::kSquashSeconds, 1.5f * kFrame);
  EXPECT_TRUE(AtRest());
}
}  // namespace
