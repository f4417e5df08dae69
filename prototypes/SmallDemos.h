#pragma once
// Small stand-alone demo behaviours: constant rotators, a walk-and-jump character and an
// empty demo component.
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"

/// Turns about its own forward axis.
class Rotator : public Behaviour {
  MR_OBJECT(Rotator, Behaviour)
 public:
  float speed = 0;
  void OnFrame() override;
  static void Reflect(Reflector& r);
};

/// Turns in its own frame by rotateDirection x rotateSpeed degrees per second while isRotating.
class WheelController : public Behaviour {
  MR_OBJECT(WheelController, Behaviour)
 public:
  Vector3 rotateDirection;
  float rotateSpeed = 0;
  bool isRotating = false;
  void OnFrame() override;
  static void Reflect(Reflector& r);
};

/// Walks with the arrow keys or WASD and jumps with space.
class SimplyControls : public Behaviour {
  MR_OBJECT(SimplyControls, Behaviour)
 public:
  Handle<CharacterController> controller;
  Vector3 playerVelocity;
  bool groundedPlayer = false;
  float playerSpeed = 2.0f;
  float jumpHeight = 1.0f;
  float gravityValue = -9.81f;
  void OnCreate() override;
  void OnFrame() override;
  static void Reflect(Reflector& r);
};

class ControlsDemo : public Behaviour {
  MR_OBJECT(ControlsDemo, Behaviour)
 public:
  void OnStart() override {}
  void OnFrame() override {}
};
