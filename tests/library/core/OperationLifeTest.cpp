// The common life of a timed operation, watched step by step with a constant frame time.
#include <cmath>
#include <stdexcept>

#include "library/core/Easing.h"
#include "library/core/actions/Scale.h"
#include "platform/core/Log.h"
#include "tests/library/core/OpsFixture.h"

namespace {

using namespace ops_test;
using OrvaneLibrary::Core::OrvaneTools;
using OrvaneLibrary::Core::RoutineHost;
using OrvaneLibrary::Core::Actions::Scale;
using OrvaneLibrary::Core::EasingTools::Easing;

using OperationLife = OpsTest;

// The duration is 1 s and a frame 0.1 s, so progress grows by a tenth per step. Finding that the
// time is up takes a step of its own, which is why the end value and the callbacks arrive in the
// eleventh step, ten frames after the call.
TEST_F(OperationLife, TenWeightsThenTheExactEndAndCallbacksInTheEleventhStep) {
  Transform* t = Make("mover");
  const Vector3 end{10, -20, 5};
  std::vector<float> easeInputs;
  std::vector<int> calls;
  // Returns its input unchanged, so the weight equals the progress and every recorded input can be
  // compared with a position. It records into a local by reference, so frames that step the
  // routine must run while this test body is active.
  auto spyEase = [&](float x) {
    easeInputs.push_back(x);
    return x;
  };
  auto first = [&] {
    calls.push_back(1);
    EXPECT_EQ(t->localPosition(), end);  // the end value is written before the callbacks
  };
  OrvaneTools::LocalPosition(t, end, 1.0f, 0.0f, std::nullopt, spyEase, first);

  // Step 1 ran inside the call.
  ASSERT_EQ(easeInputs.size(), 1u);
  // The starting frame counts in full: its 0.1 s of 1 s moves the object a tenth of the way, to
  // (1, -2, 0.5), before the call returns.
  EXPECT_TRUE(Near(t->localPosition(), end * 0.1f));
  for (int step = 2; step <= 10; ++step) {
    SCOPED_TRACE(step);
    Frame();
    ASSERT_EQ(easeInputs.size(), size_t(step));
    // The tolerance is wider than the default because the elapsed time is a sum of rounded 0.1f
    // values, and that error is multiplied by components as large as 20.
    EXPECT_TRUE(Near(t->localPosition(), end * (0.1f * float(step)), 1e-4f));
    EXPECT_TRUE(calls.empty());
  }
  // The ease saw the unclamped progress: above 1 on the last interpolating step.
  EXPECT_GT(easeInputs.back(), 1.0f);
  // The excess over 1 is only the rounding of ten additions of 0.1f, not an extra frame of time.
  EXPECT_NEAR(easeInputs.back(), 1.0f, 1e-5f);

  Frame();  // step 11: exact end, then the callbacks; the ease is not called again
  EXPECT_EQ(easeInputs.size(), 10u);
  EXPECT_EQ(t->localPosition(), end);
  EXPECT_EQ(calls, std::vector<int>{1});
  // Further frames show that a completed routine is not stepped again and does not repeat its
  // callback.
  Frames(3);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(OperationLife, CallbacksRunInListOrderAfterTheEndWrite) {
  Transform* t = Make("scaled");
  std::vector<int> order;
  // The operation is held by a shared pointer because Execute refuses one that is not. The
  // callback given here becomes the first entry of OnComplete, so those appended below follow it.
  auto op = std::make_shared<Scale>(t, Vector3{3, 3, 3}, 0.2f, 0.0f, nullptr, [&] { order.push_back(1); });
  op->OnComplete.push_back([&] { order.push_back(2); });
  op->OnComplete.push_back([&] { order.push_back(3); });
  RoutineHost::Instance()->StartRoutine(op->Execute());
  // With 0.2 s, step one runs in StartRoutine, the first frame reaches weight 1, the second writes
  // the end and calls back, and the third is spare.
  Frames(3);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(t->localScale(), (Vector3{3, 3, 3}));
}

TEST_F(OperationLife, ZeroDurationWritesTheEndAtOnceAndCompletesNextFrame) {
  Transform* t = Make("instant");
  int done = 0;
  OrvaneTools::Scale(t, Vector3{2, 2, 2}, 0.0f, 0.0f, nullptr, [&] { ++done; });
  EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
  // Even with no time to fill, the first step only writes the value. The callbacks wait for the
  // next step, so a caller can rely on them not running inside the call itself.
  EXPECT_EQ(done, 0);
  Frame();
  EXPECT_EQ(done, 1);
}

// A non-finite eased weight is the end weight: no step writes infinities or NaN, even where
// the weight is not clamped (curved world moves) or the ease has no value past 1.
TEST_F(OperationLife, NonFiniteWeightsWriteTheEndValue) {
  struct Case {
    const char* name;
    float timeScale;
    float duration;
    float (*ease)(float);
  };
  // The first two cases divide by a zero duration: 0.1 / 0 is infinite and 0 / 0 is NaN. In the
  // third, progress runs 0.4, 0.8, 1.2, and in-circ takes the square root of 1 - 1.44, which is
  // NaN.
  static constexpr Case kCases[] = {
      {"zero duration, positive frame", 1.0f, 0.0f, &Easing::EaseLinear},
      {"zero duration, zero frame (0/0)", 0.0f, 0.0f, &Easing::EaseLinear},
      {"in-circ past 1 on the last step", 1.0f, 0.25f, &Easing::EaseInCirc},
  };
  // Any curve will do here; its presence selects the world move whose weight is not clamped, so a
  // clamp cannot hide a non-finite weight.
  const OrvaneLibrary::Core::MathTools::BezierCurve curve({0, 4, 0}, {0, 4, 0});
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    engine.SetTimeScale(c.timeScale);
    // The facade call below takes its first step with the current frame's delta, so a frame must
    // pass under the new time scale before it. Each case sets its own scale, which undoes the zero
    // left by the second one.
    Frame();
    Transform* t = Make(c.name);
    const Vector3 end{6, 0, 0};
    int done = 0;
    OrvaneTools::Position(t, end, c.duration, 0.0f, curve, c.ease, [&] { ++done; });
    // Reading before each frame also checks the value written inside the call. The limit of 8 only
    // keeps a routine that never ends from hanging the test; the longest case needs three frames.
    for (int i = 0; i < 8 && done == 0; ++i) {
      Vector3 p = t->position();
      ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "step " << i;
      Frame();
    }
    // This holds for the zero frame too: with a duration of 0 the elapsed time of 0 is already
    // enough, so the operation completes while the clock stands still.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t->position(), end);
  }
}

// Frames of 1/8 s keep the scaled clock exact, so the frame that ends a delay is known.
class OperationLifeExactClock : public OpsTest {
 protected:
  // 0.125 is a power of two, so two frames add up to exactly the 0.25 s delay; sums of 0.1f could
  // miss such a limit by one rounding step and shift the result by a frame.
  OperationLifeExactClock() : OpsTest(0.125f) {}
};

// The frame of the call does not count towards the delay, otherwise the first Frame() below would
// already end it. The step that ends the delay uses its whole 0.125 s as progress: 0.125 / 0.5 is
// a quarter, so x = 2.
TEST_F(OperationLifeExactClock, DelayWaitsInScaledTimeThenInterpolatesInTheSameStep) {
  Transform* t = Make("late");
  OrvaneTools::LocalPosition(t, Vector3{8, 0, 0}, 0.5f, 0.25f);
  EXPECT_EQ(t->localPosition(), Vector3::Zero());
  Frame();  // 0.125 s of the delay
  EXPECT_EQ(t->localPosition(), Vector3::Zero());
  Frame();  // the delay is over: the first step runs in this frame
  EXPECT_TRUE(Near(t->localPosition(), {2, 0, 0}));
}

TEST_F(OperationLife, TimeScaleZeroFreezesProgressAndDelays) {
  Transform* running = Make("running");
  Transform* delayed = Make("delayed");
  int done = 0;
  OrvaneTools::LocalPosition(running, Vector3{10, 0, 0}, 1.0f, 0.0f, std::nullopt, nullptr, [&] { ++done; });
  OrvaneTools::LocalPosition(delayed, Vector3{10, 0, 0}, 1.0f, 0.2f, std::nullopt, nullptr, [&] { ++done; });
  engine.SetTimeScale(0.0f);
  // Thirty frames are 3 s of unscaled time, more than either delay and duration together, so an
  // operation that ignored the time scale would have finished here.
  Frames(30);
  EXPECT_TRUE(Near(running->localPosition(), {1, 0, 0}));
  EXPECT_EQ(delayed->localPosition(), Vector3::Zero());
  engine.SetTimeScale(1.0f);
  Frame();
  // The move goes on from weight 0.1 to 0.2; the frozen frames neither added time nor caused a
  // jump.
  EXPECT_TRUE(Near(running->localPosition(), {2, 0, 0}));
  Frames(30);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(running->localPosition(), (Vector3{10, 0, 0}));
  EXPECT_EQ(delayed->localPosition(), (Vector3{10, 0, 0}));
}

TEST_F(OperationLife, StopAllLeavesLastValuesAndCallsNothing) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  int done = 0;
  OrvaneTools::LocalPosition(a, Vector3{10, 0, 0}, 1.0f, 0.0f, std::nullopt, nullptr, [&] { ++done; });
  OrvaneTools::Scale(b, Vector3{5, 5, 5}, 1.0f, 0.0f, nullptr, [&] { ++done; });
  Frames(3);
  const Vector3 pa = a->localPosition(), sb = b->localScale();
  // One step in the call and three frames make weight 0.4. The check makes sure that both
  // operations are midway when they are stopped.
  EXPECT_TRUE(Near(pa, {4, 0, 0}, 1e-4f));
  RoutineHost::StopAll();
  Frames(20);
  EXPECT_EQ(a->localPosition(), pa);
  EXPECT_EQ(b->localScale(), sb);
  EXPECT_EQ(done, 0);
}

