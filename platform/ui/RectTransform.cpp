/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into a rectangle in own units and into
 * screen pixels. The walks follow the cached parent links up to the root canvas, derive sizes from
 * the top down, then carry points from this element back up to the screen. Rectangles are computed
 * anew on each call; just the links are cached, so a changed anchor or size shows at once. The
 * array-based walks hold 32 levels and have level-by-level twins for deeper chains, so a change to
 * the arithmetic has to be made in both.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

void RectTransform::Reflect(Reflector& r) {
  r.Field("anchorMin", &RectTransform::anchorMin).Field("anchorMax", &RectTransform::anchorMax);
  r.Field("pivot", &RectTransform::pivot).Field("anchoredPosition", &RectTransform::anchoredPosition);
  r.Field("sizeDelta", &RectTransform::sizeDelta);
}

Vector3 RectTransform::anchoredPosition3D() const {
  return {anchoredPosition.x, anchoredPosition.y, transform().localPosition().z};
}

// Only z goes to the Transform. Its local x and y stay as they were, and the walks here don't read
// them: placement comes from anchoredPosition.
void RectTransform::SetAnchoredPosition3D(Vector3 p) {
  anchoredPosition = {p.x, p.y};
  Vector3 local = transform().localPosition();
  local.z = p.z;
  transform().SetLocalPosition(local);
}

// Moving the lower-left corner by `offset` shrinks the size by as much, and the pivot shifts by
// the share that keeps the upper-right corner still. With size 100, pivot 0.5 and position 0,
// setting -30 gives offset 20, size 80 and position 10, so offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += Scale(offset, Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - offsetMax();
  sizeDelta += offset;
  anchoredPosition += Scale(offset, pivot);
}

// Refreshes the links when the scene version has moved on. Code that reads chain_ directly must
// have called this first on the same object; the walks do so through IsRootCanvas().
const RectTransform::Chain& RectTransform::chain() const {
  const uint64_t version = engine().sceneVersion();
  if (chain_.version == version) [[likely]]
    return chain_;
  chain_.own = GetComponent<Canvas>();
  chain_.root = nullptr;
  // Goes on to the top of the hierarchy, so the last canvas found, the outermost, wins over nested
  // ones.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->sceneObject().GetComponent<Canvas>()) chain_.root = c;
  // Only the immediate parent object counts: one without a RectTransform ends the rectangle chain,
  // even if a canvas lies further up.
  Transform* p = transform().parent();
  chain_.parent = p ? p->sceneObject().GetComponent<RectTransform>() : nullptr;
  chain_.version = version;
  return chain_;
}

RectTransform* RectTransform::parentRect() const { return chain().parent; }

Canvas* RectTransform::rootCanvas() const { return chain().root; }

bool RectTransform::IsRootCanvas() const {
  const Chain& c = chain();
  return c.own && c.own == c.root;
}

Rect RectTransform::ParentRect() const {
  const RectTransform* parent = parentRect();
  return parent ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
  // One walk up to the root canvas, then the rectangles down from it: the arithmetic of the
  // level-by-level recursion (RectByLevels), without a call and a chain lookup more per level.
  constexpr int kMaxDepth = 32;
  const RectTransform* levels[kMaxDepth];
  int depth = 0;
  bool rooted = false;
  for (const RectTransform* r = this; r; r = r->chain().parent) {
    // The array is full and there is a further level, so the recursion takes over.
    if (depth == kMaxDepth) return RectByLevels();
    levels[depth++] = r;
    if (r->IsRootCanvas()) {
      rooted = true;
      break;
    }
  }
  // An empty rectangle stands in above a top level without a canvas, so the anchors add nothing
  // there and its size is sizeDelta alone.
  Rect p{};
  for (int i = depth - 1; i >= 0; --i) {
    const RectTransform* r = levels[i];
    // The root canvas takes its size from the canvas, not from its own anchors and sizeDelta. For
    // the others, a parent 200 wide, anchors 0.25 to 0.75 and sizeDelta 10 give 200 * 0.5 + 10 =
    // 110; with pivot 0.5 the rectangle then starts at x = -55.
    const Vector2 size = rooted && i == depth - 1 ? r->chain_.own->canvasSize()
                                                  : Scale(p.Size(), r->anchorMax - r->anchorMin) + r->sizeDelta;
    p = {-r->pivot.x * size.x, -r->pivot.y * size.y, size.x, size.y};
  }
  return p;
}

