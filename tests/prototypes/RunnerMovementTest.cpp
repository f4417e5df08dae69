/*
 * Drives a runner through a simulated on-screen joystick and checks its steps, heading and log
 * lines. A queued pointer press reaches the joystick through the event system during RunFrame, and
 * the runner then turns the stick's axes into movement along the path frame's right and forward.
 * Steps are measured as differences between frames, since the runner's position is not reset
 * between cases. Presses are queued before the frame that should see them, and a release needs a
 * frame of its own before the next press.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "prototypes/PathMovers.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// Offsets from here divided by 50 give the stick's axes: 25 pixels to the right is 0.5.
constexpr Vector2 kCentre{270, 480};  // the joystick's centre; its half size is 50 pixels

// A joystick in the middle of the default screen, a path frame turned a quarter to the right
// (forward +x, right -z) and the runner, made last so it reads the joystick after the press.
class RunnerMovementTest : public ::testing::Test {
 protected:
  // The runner gets both references before the first frame; without a joystick it reports an error
  // instead of moving, as the last test shows.
  RunnerMovementTest() {
    SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
    SceneObject* stick = engine.CreateObject("Joystick", &canvas->transform());
    stick->AddComponent<RectTransform>();
    stick->AddComponent<Image>();
    joystick = stick->AddComponent<Joystick>();
    frame = engine.CreateObject("PathFrame");
    frame->transform().SetEulerAngles({0, 90, 0});
    runner = engine.CreateObject("Runner")->AddComponent<RunnerMovement>();
    runner->joystick = joystick;
    runner->m_Tpath = &frame->transform();
  }
  /// Holds the joystick at an offset in pixels, then returns the step of one more frame in the
  /// path frame's (right, 0, forward).
  Vector3 StepWithStickAt(Vector2 offset) {
    engine.input().QueuePointerDown(kCentre + offset);
    engine.RunFrame(kFrame);
    // The press has already been handled by now, so the difference taken across the next frame is
    // exactly one step with the stick held.
    const Vector3 before = runner->transform().position();
    engine.RunFrame(kFrame);
    const Vector3 step = runner->transform().position() - before;
    // Letting go and running a frame brings the stick to rest, so the next call starts with a
    // fresh press.
    engine.input().QueuePointerUp(kCentre + offset);
    engine.RunFrame(kFrame);
    // Only the rotation is undone, because a step is a difference and the frame's position has no
    // part in it. A world step along +x comes out as z, forward.
    return Quaternion::Inverse(frame->transform().rotation()) * step;
  }
  Engine engine;
  Joystick* joystick;
  SceneObject* frame;
  RunnerMovement* runner;
};

TEST_F(RunnerMovementTest, MovesOnlyPastTheThresholdAndOnlyWhenAllowed) {
  // The distance of one frame at full stick, 5 / 60 = 0.0833; each expected step is this times the
  // stick's axes.
  const float k = 5 * kFrame;
  struct Case {
    const char* name;
    Vector2 offset;
    bool canMove, lookAt, canGoBackward;
    Vector3 step;
  } cases[] = {
      {"exactly at the threshold", {5, 0}, true, true, true, {0, 0, 0}},
      {"just past it", {5.5f, 0}, true, true, true, {0.11f * k, 0, 0}},
      {"forward and right", {15, 20}, true, true, true, {0.3f * k, 0, 0.4f * k}},
      {"not allowed to move", {15, 20}, false, true, true, {0, 0, 0}},
      {"backward", {0, -25}, true, false, true, {0, 0, -0.5f * k}},
      {"backward refused", {10, -25}, true, false, false, {0.2f * k, 0, 0}},
      {"backward while facing the move", {0, -25}, true, true, false, {0, 0, -0.5f * k}},
  };
  // The threshold is 0.1, or 5 pixels, and is not subtracted: 5.5 pixels give the full 0.11.
  // Refusing backward movement removes only that part, so (10, -25) keeps its 0.2 sideways. When
  // the runner faces its move, the refusal does not apply.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runner->canMove = c.canMove;
    runner->lookAtDirection = c.lookAt;
    runner->canGoBackward = c.canGoBackward;
    const Vector3 step = StepWithStickAt(c.offset);
    EXPECT_NEAR(step.x, c.step.x, 1e-5f);
    EXPECT_NEAR(step.y, 0, 1e-6f);
    EXPECT_NEAR(step.z, c.step.z, 1e-5f);
  }
}

TEST_F(RunnerMovementTest, FacesTheJoysticksDirectionAboutTheVerticalAxis) {
  // Starts at 10 degrees, which matches none of the expected headings, so a runner that never
  // turned would fail.
  runner->transform().SetEulerAngles({0, 10, 0});
  struct Case {
    Vector2 offset;
    float yaw;
  } cases[] = {{{20, 20}, 45}, {{-30, 0}, 270}, {{0, -30}, 180}};
  // The yaw is the stick's own angle, measured from up towards the right: (20, 20) gives 45 and
  // (-30, 0) gives 270. The path frame's 90 degrees are not added.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    StepWithStickAt(c.offset);
    EXPECT_NEAR(runner->transform().eulerAngles().y, c.yaw, 1e-3f);
  }
  // Pushing the stick straight up would mean a yaw of 0, so staying at 180 from the last case
  // shows that turning is off.
  runner->lookAtDirection = false;
  StepWithStickAt({0, 30});
  EXPECT_NEAR(runner->transform().eulerAngles().y, 180, 1e-3f);
}

TEST_F(RunnerMovementTest, DiagnosticLinesCarryTheJoystickAndMovementValues) {
  engine.input().QueuePointerDown(kCentre + Vector2{25, 0});
  engine.RunFrame(kFrame);
  // Capturing starts after the frame, so the list holds only what the two calls below log. The
  // path's right is world -z, so 0.5 of the stick at speed 5 gives -2.5, a speed not yet
  // multiplied by frame time.
  LogCapture cap;
  runner->DebugJoystickInformations();
  runner->DebugMovementInformations();
  EXPECT_EQ(cap.Texts(LogLevel::Info),
            (std::vector<std::string>{"Joystick Horizontal Axis = 0.5, Joystick Vertical Axis = 0",
                                      "Joystick Direction = (0.50, 0.00), Joystick Direction Magnitude = 0.5",
                                      "Forward Direction = (0.00, 0.00, 0.00), Right Direction = (0.00, 0.00, -2.50)",
                                      "Next Direction = (0.00, 0.00, -2.50)"}));
}

TEST_F(RunnerMovementTest, AMissingJoystickIsReportedOnceAndNothingMoves) {
  runner->joystick = nullptr;
  LogCapture cap;
  // Four frames but one error: the report is not repeated while the reference stays unset.
  for (int i = 0; i < 4; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(cap.Count(LogLevel::Error, "RunnerMovement: joystick or m_Tpath is not set"), 1);
  EXPECT_EQ(runner->transform().position(), Vector3::Zero());
}
}  // namespace
