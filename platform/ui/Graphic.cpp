/*
 * Answers two geometric questions about interface elements: whether a screen point hits one, and
 * whether a point of a partly filled image is drawn. Hit tests rest on the element's RectTransform
 * and take in the whole rectangle, without asking the fill. Fill tests work in fractions of the
 * rectangle, with radial fills reduced to a pivot, a start angle and a sweep.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

void Graphic::Reflect(Reflector& r) {
  r.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  r.Field("material", &Graphic::material);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::IsHitAt(Vector2 screen) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screen);
}

void Image::Reflect(Reflector& r) {
  r.Field("sprite", &Image::sprite).Field("type", &Image::type);
  r.Field("fillMethod", &Image::fillMethod).Field("fillAmount", &Image::fillAmount_);
  r.Field("fillOrigin", &Image::fillOrigin).Field("fillClockwise", &Image::fillClockwise);
  r.Field("preserveAspect", &Image::preserveAspect);
}

namespace {
struct RadialFrame {
  Vector2 centre;
  float startDeg;  // where the fill begins, counter-clockwise from +x
  float spanDeg;   // the whole sweep at fill amount 1
};

// Radial fills turn about a corner (90), an edge midpoint (180) or the centre (360).
RadialFrame RadialFor(FillMethod method, int origin, bool clockwise) {
  // Wraps any origin into 0..3 so the tables are never read out of bounds; the second modulo
  // handles negatives, -1 becoming 3.
  origin = ((origin % 4) + 4) % 4;
  if (method == FillMethod::Radial90) {
    static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr float kMid[4] = {45, -45, -135, 135};
    // The table holds the corner's diagonal into the image, and the fill starts 45 degrees to one
    // side of it. Lower left, clockwise: 45 + 45 = 90, so it sweeps from straight up to along the
    // bottom edge.
    return {kCorner[origin], kMid[origin] + (clockwise ? 45.0f : -45.0f), 90};
  }
  static constexpr Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
  static constexpr float kInward[4] = {90, 0, -90, 180};
  if (method == FillMethod::Radial180) return {kEdge[origin], kInward[origin] + (clockwise ? 90.0f : -90.0f), 180};
  // The inward direction turned by 180 points from the centre to the origin's edge, where a full
  // turn begins.
  return {{0.5f, 0.5f}, kInward[origin] + 180.0f, 360};
}
}  // namespace

bool Image::FillCovers(Vector2 uv) const {
  if (type != ImageType::Filled) return true;
  const float a = fillAmount();
  // A full image returns here, so a point on the starting edge cannot be lost to rounding that
  // wraps its angle to nearly 360.
  if (a >= 1.0f) return true;
  if (a <= 0.0f) return false;
  switch (fillMethod) {
    case FillMethod::Horizontal: return fillOrigin == 1 ? uv.x >= 1.0f - a : uv.x <= a;
    case FillMethod::Vertical: return fillOrigin == 1 ? uv.y >= 1.0f - a : uv.y <= a;
    default: break;
  }
  const RadialFrame f = RadialFor(fillMethod, fillOrigin, fillClockwise);
  const Vector2 d = uv - f.centre;
  // The pivot itself has no direction, so it counts as drawn at any amount above 0.
  if (d.SqrMagnitude() < 1e-12f) return true;
  const float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
  // Degrees travelled from the start in the fill's direction, brought into 0..360 below. For
  // Radial360 from the bottom, clockwise, at 0.25, the start is 270; the left edge's middle at 180
  // has travelled 90 and is just covered, the top at 90 has travelled 180 and is not.
  float along = (fillClockwise ? -1.0f : 1.0f) * (angle - f.startDeg);
  along = std::fmod(along, 360.0f);
  if (along < 0) along += 360.0f;
  return along <= f.spanDeg * a;
}

void Text::Reflect(Reflector& r) {
  r.Field("text", &Text::text).Field("font", &Text::font).Field("fontSize", &Text::fontSize);
  r.Field("alignment", &Text::alignment);
  r.Field("outlineColor", &Text::outlineColor).Field("outlineWidth", &Text::outlineWidth);
}
