/*
 * Draws listed objects towards this one and destroys those that come close enough. OnStart scans
 * the transforms once and keeps the objects whose layer bit is in the mask; later arrivals in the
 * scene are not added. MagnetProcess walks that list each frame, moves the items in reach and
 * notes the finished ones, which it destroys and erases after the loop.
 */
#include "library/utilities/Magnet.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace OrvaneLibrary::Tools::Physics {

MagnetItem::MagnetItem(SceneObject* _target)
    : itemObject(_target), transform(_target ? &_target->transform() : nullptr) {}

void Magnet::Reflect(Reflector& r) {
  // Private, but set by the designers.
  r.Field("m_LayerMask", &Magnet::m_LayerMask, FieldFlags::Authored)
      .Field("m_enableMagnet", &Magnet::m_enableMagnet, FieldFlags::Authored);
  r.Field("distanceToMagnet", &Magnet::distanceToMagnet).Field("distanceToDestroy", &Magnet::distanceToDestroy);
  r.Field("speedMagnet", &Magnet::speedMagnet).Field("speedIncreaseMagnet", &Magnet::speedIncreaseMagnet);
}

bool Magnet::InOwnHierarchy(const SceneObject& object) const {
  // Pulling the magnet's own object, a parent or a child would move (or destroy) the magnet.
  const Transform& own = transform();
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t == &own) return true;
  for (const Transform* t = own.parent(); t; t = t->parent())
    if (t == &object.transform()) return true;
  return false;
}

void Magnet::OnStart() {
  m_listItems.clear();
  for (Transform* t : engine().FindObjectsOfType<Transform>()) {
    SceneObject& object = t->sceneObject();
    // The layer wraps at 32, so layer 33 tests bit 1.
    const uint32_t bit = 1u << (uint32_t(object.Layer()) % 32u);
    if ((uint32_t(m_LayerMask) & bit) == 0 || InOwnHierarchy(object)) continue;
    MagnetItem item(&object);
    item.speed = speedMagnet;
    m_listItems.push_back(item);
  }
}

void Magnet::MagnetProcess() {
  if (!m_enableMagnet) return;
  const Vector3 m = transform().position();
  const float dt = Time::deltaTime();
  std::vector<size_t> arrived;
  for (size_t i = 0; i < m_listItems.size(); ++i) {
    MagnetItem& item = m_listItems[i];
    Transform* t = item.transform.Get();
    if (!t) {
      arrived.push_back(i);  // destroyed by someone else: only dropped from the list
      continue;
    }
    const Vector3 p = t->position();
    const float d = Vector3::Distance(p, m);
    // Arrival also requires being inside the attraction radius, even when distanceToDestroy is the
    // larger one.
    if (d < distanceToMagnet && d < distanceToDestroy) {
      arrived.push_back(i);
    } else if (d >= distanceToDestroy && d < distanceToMagnet) {
      // Covers a fraction of the remaining gap: dt 0.02 at speed 3 moves 6 % of it. The clamp
      // prevents overshooting the magnet.
      t->SetPosition(p + (m - p) * Mathf::Clamp01(dt * item.speed));
      item.speed += speedIncreaseMagnet;
    }
  }
  for (size_t i : arrived)
    if (SceneObject* object = m_listItems[i].itemObject.Get()) engine().Destroy(object);
  // Erasing from the highest index down keeps the remaining indices valid: for 1 and 3, entry 3
  // goes first.
  for (auto it = arrived.rbegin(); it != arrived.rend(); ++it)
    m_listItems.erase(m_listItems.begin() + std::ptrdiff_t(*it));
}

}  // namespace OrvaneLibrary::Tools::Physics
