// Level::SetReference runs again whenever a level's racers change, so each call must describe the
// hierarchy as it is then, with nothing left over from the call before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Level.h"
#include "game/race/EnemyBehavior.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {

std::vector<std::string> EnemyNames(const Level& level) {
  std::vector<std::string> names;
  for (const auto& enemy : level.Enemies) names.push_back(enemy ? enemy->sceneObject().Name() : "(gone)");
  return names;
}

TEST(LevelSettings, SetReferenceListsOnlyTheEnemiesOfItsOwnCall) {
  Engine engine;
  SceneObject* root = engine.CreateObject("Level");
  Level* level = root->AddComponent<Level>();
  SceneObject* first = engine.CreateObject("First", &root->transform());
  SceneObject* second = engine.CreateObject("Second", &root->transform());
  SceneObject* third = engine.CreateObject("Third", &root->transform());
  for (SceneObject* o : {first, second, third}) o->AddComponent<EnemyBehavior>();

  third->SetActive(false);
  level->SetReference();
  ASSERT_EQ(EnemyNames(*level), (std::vector<std::string>{"First", "Second"}));

  // Other racers now: the earlier ones are out, a new one is in.
  first->SetActive(false);
  second->SetActive(false);
  third->SetActive(true);
  level->SetReference();
  EXPECT_EQ(EnemyNames(*level), (std::vector<std::string>{"Third"}));

  // The same racers again give the same list, not a longer one.
  level->SetReference();
  EXPECT_EQ(EnemyNames(*level), (std::vector<std::string>{"Third"}));
}

}  // namespace