Rect RectTransform::RectByLevels() const {
  Vector2 size;
  if (IsRootCanvas()) {
    size = chain_.own->canvasSize();
  } else {
    const RectTransform* parent = parentRect();
    const Rect p = parent ? parent->RectByLevels() : Rect{};
    size = Scale(p.Size(), anchorMax - anchorMin) + sizeDelta;
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::PivotInParent() const {
  const Rect p = ParentRect();
  const Vector2 a0 = p.Min() + Scale(p.Size(), anchorMin);
  const Vector2 a1 = p.Min() + Scale(p.Size(), anchorMax);
  return a0 + Scale(a1 - a0, pivot) + anchoredPosition;
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
  Vector2 p = local;
  // The empty callback leaves the point already in `p` as the input.
  if (ToScreen(&p, 1, [](const Rect&, Vector2*) {})) return p;
  return LocalToScreenByLevels(local);
}

Vector2 RectTransform::LocalToScreenByLevels(Vector2 local) const {
  Vector2 p = local;
  for (const RectTransform* r = this; r;) {
    if (r->IsRootCanvas()) {
      const Canvas* canvas = r->chain_.own;
      // The root canvas ends the walk: its own local scale and rotation are not applied, only the
      // canvas scale and the pixel where its pivot lies.
      return p * canvas->scaleFactorNow() + (canvas->pixelOrigin() + Scale(canvas->pixelSize(), r->pivot));
    }
    const Transform& t = r->transform();
    // Points are relative to the pivot, so scaling and then turning them here happens about the
    // pivot. Swapping the two would skew a turned element with unequal scales.
    const Vector3 scaled = Vector3::Scale(Vector3{p.x, p.y, 0}, t.localScale());
    const Vector3 turned = t.localRotation() * scaled;
    p = r->PivotInParent() + Vector2{turned.x, turned.y};
    r = r->parentRect();
  }
  return p;  // no canvas above: the outermost parent space is taken as screen pixels
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector2, 4> corners;
  const bool done = ToScreen(corners.data(), 4, [](const Rect& own, Vector2* points) {
    // The corners go round the outline, which ContainsScreenPoint relies on to take neighbours as
    // edges.
    points[0] = {own.x, own.y};
    points[1] = {own.x, own.y + own.height};
    points[2] = {own.x + own.width, own.y + own.height};
    points[3] = {own.x + own.width, own.y};
  });
  if (done) return corners;
  // Deeper than any interface: the plain per-corner walk.
  const Rect own = rect();
  return {LocalToScreenByLevels({own.x, own.y}), LocalToScreenByLevels({own.x, own.y + own.height}),
          LocalToScreenByLevels({own.x + own.width, own.y + own.height}),
          LocalToScreenByLevels({own.x + own.width, own.y})};
}

template <class Make>
bool RectTransform::ToScreen(Vector2* points, int count, Make make, const Vector2* anchored) const {
  // One walk for all points: rect() and the level-by-level walk each walk the chain above at
  // every level (the interface asks this for every picture of every frame). The same arithmetic
  // in the same order, so the points are bit for bit those of LocalToScreenByLevels.
  constexpr int kMaxDepth = 32;
  // The rectangles from this object up to the root canvas, or to the first parent without one.
  const RectTransform* levels[kMaxDepth];
  int depth = 0;
  bool rooted = false;
  for (const RectTransform* r = this; r; r = r->chain().parent) {
    // Leaves before `make` runs, so `points` still holds the caller's input for the fallback.
    if (depth == kMaxDepth) return false;
    levels[depth++] = r;
    if (r->IsRootCanvas()) {
      rooted = true;
      break;
    }
  }
  const int levelCount = depth;
  Rect rects[kMaxDepth];
  // From the top down, since each size needs the parent's rectangle, stored at i + 1.
  for (int i = levelCount - 1; i >= 0; --i) {
    const RectTransform* r = levels[i];
    Vector2 size;
    if (rooted && i == levelCount - 1) {
      size = r->chain_.own->canvasSize();
    } else {
      const Rect p = i + 1 < levelCount ? rects[i + 1] : Rect{};
      size = Scale(p.Size(), r->anchorMax - r->anchorMin) + r->sizeDelta;
    }
    rects[i] = {-r->pivot.x * size.x, -r->pivot.y * size.y, size.x, size.y};
  }
  make(rects[0], points);
  // Now from this element upwards: each pass turns the points from a level's own space into its
  // parent's, and the root canvas turns them into pixels.
  for (int i = 0; i < levelCount; ++i) {
    const RectTransform* r = levels[i];
    if (rooted && i == levelCount - 1) {
      const Canvas* canvas = r->chain_.own;
      const Vector2 origin = canvas->pixelOrigin() + Scale(canvas->pixelSize(), r->pivot);
      const float scale = canvas->scaleFactorNow();
      for (int k = 0; k < count; ++k) points[k] = points[k] * scale + origin;
      return true;
    }
    const Rect parent = i + 1 < levelCount ? rects[i + 1] : Rect{};
    const Vector2 a0 = parent.Min() + Scale(parent.Size(), r->anchorMin);
    const Vector2 a1 = parent.Min() + Scale(parent.Size(), r->anchorMax);
    const Vector2 anchor = a0 + Scale(a1 - a0, r->pivot);
    const Transform& t = r->transform();
    for (int k = 0; k < count; ++k) {
      Vector2& p = points[k];
      // The replacement positions apply to this element alone; the levels above keep their own.
      const Vector2 pivotInParent = anchor + (i == 0 && anchored ? anchored[k] : r->anchoredPosition);
      const Vector3 scaled = Vector3::Scale(Vector3{p.x, p.y, 0}, t.localScale());
      const Vector3 turned = t.localRotation() * scaled;
      p = pivotInParent + Vector2{turned.x, turned.y};
    }
  }
  return true;
}

// The box around the four corners, so a turned element gets a larger one: a square of side 100
// turned by 45 degrees covers about 141 by 141.
Rect RectTransform::GetWorldRect() const {
  const auto c = GetWorldCorners();
  Vector2 lo = c[0], hi = c[0];
  for (const Vector2& v : c) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 s) const {
  const auto c = GetWorldCorners();
  // Inside a convex quad: the point is on the same side of all four edges.
  int positive = 0, negative = 0;
  for (int i = 0; i < 4; ++i) {
    const Vector2 a = c[size_t(i)], b = c[size_t((i + 1) % 4)];
    // The sign tells the side of the edge. For corners (0,0), (0,10) and point (5,5) it is 0 * 5 -
    // 10 * 5 = -50. Mirroring by a negative scale flips all signs, so either sign is accepted as
    // long as they agree; near-zero values count as on the edge.
    const float cross = (b.x - a.x) * (s.y - a.y) - (b.y - a.y) * (s.x - a.x);
    if (cross > 1e-4f) ++positive;
    else if (cross < -1e-4f) ++negative;
  }
  const Rect bounds = GetWorldRect();
  // With no area every product can be zero, which would pass the test below for points far away.
  if (bounds.width <= 0 || bounds.height <= 0) return false;
  return positive == 0 || negative == 0;
}

// The pivot's screen position is affine in anchoredPosition, so two probe steps give the map to
// invert.
void RectTransform::PlacePivotAt(Vector2 screen) {
  const Vector2 a0 = anchoredPosition;
  // The three probes in one walk up the chain (each is LocalToScreen({0, 0}) at its position).
  const Vector2 probes[3] = {a0, a0 + Vector2{1, 0}, a0 + Vector2{0, 1}};
  Vector2 at[3] = {};
  if (!ToScreen(
          at, 3, [](const Rect&, Vector2*) {}, probes)) {
    // The slow walk reads the member itself, so each probe is written into anchoredPosition, and
    // the old value must be back before the early return below.
    at[0] = LocalToScreenByLevels({0, 0});
    anchoredPosition = probes[1];
    at[1] = LocalToScreenByLevels({0, 0});
    anchoredPosition = probes[2];
    at[2] = LocalToScreenByLevels({0, 0});
    anchoredPosition = a0;
  }
  const Vector2 p0 = at[0];
  const Vector2 ex = at[1] - p0;
  const Vector2 ey = at[2] - p0;
  // On a root canvas the probes coincide, as its anchoredPosition is not used, so the determinant
  // is 0 and nothing moves.
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (std::fabs(det) < 1e-12f) return;  // a collapsed parent: nowhere to go
  const Vector2 d = screen - p0;
  // Solves d = x * ex + y * ey by Cramer's rule. At a plain scale of 2, ex = (2,0), ey = (0,2) and
  // det = 4, so d = (10,6) moves the position by (5,3).
  anchoredPosition = a0 + Vector2{(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
}
