/*
 * Writes the ghost racer's verdict on a win as a line of text each time the object is enabled.
 */
#include "game/ui/BestRunText.h"

#include "game/core/Texts.h"

#include <cmath>
#include <cstdio>

#include "platform/core/SceneObject.h"

void BestRunText::Reflect(Reflector& r) {
  r.Field("FasterText", &BestRunText::FasterText)
      .Field("SlowerText", &BestRunText::SlowerText)
      .Field("SameText", &BestRunText::SameText)
      .Field("m_Text", &BestRunText::m_Text, FieldFlags::Authored);
}

void BestRunText::OnEnable() {
  Text* text = m_Text.Get();
  if (!text) return;
  GhostRacer* ghost = GhostRacer::Active();
  // Without an active ghost the line is cleared.
  text->text = ghost ? Words(ghost->JudgeWin()) : std::string();
}

std::string BestRunText::Words(const GhostRacer::Verdict& i_Verdict) const {
  if (!i_Verdict.judged || !i_Verdict.hadBest) return {};
  // Rounded as shown, so "0.0 s faster" never appears.
  const float shown = std::round(std::fabs(i_Verdict.delta) * 10.0f) / 10.0f;
  // A delta of -0.04 rounds to 0 and ends here; -0.06 becomes 0.1 and reads as faster.
  if (shown == 0.0f) return Texts::Localize(SameText);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", double(shown));
  std::string words = Texts::Localize(i_Verdict.delta < 0 ? FasterText : SlowerText);
  const std::size_t at = words.find("{s}");
  // 3 is the length of "{s}"; a text without it stays whole.
  if (at != std::string::npos) words.replace(at, 3, seconds);
  return words;
}
