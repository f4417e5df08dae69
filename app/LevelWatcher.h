#pragma once
// Watches the game state from outside and notes each level's result when it ends, whoever plays
// (a bot, a person in the window, a replay).
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/MonsterType.h"

class Engine;

struct LevelResult {
  int64_t level = 0;  // one-based, as the caption shows it (one past the largest stored index too)
  bool won = false;
  float seconds = 0;  // game time from start to end
  int blocks = 0;
  std::vector<MonsterType> offered;
  int goodSwitches = 0, badSwitches = 0;  // the player's switches judged right and wrong
  uint32_t track = 0;                     // fingerprint of the block sequence: equal tracks, equal prints
  std::string ToString() const;
  /// "Play of level 3: 5 right switches, 1 wrong; track 1a2b3c4d".
  std::string PlayString() const;
};

class LevelWatcher {
 public:
  /// Call after every frame; returns the result when a level ended in that frame.
  const LevelResult* AfterFrame(Engine& engine);
  /// The game state changed in the last frame watched.
  bool changed() const { return changed_; }

 private:
  int lastState_ = -1;
  bool changed_ = false;
  LevelResult running_;
  LevelResult finished_;
};

/// The text form of a monster type ("Fire", ...).
std::string MonsterName(MonsterType type);
