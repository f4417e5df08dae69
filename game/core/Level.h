#pragma once
// The root of a level's set-up: its racers, the three race speeds and the generated track's
// length. The last level created is Level::Instance(); GameManager::CurrentLevel names the same.
// The track builder writes the length and the racers read the speeds, so the class sits here
// below both; its reflection and SetReference name the racer classes and live with them, in
// game/race/Level.cpp.
#include <vector>

#include "foundation/Singleton.h"

class PlayerBehavior;
class EnemyBehavior;

class Level : public OrvaneLibrary::Core::MonoSingleton<Level> {
  MR_OBJECT(Level, OrvaneLibrary::Core::MonoSingleton<Level>)
 public:
  Handle<PlayerBehavior> Player;
  /// Speed on a neutral block (monster type None).
  float BasicSpeed = 0.0f;
  /// Speed on a block of the racer's own type; also the run animation's reference speed, so it
  /// must be authored positive.
  float SpeedSameType = 0.0f;
  float SpeedDifferentType = 0.0f;
  std::vector<Handle<EnemyBehavior>> Enemies;
  /// World length of the generated track's path; written by the level generator.
  float LevelDistanceLength = 0.0f;

  static void Reflect(Reflector& r);

  /// Fills Enemies with the enemy racers on active objects of this level's hierarchy, depth
  /// first, parents before children.
  void SetReference();
};
