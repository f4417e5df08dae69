/*
 * The rotators turn by a rate times the frame time. The character adds its own controller on
 * creation and moves it twice a frame, first by the walking input and then by a velocity that
 * carries jumps and gravity over from frame to frame.
 */
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "prototypes/SmallDemos.h"
#include "platform/core/Time.h"

#include <cmath>

void Rotator::Reflect(Reflector& r) { r.Field("speed", &Rotator::speed); }
void Rotator::OnFrame() { transform().Rotate({0, 0, speed * Time::deltaTime()}); }

void WheelController::Reflect(Reflector& r) {
  r.Field("rotateDirection", &WheelController::rotateDirection)
      .Field("rotateSpeed", &WheelController::rotateSpeed)
      .Field("isRotating", &WheelController::isRotating);
}
void WheelController::OnFrame() {
  if (isRotating) transform().Rotate(rotateDirection * rotateSpeed * Time::deltaTime());
}

void SimplyControls::Reflect(Reflector& r) {
  r.Field("playerSpeed", &SimplyControls::playerSpeed)
      .Field("jumpHeight", &SimplyControls::jumpHeight)
      .Field("gravityValue", &SimplyControls::gravityValue);
}

void SimplyControls::OnCreate() { controller = sceneObject().AddComponent<CharacterController>(); }

void SimplyControls::OnFrame() {
  CharacterController* c = controller.Get();
  if (!c) return;
  const Input& input = this->input();
  float dt = Time::deltaTime();
  groundedPlayer = c->isGrounded();
  // Landing clears the fall speed that gravity has built up; an upward speed is left alone so that
  // a jump just begun is not cancelled.
  if (groundedPlayer && playerVelocity.y < 0) playerVelocity.y = 0;
  Vector3 move{input.GetAxis("Horizontal"), 0, input.GetAxis("Vertical")};
  c->Move(move * dt * playerSpeed);
  if (move != Vector3::Zero()) transform().SetRotation(Quaternion::LookRotation(move));
  // gravityValue must be negative for the root to be real: height 1 and gravity -9.81 give about
  // 5.42 units per second.
  if (input.GetButtonDown("Jump") && groundedPlayer) playerVelocity.y += std::sqrt(jumpHeight * -3.0f * gravityValue);
  playerVelocity.y += gravityValue * dt;
  c->Move(playerVelocity * dt);
}
