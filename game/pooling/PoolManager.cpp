/*
 * Builds and serves the pools held in AllPools, one per group. Prebake fills them from PoolItems
 * through PoolInstaller. SpawnObject takes a copy out and activates it, and BackToPool deactivates
 * it and marks it free. Reuse depends on the pool entry's Free flag and not on the active state,
 * so a copy that is merely deactivated elsewhere stays taken until BackToPool gets it.
 */
#include "game/pooling/PoolManager.h"
#include "platform/core/SceneLookup.h"

#include <string>


void PoolManager::Reflect(Reflector& r) {
  r.Field("PoolItems", &PoolManager::PoolItems, FieldFlags::Authored)
      .Field("AllPools", &PoolManager::AllPools)
      .Field("m_Holder", &PoolManager::m_Holder, FieldFlags::Authored)
      .Field("TypeLoad", &PoolManager::TypeLoad);
}

void PoolManager::OnAwakeEvent() {
  Singleton<PoolManager>::OnAwakeEvent();
  SetTypeManager();
}

void PoolManager::SetTypeManager() {
  if (TypeLoad == SceneType::DontDestroy) SceneLookup::MarkSurvivesLoad(engine(), &sceneObject());
}

void PoolManager::Prebake() {
  // Emptied before the loop below, because PoolInstaller refuses a group that still has a pool.
  AllPools = PoolDict{};
  if (m_Holder) SceneLookup::DestroyImmediate(engine(), &m_Holder->sceneObject());
  SceneObject* holder = SceneLookup::CreateObject(engine(), "PoolHolder", &transform());
  m_Holder = &holder->transform();
  for (auto& [group, definition] : PoolItems) PoolInstaller(definition.TemplateObject, definition.Quantity, group);
}

void PoolManager::PoolInstaller(const Handle<SceneObject>& tmpl, int size, ePoolItem idGroup) {
  if (AllPools.ContainsKey(idGroup)) {
    Log::Error("An item with the same key has already been added. Key: " + std::to_string(int(idGroup)), this);
    return;
  }
  std::string name = (tmpl ? tmpl->Name() : std::string("None")) + " Pool";
  SceneObject* root = SceneLookup::CreateObject(engine(), name, m_Holder.Get());
  Handle<Transform> rootTransform(&root->transform());
  // The constructor makes the copies at once, before the pool enters AllPools. A size of 0 gives
  // an empty pool that grows at its first spawn.
  Pool pool([tmpl, rootTransform]() { return InstantiatePoolCopy(tmpl, rootTransform.Get()); }, size);
  AllPools.Add(idGroup, pool);
}

SceneObject* PoolManager::SpawnObject(ePoolItem idGroup) {
  Pool* pool = AllPools.Find(idGroup);
  const PoolDefinition* definition = PoolItems.Find(idGroup);
  if (!pool) {
    if (!definition) {
      Log::Error("The given key '" + std::to_string(int(idGroup)) + "' was not present in the dictionary.", this);
      return nullptr;
    }
    PoolInstaller(definition->TemplateObject, 1, idGroup);
    return nullptr;
  }
  // Fallback for a pool without its own factory, which Pool::Reflect does not list among the
  // fields. Copies made this way go directly under m_Holder instead of a group root.
  Handle<SceneObject> tmpl = definition ? definition->TemplateObject : Handle<SceneObject>();
  Handle<Transform> holder = m_Holder;
  SceneObject* copy =
      GetFromPoolIn(AllPools, idGroup, [tmpl, holder]() { return InstantiatePoolCopy(tmpl, holder.Get()); });
  if (copy) copy->SetActive(true);
  return copy;
}

void PoolManager::BackToPool(SceneObject* item, ePoolItem idGroup) {
  Pool* pool = AllPools.Find(idGroup);
  if (!pool || !item) return;
  item->SetActive(false);
  pool->BackToPool(item);
}
