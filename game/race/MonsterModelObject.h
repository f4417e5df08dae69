#pragma once
// A marker of monster models in block decorations, read by content tools, never by the race.
#include "game/core/MonsterType.h"
#include "platform/core/Component.h"

/// Marks a monster model and names its type.
class MonsterModelObject : public Component {
  MR_OBJECT(MonsterModelObject, Component)
 public:
  ::MonsterType MonsterType = ::MonsterType::Fire;
  static void Reflect(Reflector& r) { r.Field("MonsterType", &MonsterModelObject::MonsterType); }
};
