/*
 * Moves a character by a displacement and, when its feet meet or cross the top of another solid
 * collider's bounds, corrects only the height so that it stands there.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/Engine.h"

void CharacterController::Reflect(Reflector& r) {
  r.Field("height", &CharacterController::height)
      .Field("radius", &CharacterController::radius)
      .Field("center", &CharacterController::center);
}

void CharacterController::Move(Vector3 delta) {
  Transform& t = transform();
  Vector3 p = t.position() + delta;
  grounded_ = false;
  float bottomOffset = center.y - height * 0.5f;
  float feet = p.y + bottomOffset;
  // Land on the highest solid top under the feet that the move reached or passed through.
  float previousFeet = t.position().y + bottomOffset;
  float best = -1e30f;
  for (Collider* c : engine().FindObjectsOfType<Collider>()) {
    if (c->isTrigger || !c->enabled || &c->sceneObject() == &sceneObject()) continue;
    Bounds b = c->bounds();
    Vector3 mn = b.Min(), mx = b.Max();
    if (p.x + radius < mn.x || p.x - radius > mx.x || p.z + radius < mn.z || p.z - radius > mx.z) continue;
    // The slack keeps a character resting on a top grounded despite rounding. Feet going from 0.2
    // to -0.1 cross a top at 0 and land on it.
    if (feet <= mx.y + 1e-4f && previousFeet >= mx.y - 1e-3f && mx.y > best) best = mx.y;
  }
  // A rising move never lands.
  if (best > -1e29f && delta.y <= 0) {
    p.y = best - bottomOffset;
    grounded_ = true;
  }
  t.SetPosition(p);
}
