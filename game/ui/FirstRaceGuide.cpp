#include "game/ui/FirstRaceGuide.h"

#include <cmath>

#include "game/core/DailyChallenge.h"
#include "game/core/GameFlow.h"
#include "game/core/Level.h"
#include "game/effects/HapticManager.h"
#include "game/race/MonsterSwitch.h"
#include "game/race/PlayerBehavior.h"
#include "game/core/Texts.h"
#include "game/race/RacerSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/prefs/StoredPreferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
FirstRaceGuide* g_Active = nullptr;

PlayerBehavior* Player() {
  GameFlow* flow = GameFlow::Instance();
  Level* level = flow ? flow->PlayedLevel() : nullptr;
  return level ? level->Player.Get() : nullptr;
}

/// The hand's bob towards the button: its height in reference pixels over real time.
float Bob(double i_Seconds) { return 10.0f * float(std::sin(i_Seconds * 8.0)); }
}  // namespace

void FirstRaceGuide::Reflect(Reflector& r) {
  r.Field("RequiredSwitches", &FirstRaceGuide::RequiredSwitches)
      .Field("m_Hand", &FirstRaceGuide::m_Hand, FieldFlags::Authored)
      .Field("m_Caption", &FirstRaceGuide::m_Caption, FieldFlags::Authored)
      .Field("m_Switch", &FirstRaceGuide::m_Switch, FieldFlags::Authored);
}

FirstRaceGuide* FirstRaceGuide::Active() { return g_Active; }

void FirstRaceGuide::OnEnable() {
  g_Active = this;
  m_HeldFor = MonsterType::None;
  // Without the key, a profile with levels won learnt the game before there was a guide.
  const bool known = StoredPreferences::HasKey(kGuidedSwitchesKey);
  // The daily race is timed against everyone's: it never stops to teach.
  m_Teaching = !DailyChallenge::Active() &&
               (known ? StoredPreferences::GetInt(kGuidedSwitchesKey) < RequiredSwitches : GameFlow::LevelIndex() == 0);
  m_Texts.Start([this] {
    if (m_HeldFor != MonsterType::None) SetCaption();
  });
  ShowPointer(false);
  PlayerBehavior::OnSwitched.Add(this, &FirstRaceGuide::Switched);
}

void FirstRaceGuide::OnDisable() {
  PlayerBehavior::OnSwitched.Remove(Event::Handler::Bind(this, &FirstRaceGuide::Switched));
  if (m_HeldFor != MonsterType::None) Release();
  ShowPointer(false);
  m_Texts.Stop();
  if (g_Active == this) g_Active = nullptr;
}

void FirstRaceGuide::OnFrame() {
  if (!m_Teaching) return;
  PlayerBehavior* player = Player();
  if (!player || !racer::IsPlaying()) return;
  if (m_HeldFor != MonsterType::None) {
    PlaceHand();
    return;
  }
  if (player->SwitchLookAhead <= 0) {
    // Held before the block, a tap must count for the block ahead.
    if (!m_Warned) Log::Warning("FirstRaceGuide: the racer has no SwitchLookAhead; the first race is not guided", this);
    m_Warned = true;
    return;
  }
  float distance = 0;
  const Ground* next = player->NextBlock(&distance);
  if (!next || distance > player->SwitchLookAhead) return;
  const MonsterType type = next->BlockMonsterType;
  if (type == MonsterType::None || type == player->MonsterType || !player->Monsters().ContainsKey(type)) return;
  Hold(*player, type);
}

void FirstRaceGuide::Hold(PlayerBehavior& i_Player, MonsterType i_Type) {
  (void)i_Player;
  m_HeldFor = i_Type;
  if (HapticManager* haptic = HapticManager::Instance()) haptic->SetHeld(true);
  SetCaption();
  m_PointedSince = Time::unscaledTime();
  ShowPointer(true);
  PlaceHand();
}

void FirstRaceGuide::SetCaption() {
  if (Text* caption = m_Caption.Get())
    caption->text = Texts::Get("GuideTap", {{"monster", Texts::MonsterName(m_HeldFor)}});
}

void FirstRaceGuide::Release() {
  m_HeldFor = MonsterType::None;
  if (HapticManager* haptic = HapticManager::Instance()) haptic->SetHeld(false);
  ShowPointer(false);
}

void FirstRaceGuide::Switched() {
  if (m_HeldFor == MonsterType::None) return;
  const PlayerBehavior* player = Player();
  if (!player || player->MonsterType != m_HeldFor) {
    // Shown again from the start, so the hand's bob draws the eye back to the right button.
    m_PointedSince = Time::unscaledTime();
    return;
  }
  Release();
  const int made = StoredPreferences::GetInt(kGuidedSwitchesKey) + 1;
  StoredPreferences::SetInt(kGuidedSwitchesKey, made);
  if (made >= RequiredSwitches) m_Teaching = false;
}

void FirstRaceGuide::ShowPointer(bool i_Show) {
  if (Image* hand = m_Hand.Get()) hand->sceneObject().SetActive(i_Show);
  if (Text* caption = m_Caption.Get()) caption->sceneObject().SetActive(i_Show);
}

void FirstRaceGuide::PlaceHand() {
  Image* hand = m_Hand.Get();
  const MonsterSwitch* panel = m_Switch.Get();
  if (!hand || !panel) return;
  for (const Handle<::Button>& button : panel->Buttons()) {
    const auto* monster = button ? button->GetComponent<MonsterButton>() : nullptr;
    if (!monster || monster->SelectedType() != m_HeldFor) continue;
    const Rect target = button->GetComponent<RectTransform>()->GetWorldRect();
    RectTransform* rect = hand->rectTransform();
    const Canvas* canvas = rect->rootCanvas();
    const float scale = canvas ? canvas->scaleFactorNow() : 1.0f;
    // Over the button's middle, its fingertip just above the top edge, bobbing down at it.
    const float lift = rect->rect().height * 0.5f * scale + (6 + Bob(Time::unscaledTime() - m_PointedSince)) * scale;
    rect->PlacePivotAt({target.x + target.width * 0.5f, target.y + target.height + lift});
    // The caption over the hand, across the middle of the screen, still while the hand bobs.
    if (Text* caption = m_Caption.Get()) {
      const float handTop = target.y + target.height + rect->rect().height * scale + 6 * scale;
      caption->rectTransform()->PlacePivotAt(
          {float(screen().width) * 0.5f, handTop + (caption->rectTransform()->rect().height * 0.5f + 10) * scale});
    }
    return;
  }
}