TEST_F(OperationLife, StopOneStopsOnlyThatRoutineAndIgnoresEndedHandles) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  int doneA = 0, doneB = 0;
  RoutineHandle ha =
      OrvaneTools::LocalPosition(a, Vector3{10, 0, 0}, 0.5f, 0.0f, std::nullopt, nullptr, [&] { ++doneA; });
  RoutineHandle hb =
      OrvaneTools::LocalPosition(b, Vector3{10, 0, 0}, 0.3f, 0.0f, std::nullopt, nullptr, [&] { ++doneB; });
  ASSERT_TRUE(ha);
  ASSERT_TRUE(hb);
  Frame();
  // Two steps of 0.1 s out of 0.5 s have brought it to about x = 4, well short of the end, so a
  // routine that kept running would be noticed.
  const Vector3 pa = a->localPosition();
  RoutineHost::StopOne(ha);
  Frames(10);
  EXPECT_EQ(a->localPosition(), pa);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  // Started after the other two are over: if an old handle could reach a newer routine, one of the
  // stops below would end this one and doneB would stay at 1.
  RoutineHandle hc = OrvaneTools::Scale(b, Vector3{2, 2, 2}, 0.3f, 0.0f, nullptr, [&] { ++doneB; });
  RoutineHost::StopOne(hb);  // ended long ago
  RoutineHost::StopOne(ha);  // stopped already
  Frames(10);
  // The scale has finished by now, yet its handle still tests true. A true handle means that a
  // routine was started, not that it is still running.
  EXPECT_TRUE(hc);
  EXPECT_EQ(doneB, 2);
}

