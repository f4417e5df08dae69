#pragma once
// The rectangle of an interface element, on the same scene object as its Transform.
//
// Placement: the anchors are fractions of the parent's rectangle; the pivot is a fraction
// of this rectangle. The pivot sits at the anchor reference point (the anchors mixed by
// the pivot) plus anchoredPosition; the size is the anchors' span plus sizeDelta. The
// object's Transform adds its local rotation and scale about the pivot, and its local z
// is the z of anchoredPosition3D. A root canvas covers the whole screen, so walking the
// parent chain up to it gives screen pixels (origin bottom left, y up).
#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/base/Math.h"

class Canvas;

class RectTransform : public Component {
  MR_OBJECT(RectTransform, Component)
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  static void Reflect(Reflector& r);

  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 p);
  /// Lower-left corner relative to the lower-left anchor, and upper-right relative to the
  /// upper-right anchor; setting one keeps the other corner in place.
  Vector2 offsetMin() const { return anchoredPosition - Scale(sizeDelta, pivot); }
  Vector2 offsetMax() const { return anchoredPosition + Scale(sizeDelta, Vector2{1, 1} - pivot); }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  /// The rectangle in its own units, relative to the pivot.
  Rect rect() const;
  /// Where the pivot lies in the parent's units, relative to the parent's pivot.
  Vector2 PivotInParent() const;
  /// The RectTransform of the parent object, or null.
  RectTransform* parentRect() const;
  /// The outermost canvas above (or on) this object, or null.
  Canvas* rootCanvas() const;

  /// A point of the own rectangle space (relative to the pivot) in screen pixels.
  Vector2 LocalToScreen(Vector2 local) const;
  /// Moves anchoredPosition so that the pivot lands on a screen point, under any canvas scale,
  /// parent scale or rotation; a collapsed parent leaves it where it is.
  void PlacePivotAt(Vector2 screen);
  /// Corners in screen pixels: lower left, upper left, upper right, lower right.
  std::array<Vector2, 4> GetWorldCorners() const;
  /// The axis-aligned screen rectangle the element covers.
  Rect GetWorldRect() const;
  /// True when the screen point lies on the (possibly rotated) rectangle.
  bool ContainsScreenPoint(Vector2 screen) const;

  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

 private:
  // The canvases and the parent rectangle of the chain above, kept until the scene changes
  // (an object or component made or destroyed, a parent, an active state or a scene changed:
  // Engine::sceneVersion). The interface asks them of every element several times a frame.
  struct Chain {
    uint64_t version = ~uint64_t(0);
    Canvas* own = nullptr;   // the canvas on this object
    Canvas* root = nullptr;  // the outermost canvas above or on this object
    RectTransform* parent = nullptr;
  };
  const Chain& chain() const;
  bool IsRootCanvas() const;
  Rect ParentRect() const;
  Rect RectByLevels() const;
  /// Points of the own rectangle space in screen pixels, in one walk up the chain: `make`
  /// fills `points` from the own rectangle. False, with nothing done, for a chain deeper than
  /// any interface (the callers walk it level by level then).
  /// `anchored`, when given, holds each point's own anchoredPosition in place of this
  /// element's (the probes of PlacePivotAt).
  template <class Make>
  bool ToScreen(Vector2* points, int count, Make make, const Vector2* anchored = nullptr) const;
  Vector2 LocalToScreenByLevels(Vector2 local) const;

  mutable Chain chain_;
};
