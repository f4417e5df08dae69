#pragma once
// The whole-level race fixture: RaceLevel.json holds the managers, a camera rig with the
// grayscale effect, a light, the analytics component, and a level with the player's racer (a
// stick man, two Fire forms, one Earth and one Ghost form, two happy emojis, a sad emoji, one
// effect per type and a reaction of Ghost blocks) and two computer racers. The track is laid
// from a neutral first block and Fire (with an obstacle 4 units past its centre), Earth and
// Ghost blocks, closed by the finish line. Racer colliders trail their object by one unit so a
// racer waiting at the origin touches no block before the level starts.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/analytics/OrvaneAnalytics.h"
#include "game/effects/BWEffect.h"
#include "game/camera/CameraManager.h"
#include "game/effects/HapticManager.h"
#include "game/effects/LightManager.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelGenerator.h"
#include "game/race/EnemyBehavior.h"
#include "game/race/PlayerBehavior.h"
#include "platform/base/Random.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/SdkRecorder.h"
#include "platform/physics/Physics.h"
#include "tests/game/support/GameTestSupport.h"

struct RaceLevelScene {
  static constexpr float kFrame = 1.0f / 60;
  Engine engine;
  TempPreferences prefs{engine};
  GameManager* manager = nullptr;
  LevelGenerator* generator = nullptr;
  Level* level = nullptr;
  PlayerBehavior* player = nullptr;
  std::vector<EnemyBehavior*> enemies;
  HapticManager* haptic = nullptr;
  LightManager* light = nullptr;
  BWEffect* grayscale = nullptr;
  CameraManager* camera = nullptr;

  /// Loads the scene for level 0 with the seed and runs its first frame (the level load).
  bool Load(uint64_t seed) {
    OrvaneAnalytics::ResetShared();
    SdkRecorder::Clear();
    Haptics::Reset();
    Random::InitState(seed);
    GameManager::SetLevelIndex(0);
    if (!LoadFixtureScene(engine, "RaceLevel.json")) return false;
    engine.RunFrame(kFrame);
    manager = GameManager::Instance();
    generator = engine.FindFirstObjectOfType<LevelGenerator>();
    level = manager ? manager->CurrentLevel.Get() : nullptr;
    player = level ? level->Player.Get() : nullptr;
    enemies.clear();
    if (level)
      for (const Handle<EnemyBehavior>& e : level->Enemies) enemies.push_back(e.Get());
    haptic = engine.FindFirstObjectOfType<HapticManager>();
    light = engine.FindFirstObjectOfType<LightManager>();
    grayscale = engine.FindFirstObjectOfType<BWEffect>();
    camera = engine.FindFirstObjectOfType<CameraManager>();
    return manager && generator && level && player && enemies.size() == 2 && haptic && light && grayscale && camera;
  }
  void Frame() { engine.RunFrame(kFrame); }
  /// A trigger collider with the tag, far off the track, to feed straight to a racer's trigger
  /// step; with a Ground of the type for "Block".
  Collider& Make(const char* tag, MonsterType blockType = MonsterType::None) {
    SceneObject* o = engine.CreateObject(std::string("Test") + tag);
    o->SetTag(tag);
    o->transform().SetPosition({0, 1000, 0});
    Collider* c = o->AddComponent<BoxCollider>();
    c->isTrigger = true;
    if (std::string_view(tag) == "Block") o->AddComponent<Ground>()->BlockMonsterType = blockType;
    return *c;
  }
  SceneObject* Object(std::string_view name) const { return engine.FindObject(name); }
  ParticleEffect* Effect(std::string_view name) const {
    SceneObject* o = engine.FindObject(name);
    return o ? o->GetComponent<ParticleEffect>() : nullptr;
  }
  float Run(AnimationController* animator) const { return animator ? animator->GetFloat("Run") : -1.0f; }
  const Collider* FinishLine() const {
    const SceneObject* finish = engine.FindWithTag("FinishLine");
    return finish ? finish->GetComponent<Collider>() : nullptr;
  }
  /// The types of the laid blocks, first block to finish line.
  std::vector<MonsterType> TrackTypes() const {
    std::vector<MonsterType> out;
    for (const Handle<Ground>& g : generator->InstantiatedBlocks()) out.push_back(g->BlockMonsterType);
    return out;
  }
};
