#include "platform/ui/ScrollRect.h"

#include "platform/core/SceneObject.h"

namespace {
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

struct Span {
  float contentMin, hidden, viewMin;
};

// Content edges in the viewport's units (its scale applied, rotation ignored).
Span Measure(const RectTransform& content, const RectTransform& view, int axis) {
  const Rect c = content.rect();
  const Vector3 s = content.transform().localScale();
  const float scale = axis == 0 ? s.x : s.y;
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
