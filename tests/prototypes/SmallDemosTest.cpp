/*
 * Checks three small components, a constant rotator, a switchable wheel and a walking, jumping
 * character, by running a known number of frames and comparing with speed times time. The
 * character tests that need ground use a shared world with a floor, and let the character touch it
 * before input is queued. Key presses take effect in the next RunFrame, so their order relative to
 * the frames matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "prototypes/SmallDemos.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct World {
  Engine engine;
  SceneObject* floor;
  World() {
    floor = engine.CreateObject("Floor");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, and it reaches 10 units
    // each way, far more than the walk below needs.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
  }
};
}  // namespace

TEST(Rotator, TurnsAboutItsOwnForwardAxisBySpeedTimesFrameTime) {
  Engine engine;
  auto* r = engine.CreateObject("R")->AddComponent<Rotator>();
  // 30 frames are half a second, so 90 degrees per second should end at 45.
  r->speed = 90;
  for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);
  // The first-frame step and the first per-frame step share frame one: 30 frames of turning.
  EXPECT_NEAR(r->transform().localEulerAngles().z, 90.0f * kFrame * 30, 0.01f);
  EXPECT_NEAR(r->transform().localEulerAngles().x, 0.0f, 1e-3f);
}

TEST(WheelController, TurnsOnlyWhileRotating) {
  Engine engine;
  auto* w = engine.CreateObject("W")->AddComponent<WheelController>();
  // Direction times speed gives 10 * 3 = 30 degrees per second, or half a degree in the single
  // frame that turns.
  w->rotateDirection = {0, 10, 0};
  w->rotateSpeed = 3;
  for (int i = 0; i < 20; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(w->transform().localRotation(), Quaternion::Identity());
  w->isRotating = true;
  engine.RunFrame(kFrame);
  EXPECT_NEAR(w->transform().localEulerAngles().y, 30.0f * kFrame, 1e-3f);
}

TEST(SimplyControls, AddsItsControllerOnCreation) {
  Engine engine;
  auto* s = engine.CreateObject("P")->AddComponent<SimplyControls>();
  // No frame has run yet, so the controller must already exist when AddComponent returns.
  ASSERT_TRUE(s->controller);
  EXPECT_EQ(s->controller.Get(), s->GetComponent<CharacterController>());
}

TEST(SimplyControls, JumpsOnlyFromTheGroundWithTheDefaultJumpSpeed) {
  World w;
  auto* s = w.engine.CreateObject("P")->AddComponent<SimplyControls>();
  // Gives the character time to settle, since a jump is accepted only once it is grounded.
  for (int i = 0; i < 10; ++i) w.engine.RunFrame(kFrame);
  ASSERT_TRUE(s->controller->isGrounded());
  EXPECT_NEAR(s->transform().position().y, 0.0f, 1e-4f);

  w.engine.input().QueueKey(Key::Space, true);
  w.engine.RunFrame(kFrame);
  float jumpSpeed = std::sqrt(3.0f * 1.0f * 9.81f);
  // Gravity already acts in the frame of the jump: 5.425 - 0.1635 = 5.2614.
  EXPECT_NEAR(s->playerVelocity.y, jumpSpeed - 9.81f * kFrame, 1e-4f);
  float yAfterJump = s->transform().position().y;
  EXPECT_GT(yAfterJump, 0.0f);

  // Pressing again in the air adds nothing.
  w.engine.input().QueueKey(Key::Space, false);
  // This frame handles the release, so the next press counts as a new one and not as the key still
  // being held.
  w.engine.RunFrame(kFrame);
  float before = s->playerVelocity.y;
  w.engine.input().QueueKey(Key::Space, true);
  w.engine.RunFrame(kFrame);
  // Only one frame of gravity may separate the two speeds; a second jump would push the value up
  // instead.
  EXPECT_NEAR(s->playerVelocity.y, before - 9.81f * kFrame, 1e-4f);
}

TEST(SimplyControls, WalksAlongTheAxesAndFacesTheMove) {
  World w;
  auto* s = w.engine.CreateObject("P")->AddComponent<SimplyControls>();
  // A first frame on the floor before walking, so that the 60 frames below are all spent moving.
  w.engine.RunFrame(kFrame);
  w.engine.input().QueueKey(Key::D, true);
  for (int i = 0; i < 60; ++i) w.engine.RunFrame(kFrame);
  EXPECT_NEAR(s->transform().position().x, 2.0f, 0.01f);  // playerSpeed 2 for one second
  EXPECT_NEAR(s->transform().forward().x, 1.0f, 1e-4f);
  EXPECT_TRUE(s->groundedPlayer);
}
