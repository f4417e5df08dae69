// A whole race simulated headless: one player's racer and three computer racers on a 20-block
// track, from the level start to the finish line, with the slow motion, light and grayscale
// components in the scene. The player's racer is driven like a good player: on every block it
// switches to the block's monster. Reports simulated frames per CPU second (sim_fps) and per wall
// second of the timed frames (sim_fps_wall), the frame that ends the race against an ordinary
// frame (wall time), and the heap allocations per frame counted while racing (the operator new
// of this program counts them).
// BM_RaceFrame/N is one race frame on a track of N blocks; its ratio to the 20-block frame
// shows whether the frame grows with the track (only the racers move).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/effects/BWEffect.h"
#include "game/effects/HapticManager.h"
#include "game/effects/LightManager.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelGenerator.h"
#include "game/progression/ProgressManager.h"
#include "game/race/EnemyBehavior.h"
#include "game/race/PlayerBehavior.h"
#include "platform/core/Engine.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneFile.h"
#include "platform/core/Log.h"
#include "platform/base/Random.h"
#include "platform/prefs/StoredPreferences.h"
#include "platform/physics/Physics.h"
#include "tests/common/CountingAllocatorDefinitions.h"
#include "game/RegisterTypes.h"
#include "bench/BenchRatio.h"

namespace {
constexpr float kFrame = 1.0f / 60;
constexpr MonsterType kTypes[] = {MonsterType::Fire, MonsterType::Earth, MonsterType::Water, MonsterType::Ice};

/// A private field reached through its reflection record, as a scene file would set it.
template <class F>
F& FieldOf(Object& o, const char* name) {
  return *static_cast<F*>(o.Type().FindField(name)->access(ReflectPointer(&o)));
}

struct BenchRace {
  Engine engine;
  std::filesystem::path prefsFile =
      std::filesystem::temp_directory_path() / ("mr_race_bench_" + std::to_string(::getpid()) + ".json");
  GameManager* manager = nullptr;
  Level* level = nullptr;
  PlayerBehavior* player = nullptr;

  void Block(const std::string& name, const char* tag, const char* type, float length) {
    SceneObject* t = engine.CreateTemplate(name);
    t->SetTag(tag);
    auto* box = t->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 1, length};
    auto* ground = t->AddComponent<Ground>();
    ground->Collider = box;
    JsonForm::FromJsonOverwrite(std::string(R"({"BlockMonsterType": ")") + type + "\"}", *ground);
    engine.Get<AssetRegistry>().AddTemplate(t);
  }

  /// A racer object: follower, body, a collider trailing it by one unit, a stick man.
  SceneObject* Racer(const std::string& name, PathCreator* path) {
    SceneObject* o = engine.CreateObject(name, &level->transform());
    auto* follower = o->AddComponent<PathFollower>();
    follower->pathCreator = path;
    o->AddComponent<Body>();
    auto* box = o->AddComponent<BoxCollider>();
    box->center = {0, 0, -1};
    engine.CreateObject(name + "StickMan", &o->transform())->AddComponent<AnimationController>();
    return o;
  }
  SceneObject* Model(SceneObject& racer, const std::string& name) {
    SceneObject* m = engine.CreateObject(name, &racer.transform());
    m->AddComponent<AnimationController>();
    m->SetActive(false);
    return m;
  }
  ParticleEffect* Effect(SceneObject& racer, const std::string& name) {
    auto* e = engine.CreateObject(name, &racer.transform())->AddComponent<ParticleEffect>();
    e->playOnAwake = false;
    return e;
  }

