// Once the pool is warm, starting, running, completing and killing tweens allocates nothing.
// This binary replaces the global allocation functions to count every allocation made while
// a test has counting switched on.
#include "tests/platform/tween/TweenFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

// Out of line, so the compiler does not pair an inlined operator new with a free().
[[gnu::noinline]] void* Allocate(std::size_t size, std::size_t alignment) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (size == 0) size = 1;
  void* p = alignment > alignof(std::max_align_t)
                ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}
[[gnu::noinline]] void Release(void* p) { std::free(p); }
}  // namespace

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, std::size_t(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try { return Allocate(size, 0); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try { return Allocate(size, 0); } catch (...) { return nullptr; }
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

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
  g_allocations = 0;
  g_counting = true;
  Cycle();
  Cycle();
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(completions, 0);  // the cycles did run their tweens
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenAllocation, CounterSeesAllocations) {
  g_allocations = 0;
  g_counting = true;
  auto* p = new std::vector<int>(100);
  g_counting = false;
  delete p;
  EXPECT_EQ(g_allocations.load(), 2);
}

}  // namespace
