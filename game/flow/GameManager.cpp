#include "game/flow/GameManager.h"

#include "game/analytics/OrvaneAnalytics.h"
#include "game/camera/CameraManager.h"
#include "game/core/DailyChallenge.h"
#include "platform/audio/Audio.h"
#include "platform/sdk/Haptics.h"

#include "platform/core/SceneLookup.h"
#include "platform/core/Time.h"
#include "platform/core/Log.h"
#include "platform/base/Random.h"

void GameManager::Reflect(Reflector& r) {
  r.Field("CurrentLevel", &GameManager::CurrentLevel)
      .Field("Levels", &GameManager::Levels)
      .Field("m_Environments", &GameManager::m_Environments, FieldFlags::Authored)
      .Field("m_EnvironmentHolder", &GameManager::m_EnvironmentHolder, FieldFlags::Authored);
}

void GameManager::Init() {
  Register(this);
  Time::SetTargetFrameRate(60);
  // A stored counter below 0 is no level: the game starts from the first, saying what was there.
  if (const int32_t stored = LevelIndex(); stored < 0) {
    Log::Warning("Stored \"LevelIndex\" is " + std::to_string(stored) + ", not a level; starting from 0");
    SetLevelIndex(0);
  }
}

void GameManager::OnStart() { LoadLevel(); }

void GameManager::SetGameState(GameStates value) {
  // The title and the race each have their music; a level's end stops the race's, and its
  // jingle or cue leads into the end screens' loop (LevelCompleted, LevelFailed).
  // Set before the unchanged-state return: the first level loads into the Idle it starts in.
  if (value == GameStates::Idle) Audio::PlayMusic("TitleLoop");
  // Each race begins the race piece at the next of its four 8 s sections: races are shorter than
  // the piece, and the third race still opens on something new.
  else if (value == GameStates::Playing) Audio::PlayMusic("RaceLoop", 0, 8.0f * float(LevelIndex() % 4));
  else Audio::StopMusic();
  if (value == m_GameState) return;
  m_GameState = value;
  OnGameStateChange.Raise();
}

void GameManager::LoadLevel() {
  // The daily race draws its scenery, track and racers from its date alone.
  if (DailyChallenge::Active()) Random::InitState(DailyChallenge::Seed(DailyChallenge::ActiveDate()));
  const int32_t level = RaceLevelIndex();
  const int count = static_cast<int>(m_Environments.size());
  if (count == 0) {
    Log::Error("GameManager: no environment templates; the level loads without scenery", this);
  } else {
    const int at = level == 0 ? 0 : Random::Range(0, count);
    if (const SceneObject* environment = m_Environments[static_cast<size_t>(at)].Get())
      SceneLookup::Instantiate(engine(), *environment, m_EnvironmentHolder.Get());
    else Log::Error("GameManager: environment template " + std::to_string(at) + " is missing; none added", this);
  }
  LevelLoaded();
}

void GameManager::LevelLoaded() {
  SetGameState(GameStates::Idle);
  OnLevelLoaded.Raise();
}

// The order of these steps is part of their meaning: the screens follow the state change, the
// racers follow the level-started event, and the winning screen reads the level counter while
// the state changes, before the counter advances.
void GameManager::StartLevel() {
  // The daily race is no level of the campaign: the level reports and their counter skip it.
  if (!DailyChallenge::Active()) OrvaneAnalytics::OnLevelStart();
  // The racers' draws start from the date as well, however long the title was shown before.
  if (DailyChallenge::Active()) Random::InitState(DailyChallenge::Seed(DailyChallenge::ActiveDate()));
  SetGameState(GameStates::Playing);
  SetCameraState(CameraStates::Start);
  OnLevelStarted.Raise();
}

void GameManager::LevelCompleted() {
  SetGameState(GameStates::GameComplete);
  // The daily race stands outside the campaign; the counter stops at its largest value.
  if (!DailyChallenge::Active() && LevelIndex() < INT32_MAX) SetLevelIndex(LevelIndex() + 1);
  SetCameraState(CameraStates::WinLevel);
  OnLevelComplete.Raise();
  Haptics::Success();
  PlayEndSounds("Win");
  if (!DailyChallenge::Active()) OrvaneAnalytics::OnLevelComplete(true);
}

void GameManager::LevelFailed() {
  SetGameState(GameStates::GameOver);
  SetCameraState(CameraStates::FailLevel);
  OnLevelFailed.Raise();
  Haptics::Failure();
  PlayEndSounds("Loss");
  if (!DailyChallenge::Active()) OrvaneAnalytics::OnLevelComplete(false);
}

void GameManager::PlayEndSounds(const char* cue) {
  Audio::PlayEffect(cue);
  // The loop comes in as the cue ends, so the end screen never falls silent.
  Audio::PlayMusic("EndLoop", Audio::EffectSeconds(cue));
}

void GameManager::SetCameraState(CameraStates state) {
  if (CameraManager* camera = CameraManager::Instance()) camera->SetCameraState(state);
}

namespace {
/// Level templates are reused cyclically; -1 when there are none.
int TemplatePosition(int32_t i_LevelIndex, size_t i_Count) {
  const int count = static_cast<int>(i_Count);
  return count > 0 ? ((i_LevelIndex % count) + count) % count : -1;
}
}  // namespace

Routine GameManager::LoadLevelRoutine() {
  // Checked before anything is destroyed, so a scene without level templates keeps its level.
  const int count = static_cast<int>(Levels.size());
  const int at = TemplatePosition(LevelIndex(), Levels.size());
  const SceneObject* chosen = at >= 0 ? Levels[static_cast<size_t>(at)].Get() : nullptr;
  if (!chosen) {
    Log::Error(count == 0
                   ? "GameManager: no level templates; the current level is kept"
                   : "GameManager: level template " + std::to_string(at) + " is missing; the current level is kept",
               this);
    LevelLoaded();
    co_return;
  }
  if (Level* current = CurrentLevel.Get()) SceneLookup::Destroy(engine(), &current->sceneObject());
  co_await EndOfFrame();
  // The template follows the counter as it stands after the wait, not as it stood at the start.
  const int now = TemplatePosition(LevelIndex(), Levels.size());
  const SceneObject* level = now >= 0 ? Levels[static_cast<size_t>(now)].Get() : nullptr;
  if (!level) {
    Log::Error("GameManager: level template " + std::to_string(now) + " went away while loading", this);
    co_return;
  }
  SceneObject* made = SceneLookup::Instantiate(engine(), *level);
  CurrentLevel = made->GetComponent<Level>();
  if (!CurrentLevel) Log::Error("GameManager: level template " + level->Name() + " has no Level component", this);
  LevelLoaded();
}
