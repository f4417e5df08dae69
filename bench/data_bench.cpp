// Scene data costs: loading a 50-object scene file, and copying a 50-object template 100 times.
// BM_Baseline_Create50 (50 bare objects made in code) is the yardstick the others are read
// against, in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/data/SceneFile.h"
#include "platform/data/RegisterTypes.h"

namespace {
// The loops differ in what they keep: the first two build and destroy a whole engine in every
// timed pass, while the copying one keeps one engine and one template for all passes. The fixture
// is read from disk once and handed round as text, so no file access falls inside a loop.
// BenchPart is a component that reflects plain values, a list and handles to a collider, an object
// and another part. main registers the platform types before a benchmark runs.
class BenchPart : public Behaviour {
  MR_OBJECT(BenchPart, Behaviour)
 public:
  int32_t Count = 0;
  std::string Title;
  Vector3 Offset;
  Color Tint;
  std::vector<int32_t> Numbers;
  Handle<Collider> Hit;
  Handle<SceneObject> Target;
  Handle<BenchPart> Peer;
  static void Reflect(Reflector& r) {
    r.Field("Count", &BenchPart::Count)
        .Field("Title", &BenchPart::Title)
        .Field("Offset", &BenchPart::Offset)
        .Field("Tint", &BenchPart::Tint)
        .Field("Numbers", &BenchPart::Numbers)
        .Field("Hit", &BenchPart::Hit)
        .Field("Target", &BenchPart::Target)
        .Field("Peer", &BenchPart::Peer);
  }
};
MR_REGISTER(BenchPart);

const std::string& CrowdText() {
  // The lambda runs on the first call only, so the collider type is registered before the text
  // reaches a loader. A file that cannot be opened leaves the text empty.
  static const std::string text = [] {
    // The library is linked as a plain archive here, so name the types the file uses.
    TypeInfo::Register(TypeOf<BoxCollider>());
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "crowd_50.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }();
  return text;
}

void BM_Baseline_Create50(benchmark::State& state) {
  for (auto _ : state) {
    Engine engine;
    for (int i = 0; i < 50; ++i) benchmark::DoNotOptimize(engine.CreateObject("Object"));
  }
}
BENCHMARK(BM_Baseline_Create50);

void BM_LoadScene50(benchmark::State& state) {
  const std::string& text = CrowdText();
  for (auto _ : state) {
    Engine engine;
    if (!SceneFile::LoadSceneText(engine, text, "crowd_50.json")) state.SkipWithError("scene did not load");
    benchmark::DoNotOptimize(engine.ObjectCount());
  }
}
BENCHMARK(BM_LoadScene50);

void BM_Instantiate50x100(benchmark::State& state) {
  Engine engine;
  SceneObject* tpl = static_cast<SceneObject*>(SceneFile::LoadAssetText(engine, CrowdText(), "crowd_50.json"));
  if (!tpl) {
    state.SkipWithError("template did not load");
    return;
  }
  for (auto _ : state) {
    std::vector<SceneObject*> copies;
    for (int i = 0; i < 100; ++i) copies.push_back(engine.Instantiate(*tpl));
    // Destroying the copies stays off the clock, yet each pass needs it, or 5,000 more objects
    // would pile up in the one engine.
    state.PauseTiming();
    for (SceneObject* c : copies) engine.DestroyImmediate(c);
    engine.RunFrame(0);  // compacts the engine's lists
    state.ResumeTiming();
  }
  // Counts objects, not copies: 10 passes report 50,000 items.
  state.SetItemsProcessed(state.iterations() * 100 * 50);
}
BENCHMARK(BM_Instantiate50x100)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  RegisterPlatformDataTypes();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
