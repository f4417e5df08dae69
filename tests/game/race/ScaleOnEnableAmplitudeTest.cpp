// The pop-in swings a quarter of the resting scale either way, on every axis alike.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/race/ScaleOnEnable.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {
// Short frames, so the samples come close to the punch's first and largest peak.
constexpr float kFrame = 1.0f / 1000;
constexpr float kDuration = 0.5f;

TEST(ScaleOnEnableTest, PunchSwingsAQuarterOfTheRestingScale) {
  static constexpr Vector3 kRests[] = {{1, 1, 1}, {2, 3, 4}, {0.5f, 0.5f, 0.5f}};
  for (const Vector3& rest : kRests) {
    SCOPED_TRACE(rest.y);
    Engine engine;
    SceneObject* object = engine.CreateObject("Decoration");
    object->SetActive(false);
    ScaleOnEnable* pop = object->AddComponent<ScaleOnEnable>();
    pop->SetMaxScale(rest);
    pop->SetScaleDuration(kDuration);
    object->SetActive(true);

    float largest = 1.0f, smallest = 1.0f;
    for (float t = 0; t < kDuration + 0.1f; t += kFrame) {
      engine.RunFrame(kFrame);
      const Vector3 s = object->transform().localScale();
      const float ratio = s.x / rest.x;
      // The punch is the resting scale times a factor, so every axis swings by the same share.
      ASSERT_NEAR(s.y / rest.y, ratio, 1e-5f);
      ASSERT_NEAR(s.z / rest.z, ratio, 1e-5f);
      largest = std::max(largest, ratio);
      smallest = std::min(smallest, ratio);
    }
    EXPECT_LE(largest, 1.25f + 1e-5f);
    EXPECT_GT(largest, 1.23f);  // the first peak, close to the whole quarter
    EXPECT_GE(smallest, 0.75f - 1e-5f);
    EXPECT_LT(smallest, 0.78f);  // full elasticity: it swings below as far as above
    EXPECT_EQ(object->transform().localScale(), rest);
  }
}

}  // namespace
