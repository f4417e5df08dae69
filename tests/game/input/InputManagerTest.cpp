/*
 * Feeds queued pointer events to an InputManager in a running engine and checks its drag values
 * frame by frame. Each helper of the fixture queues at most one event and then runs one frame, so
 * counting the calls after a move gives the number of decay steps. While the pointer is held, the
 * main drag stays at ninety percent of the offset from the press; after release it shrinks by that
 * factor each frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/input/InputManager.h"
#include "platform/core/Engine.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct DragFixture : ::testing::Test {
  Engine engine;
  InputManager* input = nullptr;
  void SetUp() override {
    // RatioDrag divides by this width, so an 80 pixel move gives 80 / 1000 / 0.8 = 0.1.
    engine.screen().width = 1000;
    input = engine.CreateObject("Input")->AddComponent<InputManager>();
    engine.RunFrame(kFrame);
  }
  void Frame() { engine.RunFrame(kFrame); }
  void Press(Vector2 p) {
    engine.input().QueuePointerDown(p);
    Frame();
  }
  void MoveTo(Vector2 p) {
    engine.input().QueuePointerMove(p);
    Frame();
  }
  void Release(Vector2 p) {
    engine.input().QueuePointerUp(p);
    Frame();
  }
};

void ExpectVec(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

TEST_F(DragFixture, PressFrameHasNoDrag) {
  Press({200, 300});
  ExpectVec(input->Drag(), {});
  ExpectVec(input->DeltaDrag(), {});
  ExpectVec(input->DampedDrag(), {});
  EXPECT_TRUE(input->IsInputDown());
  ExpectVec(input->TouchPosition(), {200, 300, 0});
}

TEST_F(DragFixture, HoldingStillAfterAMoveKeepsNinetyPercentOfTheDrag) {
  Press({100, 100});
  MoveTo({200, 100});
  // Repeating the position gives a frame with the pointer down but no movement.
  MoveTo({200, 100});
  ExpectVec(input->Drag(), {90, 0, 0});
  ExpectVec(input->DeltaDrag(), {0, 0, 0});
  // The damped sum took the 100 pixels once and has decayed twice since.
  ExpectVec(input->DampedDrag(), {100 * 0.9f * 0.9f, 0, 0});
}

TEST_F(DragFixture, RatioDragIsTheFrameMoveOverWidthAndEightTenths) {
  Press({0, 0});
  MoveTo({80, 0});
  EXPECT_NEAR(input->RatioDrag().x, 0.1f, 1e-5f);
}

TEST_F(DragFixture, ReleaseZeroesTheFrameMoveAndTheDragDecaysPerFrame) {
  Press({0, 0});
  MoveTo({50, 0});
  Release({50, 0});
  ExpectVec(input->DeltaDrag(), {});
  float atRelease = input->Drag().x;
  // 45 after the move frame, then 40.5: the release frame already decays.
  EXPECT_NEAR(atRelease, 50 * 0.9f * 0.9f, 1e-3f);
  // The release frame adds no movement to the damped sum; it only decays.
  float dampedAtRelease = input->DampedDrag().x;
  EXPECT_NEAR(dampedAtRelease, 50 * 0.9f * 0.9f, 1e-3f);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_NEAR(input->Drag().x, atRelease * std::pow(0.9f, 10.0f), 1e-3f);
  EXPECT_NEAR(input->DampedDrag().x, dampedAtRelease * std::pow(0.9f, 10.0f), 1e-3f);
  EXPECT_FALSE(input->IsInputDown());
}

TEST_F(DragFixture, SensitivityScalesTheDampedSumTwice) {
  input->m_Sensitivity = 2;
  Press({0, 0});
  MoveTo({10, 0});
  ExpectVec(input->DeltaDrag(), {20, 0, 0});
  ExpectVec(input->Drag(), {18, 0, 0});
  ExpectVec(input->DampedDrag(), {10 * 2 * 0.9f * 2, 0, 0});
  // The ratio leaves sensitivity out: 0.0125, without the factor 2 seen above.
  EXPECT_NEAR(input->RatioDrag().x, 10 / 1000.0f / 0.8f, 1e-6f);
}
