#pragma once
// The autoplay bot: it plays through the game's own interface, tapping buttons at their screen
// positions, so a bot run exercises what a player's taps would. "smart" taps the monster of the
// next block shortly before the racer reaches it; "random" taps any offered monster at random
// moments; "human" sees the racer run onto a block of another monster, taps a person's reaction time
// later, and now and then taps the wrong one. It also notes every level's result.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "app/BotRandom.h"
#include "app/LevelWatcher.h"
#include "game/core/MonsterType.h"
#include "platform/graphics/Rendering.h"

class Level;
class LevelGenerator;
class PlayerBehavior;

enum class AutoplayMode : int32_t { Smart, Random, Human };

/// How the human-like bot plays.
struct HumanParams {
  double reactionMs = 250;  // mean reaction time
  double spreadMs = 80;     // its standard deviation
  double missRate = 0.05;   // share of taps on a wrong monster
};

/// One reaction of the human-like bot: when it first saw a block and when it tapped for it,
/// in unscaled seconds.
struct Reaction {
  double seen = 0, tapped = 0;
  bool missed = false;
  bool again = false;  // a second reaction to the same block, its first tap having missed
};

class AutoplayBot {
 public:
  AutoplayBot(AutoplayMode mode, float lookaheadSeconds = 0.03f, uint64_t seed = 0, HumanParams human = {});
  /// Looks at the game and queues this frame's taps; call before every RunFrame.
  void BeforeFrame(Engine& engine);
  /// Notes state changes after the frame ran; returns a result when a level ended in it.
  const LevelResult* AfterFrame(Engine& engine);
  int taps() const { return taps_; }
  const std::vector<Reaction>& reactions() const { return reactions_; }

 private:
  /// The race the bots play: its level, racer and generator; a member is null when missing.
  struct Race {
    Level* level = nullptr;
    PlayerBehavior* player = nullptr;
    LevelGenerator* generator = nullptr;
  };
  static Race FindRace(Engine& engine);
  void TapNamedButton(Engine& engine, std::string_view name);
  void PlayRace(Engine& engine);
  void PlayHuman(Engine& engine);
  bool TapMonster(Engine& engine, MonsterType type);
  AutoplayMode mode_;
  float lookahead_;
  double stateSince_ = 0;
  double nextRandomTap_ = 0;
  LevelWatcher watcher_;
  int taps_ = 0;
  BotRandom random_;
  HumanParams human_;
  // The human-like bot's blocks seen and not yet acted on, in the order seen.
  struct Pending {
    MonsterType type;
    double seen, due;
    bool again;
  };
  std::deque<Pending> pending_;
  std::vector<std::pair<const void*, bool>> seenBlocks_;  // a block, and whether reacted to again
  std::vector<Reaction> reactions_;
  bool guideReacted_ = false;  // the guide's present hold has had a reaction already
  Handle<Camera> camera_;      // the human-like bot's view, kept for a game state
};
