/*
 * Maps the won level onto a span of the unlock table and replays the gain as a count-up.
 * Activation comes first: it picks the row and sets previousProgress and m_Progress. From then on
 * each physics step only moves previousProgress and repaints through ShowProgress, without looking
 * at the table again.
 */
#include "game/ui/WinningScreen.h"

#include <cmath>
#include <string>

#include "game/core/Texts.h"
#include "game/flow/GameManager.h"
#include "game/progression/ProgressManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/base/NumberText.h"
#include "platform/core/Time.h"
#include "platform/ui/Sprite.h"

namespace {
/// The shortest text that reads back as the same float ("80", "62.5").
std::string FloatText(float value) { return number_text::Shortest(value); }

std::string TypeText(MonsterType type) {
  const char* name = DescribeEnum(static_cast<MonsterType*>(nullptr))->NameOf(int32_t(type));
  return name ? name : std::to_string(int32_t(type));
}

// Written as the language writes a percentage ("72%", "72 %").
std::string PercentText(float percent, bool roundDown) {
  // rint rounds halfway cases to the even neighbour in the default rounding mode.
  const double whole = !std::isfinite(percent) ? 0.0
                       : roundDown             ? std::floor(double(percent))
                                               : std::rint(double(percent));
  // Converting NaN or infinity to an integer is undefined, hence the 0 chosen above for them. 72.9
  // gives 72 rounded down and 73 rounded to nearest.
  return Texts::Get("Percent", {{"percent", std::to_string(static_cast<long long>(whole))}});
}

// The handle may name a scene object or one of its components; for a component the whole scene
// object is switched, not just that component. An empty handle is skipped.
void SetActive(const HandleBase& part, bool active) {
  if (Object* o = part.GetObject()) {
    if (auto* object = dynamic_cast<SceneObject*>(o)) object->SetActive(active);
    else if (auto* component = dynamic_cast<Component*>(o)) component->sceneObject().SetActive(active);
  }
}
}  // namespace

void WinningScreen::Reflect(Reflector& r) {
  constexpr uint32_t kAuthored = FieldFlags::Authored;
  r.Field("m_ProgressSlider", &WinningScreen::m_ProgressSlider, kAuthored)
      .Field("m_MonsterImage", &WinningScreen::m_MonsterImage, kAuthored)
      .Field("m_MonsterBGImage", &WinningScreen::m_MonsterBGImage, kAuthored)
      .Field("m_ProgressText", &WinningScreen::m_ProgressText, kAuthored)
      .Field("m_ProgressSpeed", &WinningScreen::m_ProgressSpeed, kAuthored)
      .Field("Raylight", &WinningScreen::Raylight);
}

void WinningScreen::SetProgressData() {
  const std::vector<LevelProgressData>& table = ProgressManager::Instance()->LevelsProgress;
  const int32_t level = GameManager::LevelIndex();
  // Cleared first, so the row of an earlier activation does not linger when nothing is left to
  // unlock.
  levelProgress = {};
  levelProgressIndex = 0;
  if (HasNextUnlock(table, level)) ShowNextUnlock(table, level);
  else ShowNothingToUnlock();
  // No tolerance is needed: when the won level equals UnlockLevel, both formulas divide a number
  // by itself and give exactly 100. The light is also set when false, which turns off one left on
  // by an earlier activation.
  if (SceneObject* light = Raylight.Get()) light->SetActive(m_Progress >= 100);
  if (m_Progress >= 100) Audio::PlayEffect("Unlock");
}

bool WinningScreen::HasNextUnlock(const std::vector<LevelProgressData>& table, int32_t level) const {
  if (table.empty()) {
    Log::Error("WinningScreen: the unlock table is empty; there is no progress to show", this);
    return false;
  }
  // Testing the last row is enough only while the table ascends by UnlockLevel. A finished table
  // is a normal state, so it logs no error.
  if (table.back().UnlockLevel < level) return false;
  // The next unlock is the first row with U >= L, so the row before it has P < L and
  // U - P >= 1; only a negative counter can leave U + 1 at zero or below for the first row.
  if (level < 0) {
    Log::Error("WinningScreen: the level counter is negative (" + std::to_string(level) +
                   "); there is no progress to show",
               this);
    return false;
  }
  return true;
}

void WinningScreen::ShowNextUnlock(const std::vector<LevelProgressData>& table, int32_t level) {
  for (size_t i = 0; i < table.size(); ++i) {
    // HasNextUnlock has established that the last row is not below the level, so this search
    // always ends on a row.
    if (table[i].UnlockLevel < level) continue;
    levelProgress = table[i];
    levelProgressIndex = int32_t(i);
    break;
  }
  const float L = float(level), U = float(levelProgress.UnlockLevel);
  if (levelProgressIndex == 0) {
    // Levels count from 0, so the first unlock takes U + 1 wins: with U = 3, winning level 2 goes
    // from 50 to 75.
    previousProgress = L / (U + 1) * 100;
    m_Progress = (L + 1) / (U + 1) * 100;
  } else {
    const float P = float(table[size_t(levelProgressIndex) - 1].UnlockLevel);
    // Wins are counted from the previous unlock: with P = 3 and U = 8, winning level 5 goes from
    // 20 to 40, and winning level 4 starts at 0.
    previousProgress = (L - P - 1) / (U - P) * 100;
    m_Progress = (L - P) / (U - P) * 100;
  }
  auto* sprite = dynamic_cast<Sprite*>(levelProgress.MonsterProgressSprite.Get());
  if (Image* image = m_MonsterImage.Get()) image->sprite = sprite;
  if (Image* image = m_MonsterBGImage.Get()) image->sprite = sprite;
  ShowProgress(previousProgress, false);

  Log::Diagnostic("Current Level " + std::to_string(level), this);
  Log::Diagnostic("Monster type to unlock " + TypeText(levelProgress.MonsterType), this);
  Log::Diagnostic("Previous Progress " + FloatText(previousProgress), this);
  Log::Diagnostic("Current Progress " + FloatText(m_Progress), this);
}

void WinningScreen::ShowNothingToUnlock() {
  previousProgress = 0;
  m_Progress = 0;
  SetActive(m_MonsterImage, false);
  SetActive(m_MonsterBGImage, false);
  SetActive(m_ProgressSlider, false);
}

void WinningScreen::ProgressAnimation() {
  // The test is strict, so a value equal to the target still takes one more step: counting by 1
  // towards 40, the last value shown is 41.
  if (previousProgress > m_Progress) return;
  previousProgress += m_ProgressSpeed * Time::fixedDeltaTime();
  ShowProgress(previousProgress, true);
}

void WinningScreen::ShowProgress(float percent, bool roundDown) {
  // The slider takes percent while the image fill takes a fraction: 62.5 sets the slider to 62.5
  // and the fill to 0.625.
  if (Slider* slider = m_ProgressSlider.Get()) slider->SetValue(percent);
  if (Text* text = m_ProgressText.Get()) text->text = PercentText(percent, roundDown);
  if (Image* image = m_MonsterImage.Get()) image->SetFillAmount(percent * 0.01f);
}
