/*
 * Refreshes the caption from the level counter whenever the screen is enabled.
 */
#include "game/ui/LooseScreen.h"

#include "game/flow/GameManager.h"
#include "game/ui/LevelCaption.h"

void LooseScreen::OnEnable() {
  if (Text* text = m_LevelText.Get()) text->text = LevelCaption(GameManager::LevelIndex());
}
