// The tween engine with 10,000 tweens: a whole life (start, run, complete) and one frame of
// running tweens, against a baseline that writes the same eased values straight into the
// transforms. Prints allocations per tween once the pool is warm (the goal is zero) and the
// cost per tween per frame relative to the baseline. With tweeny installed (libtweeny-dev) the
// same tweens run in tweeny too, allocations counted, and the ratios are printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/tween/Tweens.h"
#include "tests/common/CountingAllocatorDefinitions.h"
#include "platform/tween/RegisterTypes.h"
#if MR_HAVE_TWEENY
#include <tweeny/tweeny.h>
#endif

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60;
constexpr float kDuration = 0.1f;
constexpr int kFramesToEnd = 7;  // 0.1 s at 60 frames a second, and one to spare

struct World {
  Engine engine;
  TweenEngine& tweens = engine.Service<TweenEngine>();
  std::vector<Transform*> transforms;
  int completed = 0;
  World() {
    for (int i = 0; i < kTweens; ++i) transforms.push_back(&engine.CreateObject("Item")->transform());
  }
  void StartAll(int loops = 1) {
    int* counter = &completed;
    for (int i = 0; i < kTweens; ++i) {
      Tweens::LocalMove(transforms[size_t(i)], {float(i), 1, 2}, kDuration)
          .SetLoops(loops, LoopType::Yoyo)
          .OnComplete([counter] { ++*counter; });
    }
  }
  void RunToEnd() {
    for (int f = 0; f < kFramesToEnd; ++f) tweens.Advance(kFrame, kFrame);
  }
};

void BM_StartRunComplete(benchmark::State& state) {
  World world;
  world.StartAll();
  world.RunToEnd();  // grows the pool
  const int64_t before = alloc_count::Allocations();
  for (auto _ : state) {
    world.StartAll();
    world.RunToEnd();
  }
  const int64_t allocations = alloc_count::Allocations() - before;
  if (world.tweens.ActiveCount() != 0) state.SkipWithError("tweens did not complete");
  const double tweens = double(state.iterations()) * kTweens;
  state.counters["allocs_per_tween"] = double(allocations) / tweens;
  state.counters["completed_per_tween"] = double(world.completed) / (tweens + kTweens);
  state.SetItemsProcessed(int64_t(tweens));
}
BENCHMARK(BM_StartRunComplete)->Unit(benchmark::kMillisecond);

void BM_AdvanceRunning(benchmark::State& state) {
  World world;
  world.StartAll(-1);
  for (auto _ : state) world.tweens.Advance(kFrame, kFrame);
  benchmark::DoNotOptimize(world.transforms[0]->localPosition());
  state.SetItemsProcessed(int64_t(state.iterations()) * kTweens);
}
BENCHMARK(BM_AdvanceRunning)->Unit(benchmark::kMicrosecond);

/// The least a frame of a tween must do: ease the time and write the value.
void BM_DirectWrite(benchmark::State& state) {
  World world;
  std::vector<Vector3> from(kTweens), to(kTweens);
  for (int i = 0; i < kTweens; ++i) to[size_t(i)] = {float(i), 1, 2};
  float t = 0;
  for (auto _ : state) {
    t = t >= 1 ? 0 : t + kFrame / kDuration;
    const float e = Evaluate(Ease::OutQuad, t);
    for (int i = 0; i < kTweens; ++i)
      world.transforms[size_t(i)]->SetLocalPosition(Vector3::LerpUnclamped(from[size_t(i)], to[size_t(i)], e));
  }
  benchmark::DoNotOptimize(world.transforms[0]->localPosition());
  state.SetItemsProcessed(int64_t(state.iterations()) * kTweens);
}
BENCHMARK(BM_DirectWrite)->Unit(benchmark::kMicrosecond);

#if MR_HAVE_TWEENY
/// Tweeny (Debian's libtweeny-dev) on the same tweens: the same targets, ease, duration and
/// frames, the value written into the same transforms, yoyo loops done by turning round.
using Tweeny3 = tweeny::tween<float, float, float>;
Tweeny3 MakeTweeny(int i) {
  return tweeny::from(0.0f, 0.0f, 0.0f).to(float(i), 1.0f, 2.0f).during(100).via(tweeny::easing::quadraticOut);
}