TEST_F(OperationLife, DestroyedTargetEndsOnlyItsRoutineWithAnErrorAndNoCallback) {
  LogCapture log;
  Transform* doomed = Make("doomed");
  Transform* other = Make("other");
  int doneDoomed = 0, doneOther = 0;
  OrvaneTools::LocalPosition(doomed, Vector3{1, 0, 0}, 0.5f, 0.0f, std::nullopt, nullptr, [&] { ++doneDoomed; });
  OrvaneTools::LocalPosition(other, Vector3{1, 0, 0}, 0.5f, 0.0f, std::nullopt, nullptr, [&] { ++doneOther; });
  engine.Destroy(&doomed->sceneObject());
  // Long enough for both moves to complete, so the missing callback of the first one is due to the
  // destroyed target and not to a lack of time.
  Frames(10);
  EXPECT_EQ(log.Count(LogLevel::Error, "La cible de l'opération a été détruite pendant l'animation"), 1);
  EXPECT_EQ(doneDoomed, 0);
  EXPECT_EQ(doneOther, 1);
}

TEST_F(OperationLife, AThrowingEaseEndsItsRoutineWithTheEngineError) {
  LogCapture log;
  Transform* t = Make("thrower");
  int calls = 0, done = 0;
  auto ease = [&](float x) {
    // The first call is made inside LocalPosition and the second in the first frame, so the
    // exception is thrown while a frame is being run. It must stay inside the host and not come
    // out of Frames().
    if (++calls == 3) throw std::runtime_error("ease");
    return x;
  };
  OrvaneTools::LocalPosition(t, Vector3{10, 0, 0}, 1.0f, 0.0f, std::nullopt, ease, [&] { ++done; });
  Frames(20);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(done, 0);
  // The ease is evaluated before the write, so the failing third step leaves the value of the
  // second: 10 * 0.2.
  EXPECT_TRUE(Near(t->localPosition(), {2, 0, 0}));
  EXPECT_TRUE(log.Has(LogLevel::Error, "A routine stopped on an exception"));
}

