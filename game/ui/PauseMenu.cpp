/*
 * Pauses and resumes a race, keeping time, sound, panel and the open flag in step. Escape, loss of
 * focus and the pause button lead to Open, while Escape and the resume button lead to Close. The
 * buttons hold no reference to the menu and reach it through the file's one active pointer, which
 * OnEnable sets and OnDisable clears.
 */
#include "game/ui/PauseMenu.h"

#include "game/core/GameFlow.h"
#include "game/effects/HapticManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"

namespace {
PauseMenu* g_Active = nullptr;
}  // namespace

void PauseMenu::Reflect(Reflector& r) { r.Field("m_Panel", &PauseMenu::m_Panel, FieldFlags::Authored); }

PauseMenu* PauseMenu::Active() { return g_Active; }

void PauseMenu::OnEnable() {
  g_Active = this;
  if (SceneObject* panel = m_Panel.Get()) panel->SetActive(false);
}

void PauseMenu::OnDisable() {
  // A scene left from the panel (restart, home) must not leave time and sound standing.
  if (m_Open) Close();
  // Cleared only if it still points here, so a menu enabled before this one was disabled stays the
  // active one.
  if (g_Active == this) g_Active = nullptr;
}

void PauseMenu::OnFrame() {
  if (!input().GetKeyDown(Key::Escape)) return;
  if (m_Open) Close();
  else Open();
}

void PauseMenu::OnApplicationPause(bool i_Paused) {
  // Getting the focus back does not resume; the player has to close the panel.
  if (i_Paused) Open();
}

void PauseMenu::Open() {
  const GameFlow* flow = GameFlow::Instance();
  // The m_Open test keeps a focus loss during a pause from pausing time and sound a second time.
  if (m_Open || !flow || flow->GameState() != GameStates::Playing) return;
  m_Open = true;
  // The time scale is set directly only when there is no HapticManager to tell; Close makes the
  // same choice, so change both together.
  if (HapticManager* haptic = HapticManager::Instance()) haptic->SetPaused(true);
  else Time::SetTimeScale(0);
  Audio::Pause();
  if (SceneObject* panel = m_Panel.Get()) panel->SetActive(true);
  else Log::Error("PauseMenu: no panel to show", this);
}

void PauseMenu::Close() {
  // Without this guard, a resume button run while nothing is paused would set the time scale and
  // resume the sound.
  if (!m_Open) return;
  m_Open = false;
  if (HapticManager* haptic = HapticManager::Instance()) haptic->SetPaused(false);
  else Time::SetTimeScale(1);
  Audio::Resume();
  if (SceneObject* panel = m_Panel.Get()) panel->SetActive(false);
}

void PauseButton::Run() {
  if (PauseMenu* menu = PauseMenu::Active()) menu->Open();
  else Log::Error("PauseButton: no pause menu in the scene", this);
}

void ResumeButton::Run() {
  if (PauseMenu* menu = PauseMenu::Active()) menu->Close();
}
