#pragma once
// The spine of the game: the game state, the persistent level counter, the current level, the
// level's environment, and five static events through which the other subsystems follow it.
// The states, the counter and the events belong to GameFlow (game/core), which the systems
// below this folder use in its place.
#include <cstdint>
#include <vector>

#include "foundation/Singleton.h"
#include "game/core/GameFlow.h"
#include "game/core/Level.h"
#include "platform/core/Routine.h"

enum class CameraStates : int32_t;

class GameManager : public OrvaneLibrary::Core::MonoSingleton<GameManager>, public GameFlow {
  MR_OBJECT(GameManager, OrvaneLibrary::Core::MonoSingleton<GameManager>)
 public:
  using OrvaneLibrary::Core::MonoSingleton<GameManager>::Instance;

  /// The level being played; replaced by LoadLevelRoutine.
  Handle<Level> CurrentLevel;
  /// Level templates, used cyclically by LoadLevelRoutine.
  std::vector<Handle<SceneObject>> Levels;

  static void Reflect(Reflector& r);
  void Init() override;
  void OnStart() override;

  GameStates GameState() const override { return m_GameState; }
  Level* PlayedLevel() const override { return CurrentLevel.Get(); }
  /// Stores the state and raises OnGameStateChange, unless it equals the present state.
  void SetGameState(GameStates value);

  /// The scenery templates a level load picks from.
  const std::vector<Handle<SceneObject>>& Environments() const { return m_Environments; }
  /// Adds one environment under the holder (a new one on every call), then LevelLoaded().
  void LoadLevel();
  /// Enters Idle and raises OnLevelLoaded.
  void LevelLoaded();
  /// Reports the start, enters Playing, poses the camera for the start, raises OnLevelStarted.
  void StartLevel();
  /// Enters GameComplete, advances LevelIndex, poses the camera for the win, raises
  /// OnLevelComplete, plays the success haptic, reports the win.
  void LevelCompleted() override;
  /// Enters GameOver, poses the camera for the loss, raises OnLevelFailed, plays the failure
  /// haptic, reports the loss; LevelIndex stays.
  void LevelFailed() override;
  /// Destroys the current level, waits for the end of the frame, instantiates the template for
  /// LevelIndex (modulo the number of templates) as the new CurrentLevel, then LevelLoaded().
  Routine LoadLevelRoutine();
  /// LevelIndex itself, not reduced by the number of level templates.
  int32_t GetCurrentLevelTrueIndex() const { return LevelIndex(); }

 private:
  static void SetCameraState(CameraStates state);
  /// The level end's cue (the win jingle or the softer loss cue), then the end screens' loop.
  static void PlayEndSounds(const char* cue);
  std::vector<Handle<SceneObject>> m_Environments;
  Handle<Transform> m_EnvironmentHolder;
  GameStates m_GameState = GameStates::Idle;
};