void BM_TweenyStartRunComplete(benchmark::State& state) {
  World world;
  std::vector<Tweeny3> tweens;
  tweens.reserve(kTweens);
  int completed = 0;
  auto life = [&] {
    tweens.clear();
    for (int i = 0; i < kTweens; ++i) tweens.push_back(MakeTweeny(i));
    for (int f = 0; f < kFramesToEnd; ++f)
      for (int i = 0; i < kTweens; ++i) {
        Tweeny3& t = tweens[size_t(i)];
        if (t.progress() >= 1.0f) continue;
        const auto v = t.step(kFrame / kDuration);
        world.transforms[size_t(i)]->SetLocalPosition({v[0], v[1], v[2]});
        if (t.progress() >= 1.0f) ++completed;
      }
  };
  life();
  const int64_t before = alloc_count::Allocations();
  for (auto _ : state) life();
  const double n = double(state.iterations()) * kTweens;
  state.counters["allocs_per_tween"] = double(alloc_count::Allocations() - before) / n;
  state.counters["completed_per_tween"] = double(completed) / (n + kTweens);
  state.SetItemsProcessed(int64_t(n));
}
BENCHMARK(BM_TweenyStartRunComplete)->Unit(benchmark::kMillisecond);

void BM_TweenyAdvanceRunning(benchmark::State& state) {
  World world;
  std::vector<Tweeny3> tweens;
  for (int i = 0; i < kTweens; ++i) tweens.push_back(MakeTweeny(i));
  for (auto _ : state)
    for (int i = 0; i < kTweens; ++i) {
      Tweeny3& t = tweens[size_t(i)];
      const auto v = t.step(kFrame / kDuration);
      world.transforms[size_t(i)]->SetLocalPosition({v[0], v[1], v[2]});
      if (t.progress() >= 1.0f) t.backward();
      else if (t.progress() <= 0.0f) t.forward();
    }
  benchmark::DoNotOptimize(world.transforms[0]->localPosition());
  state.SetItemsProcessed(int64_t(state.iterations()) * kTweens);
}
BENCHMARK(BM_TweenyAdvanceRunning)->Unit(benchmark::kMicrosecond);
#endif

/// The console table, then the nanoseconds per tween per frame of each run and the ratios.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const double ns = run.GetAdjustedRealTime() * Nanoseconds(run.time_unit);
      nanoseconds_[run.benchmark_name()] = ns;
      auto allocs = run.counters.find("allocs_per_tween");
      if (allocs != run.counters.end() && run.benchmark_name() == "BM_StartRunComplete") allocsPerTween_ = allocs->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintSummary() const {
    auto get = [&](const char* name) {
      auto it = nanoseconds_.find(name);
      return it == nanoseconds_.end() ? -1.0 : it->second;
    };
    const double life = get("BM_StartRunComplete"), advance = get("BM_AdvanceRunning"),
                 direct = get("BM_DirectWrite");
    if (life < 0 || advance < 0 || direct < 0) return;
    const double perLife = life / kTweens, perFrame = advance / kTweens, perDirect = direct / kTweens;
    std::printf("\n%d tweens\n", kTweens);
    std::printf("allocations per tween once warm: %.4f (goal 0)\n", allocsPerTween_);
    std::printf("whole life of one tween (start, %d frames, complete): %.1f ns\n", kFramesToEnd, perLife);
    std::printf("one running tween, one frame: %.1f ns; direct write: %.1f ns; ratio %.2fx\n", perFrame,
                perDirect, perFrame / perDirect);
    const double tweenyLife = get("BM_TweenyStartRunComplete"), tweenyAdvance = get("BM_TweenyAdvanceRunning");
    if (tweenyLife > 0 && tweenyAdvance > 0)
      std::printf("against tweeny: whole life %.2fx, one running tween one frame %.2fx (below 1: ours is faster)\n",
                  life / tweenyLife, advance / tweenyAdvance);
  }

 private:
  static double Nanoseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kSecond: return 1e9;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kMicrosecond: return 1e3;
      default: return 1.0;
    }
  }
  std::map<std::string, double> nanoseconds_;
  double allocsPerTween_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  RegisterPlatformTweenTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
