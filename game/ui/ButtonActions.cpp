/*
 * Runs the actions behind interface buttons and carries a wish to race at once across a scene
 * load. ButtonAction ties a click to the virtual Run of its subclass. LoadSceneButton sets a
 * file-level flag before it loads, and StartRaceOnLoad in the loaded scene takes that flag and
 * starts the level.
 */
#include "game/ui/ButtonActions.h"

#include "game/core/DailyChallenge.h"
#include "game/flow/GameManager.h"
#include "game/ui/LevelCaption.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/data/EngineScenes.h"

void ButtonAction::OnCreate() {
  m_Button = sceneObject().GetComponent<::Button>();
  if (!m_Button) {
    Log::Error(std::string(Type().name) + ": no Button on " + sceneObject().Name() + "; the action is never run", this);
    return;
  }
  // The listener asks its Handle at each click, so Run is called only while the action can still
  // be reached; the sound plays either way.
  m_Listener = m_Button->onClick.AddListener([self = Handle<ButtonAction>(this)] {
    Audio::PlayEffect("Button");
    if (ButtonAction* action = self.Get()) action->Run();
  });
}

void ButtonAction::OnDestroy() {
  if (::Button* button = m_Button.Get()) button->onClick.RemoveListener(m_Listener);
  m_Listener = 0;
}

void StartLevelButton::Run() {
  GameManager* manager = GameManager::Instance();
  if (!manager) {
    Log::Error("StartLevelButton: no game manager; the level cannot start", this);
    return;
  }
  if (manager->GameState() == GameStates::Idle) manager->StartLevel();
}

void LoadSceneButton::Run() {
  bool start = StartRace;
  if (DailyChallenge::Active()) {
    // A daily race restarts as itself while it runs; once it has ended every way out leads
    // back to the title, outside the campaign's Next and Retry.
    const GameManager* manager = GameManager::Instance();
    // With no manager the state counts as Idle, so the daily race is not taken as ended.
    const GameStates state = manager ? manager->GameState() : GameStates::Idle;
    const bool ended = state == GameStates::GameComplete || state == GameStates::GameOver;
    // During a daily race a StartRace button keeps the day active and starts again; after GameOver
    // the same button ends it and loads without a start.
    if (ended || !StartRace) {
      DailyChallenge::End();
      start = false;
    }
  }
  if (start) StartRaceOnLoad::Request();
  Scenes(engine()).LoadScene(SceneIndex);
}

namespace {
// Survives the scene load it was made for; consumed by the first level loaded after it.
bool g_StartRaceRequested = false;
}  // namespace

void StartRaceOnLoad::Request() { g_StartRaceRequested = true; }
bool StartRaceOnLoad::Requested() { return g_StartRaceRequested; }
void StartRaceOnLoad::Cancel() { g_StartRaceRequested = false; }

void StartRaceOnLoad::OnEnable() { GameManager::OnLevelLoaded.Add(this, &StartRaceOnLoad::LevelLoaded); }

void StartRaceOnLoad::OnDisable() {
  GameManager::OnLevelLoaded.Remove(Event::Handler::Bind(this, &StartRaceOnLoad::LevelLoaded));
}

void StartRaceOnLoad::LevelLoaded() {
  // Taken and cleared together, so one request starts one race and a later level does not inherit
  // it.
  m_Start = g_StartRaceRequested;
  g_StartRaceRequested = false;
}

void StartRaceOnLoad::OnFrame() {
  if (!m_Start) return;
  // Cleared before the state is checked: if the game is not idle now, the start is dropped, not
  // kept for later.
  m_Start = false;
  GameManager* manager = GameManager::Instance();
  if (manager && manager->GameState() == GameStates::Idle) manager->StartLevel();
}

void SetActiveButton::Run() {
  if (SceneObject* target = Target.Get()) target->SetActive(Active);
  else Log::Error("SetActiveButton: no Target on " + sceneObject().Name(), this);
}

void LevelCaptionText::OnEnable() {
  if (Text* text = sceneObject().GetComponent<Text>()) text->text = LevelCaption(GameManager::LevelIndex());
  else Log::Error("LevelCaptionText: no Text on " + sceneObject().Name(), this);
}
