/*
 * Turns the row and count-up held by a WinningScreen into a caption and a one-time banner.
 * OnEnable latches the won level and clears the banner state, which OnFrame then relies on; each
 * frame picks the row, rewrites the text, and starts or continues the pop-in.
 */
#include "game/ui/UnlockCaption.h"

#include <cmath>

#include "game/core/Texts.h"
#include "game/flow/GameManager.h"
#include "game/progression/ProgressManager.h"
#include "platform/core/Time.h"

void UnlockCaption::Reflect(Reflector& r) {
  constexpr uint32_t kAuthored = FieldFlags::Authored;
  r.Field("m_WinningScreen", &UnlockCaption::m_WinningScreen, kAuthored)
      .Field("m_Text", &UnlockCaption::m_Text, kAuthored)
      .Field("m_NewMonsterBanner", &UnlockCaption::m_NewMonsterBanner, kAuthored);
}

std::string UnlockCaption::CaptionFor(const LevelProgressData* next, int32_t winsLeft, bool arrived) {
  if (!next) return Texts::Get("UnlockAll");
  const std::string monster = Texts::MonsterName(next->MonsterType);
  if (winsLeft <= 0) {
    if (!arrived) return Texts::Get("UnlockNext", {{"monster", monster}});
    return Texts::Get(next->IsBonus ? "UnlockNewForm" : "UnlockNewMonster", {{"monster", monster}});
  }
  return Texts::Get(winsLeft == 1 ? "UnlockNextInOne" : "UnlockNextIn",
                    {{"monster", monster}, {"wins", std::to_string(winsLeft)}});
}

void UnlockCaption::OnEnable() {
  // Enabled inside the change to the winning state, like the winning screen: the counter
  // still names the level just won.
  wonLevel_ = GameManager::LevelIndex();
  shown_ = false;
  pulse_ = 0;
  if (SceneObject* banner = m_NewMonsterBanner.Get()) banner->SetActive(false);
}

void UnlockCaption::OnFrame() {
  const WinningScreen* screen = m_WinningScreen.Get();
  if (!screen) return;
  const std::vector<LevelProgressData>& table = ProgressManager::Instance()->LevelsProgress;
  // Relies on rows ascending by UnlockLevel: with a last row of 20, winning level 20 still has a
  // next unlock, winning 21 does not.
  const bool nothingLeft = table.empty() || table.back().UnlockLevel < wonLevel_;
  const LevelProgressData* next = nothingLeft ? nullptr : &screen->levelProgress;
  const bool arrived = next && screen->Progress() >= 100 && screen->previousProgress >= screen->Progress();
  const int32_t winsLeft = next ? next->UnlockLevel - wonLevel_ : 0;
  if (Text* text = m_Text.Get()) text->text = CaptionFor(next, winsLeft, arrived);
  SceneObject* banner = m_NewMonsterBanner.Get();
  if (arrived && winsLeft <= 0 && !shown_) {
    // Latched even without a banner, so newMonsterShown() still reports the moment.
    shown_ = true;
    if (banner) banner->SetActive(true);
  }
  // Runs in the frame that activates the banner too, so its first scale is already the small one.
  // At 0.1 s grow is 0.5; from 0.2 s on the scale swings between 0.94 and 1.06.
  if (shown_ && banner) {
    // Pops in over a fifth of a second, then breathes; real time, so a slowed game still shows it.
    pulse_ += Time::unscaledDeltaTime();
    const float grow = Mathf::Clamp01(pulse_ / 0.2f);
    const float scale = grow * (1.0f + 0.06f * std::sin(pulse_ * 6.0f));
    banner->transform().SetLocalScale({scale, scale, 1});
  }
}
