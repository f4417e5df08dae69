// A level load takes the zoom over from whatever zoom is running: the running one is stopped
// where it is, so once the level-load zoom has landed nothing pulls the camera elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/camera/CameraManager.h"
#include "game/flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 2.0f;  // LevelZoomCoeffiecient

TEST(CameraZoom, LevelLoadStopsTheRunningZoom) {
  struct Case {
    const char* name;
    // Takes both the manager and the raw transform because one case zooms through CameraManager,
    // while the other tweens the transform directly, behind the manager's back.
    std::function<void(CameraManager&, Transform&)> startZoom;
  };
  const Case kCases[] = {
      {"the camera's zoom to a level step", [](CameraManager& camera, Transform&) { camera.UpdateLevelZoom(5); }},
      {"a longer zoom out",
       [](CameraManager&, Transform& zoom) {
         Tweens::LocalMove(&zoom, {0, 0, -20}, 3.0f);
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Transform* holder = &engine.CreateObject("Holder")->transform();
    Transform* rotator = &engine.CreateObject("Rotator", holder)->transform();
    Transform* hand = &engine.CreateObject("Hand", rotator)->transform();
    Transform* zoom = &engine.CreateObject("Zoom", hand)->transform();
    Camera* lens = engine.CreateObject("GameCamera", zoom)->AddComponent<Camera>();
    SceneObject* host = engine.CreateObject("CameraManager");
    // The host stays inactive until the rig and the step are set, so the enable further down finds
    // both in place.
    host->SetActive(false);
    CameraManager* camera = host->AddComponent<CameraManager>();
    camera->SetRig(holder, rotator, hand, zoom, lens);
    camera->LevelZoomCoeffiecient = kStep;
    host->SetActive(true);
    // 70 frames are about 1.17 s. No tween may be left after them, or the later count of one would
    // prove nothing.
    for (int i = 0; i < 70; ++i) engine.RunFrame(kFrame);  // the enable's zoom to step 0 is over
    ASSERT_EQ(Tweens::Current().ActiveCount(), 0);

    c.startZoom(*camera, *zoom);
    // 20 frames are a third of a second, so the 3 s move is about a ninth of its time through: far
    // enough to measure, with plenty left to run if it were not stopped.
    for (int i = 0; i < 20; ++i) engine.RunFrame(kFrame);
    const Vector3 midway = zoom->localPosition();
    ASSERT_GT(std::fabs(midway.z), 0.5f);
    ASSERT_TRUE(Tweens::IsTweening(zoom));

    GameManager::OnLevelLoaded.Raise();
    EXPECT_EQ(zoom->localPosition(), midway);  // stopped, not completed
    EXPECT_EQ(Tweens::Current().ActiveCount(), 1) << "only the level-load zoom is left";
    for (int i = 0; i < 61; ++i) engine.RunFrame(kFrame);
    EXPECT_NEAR(zoom->localPosition().z, kStep, 1e-4f);
    // 180 more frames are 3 s. With the 61 before them they outlast the 2.67 s the longer zoom had
    // left, so a survivor would show by pulling z away.
    for (int i = 0; i < 180; ++i) {
      engine.RunFrame(kFrame);
      ASSERT_NEAR(zoom->localPosition().z, kStep, 1e-4f) << "frame " << i << " after landing";
    }
    EXPECT_FALSE(Tweens::IsTweening(zoom));
  }
}

}  // namespace
