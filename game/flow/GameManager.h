#pragma once
// The spine of the game: the game state, the persistent level counter, the current level, the
// level's environment, and five static events through which the other subsystems follow it.
//
// Events start with one do-nothing handler, so raising never meets an empty list. The level
// counter is not cached: every read and write goes to the stored preferences.
#include <cstdint>
#include <vector>

#include "foundation/Event.h"
#include "foundation/Singleton.h"
#include "game/flow/Level.h"
#include "platform/core/Routine.h"

enum class CameraStates : int32_t;

enum class GameStates : int32_t { Idle = 0, Playing = 1, Paused = 2, GameOver = 3, GameComplete = 4 };
MR_ENUM_NAMES(GameStates, {"Idle", 0}, {"Playing", 1}, {"Paused", 2}, {"GameOver", 3}, {"GameComplete", 4})

class GameManager : public OrvaneLibrary::Core::MonoSingleton<GameManager> {
  MR_OBJECT(GameManager, OrvaneLibrary::Core::MonoSingleton<GameManager>)
 public:
  using GameEvent = Event;
  static constexpr const char* kLevelIndexKey = "LevelIndex";

  static inline GameEvent OnGameStateChange{Event::Nothing()};
  static inline GameEvent OnLevelLoaded{Event::Nothing()};
  static inline GameEvent OnLevelComplete{Event::Nothing()};
  static inline GameEvent OnLevelFailed{Event::Nothing()};
  static inline GameEvent OnLevelStarted{Event::Nothing()};

  /// The level being played; replaced by LoadLevelRoutine.
  Handle<Level> CurrentLevel;
  /// Level templates, used cyclically by LoadLevelRoutine.
  std::vector<Handle<SceneObject>> Levels;

  static void Reflect(Reflector& r);
  void Init() override;
  void OnStart() override;

  GameStates GameState() const { return m_GameState; }
  /// Stores the state and raises OnGameStateChange, unless it equals the present state.
  void SetGameState(GameStates value);

  /// Zero-based level the player is on: stored preferences "LevelIndex", 0 when absent.
  static int32_t LevelIndex();
  static void SetLevelIndex(int32_t value);

  /// Adds one environment under the holder (a new one on every call), then LevelLoaded().
  void LoadLevel();
  /// Enters Idle and raises OnLevelLoaded.
  void LevelLoaded();
  /// Reports the start, enters Playing, poses the camera for the start, raises OnLevelStarted.
  void StartLevel();
  /// Enters GameComplete, advances LevelIndex, poses the camera for the win, raises
  /// OnLevelComplete, plays the success haptic, reports the win.
  void LevelCompleted();
  /// Enters GameOver, poses the camera for the loss, raises OnLevelFailed, plays the failure
  /// haptic, reports the loss; LevelIndex stays.
  void LevelFailed();
  /// Destroys the current level, waits for the end of the frame, instantiates the template for
  /// LevelIndex (modulo the number of templates) as the new CurrentLevel, then LevelLoaded().
  Routine LoadLevelRoutine();
  /// LevelIndex itself, not reduced by the number of level templates.
  int32_t GetCurrentLevelTrueIndex() const { return LevelIndex(); }

 private:
  static void SetCameraState(CameraStates state);
  std::vector<Handle<SceneObject>> m_Environments;
  Handle<Transform> m_EnvironmentHolder;
  GameStates m_GameState = GameStates::Idle;
};