TEST_F(OperationLife, MissingTargetStartsNothing) {
  LogCapture log;
  int done = 0;
  EXPECT_FALSE(OrvaneTools::Scale(nullptr, Vector3{2, 2, 2}, 0.5f, 0.0f, nullptr, [&] { ++done; }));
  EXPECT_FALSE(OrvaneTools::BounceMultiply(nullptr, 2.0f, 0.1f, 0.1f));
  Frames(10);
  EXPECT_EQ(done, 0);
  // One line for each of the two entries called; the later frames add none.
  EXPECT_EQ(log.Count(LogLevel::Error, "La cible de l'opération est vide"), 2);
}

// Elapsed time belongs to the routine, while target, start value and callbacks belong to the
// operation. The second routine therefore begins at weight 0.2, giving 1.4, although the first has
// already reached 0.6, and each routine runs the same callback once.
TEST_F(OperationLife, TwoRoutinesFromOneOperationRunIndependently) {
  Transform* t = Make("shared");
  int done = 0;
  auto op = std::make_shared<Scale>(t, Vector3{3, 3, 3}, 0.5f, 0.0f, nullptr, [&] { ++done; });
  RoutineHost* host = RoutineHost::Instance();
  host->StartRoutine(op->Execute());
  Frames(2);
  host->StartRoutine(op->Execute());  // starts over from the shared start value
  EXPECT_TRUE(Near(t->localScale(), Vector3{1, 1, 1} + Vector3{2, 2, 2} * 0.2f));
  Frames(10);
  EXPECT_EQ(done, 2);
}

TEST_F(OperationLife, AnOperationOutsideASharedPointerIsNotRun) {
  LogCapture log;
  Transform* t = Make("stack");
  Scale op(t, Vector3{3, 3, 3}, 0.5f, 0.0f, nullptr, nullptr);
  // Creating the routine from a stack object does not throw: it gives a handle that tests false,
  // logs the error and never writes to the target.
  EXPECT_FALSE(RoutineHost::Instance()->StartRoutine(op.Execute()));
  EXPECT_TRUE(log.Has(LogLevel::Error, "L'opération doit appartenir à un std::shared_ptr pour être exécutée"));
  EXPECT_EQ(t->localScale(), Vector3::One());
}

}  // namespace
