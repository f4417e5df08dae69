#pragma once
// A scrolling area: the content rectangle moves inside the viewport. The normalised position
// is 0 with the content's lower-left edge on the viewport's and 1 with its upper-right edge
// on the viewport's. The content is expected to be a direct child of the viewport.
//
// A press on the viewport (or on anything inside it that handles no press itself) drags the
// content with the pointer, a touch drag included; the mouse wheel scrolls it while the
// pointer is over the viewport. Neither carries the content past its edges. Let go while it
// moves, the content flies on at the drag's speed and slows down (inertia), until it stops or
// reaches an edge; a press catches it.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

class ScrollRect : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  MR_OBJECT(ScrollRect, Behaviour)
 public:
  Handle<RectTransform> content;
  /// None: this object's own rectangle is the viewport.
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  /// Canvas units moved per wheel notch.
  float scrollSensitivity = 60;
  /// Whether a drag let go while moving flies on.
  bool inertia = true;
  /// The share of the flight's speed left after one second, 0 to 1 (0 stops at once).
  float decelerationRate = 0.135f;

  static void Reflect(Reflector& r) {
    r.Field("content", &ScrollRect::content).Field("viewport", &ScrollRect::viewport);
    r.Field("horizontal", &ScrollRect::horizontal).Field("vertical", &ScrollRect::vertical);
    r.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    r.Field("inertia", &ScrollRect::inertia).Field("decelerationRate", &ScrollRect::decelerationRate);
  }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  /// Follows a held drag and the wheel.
  void OnFrame() override;
  void OnDisable() override {
    dragging_ = false;
    velocity_ = {};
  }
  /// Moves the content by a distance in screen pixels along the enabled axes, stopping at its edges.
  void ScrollByPixels(Vector2 pixels);
  bool isDragging() const { return dragging_; }
  /// Screen pixels per second of the drag, or of the flight after it.
  Vector2 velocity() const { return velocity_; }

  /// Along an axis where the content fits inside the viewport the position reads 0 and
  /// setting it leaves the content where it is.
  Vector2 normalizedPosition() const { return {NormalizedAlong(0), NormalizedAlong(1)}; }
  void SetNormalizedPosition(Vector2 p) {
    SetNormalizedAlong(0, p.x);
    SetNormalizedAlong(1, p.y);
  }
  float horizontalNormalizedPosition() const { return NormalizedAlong(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAlong(0, v); }
  float verticalNormalizedPosition() const { return NormalizedAlong(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAlong(1, v); }

 private:
  const RectTransform* View() const;
  float NormalizedAlong(int axis) const;
  void SetNormalizedAlong(int axis, float value);
  void MoveAlong(int axis, float units);
  /// One frame of the flight after a drag.
  void Fly(float seconds);
  void Release();

  bool dragging_ = false;
  Vector2 lastPointer_;
  Vector2 velocity_;
  uint64_t releasedAt_ = ~uint64_t(0);
};
