// Frame cost of a steady scene (500 objects with a stepping behaviour, 200 colliders) and the
// trigger pass alone at 200 and 2,000 colliders along z. The per-collider time should stay
// flat as the count grows tenfold (sort and sweep, not all pairs); allocs_per_frame should be 0.
#include <benchmark/benchmark.h>

#include "platform/data/RegisterTypes.h"
#include "tests/common/BusyScene.h"
#include "tests/common/CountingAllocatorDefinitions.h"

namespace {
constexpr float kFrame = 0.02f;  // one physics step per frame

void Steady(benchmark::State& state, const BusySceneDef& def) {
  Engine engine;
  BuildBusyScene(engine, def);
  for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);
  int64_t before = alloc_count::Allocations();
  for (auto _ : state) engine.RunFrame(kFrame);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(alloc_count::Allocations() - before), benchmark::Counter::kAvgIterations);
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

int main(int argc, char** argv) {
  RegisterPlatformDataTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
