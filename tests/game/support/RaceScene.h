#pragma once
// The race fixture scene loaded into a fresh engine, with the level counter and random seed
// chosen before its first frame.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "game/flow/GameManager.h"
#include "game/level/LevelGenerator.h"
#include "platform/base/Random.h"
#include "tests/game/support/GameTestSupport.h"

struct RaceScene {
  Engine engine;
  TempPreferences prefs{engine};
  GameManager* manager = nullptr;
  LevelGenerator* generator = nullptr;
  PathCreator* path = nullptr;
  Level* level = nullptr;

  /// Loads the scene without running a frame; false when something is missing.
  bool Load(int32_t levelIndex, uint64_t seed, const std::string& scene = "1_Race.json") {
    Random::InitState(seed);
    GameManager::SetLevelIndex(levelIndex);
    if (!LoadFixtureScene(engine, scene)) return false;
    manager = GameManager::Instance();
    generator = engine.FindFirstObjectOfType<LevelGenerator>();
    path = engine.FindFirstObjectOfType<PathCreator>();
    level = manager ? manager->CurrentLevel.Get() : nullptr;
    return manager && generator && path && level;
  }
};
