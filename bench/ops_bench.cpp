// The makers' tween operations at 1,000 and 100,000 concurrent position tweens: one frame of
// running operations, against an empty frame of the same scene (the frame's own cost, taken
// off) and against writing the same values straight into the transforms (the least a tween
// can do). With the platform tween engine built, the same figure for it, side by side.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "library/core/OrvaneTools.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#ifdef MR_OPS_BENCH_TWEEN
#include "platform/tween/Tweens.h"
#include "library/core/RegisterTypes.h"
#endif

namespace {

using OrvaneLibrary::Core::OrvaneTools;

constexpr float kFrame = 1.0f / 60;
constexpr float kLongDuration = 1.0e6f;  // the operations keep running for the whole run

struct Scene {
  Engine engine;
  std::vector<Transform*> transforms;
  explicit Scene(int count) {
    engine.RunFrame(kFrame);
    for (int i = 0; i < count; ++i) transforms.push_back(&engine.CreateObject("Item")->transform());
  }
};

Vector3 EndOf(int i) { return {float(i), 1, 2}; }

void BM_EmptyFrame(benchmark::State& state) {
  Scene scene(int(state.range(0)));
  for (auto _ : state) scene.engine.RunFrame(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_OperationsFrame(benchmark::State& state) {
  const int count = int(state.range(0));
  Scene scene(count);
  for (int i = 0; i < count; ++i) OrvaneTools::LocalPosition(scene.transforms[size_t(i)], EndOf(i), kLongDuration);
  for (auto _ : state) scene.engine.RunFrame(kFrame);
  benchmark::DoNotOptimize(scene.transforms[0]->localPosition());
  state.SetItemsProcessed(state.iterations() * count);
}

/// The least one frame of a tween must do: advance and ease the progress, write the value.
void BM_DirectWrite(benchmark::State& state) {
  const int count = int(state.range(0));
  Scene scene(count);
  std::vector<float> progress(size_t(count), 0.0f);
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      float& t = progress[size_t(i)];
      t += kFrame / kLongDuration;
      scene.transforms[size_t(i)]->SetLocalPosition(Vector3::LerpUnclamped({}, EndOf(i), Mathf::Clamp01(t)));
    }
  }
  benchmark::DoNotOptimize(scene.transforms[0]->localPosition());
  state.SetItemsProcessed(state.iterations() * count);
}

#ifdef MR_OPS_BENCH_TWEEN
void BM_TweenEngineFrame(benchmark::State& state) {
  const int count = int(state.range(0));
  Scene scene(count);
  scene.engine.Service<TweenEngine>().Reserve(count);
  for (int i = 0; i < count; ++i)
    Tweens::LocalMove(scene.transforms[size_t(i)], EndOf(i), kLongDuration).SetEase(Ease::Linear);
  for (auto _ : state) scene.engine.RunFrame(kFrame);
  benchmark::DoNotOptimize(scene.transforms[0]->localPosition());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenEngineFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
#endif

BENCHMARK(BM_EmptyFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OperationsFrame)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectWrite)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

/// The console table, then nanoseconds per operation per frame with the frame's own cost
/// taken off, and the ratios against the direct write.
class SummaryReporter : public FormatReporter {
 protected:
  void Observe(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        nanoseconds_[run.benchmark_name()] = run.GetAdjustedRealTime() * Nanoseconds(run.time_unit);
  }

  void Summarise(std::FILE* out) override {
    for (int count : {1000, 100000}) {
      const std::string arg = '/' + std::to_string(count);
      const double empty = Get("BM_EmptyFrame" + arg), ops = Get("BM_OperationsFrame" + arg),
                   direct = Get("BM_DirectWrite" + arg), tween = Get("BM_TweenEngineFrame" + arg);
      if (empty < 0 || ops < 0 || direct < 0) continue;
      const double perOp = (ops - empty) / count, perDirect = direct / count;
      std::fprintf(out, "\n%d concurrent position tweens, per tween per frame:\n", count);
      std::fprintf(out, "  operations on the host: %.1f ns (%.2fx the direct write)\n", perOp, perOp / perDirect);
      if (tween >= 0) {
        const double perTween = (tween - empty) / count;
        std::fprintf(out, "  platform tween engine:  %.1f ns (%.2fx the direct write)\n", perTween,
                     perTween / perDirect);
      }
      std::fprintf(out, "  direct write:           %.1f ns\n", perDirect);
    }
  }

 private:
  double Get(const std::string& name) const {
    auto it = nanoseconds_.find(name);
    return it == nanoseconds_.end() ? -1.0 : it->second;
  }
  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  RegisterLibraryCoreTypes();
  SummaryReporter reporter;
  return RunWithRatios(argc, argv, reporter);
  return 0;
}
