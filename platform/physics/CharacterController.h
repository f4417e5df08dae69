#pragma once
// A walking character's capsule, approximated by a box of its height and radius: Move slides
// it and stops it on top of solid (non-trigger) colliders below, which sets isGrounded.
#include "platform/physics/Physics.h"

class CharacterController : public Component {
  MR_OBJECT(CharacterController, Component)
 public:
  float height = 2.0f;
  float radius = 0.5f;
  Vector3 center{0, 1, 0};
  /// Moves by `delta` (world units); lands on solid ground it would sink into.
  void Move(Vector3 delta);
  bool isGrounded() const { return grounded_; }
  static void Reflect(Reflector& r);

 private:
  bool grounded_ = false;
};
