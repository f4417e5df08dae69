// Level generation and a level run by the path followers alone.
//
// BM_GenerateLevel lays a whole track (instantiation of every block, path build, the frame that
// removes the previous track); BM_PathBuildOnly builds the same path from the same points, so
// the ratio of the two shows what the blocks cost beside the path. BM_PlayLevel simulates a
// 12-block level frame by frame until every follower has reached the end of the path and
// reports simulated frames per second.
#include <benchmark/benchmark.h>

#include "bench/BenchRatio.h"

#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/flow/GameManager.h"
#include "game/level/LevelGenerator.h"
#include "game/progression/ProgressManager.h"
#include "game/race/PathFollower.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/base/Random.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/StoredPreferences.h"
#include "platform/physics/Physics.h"
#include "game/RegisterTypes.h"

namespace {
// A small playable world in one engine: the block templates, level, manager, path and generator
// wired together by hand. Each benchmark builds its own outside the timed loop, so setup never
// counts.
struct BenchLevel {
  Engine engine;
  std::filesystem::path prefsFile =
      std::filesystem::temp_directory_path() / ("mr_level_bench_" + std::to_string(::getpid()) + ".json");
  GameManager* manager = nullptr;
  LevelGenerator* generator = nullptr;
  PathCreator* path = nullptr;
  Level* level = nullptr;

  // Anchors start at the block's low z edge and stop one spacing short of the far edge. With
  // size.z 18 and three anchors they lie at -9, -3 and 3; a single anchor lies on the low edge
  // itself.
  SceneObject* Block(const std::string& name, const char* type, const char* shape, Vector3 size, int anchors) {
    SceneObject* t = engine.CreateTemplate(name);
    auto* box = t->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    auto* ground = t->AddComponent<Ground>();
    ground->Collider = box;
    // The type and shape go into the JSON unescaped, so they must be plain names without quotes.
    JsonForm::FromJsonOverwrite(
        std::string(R"({"BlockMonsterType": ")") + type + R"(", "BlockType": ")" + shape + "\"}", *ground);
    // Emptied first, so that the list ends with exactly `anchors` entries whatever the component
    // began with.
    ground->AnchorOffset.clear();
    for (int i = 0; i < anchors; ++i)
      ground->AnchorOffset.push_back({0.0f, 0.0f, size.z * (float(i) / anchors - 0.5f)});
    engine.Get<AssetRegistry>().AddTemplate(t);
    return t;
  }

  explicit BenchLevel(int blocks) {
    Log::SetStderrEnabled(false);
    // Set before any game component is created, so that their preferences go to this process's
    // scratch file.
    engine.Get<PreferencesStore>().SetFile(prefsFile);
    GameManager::SetLevelIndex(0);
    // The same seed for every BenchLevel, so that benchmarks with equal block counts start from
    // the same random state.
    Random::InitState(1);
    Block("First", "None", "Normal", {4, 1, 10}, 1);
    Block("Fire", "Fire", "Normal", {4, 1, 20}, 2);
    Block("Hill", "Earth", "Hill", {4, 3, 16}, 3);
    Block("Water", "Water", "ZCurve", {4, 1, 18}, 3);
    Block("Ice", "Ice", "Normal", {4, 1, 12}, 1);
    Block("Finish", "None", "End", {4, 1, 4}, 1);
    level = engine.CreateObject("Level")->AddComponent<Level>();
    manager = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->CurrentLevel = level;
    engine.CreateObject("Progress")->AddComponent<ProgressManager>();
    path = engine.CreateObject("Path")->AddComponent<PathCreator>();
    generator = engine.CreateObject("Generator")->AddComponent<LevelGenerator>();
    generator->Path = path;
    // Minimum and maximum are the same number, which leaves the generator no range to choose a
    // level size from.
    const std::string n = std::to_string(blocks);
    JsonForm::FromJsonOverwrite(
        R"({"m_BlockTemplates": [{"asset": "Fire"}, {"asset": "Hill"}, {"asset": "Water"}, {"asset": "Ice"}],
      "m_FirstBlock": {"asset": "First"}, "m_FinishLine": {"asset": "Finish"},
      "m_LevelBlocksMin": )" +
            n + R"(, "m_LevelBlocksMax": )" + n + R"(,
      "m_MonstersDefault": ["Fire", "Earth", "Water", "Ice"]})",
        *generator);
    engine.RunFrame(1.0f / 60);  // first frame: the manager loads the level, the track is laid
  }
  ~BenchLevel() {
    // The error_code overload keeps a missing or locked file from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove(prefsFile, ec);
  }
};

