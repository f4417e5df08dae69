#pragma once
// A scrolling area: the content rectangle moves inside the viewport. The normalised position
// is 0 with the content's lower-left edge on the viewport's and 1 with its upper-right edge
// on the viewport's. The content is expected to be a direct child of the viewport.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

class ScrollRect : public Behaviour {
  MR_OBJECT(ScrollRect, Behaviour)
 public:
  Handle<RectTransform> content;
  /// None: this object's own rectangle is the viewport.
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;

  static void Reflect(Reflector& r) {
    r.Field("content", &ScrollRect::content).Field("viewport", &ScrollRect::viewport);
    r.Field("horizontal", &ScrollRect::horizontal).Field("vertical", &ScrollRect::vertical);
  }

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
};
