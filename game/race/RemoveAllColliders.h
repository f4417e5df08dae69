#pragma once
// A set-up switch for a decoration's colliders: every collider of the object and its children
// (inactive ones included) becomes a trigger, or is disabled.
#include <vector>

#include "platform/physics/Physics.h"

class RemoveAllColliders : public Behaviour {
  MR_OBJECT(RemoveAllColliders, Behaviour)
 public:
  static void Reflect(Reflector& r);

  /// Collects the colliders of the hierarchy and makes each a trigger (m_SetTrigger) or
  /// disables it.
  void RemoveCollider();

  const std::vector<Handle<Collider>>& Colliders() const { return m_CollidersList; }
  bool SetTrigger() const { return m_SetTrigger; }
  void SetSetTrigger(bool i_SetTrigger) { m_SetTrigger = i_SetTrigger; }

 private:
  std::vector<Handle<Collider>> m_CollidersList;
  bool m_SetTrigger = false;
};