void BM_GenerateLevel(benchmark::State& state) {
  BenchLevel b(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The frame belongs to the timed work: without it the tracks replaced by earlier iterations
    // would pile up.
    b.generator->GenerateLevel();
    b.engine.RunFrame(1.0f / 60);
    benchmark::DoNotOptimize(b.level->LevelDistanceLength);
  }
  // Read after the loop, so both counters describe the last track laid, not an average.
  state.counters["blocks"] = static_cast<double>(b.generator->InstantiatedBlocks().size());
  state.counters["path_length"] = b.level->LevelDistanceLength;
}
BENCHMARK(BM_GenerateLevel)->Arg(12)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_PathBuildOnly(benchmark::State& state) {
  BenchLevel b(static_cast<int>(state.range(0)));
  // A copy of the points from the track the constructor laid, so every iteration builds the same
  // path and no block is instantiated.
  const std::vector<Vector3> points = b.generator->Points;
  for (auto _ : state) {
    b.path->SetPoints(points);
    benchmark::DoNotOptimize(b.path->path().Length());
  }
}
BENCHMARK(BM_PathBuildOnly)->Arg(12)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_PlayLevel(benchmark::State& state) {
  BenchLevel b(12);
  std::vector<PathFollower*> followers;
  for (float speed : {10.0f, 9.0f, 8.0f}) {
    auto* f = b.engine.CreateObject("Racer")->AddComponent<PathFollower>();
    f->pathCreator = b.path;
    f->speed = speed;
    // A faster racer waits at the end while the slower ones finish, instead of going round again.
    f->endOfPathInstruction = EndOfPathInstruction::Stop;
    followers.push_back(f);
  }
  // The new followers' first frame runs here, outside the timing.
  b.engine.RunFrame(1.0f / 60);
  int64_t frames = 0;
  for (auto _ : state) {
    b.manager->LevelLoaded();  // back to the start, Idle
    b.manager->StartLevel();
    // Read after the load, so that it belongs to the level about to be run.
    const float length = b.level->LevelDistanceLength;
    // Runs at least one frame, then goes on while any follower is short of the end, so the slowest
    // decides the count: at a steady speed of 8, a path of 160 takes about 1,200 frames. There is
    // no frame limit, so every follower must be able to reach the length.
    for (bool running = true; running;) {
      b.engine.RunFrame(1.0f / 60);
      ++frames;
      running = false;
      for (const PathFollower* f : followers) running = running || f->distanceTravelled < length;
    }
  }
  // The rate divides all frames by the measured time; 60 would mean the simulation just keeps pace
  // with play.
  state.counters["sim_fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames_per_level"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayLevel)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
  RegisterGameTypes();
  RatioReporter reporter;
  // Names must match the reported ones, argument included, since a pair with an unknown or
  // filtered-out run prints no line. A ratio of 0.25 means the path takes a quarter of the
  // generation time and the rest three times as much as the path.
  reporter.Compare("BM_PathBuildOnly/12", "BM_GenerateLevel/12");
  reporter.Compare("BM_PathBuildOnly/50", "BM_GenerateLevel/50");
  return RunWithRatios(argc, argv, reporter);
}
