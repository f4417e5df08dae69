// Frame cost of a steady scene (500 objects with a stepping behaviour, 200 colliders) and the
// trigger pass alone at 200 and 2,000 colliders along z. The per-collider time should stay
// flat as the count grows tenfold (sort and sweep, not all pairs); allocs_per_frame should be 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "tests/common/BusyScene.h"

namespace {
std::atomic<uint64_t> g_allocations{0};
// Kept out of line so the compiler does not pair an inlined new with free().
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {
constexpr float kFrame = 0.02f;  // one physics step per frame

void Steady(benchmark::State& state, const BusySceneDef& def) {
  Engine engine;
  BuildBusyScene(engine, def);
  for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);
  uint64_t before = g_allocations.load();
  for (auto _ : state) engine.RunFrame(kFrame);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_BusyFrame(benchmark::State& state) {
  Steady(state, {});
  state.counters["objects"] = 500;
}
BENCHMARK(BM_BusyFrame);

/// Only colliders and bodies: each frame is one physics step, which is almost all trigger pass.
void BM_TriggerPass(benchmark::State& state) {
  const int n = int(state.range(0));
  Steady(state, {.objects = n, .colliders = n, .behaviours = false});
  state.counters["per_collider"] =
      benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(n);
}
BENCHMARK(BM_TriggerPass)->Arg(200)->Arg(2000)->Complexity();
}  // namespace

BENCHMARK_MAIN();
