#include "platform/ui/ScrollRect.h"

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <cmath>

namespace {
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
// Below this many pixels per second the flight has stopped.
constexpr float kRestSpeed = 5.0f;
// The drag's speed follows the pointer over the last few frames, so one jittery frame does not
// decide the flight, and a finger that rests before letting go lets go of a still content.
constexpr float kSpeedFollow = 20.0f;

// Here hidden is the content's length beyond the viewport; zero or less means it fits and cannot
// scroll.
struct Span {
  float contentMin, hidden, viewMin;
};

// Content edges in the viewport's units (its scale applied, rotation ignored).
Span Measure(const RectTransform& content, const RectTransform& view, int axis) {
  const Rect c = content.rect();
  const Vector3 s = content.transform().localScale();
  const float scale = axis == 0 ? s.x : s.y;
  // The content's minimum is relative to its pivot, so it is scaled before the pivot's place in
  // the viewport is added.
  const float minEdge = Get(content.PivotInParent(), axis) + Get(c.Min(), axis) * scale;
  const Rect v = view.rect();
  return {minEdge, Get(c.Size(), axis) * scale - Get(v.Size(), axis), Get(v.Min(), axis)};
}
}  // namespace

const RectTransform* ScrollRect::View() const {
  if (const RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

float ScrollRect::NormalizedAlong(int axis) const {
  const RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return 0.0f;
  const Span s = Measure(*c, *v, axis);
  if (s.hidden <= 0) return 0.0f;
  // With the viewport's edge at -100, the content's at -250 and 300 units hidden, this gives 150 /
  // 300 = 0.5.
  return (s.viewMin - s.contentMin) / s.hidden;
}

void ScrollRect::SetNormalizedAlong(int axis, float value) {
  RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v) return;
  const Span s = Measure(*c, *v, axis);
  if (s.hidden <= 0) return;
  const float wantedMin = s.viewMin - Mathf::Clamp01(value) * s.hidden;
  (axis == 0 ? c->anchoredPosition.x : c->anchoredPosition.y) += wantedMin - s.contentMin;
}

void ScrollRect::MoveAlong(int axis, float units) {
  RectTransform* c = content.Get();
  const RectTransform* v = View();
  if (!c || !v || units == 0) return;
  const Span s = Measure(*c, *v, axis);
  if (s.hidden <= 0) return;
  // The content's lower edge stays between the viewport's lower edge and that edge less what is hidden.
  const float wanted = Mathf::Clamp(s.contentMin + units, s.viewMin - s.hidden, s.viewMin);
  (axis == 0 ? c->anchoredPosition.x : c->anchoredPosition.y) += wanted - s.contentMin;
}

void ScrollRect::ScrollByPixels(Vector2 pixels) {
  const RectTransform* v = View();
  if (!v) return;
  // Screen pixels per unit of the viewport, which is the content's parent.
  const Rect units = v->rect(), screen = v->GetWorldRect();
  // A viewport 400 units wide covering 800 pixels turns a 10 pixel drag into 5 units.
  if (horizontal && units.width > 0) MoveAlong(0, pixels.x * units.width / screen.width);
  if (vertical && units.height > 0) MoveAlong(1, pixels.y * units.height / screen.height);
}

void ScrollRect::OnPointerDown(PointerEventData& data) {
  dragging_ = true;
  lastPointer_ = data.position;
  velocity_ = {};
}

void ScrollRect::OnPointerUp(PointerEventData& data) {
  if (dragging_) ScrollByPixels(data.position - lastPointer_);
  Release();
}

void ScrollRect::Release() {
  if (dragging_) releasedAt_ = Time::frameCount();
  dragging_ = false;
  if (!inertia || velocity_.Magnitude() < kRestSpeed) velocity_ = {};
}

void ScrollRect::Fly(float seconds) {
  if (velocity_.x == 0 && velocity_.y == 0) return;
  const RectTransform* c = content.Get();
  if (!c || seconds <= 0) return;
  const Vector2 before = c->anchoredPosition;
  ScrollByPixels(velocity_ * seconds);
  const Vector2 after = c->anchoredPosition;
  // An edge ends the flight along its axis.
  if (after.x == before.x) velocity_.x = 0;
  if (after.y == before.y) velocity_.y = 0;
  velocity_ = velocity_ * std::pow(Mathf::Clamp01(decelerationRate), seconds);
  if (velocity_.Magnitude() < kRestSpeed) velocity_ = {};
}

void ScrollRect::OnFrame() {
  const Input& in = input();
  const float dt = Time::unscaledDeltaTime();
  if (dragging_) {
    if (!in.GetMouseButton(0) && !in.GetMouseButtonUp(0)) {
      Release();
    } else {
      const Vector2 moved = in.mousePosition() - lastPointer_;
      ScrollByPixels(moved);
      lastPointer_ = in.mousePosition();
      if (dt > 0) velocity_ = velocity_ + (moved * (1.0f / dt) - velocity_) * Mathf::Clamp01(dt * kSpeedFollow);
    }
  } else if (Time::frameCount() != releasedAt_) {
    // The frame of the release leaves the content where the finger let go of it.
    Fly(dt);
  }
  const Vector2 wheel = in.mouseScrollDelta();
  const RectTransform* v = View();
  if ((wheel.x != 0 || wheel.y != 0) && v && v->ContainsScreenPoint(in.mousePosition())) {
    // A turn away from the user (or to the right) shows what lies above (or to the right).
    const float perUnit = v->rect().height > 0 ? v->GetWorldRect().height / v->rect().height : 1.0f;
    ScrollByPixels(Vector2{-wheel.x, -wheel.y} * (scrollSensitivity * perUnit));
  }
}
