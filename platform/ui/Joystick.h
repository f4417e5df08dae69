#pragma once
// An on-screen joystick: pressing its background and dragging moves the input within the unit
// disc, measured from the background's centre in units of its half width and half height.
// The press comes from the EventSystem (the background needs a hit-testable graphic, e.g. an
// Image); while the press lasts, each frame follows the pointer; the release returns the input
// and the handle to the centre.
//
// The handle, when set, should be a child of the background anchored at its centre: its
// anchoredPosition becomes input x half-size x handleRange, so it follows the pointer and stops
// at the rim.
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

class Joystick : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  MR_OBJECT(Joystick, Behaviour)
 public:
  /// The rectangle the input is measured on; this object's own when empty.
  Handle<RectTransform> background;
  Handle<RectTransform> handle;
  /// How far the handle travels at full input, as a fraction of the background's half size.
  float handleRange = 1.0f;
  /// An input whose length is at or below this reads as zero; lengths above 1 are cut to 1.
  float deadZone = 0.0f;

  static void Reflect(Reflector& r);

  /// The input, each axis in [-1, 1], length at most 1.
  Vector2 Direction() const { return input_; }
  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  /// Sets the input from a screen point (pixels, origin bottom left) while pressed.
  void OnDrag(Vector2 screenPoint);
  /// Follows the pointer while pressed; a release that never reached the joystick (its
  /// EventSystem gone) still ends the press.
  void OnFrame() override;
  void OnDisable() override { Release(); }

 private:
  RectTransform* Background() const;
  void Release();
  void PlaceHandle();
  Vector2 input_;
  bool pressed_ = false;
};
