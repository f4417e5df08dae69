// Once the pool is warm, starting, running, completing and killing tweens allocates nothing.
// This binary replaces the global allocation functions to count every allocation.
#include "tests/platform/tween/TweenFixture.h"

#include <vector>

#include "tests/common/CountingAllocatorDefinitions.h"

namespace {

class TweenAllocation : public TweenTest {
 protected:
  static constexpr int kObjects = 64;
  std::vector<SceneObject*> objects;
  std::vector<Gauge*> gauges;
  int completions = 0;

  void SetUp() override {
    for (int i = 0; i < kObjects; ++i) {
      objects.push_back(engine.CreateObject("Item"));
      gauges.push_back(objects.back()->AddComponent<Gauge>());
    }
  }

  /// Every kind and option, then frames until all have ended, a kill in the middle.
  void Cycle() {
    for (int i = 0; i < kObjects; ++i) {
      Transform* t = &objects[size_t(i)]->transform();
      Gauge* g = gauges[size_t(i)];
      int* counter = &completions;
      TweenCallback onDone = [counter] { ++*counter; };
      Tweens::LocalMove(t, {float(i), 1, 2}, 0.5f).SetEase(Ease::InOutBack).OnComplete(onDone);
      Tweens::LocalRotate(t, {0, float(10 * i), 0}, 0.4f).SetLoops(2, LoopType::Incremental);
      Tweens::Scale(t, {2, 2, 2}, 0.3f).SetDelay(0.1f).SetLoops(2, LoopType::Yoyo).OnUpdate(onDone);
      Tweens::To(g, gauge::Level, gauge::SetLevel, 3, 0.25f).SetEase(Ease::OutBounce).OnComplete(onDone);
      Tweens::To(g, gauge::Tint, gauge::SetTint, Color::White(), 0.25f).SetIgnoreTimeScale();
      Tweens::To(g, gauge::Offset, gauge::SetOffset, {1, 2, 3}, 1.0f).SetLoops(-1, LoopType::Yoyo);
      Tweens::Punch(g, gauge::Offset, gauge::SetOffset, {0.5f, 0, 0}, 0.2f);
    }
    Run(0.2f);
    for (Gauge* g : gauges) tweens.Kill(g);
    Run(1.0f);
  }
};

TEST_F(TweenAllocation, WarmCyclesAllocateNothing) {
  Cycle();  // grows the pool
  ASSERT_EQ(tweens.ActiveCount(), 0);
  ASSERT_GT(completions, 0);
  completions = 0;
  const int64_t before = alloc_count::Allocations();
  Cycle();
  Cycle();
  EXPECT_EQ(alloc_count::Allocations() - before, 0);
  EXPECT_GT(completions, 0);  // the cycles did run their tweens
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenAllocation, CounterSeesAllocations) {
  const int64_t before = alloc_count::Allocations();
  auto* p = new std::vector<int>(100);
  const int64_t made = alloc_count::Allocations() - before;
  delete p;
  EXPECT_EQ(made, 2);
}

}  // namespace
