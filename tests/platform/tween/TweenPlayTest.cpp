// How tweens play over time: loops, delay, callbacks, kills, punches, time scale and
// destroyed targets.
#include "tests/platform/tween/TweenFixture.h"

#include <algorithm>
#include <cmath>

namespace {

// One row of the loop table. The suffixes are times in seconds: a level after 1.25 s, a level
// after 4.25 s, and whether the tween has ended by then. A loop count of -1 runs without end.
struct LoopCase {
  LoopType type;
  int loops;
  float at1_25, at4_25;  // level of a 0 -> 10 linear tween of 1 s per pass
  bool endsBy4_25;
};

TEST_F(TweenTest, LoopsRepeatRunBackOrContinue) {
  // At 1.25 s the second pass is a quarter done: Restart is at 2.5, Yoyo on its way back at 7.5,
  // Incremental at 10 + 2.5. At 4.25 s an endless tween is a quarter into its fifth pass, which
  // for Yoyo runs forward again. A finished Yoyo rests at 0 after two passes and at 10 after
  // three.
  static constexpr LoopCase kCases[] = {
      {LoopType::Restart, 2, 2.5f, 10, true},
      {LoopType::Yoyo, 2, 7.5f, 0, true},
      {LoopType::Yoyo, 3, 7.5f, 10, true},
      {LoopType::Incremental, 2, 12.5f, 20, true},
      {LoopType::Restart, -1, 2.5f, 2.5f, false},
      {LoopType::Yoyo, -1, 7.5f, 2.5f, false},
      {LoopType::Incremental, -1, 12.5f, 42.5f, false},
      {LoopType::Restart, 1, 10, 10, true},
  };
  for (const LoopCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "type " << int(c.type) << " loops " << c.loops);
    // Endless tweens of earlier rows would otherwise keep writing the level. Their callbacks also
    // point at a Counter that went out of scope with its row.
    tweens.Kill(gauge);
    gauge->level = 0;
    Counter done;
    Tween t = Level(10, 1).SetLoops(c.loops, c.type).OnComplete(done.Callback());
    Run(1.25f);
    EXPECT_NEAR(gauge->level, c.at1_25, 1e-3);
    Run(3.0f);
    EXPECT_NEAR(gauge->level, c.at4_25, 1e-3);
    EXPECT_EQ(t.IsActive(), !c.endsBy4_25);
    EXPECT_EQ(done.calls, c.endsBy4_25 ? 1 : 0);
    if (c.endsBy4_25) {
      // The tolerance above suits values in motion; a finished tween must rest on its end value
      // exactly.
      EXPECT_EQ(gauge->level, c.at4_25);  // exactly
    }
  }
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  Level(10, 1).SetDelay(0.5f);
  Run(0.25f);
  EXPECT_EQ(gauge->level, 0.0f);
  gauge->level = 4;  // moved during the delay: the tween starts from here
  Run(0.75f);
  // One second has passed, of which 0.5 s was delay, so the tween is halfway from 4 to 10, at 7.
  EXPECT_NEAR(gauge->level, 4 + (10 - 4) * 0.5f, 1e-3);
  Run(0.5f);
  EXPECT_EQ(gauge->level, 10.0f);
}

TEST_F(TweenTest, CompletionIsCalledOnceAfterTheEndValue) {
  // Gathers what the completion reads and writes, so that the lambda captures a single reference
  // and stays small. It includes the tween's own handle, to ask from inside the callback whether
  // it is still active.
  struct Probe {
    Gauge* gauge;
    float levelSeen = -1;
    bool activeSeen = true;
    int calls = 0;
    Tween tween;
  } probe{gauge, -1, true, 0, {}};
  int updates = 0;
  probe.tween = Level(3, 0.5f).OnUpdate([&updates] { ++updates; }).OnComplete([&probe] {
    ++probe.calls;
    probe.levelSeen = probe.gauge->level;
    probe.activeSeen = probe.tween.IsActive();
    // chain: a new tween of the same value from where this one ended
    Tweens::To(probe.gauge, gauge::Level, gauge::SetLevel, 5, 0.5f).SetEase(Ease::Linear);
  });
  Run(0.5f);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.levelSeen, 3.0f);
  EXPECT_FALSE(probe.activeSeen);
  // 0.5 s is 30 frames, and the update callback runs in each of them, the last included.
  EXPECT_EQ(updates, 30);
  Run(0.25f);
  // The chained tween starts from 3, the value just reached, so half of its 0.5 s gives 3 + (5 -
  // 3) / 2 = 4.
  EXPECT_NEAR(gauge->level, 4.0f, 1e-3);
  Run(1.0f);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(gauge->level, 5.0f);
  // Still 30: the chained tween does not inherit the update callback of the one that started it.
  EXPECT_EQ(updates, 30);
}

