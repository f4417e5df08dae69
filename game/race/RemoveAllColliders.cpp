/*
 * Walks an object's colliders, makes each a trigger or disables it, and keeps handles to them.
 */
#include "game/race/RemoveAllColliders.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"

void RemoveAllColliders::Reflect(Reflector& r) {
  r.Field("m_CollidersList", &RemoveAllColliders::m_CollidersList, FieldFlags::Authored | FieldFlags::Hidden)
      .Field("m_SetTrigger", &RemoveAllColliders::m_SetTrigger, FieldFlags::Authored);
}

void RemoveAllColliders::RemoveCollider() {
  // Cleared first, so a repeated call does not list a collider twice.
  m_CollidersList.clear();
  for (Collider* collider : GetComponentsInChildren<Collider>(true)) {
    m_CollidersList.emplace_back(collider);
    if (m_SetTrigger) collider->isTrigger = true;
    else collider->enabled = false;
  }
}
