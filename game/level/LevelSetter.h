#pragma once
// The block catalogue by shape, an asset singleton from the resources folder.
#include "foundation/SerializedDictionary.h"
#include "foundation/SingletonAsset.h"
#include "game/core/eBlocks.h"
#include "platform/core/SceneObject.h"

struct BlockReferences : SerializedDictionary<eBlocks, Handle<SceneObject>> {
  static constexpr const char* kStructName = "BlockReferences";
};

class LevelSetter : public SingletonAsset<LevelSetter> {
  MR_OBJECT(LevelSetter, SingletonAsset<LevelSetter>)
 public:
  ::BlockReferences BlockReferences;
  static void Reflect(Reflector& r) { r.Field("BlockReferences", &LevelSetter::BlockReferences); }
};
