/*
 * Pools copies of poolTemplate as children of this component. No separate flag is kept: an
 * inactive copy is free, so Spawn takes the first inactive one, and deactivating a copy by other
 * means frees it too.
 */
#include "game/pooling/SimplePooling.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneLookup.h"

namespace ManagerPooling {
void SimplePooling::Reflect(Reflector& r) {
  r.Field("poolTemplate", &SimplePooling::poolTemplate, FieldFlags::Authored).Field("Pool", &SimplePooling::Pool);
}

SceneObject* SimplePooling::MakeCopy() {
  SceneObject* copy = poolTemplate ? SceneLookup::Instantiate(engine(), *poolTemplate) : nullptr;
  if (!copy) {
    Log::Error("SimplePooling has no template to copy", this);
    return nullptr;
  }
  copy->transform().SetParent(&transform(), true);
  copy->SetActive(false);
  // The copy joins the list inactive and therefore free; Spawn must activate it before handing it
  // out.
  Pool.emplace_back(copy);
  return copy;
}

void SimplePooling::PoolInstaller(int size) {
  for (int i = 0; i < size; ++i)
    if (!MakeCopy()) return;
}

SceneObject* SimplePooling::Spawn() {
  // Handles that yield no object are skipped but stay in the list.
  for (auto& h : Pool)
    if (SceneObject* o = h.Get(); o && !o->activeSelf()) {
      o->SetActive(true);
      return o;
    }
  SceneObject* copy = MakeCopy();
  if (copy) copy->SetActive(true);
  return copy;
}

void SimplePooling::BackToPool(SceneObject* obj) {
  // Checked before the deactivation, so an object from outside the pool keeps its state.
  bool known =
      obj && std::any_of(Pool.begin(), Pool.end(), [obj](const Handle<SceneObject>& h) { return h.Get() == obj; });
  if (!known) {
    Log::Warning("Element - " + (obj ? obj->Name() : std::string("null")) + " not contains in pool!");
    return;
  }
  obj->SetActive(false);
}
}  // namespace ManagerPooling
