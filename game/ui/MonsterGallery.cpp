/*
 * Builds the gallery page once, in OnStart, by walking the unlock table in order and copying
 * authored templates. Each pair of entries gets a new row under this object, and each entry a
 * locked or unlocked tile inside the current row, which then receives its picture and unlock text.
 * The scroll position is set last, when the content is in place.
 */
#include "game/ui/MonsterGallery.h"

#include "game/flow/GameManager.h"
#include "game/progression/ProgressManager.h"
#include "game/ui/LevelCaption.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLookup.h"
#include "platform/ui/Sprite.h"

void MonsterGallery::Reflect(Reflector& r) {
  constexpr uint32_t kAuthored = FieldFlags::Authored;
  r.Field("m_Locked", &MonsterGallery::m_Locked, kAuthored)
      .Field("m_Unlocked", &MonsterGallery::m_Unlocked, kAuthored)
      .Field("m_HorizontalLayout", &MonsterGallery::m_HorizontalLayout, kAuthored)
      .Field("m_Scroll", &MonsterGallery::m_Scroll, kAuthored);
}

void MonsterGallery::OnStart() {
  // These three templates are dereferenced without further tests below, so the tiles are built
  // only when all are set; m_Scroll is optional and has its own test.
  if (!m_Locked || !m_Unlocked || !m_HorizontalLayout) {
    Log::Error("MonsterGallery: " + sceneObject().Name() + " lacks its tile or row templates; the gallery stays empty",
               this);
  } else {
    const std::vector<LevelProgressData>& table = ProgressManager::Instance()->LevelsProgress;
    for (size_t i = 0; i < table.size(); ++i) {
      // Even indexes open a row: five entries make rows at 0, 2 and 4, the last holding one tile.
      // Index 0 opens the first, so the row handle is set before a tile needs it.
      if (i % 2 == 0) m_CurrentHorizontalLayout = SceneLookup::Instantiate(engine(), *m_HorizontalLayout, &transform());
      // Strictly less: an entry with UnlockLevel 3 is still locked while the counter is 3 and
      // unlocked from 4 on.
      const bool unlocked = table[i].UnlockLevel < GameManager::LevelIndex();
      const MonsterGalleryItem& tile = unlocked ? *m_Unlocked : *m_Locked;
      SceneObject* copy =
          SceneLookup::Instantiate(engine(), tile.sceneObject(), &m_CurrentHorizontalLayout->transform());
      auto* item = copy->GetComponent<MonsterGalleryItem>();
      // A tile without the item component or its image keeps its authored look.
      if (Image* image = item ? item->MonsterSprite.Get() : nullptr)
        image->sprite = dynamic_cast<Sprite*>(table[i].MonsterProgressSprite.Get());
      // The row unlocks with the win of the level whose counter is its UnlockLevel.
      if (Text* text = item ? item->UnlockText.Get() : nullptr)
        text->text = Texts::Get("GalleryUnlock", {{"level", LevelNumber(table[i].UnlockLevel)}});
    }
  }
  if (ScrollRect* scroll = m_Scroll.Get()) scroll->SetNormalizedPosition({0, 1});
}
