// Each kind of tween: midpoint under a linear ease, exact end value, the default ease, and
// rotations that take the shorter way.
#include "tests/platform/tween/TweenFixture.h"

#include <array>
#include <cmath>

namespace {

using Values = std::array<float, 4>;

// One row per kind of tween. Values of any type are read into four floats, padded with 0, so that
// a single loop can compare them all.
struct KindCase {
  const char* name;
  Tween (*start)(Transform& t, Gauge& g);  // starts a 1 s linear tween
  Values (*read)(const Transform& t, const Gauge& g);
  Values from, to;
};

Values Of(Vector3 v) { return {v.x, v.y, v.z, 0}; }
Values Of(Color c) { return {c.r, c.g, c.b, c.a}; }

/// Component-wise equality of two rotations, either sign of the quaternion.
bool SameRotation(Quaternion a, Quaternion b, float tolerance) {
  // A quaternion and its negation stand for the same rotation, so b is flipped when the two point
  // into opposite halves.
  float sign = Quaternion::Dot(a, b) < 0 ? -1.0f : 1.0f;
  return std::fabs(a.x - sign * b.x) <= tolerance && std::fabs(a.y - sign * b.y) <= tolerance &&
         std::fabs(a.z - sign * b.z) <= tolerance && std::fabs(a.w - sign * b.w) <= tolerance;
}

TEST(TweenKinds, EachPassesItsMidpointAndEndsExactly) {
  static const KindCase kCases[] = {
      {"local move",
       [](Transform& t, Gauge&) {
         return Tweens::LocalMove(&t, {4, -2, 8}, 1);
       },
       [](const Transform& t, const Gauge&) { return Of(t.localPosition()); },
       {0, 0, 0, 0},
       {4, -2, 8, 0}},
      {"scale",
       [](Transform& t, Gauge&) {
         return Tweens::Scale(&t, {3, 0.5f, 2}, 1);
       },
       [](const Transform& t, const Gauge&) { return Of(t.localScale()); },
       {1, 1, 1, 0},
       {3, 0.5f, 2, 0}},
      {"float",
       [](Transform&, Gauge& g) { return Tweens::To(&g, gauge::Level, gauge::SetLevel, 7.5f, 1); },
       [](const Transform&, const Gauge& g) {
         return Values{g.level, 0, 0, 0};
       },
       {0, 0, 0, 0},
       {7.5f, 0, 0, 0}},
      {"vector",
       [](Transform&, Gauge& g) {
         return Tweens::To(&g, gauge::Offset, gauge::SetOffset, {-6, 1, 3}, 1);
       },
       [](const Transform&, const Gauge& g) { return Of(g.offset); },
       {0, 0, 0, 0},
       {-6, 1, 3, 0}},
      {"colour",
       [](Transform&, Gauge& g) {
         return Tweens::To(&g, gauge::Tint, gauge::SetTint, {1, 0.5f, 0.2f, 0}, 1);
       },
       [](const Transform&, const Gauge& g) { return Of(g.tint); },
       {0, 0, 0, 1},
       {1, 0.5f, 0.2f, 0}},
  };
  for (const KindCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new engine per case gives untouched start values and becomes the current one, to which the
    // Tweens functions add their tweens.
    Engine local;
    SceneObject* o = local.CreateObject("Tweened");
    Gauge* g = o->AddComponent<Gauge>();
    // Guards the table itself: the midpoint below is worked out from c.from, so that has to be the
    // real start value.
    ASSERT_EQ(c.read(o->transform(), *g), c.from);
    // Set here for all rows, since with the default ease the value at half time would not be the
    // mean of the two ends.
    Tween tween = c.start(o->transform(), *g).SetEase(Ease::Linear);
    for (int i = 0; i < 30; ++i) local.RunFrame(kFrame);
    Values mid = c.read(o->transform(), *g);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(mid[k], (c.from[k] + c.to[k]) / 2, 1e-4) << k;
    EXPECT_TRUE(tween.IsActive());
    for (int i = 0; i < 30; ++i) local.RunFrame(kFrame);
    // Exact, unlike the midpoint: the last frame must leave the given end value, not an
    // interpolation that comes close to it.
    EXPECT_EQ(c.read(o->transform(), *g), c.to);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, LocalRotationPassesItsMidpointAndEnds) {
  Tweens::LocalRotate(transform, {0, 90, 0}, 1).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_TRUE(SameRotation(transform->localRotation(), Quaternion::Euler(0, 45, 0), 1e-4f));
  Run(0.5f);
  EXPECT_TRUE(SameRotation(transform->localRotation(), Quaternion::Euler(0, 90, 0), 1e-6f));
  EXPECT_FALSE(Tweens::IsTweening(transform));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tween plain = Tweens::To(gauge, gauge::Level, gauge::SetLevel, 10, 1);
  Run(0.25f);
  // OutQuad after a quarter of the time gives 10 * (1 - 0.5625) = 4.375, where a linear ease would
  // give 2.5, so the two cannot be confused.
  EXPECT_NEAR(gauge->level, 10 * (1 - 0.75f * 0.75f), 1e-3);
  // Stopped before the level is put back, or it would go on writing the same value as the next
  // tween.
  plain.Kill();
  gauge->level = 0;
  Tweens::To(gauge, gauge::Level, gauge::SetLevel, 10, 1).SetEase(Ease::Unset);
  Run(0.5f);
  EXPECT_NEAR(gauge->level, 7.5f, 1e-3);
}

struct TurnCase {
  float from, to, mid;  // yaw in degrees
};

TEST_F(TweenTest, RotationTakesTheShorterWay) {
  // 350 -> 10 goes forward 20 degrees through 0, and 0 -> 270 goes back 90 through 315. 90 -> 271
  // would be 181 forward, so it goes back 179 and is at 0.5 halfway. Two whole turns added to 30
  // cancel out and nothing moves.
  static constexpr TurnCase kCases[] = {{350, 10, 0}, {10, 350, 0}, {0, 270, 315}, {90, 271, 0.5f}, {30, 30 + 720, 30}};
  for (const TurnCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    Tweens::Kill(transform);
    transform->SetLocalEulerAngles({0, c.from, 0});
    Tweens::LocalRotate(transform, {0, c.to, 0}, 1).SetEase(Ease::Linear);
    // DeltaAngle is the signed shorter difference, so this is the farthest the object may get from
    // its start: 179 for 90 -> 271.
    const float arc = std::fabs(Mathf::DeltaAngle(c.from, c.to));
    float widest = 0;  // largest distance from the start seen on the way
    for (int i = 0; i < 60; ++i) {
      engine.RunFrame(kFrame);
      // Frame index 29 ends the thirtieth frame, which is 0.5 s and so halfway.
      if (i == 29) {
        EXPECT_TRUE(SameRotation(transform->localRotation(), Quaternion::Euler(0, c.mid, 0), 1e-4f));
      }
      // Checking the end alone would not reveal a turn the long way round, as both ways finish at
      // the same rotation; the distance seen on the way does.
      widest = std::max(widest, Quaternion::Angle(transform->localRotation(), Quaternion::Euler(0, c.from, 0)));
    }
    EXPECT_LT(widest, arc + 0.01f);
    EXPECT_TRUE(SameRotation(transform->localRotation(), Quaternion::Euler(0, c.to, 0), 1e-6f));
  }
}

TEST_F(TweenTest, IncrementalRotationTurnsOnEachPass) {
  transform->SetLocalEulerAngles({0, 10, 0});
  // Each pass adds the 30 degrees between 10 and 40 again: 1.5 passes reach 10 + 45 = 55 and three
  // reach 10 + 90 = 100.
  Tweens::LocalRotate(transform, {0, 40, 0}, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  Run(1.5f);
  EXPECT_TRUE(SameRotation(transform->localRotation(), Quaternion::Euler(0, 55, 0), 1e-4f));
  Run(1.5f);
  EXPECT_TRUE(SameRotation(transform->localRotation(), Quaternion::Euler(0, 100, 0), 1e-5f));
  EXPECT_FALSE(Tweens::IsTweening(transform));
}

TEST_F(TweenTest, LaterTweenOfTheSameValueWins) {
  Tweens::LocalMove(transform, {10, 0, 0}, 1).SetEase(Ease::Linear);
  // Written after the first tween in every frame, so its values stand. A quarter of its 2 s takes
  // y from 0 to 1.
  Tweens::LocalMove(transform, {0, 4, 0}, 2).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(transform->localPosition().y, 1.0f, 1e-4);
  // The second began after the first had written its first frame, and then took over.
  EXPECT_NEAR(transform->localPosition().x, 10 * kFrame * 0.75f, 1e-4);
}

TEST_F(TweenTest, TweensOfTheCurrentEngineAreItsService) {
  EXPECT_EQ(&Tweens::Current(), &tweens);
  EXPECT_EQ(&engine.Service<TweenEngine>(), &tweens);
  // Constructing an engine makes it the current one, so the To call below adds its tween there and
  // leaves the fixture's engine without any.
  Engine other;  // now current; its tweens are its own
  Gauge* g = other.CreateObject("Other")->AddComponent<Gauge>();
  Tweens::To(g, gauge::Level, gauge::SetLevel, 1, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_EQ(other.Service<TweenEngine>().ActiveCount(), 1);
}

}  // namespace
