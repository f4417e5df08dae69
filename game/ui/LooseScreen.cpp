/*
 * Fills the texts of the losing screen each time it is enabled. OnEnable goes from GameManager to
 * the played level and its player, divides the distance travelled by the level's length, and hands
 * that share to DistanceWords and the player's longest mismatch to HintFor. Both helpers only
 * build strings from their argument and the text table, so they can be called without a running
 * race.
 */
#include "game/ui/LooseScreen.h"

#include <algorithm>
#include <cmath>

#include "game/core/Level.h"
#include "game/core/Texts.h"
#include "game/flow/GameManager.h"
#include "game/race/PlayerBehavior.h"
#include "game/ui/LevelCaption.h"

void LooseScreen::Reflect(Reflector& r) {
  r.Field("m_LevelText", &LooseScreen::m_LevelText, FieldFlags::Authored)
      .Field("CloseShare", &LooseScreen::CloseShare)
      .Field("m_DistanceText", &LooseScreen::m_DistanceText, FieldFlags::Authored)
      .Field("m_HintText", &LooseScreen::m_HintText, FieldFlags::Authored);
}

std::string LooseScreen::DistanceWords(float i_Share) const {
  // Floored, so a racer short of the line never reads 100 %.
  const float share = std::clamp(std::isfinite(i_Share) ? i_Share : 0.0f, 0.0f, 1.0f);
  // The cap covers a share of exactly 1, which would otherwise give 100; 0.5 gives 50.
  const int percent = std::min(99, static_cast<int>(std::floor(share * 100)));
  // The wording is chosen on the unrounded share: with CloseShare at 0.7, a share of 0.699 reads
  // 69 and still takes LoseFar.
  return Texts::Get(share >= CloseShare ? "LoseClose" : "LoseFar", {{"percent", std::to_string(percent)}});
}

std::string LooseScreen::HintFor(MonsterType i_Type) const {
  if (i_Type == MonsterType::None) return "";
  return Texts::Get("LoseHint", {{"monster", Texts::MonsterName(i_Type)}});
}

void LooseScreen::OnEnable() {
  if (Text* text = m_LevelText.Get()) text->text = LevelCaption(GameManager::LevelIndex());
  GameManager* manager = GameManager::Instance();
  Level* level = manager ? manager->PlayedLevel() : nullptr;
  const PlayerBehavior* player = level ? level->Player.Get() : nullptr;
  // The caption is already written by now; without a player or its follower the other two texts
  // keep what they held.
  if (!player || !player->Follower()) return;
  const float length = level->LevelDistanceLength;
  // A level length of zero or less counts as share 0 instead of being divided by.
  if (Text* text = m_DistanceText.Get())
    text->text = DistanceWords(length > 0 ? player->Follower()->distanceTravelled / length : 0.0f);
  if (Text* text = m_HintText.Get()) text->text = HintFor(player->LongestMismatch());
}
