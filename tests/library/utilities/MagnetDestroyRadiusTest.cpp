// The destroy radius is exclusive: an item exactly on it is pulled like any other in reach, and
// only one strictly inside it is destroyed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "library/utilities/Magnet.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {

using OrvaneLibrary::Tools::Physics::Magnet;

constexpr float kFrame = 0.1f;

TEST(MagnetDestroyRadius, AnItemExactlyOnTheRadiusIsPulledNotDestroyed) {
  struct Case {
    float radius;
    Vector3 direction;  // an axis, so the distance comes out exact
    bool justInside;
  };
  static constexpr Case kCases[] = {
      {1.0f, {0, 1, 0}, false}, {0.1f, {1, 0, 0}, false}, {2.5f, {0, 0, -1}, false},
      {1.0f, {0, 1, 0}, true},  {0.1f, {1, 0, 0}, true},
  };
  for (const Case& c : kCases) {
    const float distance = c.justInside ? std::nextafter(c.radius, 0.0f) : c.radius;
    SCOPED_TRACE(std::to_string(c.radius) + (c.justInside ? " just inside" : " on the radius"));
    Engine engine;
    Magnet* magnet = engine.CreateObject("magnet")->AddComponent<Magnet>();
    magnet->SetEnableMagnet(true);
    magnet->distanceToDestroy = c.radius;
    magnet->distanceToMagnet = 5.0f;
    magnet->speedMagnet = 1.0f;
    magnet->speedIncreaseMagnet = 0;
    Handle<SceneObject> item = engine.CreateObject("item");
    item->transform().SetPosition(c.direction * distance);
    ASSERT_EQ(Vector3::Distance(item->transform().position(), magnet->transform().position()), distance);

    engine.RunFrame(kFrame);  // start lists the item, then the first pull
    if (c.justInside) {
      EXPECT_FALSE(item);
      continue;
    }
    EXPECT_TRUE(item);
    if (!item) continue;
    // Pulled by speed x frame of the gap: a tenth closer.
    const float pulled = Vector3::Distance(item->transform().position(), magnet->transform().position());
    EXPECT_NEAR(pulled, distance * (1 - kFrame * magnet->speedMagnet), 1e-6f);
    ASSERT_EQ(magnet->items().size(), 1u);
    engine.RunFrame(kFrame);  // now inside: destroyed
    EXPECT_FALSE(item);
    EXPECT_TRUE(magnet->items().empty());
  }
}

}  // namespace