TEST_F(TweenTest, KillLeavesValuesWhereTheyAreAndNeverCallsBack) {
  SceneObject* bystander = engine.CreateObject("Bystander");
  Counter done;
  Tweens::LocalMove(transform, {8, 0, 0}, 1).SetEase(Ease::Linear).OnComplete(done.Callback());
  Tweens::Scale(transform, {3, 3, 3}, 1).SetEase(Ease::Linear).OnComplete(done.Callback());
  Tweens::LocalMove(&bystander->transform(), {0, 2, 0}, 1).SetEase(Ease::Linear);
  Level(10, 1).OnComplete(done.Callback());  // the gauge is another target on the same object
  Run(0.5f);
  // Kill matches the exact target and returns how many tweens it stopped: the move and the scale,
  // but neither the gauge's tween nor the bystander's.
  EXPECT_EQ(Tweens::Kill(transform), 2);
  const Vector3 position = transform->localPosition(), scale = transform->localScale();
  EXPECT_NEAR(position.x, 4, 1e-3);
  Run(1.0f);
  EXPECT_EQ(transform->localPosition(), position);
  EXPECT_EQ(transform->localScale(), scale);
  EXPECT_EQ(bystander->transform().localPosition(), Vector3(0, 2, 0));
  EXPECT_EQ(gauge->level, 10.0f);
  EXPECT_EQ(done.calls, 1);  // the gauge's only
  EXPECT_FALSE(Tweens::IsTweening(transform));
  EXPECT_EQ(Tweens::Kill(transform), 0);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndAndCallsBack) {
  Counter done;
  Tween delayed = Level(10, 1).SetLoops(3, LoopType::Yoyo).SetDelay(5).OnComplete(done.Callback());
  Tweens::LocalMove(transform, {8, 0, 0}, 1).OnComplete(done.Callback());
  Run(0.25f);
  // After 0.25 s the 5 s delay is still running. Completing skips the rest of the delay and all
  // passes, and applies the final value straight away.
  EXPECT_EQ(tweens.Kill(gauge, true), 1);
  EXPECT_EQ(gauge->level, 10.0f);  // the third pass of a yoyo ends at the end value
  // Moved off the tween's path first, so the check below shows that completing writes the end
  // value itself.
  transform->SetLocalPosition({1, 1, 1});
  EXPECT_EQ(done.calls, 1);
  EXPECT_FALSE(delayed.IsActive());
  Tweens::Kill(transform, true);
  EXPECT_EQ(transform->localPosition(), Vector3(8, 0, 0));
  EXPECT_EQ(done.calls, 2);
  Run(1.0f);
  EXPECT_EQ(done.calls, 2);
}

