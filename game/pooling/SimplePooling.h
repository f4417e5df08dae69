#pragma once
// Light pooling without a scene singleton: a component that pools copies as its own children
// (an inactive copy is free), and a static registry of pools by group.
#include <vector>

#include "game/pooling/Pool.h"
#include "platform/core/SceneObject.h"

namespace ManagerPooling {

class SimplePooling : public Behaviour {
  MR_OBJECT_NAMED(SimplePooling, Behaviour, "ManagerPooling.SimplePooling")
 public:
  Handle<SceneObject> poolTemplate;
  std::vector<Handle<SceneObject>> Pool;

  void OnEnable() override { PoolInstaller(100); }
  void PoolInstaller(int size);
  SceneObject* Spawn();
  void BackToPool(SceneObject* obj);
  static void Reflect(Reflector& r);

 private:
  SceneObject* MakeCopy();
};

/// A static registry of pools by group; each type argument has its own registry.
template <class T>
class AbstactPoolManager {
 public:
  static inline PoolDict AllPools;

  static void PoolInstaller(ePoolItem idGroup, const std::vector<SceneObject*>& objectsForPool) {
    if (AllPools.ContainsKey(idGroup)) {
      Log::Error("An item with the same key has already been added. Key: " + std::to_string(int(idGroup)));
      return;
    }
    AllPools.Add(idGroup, ::Pool(objectsForPool));
  }
  static SceneObject* GetFromPool(ePoolItem idGroup, const T& itemForPool, ::Pool::Factory createObjectFunc) {
    (void)itemForPool;
    if (!AllPools.ContainsKey(idGroup)) {
      // The factory may ask for another group and so grow AllPools: build the pool apart.
      ::Pool pool(std::move(createObjectFunc), 1);
      if (!AllPools.ContainsKey(idGroup)) AllPools.Add(idGroup, pool);
    }
    return GetFromPoolIn(AllPools, idGroup);
  }
  static void BackToPool(ePoolItem idGroup, SceneObject* item) {
    if (::Pool* pool = AllPools.Find(idGroup)) pool->BackToPool(item);
  }
};

}  // namespace ManagerPooling
