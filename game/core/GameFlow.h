#pragma once
// The running game as the systems below the game manager see it: the game states, the
// persistent level counter, the five static events they subscribe to, and the few calls they
// make on the game manager (its state, the current level, the two ends of a race). The game
// manager is the one implementation; the systems reach it through GameFlow::Instance(), so
// they depend on this folder and not on the flow above them.
//
// Events start with one do-nothing handler, so raising never meets an empty list. The level
// counter is not cached: every read and write goes to the stored preferences.
#include <cstdint>

#include "foundation/Event.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

class Level;

enum class GameStates : int32_t { Idle = 0, Playing = 1, Paused = 2, GameOver = 3, GameComplete = 4 };
MR_ENUM_NAMES(GameStates, {"Idle", 0}, {"Playing", 1}, {"Paused", 2}, {"GameOver", 3}, {"GameComplete", 4})

class GameFlow {
 public:
  using GameEvent = Event;
  static constexpr const char* kLevelIndexKey = "LevelIndex";

  static inline GameEvent OnGameStateChange{Event::Nothing()};
  static inline GameEvent OnLevelLoaded{Event::Nothing()};
  static inline GameEvent OnLevelComplete{Event::Nothing()};
  static inline GameEvent OnLevelFailed{Event::Nothing()};
  static inline GameEvent OnLevelStarted{Event::Nothing()};

  virtual ~GameFlow() = default;

  /// The game manager created last, while its object lives; otherwise none, with the error
  /// line "GameManager is NULL".
  static GameFlow* Instance();

  /// Zero-based level the player is on: stored preferences "LevelIndex", 0 when absent.
  static int32_t LevelIndex();
  static void SetLevelIndex(int32_t value);
  /// The level whose track, offer and racers the present race takes: the daily race's level
  /// while one is on (DailyChallenge), else LevelIndex().
  static int32_t RaceLevelIndex();

  virtual GameStates GameState() const = 0;
  /// The level being played, or none.
  virtual Level* PlayedLevel() const = 0;
  virtual void LevelCompleted() = 0;
  virtual void LevelFailed() = 0;

 protected:
  /// Called by the implementation at its creation; the handle forgets a destroyed manager.
  static void Register(Behaviour* manager);
};
