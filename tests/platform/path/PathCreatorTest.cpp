/*
 * Checks that a component made through the engine hands its NormalAngle to the path at SetPoints
 * and at Rebuild, while a write in between leaves the built path alone.
 */
#include "platform/path/PathCreator.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"

namespace {

// The component's normal angle is the built path's: taken at each build, like the points.
TEST(PathCreator, TheNormalAngleReachesThePathAtEachBuild) {
  Engine engine;
  auto* creator = engine.CreateObject("Path")->AddComponent<PathCreator>();
  const std::vector<Vector3> points{{0, 0, 0}, {0, 0, 10}};
  creator->NormalAngle = 40.0f;
  ASSERT_TRUE(creator->SetPoints(points));
  EXPECT_EQ(creator->path().NormalAngle(), 40.0f);
  // The path is level and runs along +z, so the whole angle shows up as Euler z.
  EXPECT_NEAR(creator->path().RotationAtDistance(5.0f).EulerAngles().z, 40.0f, 1e-3f);
  creator->NormalAngle = 0.0f;
  EXPECT_EQ(creator->path().NormalAngle(), 40.0f) << "a path built earlier keeps its shape";
  ASSERT_TRUE(creator->Rebuild());
  EXPECT_EQ(creator->path().NormalAngle(), 0.0f);
  EXPECT_EQ(creator->path().RotationAtDistance(5.0f), Quaternion::LookRotation(Vector3::Forward()));
}

}  // namespace
