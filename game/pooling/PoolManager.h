#pragma once
// The pool manager: one pool of inactive copies per group, prebaked from an authored table
// under "PoolHolder", handed out by SpawnObject and taken back by BackToPool.
#include "foundation/Singleton.h"
#include "game/pooling/Pool.h"

class PoolManager : public Singleton<PoolManager> {
  MR_OBJECT(PoolManager, Singleton<PoolManager>)
 public:
  enum class SceneType : int32_t { OnceLoad = 0, DontDestroy = 1 };

  PoolItemDefinitions PoolItems;
  PoolDict AllPools;
  Handle<Transform> m_Holder;
  SceneType TypeLoad = SceneType::OnceLoad;

  void OnAwakeEvent() override;
  /// Rebuilds every pool from PoolItems under a new holder.
  void Prebake();
  /// Builds one pool of `size` copies of the template under `idGroup`; refused (error line,
  /// nothing made) when the group already has a pool.
  void PoolInstaller(const Handle<SceneObject>& tmpl, int size, ePoolItem idGroup);
  /// An active copy of the group, or none when the group had no pool yet (one is built).
  SceneObject* SpawnObject(ePoolItem idGroup);
  void BackToPool(SceneObject* item, ePoolItem idGroup);
  static void Reflect(Reflector& r);

 private:
  void SetTypeManager();
};

MR_ENUM_NAMES(PoolManager::SceneType, {"OnceLoad", 0}, {"DontDestroy", 1})