TEST_F(TweenTest, KillFromACompletionStopsTweensNotYetAdvanced) {
  // Two tweens ending in the same frame; the first one's completion stops the other.
  Counter second;
  Transform* t = transform;
  Tweens::LocalMove(transform, {5, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([t] { Tweens::Kill(t); });
  Tweens::Scale(transform, {3, 3, 3}, 0.5f).SetEase(Ease::Linear).OnComplete(second.Callback());
  // Stops one frame short of the end, so that both tweens would finish in the very next frame.
  Run(0.5f - kFrame);
  const Vector3 scale = transform->localScale();
  Run(1.0f);
  EXPECT_EQ(transform->localPosition(), Vector3(5, 0, 0));
  // The move was started first and is advanced first. Its completion kills the scale tween before
  // that one's turn, so the scale keeps the value of the frame before.
  EXPECT_EQ(transform->localScale(), scale);
  EXPECT_LT(scale.x, 3.0f);
  EXPECT_EQ(second.calls, 0);
}

TEST_F(TweenTest, SingleTweenKill) {
  Counter done;
  Tween a = Level(10, 1).OnComplete(done.Callback());
  Tween b = Tweens::Scale(transform, {2, 2, 2}, 1).OnComplete(done.Callback());
  Run(0.5f);
  a.Kill();
  b.Kill(true);
  const float level = gauge->level;
  Run(1.0f);
  EXPECT_EQ(gauge->level, level);
  EXPECT_EQ(transform->localScale(), Vector3(2, 2, 2));
  // The call comes from b, which was completed; a was stopped without completing and stays silent.
  EXPECT_EQ(done.calls, 1);
  a.Kill(true);  // already gone: nothing happens
  EXPECT_EQ(done.calls, 1);
}

struct PunchCase {
  int vibrato;
  float elasticity;
};

TEST_F(TweenTest, PunchSwingsAndSettlesExactlyOnTheStart) {
  static constexpr PunchCase kCases[] = {{10, 1}, {10, 0}, {3, 0.5f}, {1, 1}, {0, 1}};
  const Vector3 rest{1.5f, 1.5f, 1.5f}, punch{0.4f, 0.4f, 0.4f};
  for (const PunchCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "vibrato " << c.vibrato << " elasticity " << c.elasticity);
    transform->SetLocalScale(rest);
    Tweens::PunchScale(transform, punch, 0.5f, c.vibrato, c.elasticity).SetEase(Ease::Linear);
    float highest = 0, lowest = 0;  // offset along the punch, in units of the punch
    // 29 of the 30 frames in 0.5 s; the last is run on its own below, where the scale must be back
    // at rest exactly.
    for (int i = 0; i < 29; ++i) {
      engine.RunFrame(kFrame);
      // Divided by the punch, so 1 means the full punch forwards and negative values a swing past
      // the start to the other side.
      float offset = (transform->localScale().x - rest.x) / punch.x;
      highest = std::max(highest, offset);
      lowest = std::min(lowest, offset);
    }
    EXPECT_GT(highest, 0.3f);
    EXPECT_LE(highest, 1.0f);
    // Elasticity limits the backward swing as a share of the punch: with 0.5 it may reach -0.5,
    // and with 0 it must not pass the start at all.
    EXPECT_GE(lowest, -c.elasticity - 1e-4f);
    if (c.elasticity > 0) {
      EXPECT_LT(lowest, -0.1f * c.elasticity);
    }
    engine.RunFrame(kFrame);
    EXPECT_EQ(transform->localScale(), rest);
    EXPECT_FALSE(Tweens::IsTweening(transform));
  }
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensOnly) {
  Level(10, 1);
  Tween free = Tweens::LocalMove(transform, {6, 0, 0}, 1).SetEase(Ease::Linear).SetIgnoreTimeScale();
  Run(0.25f);
  engine.SetTimeScale(0);
  const float level = gauge->level;
  Run(1.0f);
  EXPECT_EQ(gauge->level, level);
  // The unscaled tween had 0.75 s left and finished during the frozen second, while the gauge's
  // tween did not move.
  EXPECT_EQ(transform->localPosition(), Vector3(6, 0, 0));
  EXPECT_FALSE(free.IsActive());
  engine.SetTimeScale(1);
  // The frozen second did not count, so the scaled tween needs exactly the 0.75 s it had left.
  Run(0.75f);
  EXPECT_EQ(gauge->level, 10.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
  SceneObject* doomed = engine.CreateObject("Doomed");
  Gauge* g = doomed->AddComponent<Gauge>();
  Counter done;
  Tweens::To(g, gauge::Level, gauge::SetLevel, 5, 1).OnComplete(done.Callback());
  Tweens::LocalMove(&doomed->transform(), {1, 0, 0}, 1).OnComplete(done.Callback());
  Level(1, 1);  // a survivor
  Run(0.25f);
  // Takes the gauge and the transform along with their object, so both tweens lose their target at
  // once.
  engine.Destroy(doomed);
  Run(0.5f);
  // 0.75 s have passed, so the survivor is still running and the two without a target have already
  // been dropped.
  EXPECT_EQ(tweens.ActiveCount(), 1);
  Run(1.0f);
  EXPECT_EQ(done.calls, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_EQ(gauge->level, 1.0f);
}

TEST_F(TweenTest, BadArgumentsAreReportedAndHarmless) {
  LogCapture log;
  // A missing target yields an inactive handle that still accepts the chained setters, so callers
  // need no check before configuring it.
  Tween none = Tweens::LocalMove(nullptr, {1, 1, 1}, 1).SetEase(Ease::Linear).SetLoops(2);
  EXPECT_FALSE(none.IsActive());
  EXPECT_TRUE(log.Has(LogLevel::Error, "Tween target is missing"));
  EXPECT_EQ(Tweens::Kill(nullptr), 0);

  Counter done;
  Level(4, -1).OnComplete(done.Callback());
  EXPECT_TRUE(log.Has(LogLevel::Error, "Tween duration must be zero or more; it completes at once"));
  // The negative duration is treated as finished: a single frame is enough for the end value and
  // the completion call.
  engine.RunFrame(kFrame);
  EXPECT_EQ(gauge->level, 4.0f);
  EXPECT_EQ(done.calls, 1);

  // Both settings are replaced, not refused as a whole: the tween still runs from 4 to 8, in one
  // pass of 0.5 s with OutQuad.
  Tween once = Level(8, 0.5f).SetLoops(-3, LoopType::Yoyo).SetEase(Ease(99));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Tween loop count must be -1 or at least 1; it plays once"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Unknown tween ease; using OutQuad"));
  Run(0.5f);
  EXPECT_EQ(gauge->level, 8.0f);
  EXPECT_FALSE(once.IsActive());
}

}  // namespace
