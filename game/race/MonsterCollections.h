#pragma once
// The racers' authored collections: one model per monster type, every form of every type, and
// one particle effect per type. All of them name scene objects under the racer; the racers only
// activate, deactivate and play them, never create or destroy any.
#include <vector>

#include "foundation/SerializedDictionary.h"
#include "game/core/MonsterType.h"
#include "platform/graphics/Effects.h"
#include "platform/core/SceneObject.h"

/// The models of one monster type, one per form, in unlock order; element 0 is the first form.
struct MonsterList {
  static constexpr const char* kStructName = "MonsterList";
  std::vector<Handle<SceneObject>> MonsterListForms;
  static void Reflect(Reflector& r) { r.Field("MonsterListForms", &MonsterList::MonsterListForms); }
};

/// One model object per monster type.
struct MonsterObject : SerializedDictionary<MonsterType, Handle<SceneObject>> {
  static constexpr const char* kStructName = "MonsterObject";
};

/// Every form of every monster type.
struct MonsterObjects : SerializedDictionary<MonsterType, MonsterList> {
  static constexpr const char* kStructName = "MonsterObjects";
};

/// One particle effect per monster (or block) type.
struct MonsterVFX : SerializedDictionary<MonsterType, Handle<ParticleEffect>> {
  static constexpr const char* kStructName = "MonsterVFX";
};
