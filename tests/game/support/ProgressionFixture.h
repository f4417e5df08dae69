#pragma once
// An engine with private stored preferences, a progress manager holding an unlock table of
// rows with their own pictures, and the level counter set per case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/progression/ProgressManager.h"
#include "platform/data/Assets.h"
#include "platform/ui/Sprite.h"
#include "tests/game/support/GameTestSupport.h"

class ProgressionTest : public ::testing::Test {
 protected:
  ProgressionTest() { manager = engine.CreateObject("Progress")->AddComponent<ProgressManager>(); }

  /// One row per unlock level, alternating Fire and Water, each with a picture "form_<i>".
  void SetTable(const std::vector<int32_t>& unlockLevels) {
    manager->LevelsProgress.clear();
    for (size_t i = 0; i < unlockLevels.size(); ++i) {
      LevelProgressData row;
      row.MonsterType = i % 2 == 0 ? MonsterType::Fire : MonsterType::Water;
      row.UnlockLevel = unlockLevels[i];
      row.MonsterProgressSprite =
          engine.Get<AssetRegistry>().Add(std::make_unique<Sprite>(), "form_" + std::to_string(i));
      manager->LevelsProgress.push_back(row);
    }
  }
  Sprite* Picture(size_t row) const {
    return dynamic_cast<Sprite*>(manager->LevelsProgress.at(row).MonsterProgressSprite.Get());
  }

  Engine engine;
  TempPreferences prefs{engine};
  ProgressManager* manager = nullptr;
};
