/*
 * Follows the game state by binding one method to the state event for the component's lifetime;
 * each call looks the state up afresh, since the event passes nothing.
 */
#include "game/ui/ScreenManager.h"

#include "platform/core/Log.h"

void ScreenManager::Reflect(Reflector& r) { r.Field("m_Screens", &ScreenManager::m_Screens, FieldFlags::Authored); }

void ScreenManager::OnStart() {
  SetScreen();
  GameManager::OnGameStateChange.Add(this, &ScreenManager::SetScreen);
}

void ScreenManager::OnDestroy() {
  // The handler is rebuilt from the same object and method to match the one added in OnStart.
  GameManager::OnGameStateChange.Remove(Event::Handler::Bind(this, &ScreenManager::SetScreen));
}

void ScreenManager::SetScreen() {
  const GameManager* manager = GameManager::Instance();
  if (!manager) return;
  const Handle<SceneObject>* shown = m_Screens.Find(manager->GameState());
  // Leaves before the hiding loops, so an unmapped state changes nothing.
  if (!shown) return;
  // The authored list also holds screens whose state is repeated; the map holds screens added
  // from code. Both are hidden.
  for (const Handle<SceneObject>& screen : m_Screens.valueData)
    if (SceneObject* object = screen.Get()) object->SetActive(false);
  for (auto& [state, screen] : m_Screens)
    if (SceneObject* object = screen.Get()) object->SetActive(false);
  // Comes last because the loops above switched this screen off too.
  if (SceneObject* object = shown->Get()) object->SetActive(true);
  else Log::Error("ScreenManager: the screen of the present state is missing; no screen is shown", this);
}
