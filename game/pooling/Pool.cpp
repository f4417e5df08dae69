#include "game/pooling/Pool.h"

#include "platform/core/Log.h"
#include "platform/core/SceneLookup.h"
#include "platform/core/SceneObject.h"

SceneObject* InstantiatePoolCopy(const Handle<SceneObject>& tmpl, Transform* root) {
  SceneObject* copy = tmpl ? SceneLookup::Instantiate(*tmpl) : nullptr;
  if (!copy) {
    Log::Error("You should reference the Prefab from the Asset Menu and not from the Scene hierarchy!");
    return nullptr;
  }
  if (root) copy->transform().SetParent(root, true);
  copy->SetActive(false);
  return copy;
}

Pool::Pool(Factory factory, int size) : func(std::move(factory)) {
  // A copy that cannot be made ends the build: the rest would fail the same way.
  for (int i = 0; i < size; ++i)
    if (!AddCopy(func ? func() : nullptr, true)) return;
}

Pool::Pool(const std::vector<SceneObject*>& objects) {
  for (SceneObject* o : objects) AddCopy(o, true);
}

bool Pool::AddCopy(SceneObject* copy, bool free) {
  if (!copy) {
    Log::Error("A pool cannot hold an empty copy");
    return false;
  }
  ItemPool item;
  item.ItemObject = copy;
  item.Free = free;
  ObjectsInPool.Add(Handle<SceneObject>(copy), item);
  return true;
}

SceneObject* Pool::TakeFree() {
  for (auto& [key, item] : ObjectsInPool) {
    if (!item.Free || !item.ItemObject) continue;
    item.Free = false;
    return item.ItemObject.Get();
  }
  return nullptr;
}

namespace {
// A copy of the factory: the pool that holds it may be moved or freed while it runs.
Pool::Factory Maker(const Pool::Factory& own, const Pool::Factory& fallback) {
  Pool::Factory make = own ? own : fallback;
  if (!make) Log::Warning("The pool has no free object and no way to make one");
  return make;
}
}  // namespace

SceneObject* Pool::GetFromPool(const Factory& fallback) {
  if (SceneObject* free = TakeFree()) return free;
  Factory make = Maker(func, fallback);
  SceneObject* copy = make ? make() : nullptr;
  if (copy) AddCopy(copy, false);
  return copy;
}

SceneObject* GetFromPoolIn(PoolDict& pools, ePoolItem group, const Pool::Factory& fallback) {
  Pool* pool = pools.Find(group);
  if (!pool) return nullptr;
  if (SceneObject* free = pool->TakeFree()) return free;
  Pool::Factory make = Maker(pool->func, fallback);
  SceneObject* copy = make ? make() : nullptr;
  if (!copy) return nullptr;
  // A group whose pool went away meanwhile (a rebuild) hands the copy out unpooled.
  if (Pool* again = pools.Find(group)) again->AddCopy(copy, false);
  return copy;
}

void Pool::BackToPool(SceneObject* item) {
  if (ItemPool* entry = ObjectsInPool.Find(Handle<SceneObject>(item))) entry->Free = true;
}
