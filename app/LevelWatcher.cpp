/*
 * Reports a level's result by comparing the game state after each frame with the one before.
 * Entering Playing notes the level, its track and the start time; going from Playing to a win or a
 * loss completes that note and returns it.
 */
#include "app/LevelWatcher.h"

#include <cstdio>

#include "game/flow/GameManager.h"
#include "game/core/Level.h"
#include "game/level/LevelGenerator.h"
#include "game/race/PlayerBehavior.h"
#include "platform/core/Engine.h"

// The enum's description is looked up once and kept; a value without a name is given as its
// number.
std::string MonsterName(MonsterType type) {
  static const EnumInfo* names = DescribeEnum(static_cast<MonsterType*>(nullptr));
  const char* n = names ? names->NameOf(int32_t(type)) : nullptr;
  return n ? n : std::to_string(int(type));
}

std::string LevelResult::ToString() const {
  char head[96];
  std::snprintf(head, sizeof head, "Level %lld: %s in %.2f s, %d blocks, offered", static_cast<long long>(level),
                won ? "won" : "lost", seconds, blocks);
  std::string line = head;
  for (MonsterType t : offered) {
    line += ' ';
    line += MonsterName(t);
  }
  return line;
}

std::string LevelResult::PlayString() const {
  char line[128];
  std::snprintf(line, sizeof line, "Play of level %lld: %d right switches, %d wrong; track %08x",
                static_cast<long long>(level), goodSwitches, badSwitches, track);
  return line;
}

const LevelResult* LevelWatcher::AfterFrame(Engine& engine) {
  changed_ = false;
  GameManager* gm = engine.FindFirstObjectOfType<GameManager>();
  if (!gm) {
    // Forgets the last state, so whatever state a new manager starts in counts as a change.
    lastState_ = -1;
    return nullptr;
  }
  int state = int(gm->GameState());
  if (state == lastState_) return nullptr;
  int previous = lastState_;
  lastState_ = state;
  changed_ = true;
  if (gm->GameState() == GameStates::Playing) {
    running_ = {};
    // Widened before adding 1, so the largest int index does not overflow.
    running_.level = int64_t(GameManager::LevelIndex()) + 1;
    // Holds the start time until the level ends: a start at 12.5 and an end at 40.0 give 27.5.
    running_.seconds = float(engine.time());
    if (auto* generator = engine.FindFirstObjectOfType<LevelGenerator>()) {
      running_.blocks = int(generator->InstantiatedBlocks().size());
      running_.offered = generator->AvailabeType;
      running_.track = generator->TrackFingerprint();
    }
    return nullptr;
  }
  bool ended = gm->GameState() == GameStates::GameComplete || gm->GameState() == GameStates::GameOver;
  // An end state counts only straight after Playing.
  if (!ended || previous != int(GameStates::Playing)) return nullptr;
  finished_ = running_;
  finished_.won = gm->GameState() == GameStates::GameComplete;
  finished_.seconds = float(engine.time()) - running_.seconds;
  if (const Level* level = gm->PlayedLevel())
    if (const PlayerBehavior* player = level->Player.Get()) {
      finished_.goodSwitches = player->GoodSwitches();
      finished_.badSwitches = player->BadSwitches();
    }
  // Points into the watcher; the next finished level overwrites it.
  return &finished_;
}
