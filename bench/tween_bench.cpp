// The tween engine with 1,000 and 10,000 tweens: a whole life (start, run, complete) and one frame of
// running tweens, against a baseline that writes the same eased values straight into the
// transforms. Prints allocations per tween once the pool is warm (the goal is zero) and the
// cost per tween per frame relative to the baseline. With tweeny installed (libtweeny-dev) the
// same tweens run in tweeny too, allocations counted, and the ratios are printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "tests/common/CountingAllocatorDefinitions.h"
#include "platform/tween/RegisterTypes.h"
#if MR_HAVE_TWEENY
#include <tweeny/tweeny.h>
#endif

namespace {

// PrintSummary builds the run names it looks up from these counts, so they have to match the Arg
// values on the BENCHMARK lines; a count whose runs are absent prints nothing.
constexpr int kCounts[] = {1000, 10000};  // tweens per run; each benchmark runs with each
constexpr float kFrame = 1.0f / 60;
constexpr float kDuration = 0.1f;
constexpr int kFramesToEnd = 7;  // 0.1 s at 60 frames a second, and one to spare

// One engine with count objects to move. The engine is declared first because the tweens reference
// is initialised from it.
struct World {
  Engine engine;
  TweenEngine& tweens = engine.Service<TweenEngine>();
  std::vector<Transform*> transforms;
  int count;
  int completed = 0;
  explicit World(int n) : count(n) {
    for (int i = 0; i < count; ++i) transforms.push_back(&engine.CreateObject("Item")->transform());
  }
  // The completion callback keeps a raw pointer to completed, so the World must stay in place
  // while its tweens can still complete.
  void StartAll(int loops = 1) {
    int* counter = &completed;
    for (int i = 0; i < count; ++i) {
      Tweens::LocalMove(transforms[size_t(i)], {float(i), 1, 2}, kDuration)
          .SetLoops(loops, LoopType::Yoyo)
          .OnComplete([counter] { ++*counter; });
    }
  }
  // Enough for one loop only: six steps of 1/60 s add up to 0.1 s, and the seventh covers a float
  // sum that falls just short. A tween with two loops would still be running.
  void RunToEnd() {
    for (int f = 0; f < kFramesToEnd; ++f) tweens.Advance(kFrame, kFrame);
  }
};

void BM_StartRunComplete(benchmark::State& state) {
  const int count = int(state.range(0));
  World world(count);
  world.StartAll();
  world.RunToEnd();  // grows the pool
  // Read after the warm-up life, so that growing the pool does not count as allocations per tween.
  const int64_t before = alloc_count::Allocations();
  for (auto _ : state) {
    world.StartAll();
    world.RunToEnd();
  }
  const int64_t allocations = alloc_count::Allocations() - before;
  // A tween still active here means the timed lives were cut short, so the run is reported as an
  // error.
  if (world.tweens.ActiveCount() != 0) state.SkipWithError("tweens did not complete");
  const double tweens = double(state.iterations()) * count;
  state.counters["allocs_per_tween"] = double(allocations) / tweens;
  // The callback also counted the warm-up life, hence the extra count below the line: 9 iterations
  // of 1000 tweens give 10000 / (9000 + 1000) = 1.
  state.counters["completed_per_tween"] = double(world.completed) / (tweens + count);
  state.SetItemsProcessed(int64_t(tweens));
}
BENCHMARK(BM_StartRunComplete)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_AdvanceRunning(benchmark::State& state) {
  const int count = int(state.range(0));
  World world(count);
  // Started before the timed loop, with -1 loops in place of a finite number, so that the loop
  // times Advance alone.
  world.StartAll(-1);
  for (auto _ : state) world.tweens.Advance(kFrame, kFrame);
  benchmark::DoNotOptimize(world.transforms[0]->localPosition());
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
BENCHMARK(BM_AdvanceRunning)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// The least a frame of a tween must do: ease the time and write the value.
void BM_DirectWrite(benchmark::State& state) {
  const int count = int(state.range(0));
  World world(count);
  std::vector<Vector3> from(count), to(count);
  for (int i = 0; i < count; ++i) to[size_t(i)] = {float(i), 1, 2};
  float t = 0;
  for (auto _ : state) {
    // Moves on by 1/6 an iteration and starts again from 0 once it has reached 1, so the written
    // values keep changing.
    t = t >= 1 ? 0 : t + kFrame / kDuration;
    // Eased once per iteration and shared by the count writes below, so the baseline's cost per
    // tween is nearly all interpolation and writing.
    const float e = Evaluate(Ease::OutQuad, t);
    for (int i = 0; i < count; ++i)
      world.transforms[size_t(i)]->SetLocalPosition(Vector3::LerpUnclamped(from[size_t(i)], to[size_t(i)], e));
  }
  benchmark::DoNotOptimize(world.transforms[0]->localPosition());
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
BENCHMARK(BM_DirectWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

#if MR_HAVE_TWEENY
/// Tweeny (Debian's libtweeny-dev) on the same tweens: the same targets, ease, duration and
/// frames, the value written into the same transforms, yoyo loops done by turning round.
using Tweeny3 = tweeny::tween<float, float, float>;
// The 100 does not pace the runs: the callers step by a float, which tweeny takes as a fraction of
// the whole tween.
Tweeny3 MakeTweeny(int i) {
  return tweeny::from(0.0f, 0.0f, 0.0f).to(float(i), 1.0f, 2.0f).during(100).via(tweeny::easing::quadraticOut);
}

void BM_TweenyStartRunComplete(benchmark::State& state) {
  const int count = int(state.range(0));
  World world(count);
  std::vector<Tweeny3> tweens;
  tweens.reserve(count);
  int completed = 0;
  auto life = [&] {
    // Clearing keeps the capacity reserved above, so refilling the vector does not itself
    // allocate.
    tweens.clear();
    for (int i = 0; i < count; ++i) tweens.push_back(MakeTweeny(i));
    for (int f = 0; f < kFramesToEnd; ++f)
      for (int i = 0; i < count; ++i) {
        Tweeny3& t = tweens[size_t(i)];
        // Skips a finished tween in the frames left over, which also keeps it from being counted
        // as completed twice.
        if (t.progress() >= 1.0f) continue;
        // The argument must stay a float: 1/6 is a share of the tween, while an integer would be
        // taken as duration units.
        const auto v = t.step(kFrame / kDuration);
        world.transforms[size_t(i)]->SetLocalPosition({v[0], v[1], v[2]});
        if (t.progress() >= 1.0f) ++completed;
      }
  };
  life();
  const int64_t before = alloc_count::Allocations();
  for (auto _ : state) life();
  const double n = double(state.iterations()) * count;
  state.counters["allocs_per_tween"] = double(alloc_count::Allocations() - before) / n;
  state.counters["completed_per_tween"] = double(completed) / (n + count);
  state.SetItemsProcessed(int64_t(n));
}
BENCHMARK(BM_TweenyStartRunComplete)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TweenyAdvanceRunning(benchmark::State& state) {
  const int count = int(state.range(0));
  World world(count);
  std::vector<Tweeny3> tweens;
  for (int i = 0; i < count; ++i) tweens.push_back(MakeTweeny(i));
  for (auto _ : state)
    for (int i = 0; i < count; ++i) {
      Tweeny3& t = tweens[size_t(i)];
      const auto v = t.step(kFrame / kDuration);
      world.transforms[size_t(i)]->SetLocalPosition({v[0], v[1], v[2]});
      // Turning at either end stands in for yoyo loops, so no tween finishes and the work per
      // iteration stays alike.
      if (t.progress() >= 1.0f) t.backward();
      else if (t.progress() <= 0.0f) t.forward();
    }
  benchmark::DoNotOptimize(world.transforms[0]->localPosition());
  state.SetItemsProcessed(int64_t(state.iterations()) * count);
}
BENCHMARK(BM_TweenyAdvanceRunning)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
#endif

/// The console table, then the nanoseconds per tween per frame of each run and the ratios.
class SummaryReporter : public FormatReporter {
 protected:
  void Observe(const std::vector<Run>& runs) override {
    // CPU time (the machine is shared); with repetitions, the median of them.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      const std::string name = run.run_name.str();
      if (!median && medians_.count(name)) continue;
      if (median) medians_.insert(name);
      nanoseconds_[name] = run.GetAdjustedCPUTime() * Nanoseconds(run.time_unit);
      auto allocs = run.counters.find("allocs_per_tween");
      if (allocs != run.counters.end()) allocsPerTween_[name] = allocs->second.value;
    }
  }

  void Summarise(std::FILE* out) override {
    auto get = [&](const std::string& name) {
      auto it = nanoseconds_.find(name);
      return it == nanoseconds_.end() ? -1.0 : it->second;
    };
    for (int count : kCounts) {
      const std::string n = "/" + std::to_string(count);
      const double life = get("BM_StartRunComplete" + n), advance = get("BM_AdvanceRunning" + n),
                   direct = get("BM_DirectWrite" + n);
      if (life < 0 || advance < 0 || direct < 0) continue;
      const double perLife = life / count, perFrame = advance / count, perDirect = direct / count;
      auto allocs = allocsPerTween_.find("BM_StartRunComplete" + n);
      std::fprintf(out, "\n%d tweens\n", count);
      std::fprintf(out, "allocations per tween once warm: %.4f (goal 0)\n",
                   allocs == allocsPerTween_.end() ? -1.0 : allocs->second);
      std::fprintf(out, "whole life of one tween (start, %d frames, complete): %.1f ns\n", kFramesToEnd, perLife);
      std::fprintf(out, "one running tween, one frame: %.1f ns; direct write: %.1f ns; ratio %.2fx\n", perFrame,
                   perDirect, perFrame / perDirect);
      const double tweenyLife = get("BM_TweenyStartRunComplete" + n),
                   tweenyAdvance = get("BM_TweenyAdvanceRunning" + n);
      if (tweenyLife > 0 && tweenyAdvance > 0) {
        auto tweenyAllocs = allocsPerTween_.find("BM_TweenyStartRunComplete" + n);
        std::fprintf(out,
                     "tweeny: whole life %.1f ns (%.2f allocations a tween), one running tween one frame %.1f ns\n",
                     tweenyLife / count, tweenyAllocs == allocsPerTween_.end() ? -1.0 : tweenyAllocs->second,
                     tweenyAdvance / count);
        std::fprintf(out,
                     "against tweeny: whole life %.2fx, one running tween one frame %.2fx (below 1: ours is faster)\n",
                     life / tweenyLife, advance / tweenyAdvance);
      }
    }
  }

 private:
  std::map<std::string, double> nanoseconds_;
  std::map<std::string, double> allocsPerTween_;
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  RegisterPlatformTweenTypes();
  SummaryReporter reporter;
  return RunWithRatios(argc, argv, reporter);
}