  explicit BenchRace(int blocks = 20) {
    Log::SetStderrEnabled(false);
    engine.Get<PreferencesStore>().SetFile(prefsFile);
    GameManager::SetLevelIndex(0);
    Random::InitState(3);
    Block("First", "Block", "None", 10);
    Block("Fire", "Block", "Fire", 20);
    Block("Earth", "Block", "Earth", 20);
    Block("Water", "Block", "Water", 20);
    Block("Ice", "Block", "Ice", 20);
    Block("Finish", "FinishLine", "None", 4);

    level = engine.CreateObject("Level")->AddComponent<Level>();
    level->BasicSpeed = 6;
    level->SpeedSameType = 10;
    level->SpeedDifferentType = 3;
    auto* path = engine.CreateObject("Path")->AddComponent<PathCreator>();

    SceneObject* p = Racer("Player", path);
    player = p->AddComponent<PlayerBehavior>();
    FieldOf<Handle<PathFollower>>(*player, "m_PathFollower") = p->GetComponent<PathFollower>();
    FieldOf<Handle<SceneObject>>(*player, "m_StickMan") = &p->transform().Find("PlayerStickMan")->sceneObject();
    FieldOf<Handle<ParticleEffect>>(*player, "m_SmokeVFX") = Effect(*p, "Smoke");
    FieldOf<Handle<ParticleEffect>>(*player, "m_SadEmoji") = Effect(*p, "Sad");
    FieldOf<std::vector<Handle<ParticleEffect>>>(*player, "m_HappyEmoji") = {Effect(*p, "Happy0"),
                                                                             Effect(*p, "Happy1")};
    auto& auras = FieldOf<MonsterVFX>(*player, "m_ParticleVFX");
    for (MonsterType t : kTypes) {
      const std::string n = std::to_string(int(t));
      player->m_MonstersObjects.Add(t, MonsterList{{Model(*p, "Form" + n)}});
      auras.Add(t, Effect(*p, "Aura" + n));
    }
    level->Player = player;
    for (int i = 0; i < 3; ++i) {
      SceneObject* e = Racer("Rival" + std::to_string(i), path);
      auto* enemy = e->AddComponent<EnemyBehavior>();
      FieldOf<Handle<PathFollower>>(*enemy, "m_PathFollower") = e->GetComponent<PathFollower>();
      FieldOf<Handle<SceneObject>>(*enemy, "m_StickMan") = &e->transform().GetChild(0)->sceneObject();
      auto& models = FieldOf<MonsterObject>(*enemy, "m_Monsters");
      for (MonsterType t : kTypes) models.Add(t, Model(*e, "Model" + std::to_string(int(t))));
      level->Enemies.emplace_back(enemy);
    }

    manager = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    manager->CurrentLevel = level;
    auto* progress = engine.CreateObject("Progress")->AddComponent<ProgressManager>();
    for (MonsterType t : kTypes) {
      LevelProgressData row;
      row.MonsterType = t;
      row.UnlockLevel = -1;
      row.IsDefault = true;
      progress->LevelsProgress.push_back(row);
    }
    engine.CreateObject("Haptic")->AddComponent<HapticManager>();
    engine.CreateObject("Light")->AddComponent<LightManager>()->m_Light =
        engine.CreateObject("Sun")->AddComponent<Light>();
    engine.CreateObject("Camera")->AddComponent<BWEffect>();
    auto* generator = engine.CreateObject("Generator")->AddComponent<LevelGenerator>();
    generator->Path = path;
    JsonForm::FromJsonOverwrite(
        R"({"m_BlockTemplates": [{"asset": "Fire"}, {"asset": "Earth"}, {"asset": "Water"}, {"asset": "Ice"}],
      "m_FirstBlock": {"asset": "First"}, "m_FinishLine": {"asset": "Finish"},
      "m_LevelBlocksMin": )" +
            std::to_string(blocks) + R"(, "m_LevelBlocksMax": )" + std::to_string(blocks) + R"(,
      "m_MonstersDefault": ["Fire", "Earth", "Water", "Ice"]})",
        *generator);
    engine.RunFrame(kFrame);  // first frame: the level loads, the track is laid, the racers reset
  }
  ~BenchRace() {
    std::error_code ec;
    std::filesystem::remove(prefsFile, ec);
  }

  /// One frame of the race; the player answers a new block with its monster.
  [[gnu::noinline]] void Frame() {  // noinline: callgrind counts it with --toggle-collect
    const MonsterType before = player->CurrentBlock();
    engine.RunFrame(kFrame);
    const MonsterType block = player->CurrentBlock();
    if (block != before && block != player->MonsterType && player->Monsters().ContainsKey(block))
      player->SwitchMonster(block);
  }
};

