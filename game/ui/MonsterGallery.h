#pragma once
// The gallery page: every row of the unlock table as a tile with the form's picture, locked or
// unlocked, two tiles per page row, in a scroll view opened at its top. Built once at start
// against the level counter; it does not follow later wins.
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"

/// A tile of the gallery: the image that receives the form's picture, and an optional text
/// that receives the level whose win unlocks the row ("Win Level 3").
class MonsterGalleryItem : public Behaviour {
  MR_OBJECT(MonsterGalleryItem, Behaviour)
 public:
  Handle<Image> MonsterSprite;
  Handle<Text> UnlockText;

  static void Reflect(Reflector& r) {
    r.Field("MonsterSprite", &MonsterGalleryItem::MonsterSprite).Field("UnlockText", &MonsterGalleryItem::UnlockText);
  }
};

class MonsterGallery : public Behaviour {
  MR_OBJECT(MonsterGallery, Behaviour)
 public:
  static void Reflect(Reflector& r);
  void OnStart() override;

  /// The page row being filled (the last one made).
  SceneObject* CurrentHorizontalLayout() const { return m_CurrentHorizontalLayout.Get(); }

 private:
  friend struct MonsterGalleryTestAccess;
  Handle<MonsterGalleryItem> m_Locked;
  Handle<MonsterGalleryItem> m_Unlocked;
  Handle<SceneObject> m_HorizontalLayout;
  Handle<SceneObject> m_CurrentHorizontalLayout;
  Handle<ScrollRect> m_Scroll;
};
