// Delayed calls by registered name, in scaled time, driven with 0.02 s frames.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/common/Spy.h"

namespace {
// Named calls are registered on a spy behaviour, scheduled with a delay, and recorded with the
// frame in which they ran. Frames have a fixed length, so a delay turns into an exact frame
// number. The fixture's engine is shared by the cases within a test, so its frame count keeps
// rising.
constexpr float kFrame = 0.02f;

class Invokes : public ::testing::Test {
 protected:
  Invokes() {
    host = AddSpy(engine, "Host");
    host->RegisterCall("Ping", [this] { calls.push_back("Ping@" + std::to_string(engine.frameCount())); });
    host->RegisterCall("Pong", [this] { calls.push_back("Pong@" + std::to_string(engine.frameCount())); });
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
  Engine engine;
  Spy* host;
  std::vector<std::string> calls;
};

TEST_F(Invokes, CallsAfterScaledSeconds) {
  struct Case {
    float timeScale, seconds;
    int frame;  // 0: not within the run
  };
  // At 0.02 s a frame, 0.1 s takes 5 frames, or 10 at half speed. A delay of 0 still waits for the
  // next frame, and a time scale of 0 holds the call back.
  static constexpr Case kCases[] = {{1, 0.1f, 5}, {0.5f, 0.1f, 10}, {1, 0, 1}, {0, 0.1f, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.timeScale << " " << c.seconds);
    calls.clear();
    engine.SetTimeScale(c.timeScale);
    // Expected frames count from here: the second case starts at frame 30 and so expects Ping@40.
    uint64_t start = engine.frameCount();
    host->Invoke("Ping", c.seconds);
    EXPECT_TRUE(calls.empty()) << "never inside the call";
    EXPECT_TRUE(host->IsInvoking("Ping"));
    Run(30);
    if (c.frame == 0) {
      EXPECT_TRUE(calls.empty());
      // The held call is still pending and would fail the check below.
      host->CancelInvoke();
    } else {
      EXPECT_EQ(calls, (std::vector<std::string>{"Ping@" + std::to_string(start + uint64_t(c.frame))}));
    }
    EXPECT_FALSE(host->IsInvoking("Ping"));
  }
}

TEST_F(Invokes, CancelByNameOrAll) {
  host->Invoke("Ping", 0.04f);
  host->Invoke("Pong", 0.04f);
  host->CancelInvoke("Ping");
  EXPECT_FALSE(host->IsInvoking("Ping"));
  EXPECT_TRUE(host->IsInvoking("Pong"));
  Run(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"Pong@2"}));
  host->Invoke("Ping", 0.04f);
  host->Invoke("Pong", 0.04f);
  host->CancelInvoke();
  Run(3);
  // The one entry is Pong@2 from the first half.
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Invokes, UnknownNameIsAnError) {
  LogCapture cap;
  host->Invoke("Nope", 0.1f);
  EXPECT_FALSE(host->IsInvoking("Nope"));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Trying to Invoke method: Spy.Nope couldn't be called."));
}

TEST_F(Invokes, DroppedWhenTheBehaviourIsDestroyed) {
  host->Invoke("Ping", 0.04f);
  engine.Destroy(host);
  Run(4);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Invokes, CallMayScheduleItselfAgain) {
  int count = 0;
  host->RegisterCall("Again", [&] {
    // The first two runs schedule another and the third does not; ten frames leave room for a
    // surplus run to show.
    if (++count < 3) host->Invoke("Again", 0.02f);
  });
  host->Invoke("Again", 0.02f);
  Run(10);
  EXPECT_EQ(count, 3);
}
}  // namespace
