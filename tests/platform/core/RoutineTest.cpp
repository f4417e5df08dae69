// Routines driven with a fixed frame time of 0.02 s; each records "<tag>@<frame>".
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/common/Spy.h"

namespace {
// Small coroutines, one for each kind of wait, mark a trace with the current frame, and the tests
// compare the trace with exact frame numbers. A routine runs inside StartRoutine up to its first
// real wait, and then goes on as the fixture runs frames. They hold plain pointers to the trace
// and to counters owned by the test, so those must outlive the waiting routine. Stopping,
// ownership by a behaviour and refused starts are checked by marks that must not appear.
constexpr float kFrame = 0.02f;
using Trace = std::vector<std::string>;

void Mark(Trace* t, const char* tag) { t->push_back(std::string(tag) + "@" + std::to_string(Time::frameCount())); }

Routine AfterNextFrame(Trace* t) {
  Mark(t, "begin");
  co_await NextFrame();
  Mark(t, "next");
  co_await NextFrame();
  Mark(t, "again");
}
Routine AfterSeconds(Trace* t, float s) {
  co_await Seconds(s);
  Mark(t, "woke");
}
Routine AtEndOfFrame(Trace* t) {
  co_await EndOfFrame();
  Mark(t, "end");
  co_await NextFrame();
  Mark(t, "next");
}
// The counter comes as a pointer so that the condition reads its present value at each check, not
// the value it had at the start.
Routine UntilTrue(Trace* t, const int* counter) {
  co_await Until([counter] { return *counter >= 3; });
  Mark(t, "until");
}
Routine Forever(Trace* t) {
  for (;;) {
    Mark(t, "tick");
    co_await NextFrame();
  }
}
Routine WaitOther(Trace* t, RoutineHandle other) {
  co_await WaitFor(other);
  Mark(t, "joined");
}
// The handle is passed by address because it does not exist until StartRoutine returns. The first
// wait puts off reading it until the caller has stored it.
Routine StopsItself(Trace* t, Behaviour* self, const RoutineHandle* me) {
  co_await NextFrame();
  self->StopRoutine(*me);
  // Stopping does not cut off a routine that is running: this mark is still made, and the next
  // wait is the one that never resumes.
  Mark(t, "stopping");
  co_await NextFrame();
  Mark(t, "after stop");
}

class Routines : public ::testing::Test {
 protected:
  Routines() {
    log.recordTicks = false;
    host = AddSpy(engine, "Host");
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
  Engine engine;
  StepLog log;
  Spy* host;
  Trace trace;
};

TEST_F(Routines, FirstRunIsInsideStartRoutineAndNextFrameWaitsOneFrame) {
  host->StartRoutine(AfterNextFrame(&trace));
  EXPECT_EQ(trace, (Trace{"begin@0"}));
  Run(3);
  EXPECT_EQ(trace, (Trace{"begin@0", "next@1", "again@2"}));
}

TEST_F(Routines, NextFrameResumesAfterThePerFrameSteps) {
  log.recordTicks = true;
  host->onStep = [&](Spy& s, const std::string& step) {
    // Started during the tick of frame 1, the routine would show next@1 if waiting routines were
    // resumed later in the same frame.
    if (step == "frame" && engine.frameCount() == 1) s.StartRoutine(AfterNextFrame(&trace));
  };
  Run(3);
  EXPECT_EQ(trace, (Trace{"begin@1", "next@2", "again@3"})) << "never resumed in the frame it waited in";
}

TEST_F(Routines, SecondsCountScaledTime) {
  struct Case {
    float timeScale;
    int wakeFrame;  // 0: never
  };
  // The wait ends in the first frame whose scaled sum reaches 0.1 s. At double speed a frame adds
  // 0.04 s, so two frames give 0.08 and the third gives 0.12.
  static constexpr Case kCases[] = {{1.0f, 5}, {0.5f, 10}, {2.0f, 3}, {0.0f, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.timeScale);
    trace.clear();
    engine.SetTimeScale(c.timeScale);
    // The cases share one engine and run 40 frames each, so the second starts at frame 40 and
    // expects woke@50.
    uint64_t start = engine.frameCount();
    host->StartRoutine(AfterSeconds(&trace, 0.1f));
    Run(40);
    if (c.wakeFrame == 0) {
      EXPECT_TRUE(trace.empty()) << "a time scale of 0 holds the wait";
      host->StopAllRoutines();
    } else {
      EXPECT_EQ(trace, (Trace{"woke@" + std::to_string(start + uint64_t(c.wakeFrame))}));
    }
  }
}

TEST_F(Routines, EndOfFrameRunsAfterPerFrameStepsInTheSameFrame) {
  log.recordTicks = true;
  host->onStep = [&](Spy& s, const std::string& step) {
    if (step == "frame" && engine.frameCount() == 2) s.StartRoutine(AtEndOfFrame(&trace));
  };
  Run(4);
  // The end of frame 2 counts as part of frame 2, so a NextFrame awaited there resumes in frame 3.
  EXPECT_EQ(trace, (Trace{"end@2", "next@3"}));
}

TEST_F(Routines, UntilChecksOncePerFrame) {
  int counter = 0;
  host->onStep = [&](Spy&, const std::string& step) {
    if (step == "frame") ++counter;
  };
  host->StartRoutine(UntilTrue(&trace, &counter));
  Run(2);
  EXPECT_TRUE(trace.empty());
  Run(3);
  // The counter reaches 3 in the tick of frame 3, and the condition is checked after the ticks, so
  // the routine wakes in that same frame.
  EXPECT_EQ(trace, (Trace{"until@3"}));
}

TEST_F(Routines, UntilAlreadyTrueDoesNotWait) {
  int counter = 5;
  host->StartRoutine(UntilTrue(&trace, &counter));
  EXPECT_EQ(trace, (Trace{"until@0"}));
}

TEST_F(Routines, WaitForResumesWhenTheOtherEnds) {
  RoutineHandle sleeper = host->StartRoutine(AfterSeconds(&trace, 0.06f));
  host->StartRoutine(WaitOther(&trace, sleeper));
  EXPECT_TRUE(engine.scheduler().IsRoutineRunning(sleeper));
  Run(5);
  // 0.06 s is three frames, and the waiting routine goes on in the very frame in which the sleeper
  // ends.
  EXPECT_EQ(trace, (Trace{"woke@3", "joined@3"}));
  EXPECT_FALSE(engine.scheduler().IsRoutineRunning(sleeper));
  host->StartRoutine(WaitOther(&trace, sleeper));
  EXPECT_EQ(trace.back(), "joined@5") << "an ended routine needs no waiting";
}

TEST_F(Routines, StopRoutineAndStopAllRoutines) {
  RoutineHandle a = host->StartRoutine(Forever(&trace));
  RoutineHandle b = host->StartRoutine(AfterSeconds(&trace, 0.04f));
  Run(1);
  host->StopRoutine(a);
  EXPECT_FALSE(engine.scheduler().IsRoutineRunning(a));
  EXPECT_TRUE(engine.scheduler().IsRoutineRunning(b));
  Run(1);
  EXPECT_EQ(trace, (Trace{"tick@0", "tick@1", "woke@2"}));
  host->StartRoutine(Forever(&trace));
  host->StartRoutine(Forever(&trace));
  host->StopAllRoutines();
  // Cleared after the stop because both routines had already marked a tick inside StartRoutine.
  trace.clear();
  Run(3);
  EXPECT_TRUE(trace.empty());
  host->StopRoutine(a);  // stopping an ended routine is harmless
}

TEST_F(Routines, RoutineEndsSilentlyWithItsOwner) {
  struct Case {
    const char* how;
    void (*end)(Engine&, Spy&);
  };
  static const Case kCases[] = {
      {"destroyed", [](Engine& e, Spy& s) { e.Destroy(&s); }},
      {"object destroyed", [](Engine& e, Spy& s) { e.DestroyImmediate(&s.sceneObject()); }},
      {"deactivated", [](Engine&, Spy& s) { s.sceneObject().SetActive(false); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.how);
    Spy* owner = AddSpy(engine, "Owner");
    trace.clear();
    RoutineHandle h = owner->StartRoutine(Forever(&trace));
    Run(2);
    LogCapture cap;
    c.end(engine, *owner);
    Run(1);
    // The count is taken one frame after the owner was ended, and the later frames must not add to
    // it.
    size_t seen = trace.size();
    if (std::string(c.how) == "deactivated") {
      owner->sceneObject().SetActive(true);
      // One mark from the start and two from the two frames. Activating the object again must not
      // bring the routine back.
      EXPECT_EQ(seen, 3u);
    }
    Run(3);
    EXPECT_EQ(trace.size(), seen) << "no resumption after the owner went";
    EXPECT_FALSE(engine.scheduler().IsRoutineRunning(h));
    EXPECT_TRUE(cap.lines.empty());
  }
}

TEST_F(Routines, RoutineThatStopsItselfRunsToItsNextWaitOnly) {
  RoutineHandle me;
  me = host->StartRoutine(StopsItself(&trace, host, &me));
  Run(4);
  EXPECT_EQ(trace, (Trace{"stopping@1"}));
  EXPECT_FALSE(engine.scheduler().IsRoutineRunning(me));
}

TEST_F(Routines, StartOnAnInactiveObjectIsRefused) {
  host->sceneObject().SetActive(false);
  LogCapture cap;
  RoutineHandle h = host->StartRoutine(AfterNextFrame(&trace));
  EXPECT_FALSE(h);
  // Not even the part before the first wait ran, or "begin" would be here.
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Routine couldn't be started because the scene object 'Host' is inactive!"));
}
}  // namespace
