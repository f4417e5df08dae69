/*
 * Converts the pointer's place over a background rectangle into a two-axis input and moves a
 * handle to match. A press opens the drag and each frame after it feeds the current pointer
 * position through the same conversion. The up event, a mouse button found up, and disabling all
 * end in one release that zeroes the input and recentres the handle.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void Joystick::Reflect(Reflector& r) {
  r.Field("background", &Joystick::background)
      .Field("handle", &Joystick::handle)
      .Field("handleRange", &Joystick::handleRange)
      .Field("deadZone", &Joystick::deadZone);
}

RectTransform* Joystick::Background() const {
  if (RectTransform* b = background.Get()) return b;
  return GetComponent<RectTransform>();
}

void Joystick::OnPointerDown(PointerEventData& data) {
  pressed_ = true;
  // The pressed flag must be set first, as OnDrag ignores points while it is false. The input is
  // thus right from the moment of the press, not a frame later.
  OnDrag(data.position);
}

void Joystick::OnPointerUp(PointerEventData&) { Release(); }

void Joystick::Release() {
  pressed_ = false;
  input_ = Vector2::Zero();
  PlaceHandle();
}

void Joystick::OnDrag(Vector2 screenPoint) {
  if (!pressed_) return;
  RectTransform* bg = Background();
  if (!bg) {
    Log::Error("Joystick: no background rectangle", this);
    input_ = Vector2::Zero();
    return;
  }
  // The background's half axes in screen pixels; they stay perpendicular under rotation and
  // scale, so projecting on each gives the input in background units.
  const Rect r = bg->rect();
  const Vector2 centre = bg->LocalToScreen(r.Center());
  const Vector2 ex = bg->LocalToScreen(r.Center() + Vector2{r.width * 0.5f, 0}) - centre;
  const Vector2 ey = bg->LocalToScreen(r.Center() + Vector2{0, r.height * 0.5f}) - centre;
  // Either axis collapsed to nothing would make the projection below divide by zero.
  if (ex.SqrMagnitude() < 1e-12f || ey.SqrMagnitude() < 1e-12f) {
    Log::Error("Joystick: the background rectangle has no area", this);
    input_ = Vector2::Zero();
    return;
  }
  const Vector2 d = screenPoint - centre;
  // Dividing by the squared length both projects and converts to background units: with a half
  // width of 100 pixels, a pointer 50 to the right gives 5000 / 10000 = 0.5.
  Vector2 in{Vector2::Dot(d, ex) / ex.SqrMagnitude(), Vector2::Dot(d, ey) / ey.SqrMagnitude()};
  const float length = in.Magnitude();
  if (length <= deadZone) in = Vector2::Zero();
  else if (length > 1.0f) in = in / length;
  input_ = in;
  PlaceHandle();
}

void Joystick::PlaceHandle() {
  RectTransform* h = handle.Get();
  RectTransform* bg = Background();
  if (!h || !bg) return;
  const Rect r = bg->rect();
  h->anchoredPosition = {input_.x * r.width * 0.5f * handleRange, input_.y * r.height * 0.5f * handleRange};
}

void Joystick::OnFrame() {
  if (!pressed_) return;
  const Input& in = input();
  // The button is polled too, so the drag ends even if no up event arrives.
  if (!in.GetMouseButton(0)) {
    Release();
    return;
  }
  OnDrag(in.mousePosition());
}
