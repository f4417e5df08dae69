// How many physics steps a frame runs for a time scale, a step length and a stall.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace {
// Counts the steps it is given and keeps the delta time seen inside the last one. A stepDelta of
// -1 means that no step has run.
class StepCounter : public Behaviour {
  MR_OBJECT(StepCounter, Behaviour)
 public:
  int steps = 0;
  float stepDelta = -1;
  void OnPhysicsStep() override {
    ++steps;
    stepDelta = Time::deltaTime();
  }
};

struct StepCase {
  float timeScale;
  bool stepFollowsScale;  // step length = time scale x 0.02
  int stepsPerFrame;
};

TEST(PhysicsSteps, StepsPerFrameFollowTheTimeScale) {
  // At scale 0.5 the step shrinks to 0.01 along with the scaled frame, so there is still one step
  // per frame. At scale 2 with an unchanged step, a frame brings 0.04 seconds, which is two steps.
  // At scale 0 no time arrives, whether the step length is 0 or not.
  static constexpr StepCase kCases[] = {
      {1.0f, true, 1}, {0.5f, true, 1}, {0.0f, true, 0}, {0.0f, false, 0}, {2.0f, false, 2}};
  for (const StepCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.timeScale << " follows " << c.stepFollowsScale);
    Engine engine;
    auto* counter = engine.CreateObject("Counter")->AddComponent<StepCounter>();
    engine.SetTimeScale(c.timeScale);
    if (c.stepFollowsScale) engine.SetFixedDeltaTime(c.timeScale * 0.02f);
    for (int frame = 1; frame <= 20; ++frame) {
      engine.RunFrame(0.02f);
      // Checked on each frame, not just in total: a rounding error building up in the stored time
      // would show as a frame with a step too few, followed by one with a step too many.
      ASSERT_EQ(engine.physicsStepsLastFrame(), c.stepsPerFrame) << "frame " << frame;
    }
    EXPECT_EQ(counter->steps, 20 * c.stepsPerFrame);
    if (c.stepsPerFrame > 0) {
      // Inside a step the delta time is the fixed step length, while after the frame the engine
      // reports the scaled frame time.
      EXPECT_FLOAT_EQ(counter->stepDelta, engine.fixedDeltaTime());
    }
    EXPECT_FLOAT_EQ(engine.deltaTime(), 0.02f * c.timeScale);
  }
}

TEST(PhysicsSteps, LongStallIsCappedByTheMaximumDelta) {
  Engine engine;
  auto* counter = engine.CreateObject("Counter")->AddComponent<StepCounter>();
  engine.RunFrame(0.02f);
  counter->steps = 0;
  engine.RunFrame(30.0f);
  // The added one allows for time left over from the frame before and for the division being cut
  // down to a whole number.
  const int bound = int(engine.maximumDeltaTime() / engine.fixedDeltaTime()) + 1;
  EXPECT_GT(counter->steps, 1);
  EXPECT_LE(counter->steps, bound);
  EXPECT_FLOAT_EQ(engine.unscaledDeltaTime(), engine.maximumDeltaTime());
  engine.RunFrame(0.02f);
  EXPECT_EQ(engine.physicsStepsLastFrame(), 1) << "no backlog after the stall";
}

TEST(PhysicsSteps, StepCapPerFrameDropsTheBacklog) {
  // The maximum delta lets the whole second through, which would be 50 steps, so here the cap of 5
  // is what limits the frame. The next frame runs a single step, so the other 45 are dropped and
  // not made up later.
  Engine engine(EngineSettings{.fixedDeltaTime = 0.02f, .maximumDeltaTime = 1.0f, .maxPhysicsStepsPerFrame = 5});
  engine.RunFrame(1.0f);
  EXPECT_EQ(engine.physicsStepsLastFrame(), 5);
  engine.RunFrame(0.02f);
  EXPECT_EQ(engine.physicsStepsLastFrame(), 1);
}

TEST(PhysicsSteps, StepLengthZeroRunsNoStepAndBanksNothing) {
  Engine engine;
  auto* counter = engine.CreateObject("Counter")->AddComponent<StepCounter>();
  engine.SetFixedDeltaTime(0);
  // These five frames bring 0.1 seconds. Had that time been stored, the first frame with a real
  // step length would run more than the one step expected below.
  for (int i = 0; i < 5; ++i) engine.RunFrame(0.02f);
  EXPECT_EQ(counter->steps, 0);
  engine.SetFixedDeltaTime(0.02f);
  engine.RunFrame(0.02f);
  EXPECT_EQ(counter->steps, 1);
}

TEST(PhysicsSteps, BodiesIntegrateVelocityAndGravity) {
  Engine engine;
  SceneObject* ball = engine.CreateObject("Ball");
  auto* body = ball->AddComponent<Body>();
  body->isKinematic = false;
  body->velocity = {1, 0, 0};
  body->useGravity = true;
  engine.Get<PhysicsWorld>().SetGravity({0, -10, 0});
  for (int i = 0; i < 50; ++i) engine.RunFrame(0.02f);  // one second of steps
  EXPECT_NEAR(ball->transform().position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(body->velocity.y, -10.0f, 1e-3f);
  // Velocity is updated before position, so 50 steps fall 10 * 0.02 * 0.02 * (1 + 2 + ... + 50) =
  // 5.1, slightly more than the exact 5.
  EXPECT_LT(ball->transform().position().y, -4.9f);
  // The body keeps its velocity, so an unchanged position shows that a kinematic body is not moved
  // by it.
  body->isKinematic = true;
  Vector3 held = ball->transform().position();
  engine.RunFrame(0.02f);
  EXPECT_EQ(ball->transform().position(), held);
}
}  // namespace
