// A level load of the shipped game: the game scene loaded again (as at every level), alone and
// with the level's first frame (the track is generated). Each is measured with the scene file
// parsed at every load (its parsed form forgotten first, as before the parse-once cache) and
// with the parsed form kept; and a whole start-up with and without the check of all content
// first. The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchRatio.h"
#include "app/RegisterTypes.h"
#include "game/analytics/OrvaneAnalytics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/base/Random.h"
#include "platform/data/Assets.h"
#include "platform/data/DataFolder.h"
#include "platform/data/EngineScenes.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/StoredPreferences.h"
#include "platform/sdk/Sdk.h"

namespace {
namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60;
constexpr int kGameScene = 1;

struct Session {
  fs::path data = fs::temp_directory_path() / ("mr_scene_bench_" + std::to_string(::getpid()));
  Engine* engine = nullptr;
  Session() {
    fs::create_directories(data);
    DataFolder::SetPath(data);
    Log::SetStderrEnabled(std::getenv("MR_BENCH_LOG") != nullptr);
    engine = new Engine;
    engine->Get<PreferencesStore>().SetFile(data / "prefs.json");
    Sdk::ResetAll();
    OrvaneAnalytics::ResetShared();
    Random::InitState(1);
    ContentFolder::SetPath(MR_CONTENT_SOURCE);
    engine->Get<AssetRegistry>().Reindex();
    SceneFile::RegisterContentScenes(*engine, MR_CONTENT_SOURCE);
    engine->Get<EngineScenes>().LoadSceneNow(0);
    for (int i = 0; i < 60 && engine->Get<EngineScenes>().activeSceneIndex() != kGameScene; ++i)
      engine->RunFrame(kFrame);
    engine->RunFrame(kFrame);
  }
  ~Session() {
    delete engine;
    Sdk::ResetAll();
    OrvaneAnalytics::ResetShared();
    DataFolder::Reset();
    std::error_code ec;
    fs::remove_all(data, ec);
  }
};

void Load(benchmark::State& state, bool keepParsed, bool firstFrame) {
  Session s;
  if (s.engine->Get<EngineScenes>().activeSceneIndex() != kGameScene) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  for (auto _ : state) {
    if (!keepParsed) SceneFile::ClearParseCache();
    if (!s.engine->Get<EngineScenes>().LoadSceneNow(kGameScene)) {
      state.SkipWithError("the game scene did not load");
      break;
    }
    if (firstFrame) s.engine->RunFrame(kFrame);
  }
}

// A start-up as a fresh process makes it, up to the game scene's first frame: nothing parsed yet,
// with or without checking all content first (the check's parsed forms are reused).
void Startup(benchmark::State& state, bool check) {
  for (auto _ : state) {
    SceneFile::ClearParseCache();
    if (check && !SceneFile::CheckContent()) {
      state.SkipWithError("the content check failed");
      break;
    }
    Session s;
    if (s.engine->Get<EngineScenes>().activeSceneIndex() != kGameScene) {
      state.SkipWithError("the game scene did not load");
      break;
    }
  }
}

void BM_Startup_Unchecked(benchmark::State& state) { Startup(state, false); }
void BM_Startup_ContentChecked(benchmark::State& state) { Startup(state, true); }
BENCHMARK(BM_Startup_Unchecked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Startup_ContentChecked)->Unit(benchmark::kMillisecond);

void BM_SceneLoad_ParsedEachTime(benchmark::State& state) { Load(state, false, false); }
void BM_SceneLoad_ParsedOnce(benchmark::State& state) { Load(state, true, false); }
void BM_LevelLoad_ParsedEachTime(benchmark::State& state) { Load(state, false, true); }
void BM_LevelLoad_ParsedOnce(benchmark::State& state) { Load(state, true, true); }
BENCHMARK(BM_SceneLoad_ParsedEachTime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneLoad_ParsedOnce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelLoad_ParsedEachTime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelLoad_ParsedOnce)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  RegisterAppTypes();
  RatioReporter reporter;
  reporter.Compare("BM_SceneLoad_ParsedOnce", "BM_SceneLoad_ParsedEachTime");
  reporter.Compare("BM_LevelLoad_ParsedOnce", "BM_LevelLoad_ParsedEachTime");
  reporter.Compare("BM_Startup_ContentChecked", "BM_Startup_Unchecked");
  return RunWithRatios(argc, argv, reporter);
}
