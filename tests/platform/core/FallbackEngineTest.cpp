// Engine::Current() without an engine: a process-wide fallback engine, unless forbidden.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Engine.h"

namespace {
// Restores the process-wide switch whatever a test leaves it at.
struct FallbackSwitch : ::testing::Test {
  bool saved = Engine::FallbackAllowed();
  void TearDown() override { Engine::SetFallbackAllowed(saved); }
};

TEST_F(FallbackSwitch, ForbiddenFallbackAbortsWithAMessage) {
  ASSERT_EQ(Engine::CurrentOrNull(), nullptr) << "no engine may be current between tests";
  EXPECT_DEATH(
      {
        Engine::SetFallbackAllowed(false);
        Engine::Current();
      },
      "no engine exists and the fallback engine is forbidden");
}

TEST_F(FallbackSwitch, AllowedFallbackIsAWorkingEngine) {
  ASSERT_EQ(Engine::CurrentOrNull(), nullptr);
  // In a child process, so the fallback never exists in this one.
  EXPECT_EXIT(
      {
        Engine::SetFallbackAllowed(true);
        Engine& e = Engine::Current();
        e.RunFrame(0.02f);
        std::exit(&e == Engine::CurrentOrNull() && e.frameCount() == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(FallbackSwitch, ForbiddingLeavesRealEnginesCurrent) {
  Engine::SetFallbackAllowed(false);
  EXPECT_FALSE(Engine::FallbackAllowed());
  Engine first;
  EXPECT_EQ(&Engine::Current(), &first);
  {
    Engine second;
    EXPECT_EQ(&Engine::Current(), &second);
  }
  // An engine being destroyed makes itself current for its objects' last steps, then none is.
  EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
  first.MakeCurrent();
  EXPECT_EQ(&Engine::Current(), &first);
}
}  // namespace
