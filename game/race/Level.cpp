// The racer-facing half of Level (declared in game/core): its fields name the racer classes.
#include "game/core/Level.h"

#include "game/race/EnemyBehavior.h"
#include "game/race/PlayerBehavior.h"
#include "platform/core/SceneObject.h"

void Level::Reflect(Reflector& r) {
  r.Field("Player", &Level::Player)
      .Field("BasicSpeed", &Level::BasicSpeed)
      .Field("SpeedSameType", &Level::SpeedSameType)
      .Field("SpeedDifferentType", &Level::SpeedDifferentType)
      .Field("Enemies", &Level::Enemies)
      .Field("LevelDistanceLength", &Level::LevelDistanceLength);
}

void Level::SetReference() {
  Enemies.clear();
  for (EnemyBehavior* enemy : GetComponentsInChildren<EnemyBehavior>(false)) Enemies.emplace_back(enemy);
}