uint64_t Cycles() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_ia32_rdtsc();
#else
  return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

void BM_RaceToFinish(benchmark::State& state) {
  BenchRace race;
  int64_t frames = 0, allocations = 0, finishAllocations = 0, wins = 0;
  // Wall time of the timed frames (a level end that waited on the disk shows here, not in the
  // CPU time), and of the frames that end a race against the others: each frame is timed with
  // the cycle counter, a few nanoseconds, and the races' cycles are put in seconds by the
  // steady clock around each race.
  double wall = 0, finishWall = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    state.PauseTiming();
    race.manager->LoadLevel();  // a new track, every racer back at the start
    race.engine.RunFrame(kFrame);
    race.manager->StartLevel();
    race.engine.RunFrame(kFrame);  // the first frame after the start warms what the race uses
    state.ResumeTiming();
    int64_t raced = 0;
    uint64_t cycles = 0, finishCycles = 0;
    const Clock::time_point raceStart = Clock::now();
    while (race.manager->GameState() == GameStates::Playing && raced < 60 * 600) {
      const int64_t before = alloc_count::Allocations();
      const uint64_t start = Cycles();
      race.Frame();
      const uint64_t took = Cycles() - start;
      cycles += took;
      ++raced;
      // The frame that ends the race stores the counter and reports it: counted apart.
      const int64_t made = alloc_count::Allocations() - before;
      if (race.manager->GameState() == GameStates::Playing) {
        allocations += made;
      } else {
        finishAllocations += made;
        finishCycles += took;
      }
    }
    const double raceWall = std::chrono::duration<double>(Clock::now() - raceStart).count();
    wall += raceWall;
    if (cycles > 0) finishWall += raceWall * double(finishCycles) / double(cycles);
    frames += raced;
    wins += race.manager->GameState() == GameStates::GameComplete;
  }
  state.counters["sim_fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames_per_race"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["allocs_at_finish"] = static_cast<double>(finishAllocations) / static_cast<double>(state.iterations());
  state.counters["player_wins"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
  const double races = static_cast<double>(state.iterations());
  state.counters["sim_fps_wall"] = wall > 0 ? static_cast<double>(frames) / wall : 0.0;
  const double ordinary = frames > state.iterations() ? (wall - finishWall) / (static_cast<double>(frames) - races) : 0;
  state.counters["finish_frame_us"] = finishWall / races * 1e6;
  state.counters["finish_to_race_frame"] = ordinary > 0 ? finishWall / races / ordinary : 0.0;
}
BENCHMARK(BM_RaceToFinish)->Unit(benchmark::kMillisecond);

/// One race frame on a track of state.range(0) blocks; a finished race starts again untimed.
void BM_RaceFrame(benchmark::State& state) {
  BenchRace race(int(state.range(0)));
  auto restart = [&] {
    race.manager->LoadLevel();
    race.engine.RunFrame(kFrame);
    race.manager->StartLevel();
    race.engine.RunFrame(kFrame);
  };
  restart();
  for (auto _ : state) {
    if (race.manager->GameState() != GameStates::Playing) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
    race.Frame();
  }
  state.counters["sim_fps"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RaceFrame)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
  RegisterGameTypes();
  RatioReporter reporter;
  reporter.Compare("BM_RaceFrame/100", "BM_RaceFrame/20");
  reporter.Compare("BM_RaceFrame/1000", "BM_RaceFrame/20");
  return RunWithRatios(argc, argv, reporter);
}
