// Steady frames must not touch the heap: the trigger pass, behaviour walks and time keeping
// reuse their storage once warm.
#include <gtest/gtest.h>

#include "tests/common/BusyScene.h"
#include "tests/common/CountingAllocatorDefinitions.h"

namespace {
TEST(Allocation, CounterSeesAllocations) {
  int64_t before = alloc_count::Allocations();
  auto* p = new int(3);
  EXPECT_EQ(alloc_count::Allocations(), before + 1);
  delete p;
}

TEST(Allocation, SteadyFramesOfABusySceneAllocateNothing) {
  Engine engine;
  BuildBusyScene(engine, {});
  ASSERT_EQ(engine.ObjectCount(), 500u);
  for (int i = 0; i < 30; ++i) engine.RunFrame(0.02f);
  const int eventsBefore = BusyContactEvents(engine);

  int64_t before = alloc_count::Allocations();
  for (int i = 0; i < 100; ++i) engine.RunFrame(0.02f);
  int64_t allocated = alloc_count::Allocations() - before;

  EXPECT_EQ(allocated, 0);
  EXPECT_EQ(engine.physicsStepsLastFrame(), 1);
  // The swinging bodies keep entering and leaving triggers, so the pass does real work.
  EXPECT_GT(BusyContactEvents(engine), eventsBefore);
}
}  // namespace
