#pragma once
// One row of the unlock table. The rows of one monster type, in table order, are that type's
// successive forms; a row is unlocked once the level counter is above its UnlockLevel.
#include <cstdint>

#include "foundation/SerializedDictionary.h"
#include "game/core/MonsterType.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

struct LevelProgressData {
  static constexpr const char* kStructName = "LevelProgressData";
  /// Picture of the form this row unlocks (a sprite asset); none on an empty row.
  Handle<Object> MonsterProgressSprite;
  ::MonsterType MonsterType = ::MonsterType::Fire;
  int32_t UnlockLevel = 0;
  /// A bonus row adds no type to the monsters the level generator offers.
  bool IsBonus = false;
  /// The form a type has from the start; the generator takes default types from its own list.
  bool IsDefault = false;

  static void Reflect(Reflector& r) {
    r.Field("MonsterProgressSprite", &LevelProgressData::MonsterProgressSprite)
        .Field("MonsterType", &LevelProgressData::MonsterType)
        .Field("UnlockLevel", &LevelProgressData::UnlockLevel)
        .Field("IsBonus", &LevelProgressData::IsBonus)
        .Field("IsDefault", &LevelProgressData::IsDefault);
  }
};

/// Declared for authoring; the progress manager keeps its table as a list.
struct LevelProgress : SerializedDictionary<int32_t, LevelProgressData> {
  static constexpr const char* kStructName = "LevelProgress";
};
