#pragma once
// The autoplay bot: it plays through the game's own interface, tapping buttons at their screen
// positions, so a bot run exercises what a player's taps would. "smart" taps the monster of the
// next block shortly before the racer reaches it; "random" taps any offered monster at random
// moments. It also notes every level's result.
#include <string>
#include <vector>

#include "game/core/MonsterType.h"
#include "platform/core/Engine.h"

enum class AutoplayMode : int32_t { Smart, Random };

struct LevelResult {
  int64_t level = 0;  // one-based, as the caption shows it (one past the largest stored index too)
  bool won = false;
  float seconds = 0;  // game time from start to end
  int blocks = 0;
  std::vector<MonsterType> offered;
  std::string ToString() const;
};

class AutoplayBot {
 public:
  AutoplayBot(AutoplayMode mode, float lookaheadSeconds = 0.03f);
  /// Looks at the game and queues this frame's taps; call before every RunFrame.
  void BeforeFrame(Engine& engine);
  /// Notes state changes after the frame ran; returns a result when a level ended in it.
  const LevelResult* AfterFrame(Engine& engine);
  int taps() const { return taps_; }

 private:
  void TapNamedButton(Engine& engine, std::string_view name);
  void PlayRace(Engine& engine);
  bool TapMonster(Engine& engine, MonsterType type);
  AutoplayMode mode_;
  float lookahead_;
  int lastState_ = -1;
  double stateSince_ = 0;
  double nextRandomTap_ = 0;
  LevelResult running_;
  LevelResult finished_;
  int taps_ = 0;
};

/// The text form of a monster type ("Fire", ...).
std::string MonsterName(MonsterType type);
