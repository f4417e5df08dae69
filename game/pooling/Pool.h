#pragma once
// Pooled copies of one template object, handed out in creation order and grown on demand.
#include <functional>
#include <vector>

#include "foundation/SerializedDictionary.h"
#include "game/core/ePoolItem.h"
#include "platform/core/SceneObject.h"

/// One pooled copy.
struct ItemPool {
  static constexpr const char* kStructName = "ItemPool";
  Handle<SceneObject> ItemObject;
  bool Free = true;
  static void Reflect(Reflector& r) { r.Field("ItemObject", &ItemPool::ItemObject).Field("Free", &ItemPool::Free); }
};

struct ObjectsDict : SerializedDictionary<Handle<SceneObject>, ItemPool> {};
struct PoolDict;

/// The copies of one group.
class Pool {
 public:
  static constexpr const char* kStructName = "Pool";
  using Factory = std::function<SceneObject*()>;
  ObjectsDict ObjectsInPool;
  Factory func;

  Pool() = default;
  /// Makes `size` copies with the factory at once, all free; stops at the first copy the
  /// factory cannot make (error line).
  Pool(Factory factory, int size);
  /// Wraps the given objects as free copies, in list order; no factory.
  explicit Pool(const std::vector<SceneObject*>& objects);

  /// A free copy, marked taken; a new one from the pool's factory (or `fallback` when the pool
  /// has none) when every copy is taken; none, with a warning, when nothing can make one.
  /// For a pool kept in a dictionary, use GetFromPoolIn: the factory may move it.
  SceneObject* GetFromPool(const Factory& fallback = nullptr);
  /// Marks the copy free again if it belongs to the pool.
  void BackToPool(SceneObject* item);
  static void Reflect(Reflector& r) { r.Field("ObjectsInPool", &Pool::ObjectsInPool); }

 private:
  friend SceneObject* GetFromPoolIn(PoolDict& pools, ePoolItem group, const Factory& fallback);
  SceneObject* TakeFree();
  bool AddCopy(SceneObject* copy, bool free);
};

struct PoolDefinition {
  static constexpr const char* kStructName = "PoolDefinition";
  Handle<SceneObject> TemplateObject;
  int32_t Quantity = 0;
  static void Reflect(Reflector& r) {
    r.Field("TemplateObject", &PoolDefinition::TemplateObject).Field("Quantity", &PoolDefinition::Quantity);
  }
};

struct PoolItemDefinitions : SerializedDictionary<ePoolItem, PoolDefinition> {};
struct PoolDict : SerializedDictionary<ePoolItem, Pool> {};

/// Pool::GetFromPool on the group's pool in `pools` (none when the group has no pool). Making a
/// copy may add pools to `pools` and so move their storage; the pool is looked up again before
/// the copy is added.
SceneObject* GetFromPoolIn(PoolDict& pools, ePoolItem group, const Pool::Factory& fallback = nullptr);

/// Instantiates `tmpl` at its own placement, then moves the copy under `root` keeping its world
/// placement and deactivates it; none (with an error line) when the template cannot be copied.
SceneObject* InstantiatePoolCopy(const Handle<SceneObject>& tmpl, Transform* root);
