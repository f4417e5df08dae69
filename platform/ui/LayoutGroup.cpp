/*
 * Arranges child rectangles in rows, columns or grids, and sizes a rectangle to fit what it holds.
 * SetLayout runs an enabled fitter first, then takes the padded area of the resulting rectangle
 * and hands it with the children to the group's Arrange, which puts each one down through Place. A
 * signature of the children and the group's own size is stored after each pass, and a frame lays
 * out again only when it differs. A forced rebuild covers a whole subtree in two passes, sizes
 * from the bottom up, then positions from the top down.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

// Tests activeSelf, not activity in the hierarchy, so a group under an inactive parent can still
// be laid out. Children already asked to be destroyed are left out at once, and the others close
// the gap.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : transform().children()) {
    SceneObject& o = child->sceneObject();
    if (o.activeSelf() && !o.IsDestroyRequested())
      if (auto* rt = o.GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

// Offsets run down from the upper-left corner while anchoredPosition runs up and refers to the
// pivot, hence the negated y. Offset (10, 20), size (100, 40) and a centred pivot give (60, -40).
// The child's anchors are overwritten, so a stretched child loses its stretch.
void LayoutGroup::Place(RectTransform& child, Vector2 offset, Vector2 size) {
  child.anchorMin = child.anchorMax = Vector2{0, 1};
  child.sizeDelta = size;
  child.anchoredPosition = {offset.x + size.x * child.pivot.x, -(offset.y + size.y * (1.0f - child.pivot.y))};
}

void LayoutGroup::SetLayout() {
  RectTransform* own = GetComponent<RectTransform>();
  if (!own) return;
  // The fitter may resize this rectangle, so it has to run before the rectangle is read. It only
  // asks the group for its preferred size and never calls back into SetLayout.
  if (auto* fitter = GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->SetLayout();
  const Rect r = own->rect();
  // The padded area, measured from the upper-left corner, y down.
  const Rect area{float(padding.left), float(padding.top), std::max(0.0f, r.width - float(padding.horizontal())),
                  std::max(0.0f, r.height - float(padding.vertical()))};
  Arrange(area, LayoutChildren());
  // Taken last, so the size the fitter has just set does not count as a change on the next frame.
  laidOut_ = Signature();
}

// Covers which children are listed, their order and this rectangle's size. Spacing, padding,
// alignment and the children's own sizes are not in it: changing one of those does not by itself
// start a layout, so SetLayout must be called.
uint64_t LayoutGroup::Signature() const {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  // The children LayoutChildren() lists, without making the list: asked at every frame.
  if (const uint64_t version = engine().sceneVersion(); version != childrenVersion_) {
    for (Transform* child : transform().children()) {
      const SceneObject& o = child->sceneObject();
      if (o.activeSelf() && !o.IsDestroyRequested())
        if (const auto* rt = o.GetComponent<RectTransform>()) mix(rt->InstanceId());
    }
    // At this point h holds the children alone. The hash is kept until the scene version moves, so
    // a quiet frame does not walk the children.
    childrenHash_ = h;
    childrenVersion_ = version;
  }
  h = childrenHash_;
  if (const RectTransform* own = GetComponent<RectTransform>()) {
    const Rect r = own->rect();
    // Sizes count in sixteenths of a unit: 100 and 100.01 both give 1600, so tiny float
    // differences seldom cause a new layout.
    mix(uint64_t(std::llround(r.width * 16.0f)));
    mix(uint64_t(std::llround(r.height * 16.0f)));
  }
  return h;
}

void LayoutGroup::OnFrame() {
  if (Signature() != laidOut_) SetLayout();
}

void HorizontalOrVerticalLayoutGroup::Reflect(Reflector& r) {
  r.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
  r.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
  r.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
  r.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
  r.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
  r.Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

// Handles rows and columns with one piece of code by working along and across the group's
// direction; get and make translate between that and x, y. Sizes are settled for all children
// first because the alignment needs the total length before the first one can be placed.
void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& area, const std::vector<RectTransform*>& children) {
  if (children.empty()) return;
  const bool v = isVertical();
  const int along = v ? 1 : 0;
  auto get = [](Vector2 p, int axis) { return axis == 0 ? p.x : p.y; };
  auto make = [](float a, float b, int axis) { return axis == 0 ? Vector2{a, b} : Vector2{b, a}; };
  const float areaAlong = get(area.Size(), along), areaAcross = get(area.Size(), 1 - along);
  const bool controlAlong = v ? childControlHeight : childControlWidth;
  const bool controlAcross = v ? childControlWidth : childControlHeight;
  const bool expandAlong = v ? childForceExpandHeight : childForceExpandWidth;
  const bool expandAcross = v ? childForceExpandWidth : childForceExpandHeight;
  const float n = float(children.size());
  // An equal share after the gaps: 320 long with three children and a spacing of 10 gives (320 -
  // 20) / 3 = 100. Gaps wider than the area give 0, not a negative size.
  const float shared = std::max(0.0f, (areaAlong - spacing * (n - 1)) / n);

  std::vector<Vector2> sizes;  // (along, across)
  float total = spacing * (n - 1);
  for (RectTransform* c : children) {
    const Vector2 own = c->rect().Size();
    // A child is stretched only when the group both controls and expands that axis; with either
    // flag off it keeps its present size.
    const float a = controlAlong && expandAlong ? shared : get(own, along);
    const float b = controlAcross && expandAcross ? areaAcross : get(own, 1 - along);
    sizes.push_back({a, b});
    total += a;
  }
  // Free space before the block: columns of the alignment along x, rows along y (y is down).
  const float alignAlong = v ? AnchorAlignY(childAlignment) : AnchorAlignX(childAlignment);
  const float alignAcross = v ? AnchorAlignX(childAlignment) : AnchorAlignY(childAlignment);
  // With 320 available, 220 used and a factor of 0.5, the block starts 50 in. If the children are
  // too long the free space is negative, and the same factor shares out the overflow.
  float cursor = get(area.Min(), along) + (areaAlong - total) * alignAlong;
  for (size_t k = 0; k < children.size(); ++k) {
    // Reversing changes the order of placement only; the size is looked up by the same index, so
    // each child keeps its own.
    const size_t i = reverseArrangement ? children.size() - 1 - k : k;
    const Vector2 s = sizes[i];
    const float across = get(area.Min(), 1 - along) + (areaAcross - s.y) * alignAcross;
    Place(*children[i], make(cursor, across, along), make(s.x, s.y, along));
    cursor += s.x + spacing;
  }
}

// Sums the children's present sizes and gaps along the direction and takes the largest across it.
// Nested groups must therefore be fitted before their parent asks. Without children the padding
// alone remains.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  const auto children = LayoutChildren();
  float along = children.empty() ? 0.0f : spacing * float(children.size() - 1), across = 0;
  for (RectTransform* c : children) {
    const Vector2 size = c->rect().Size();
    along += isVertical() ? size.y : size.x;
    across = std::max(across, isVertical() ? size.x : size.y);
  }
  const Vector2 pad{float(padding.horizontal()), float(padding.vertical())};
  return pad + (isVertical() ? Vector2{across, along} : Vector2{along, across});
}

void GridLayoutGroup::Reflect(Reflector& r) {
  r.Field("cellSize", &GridLayoutGroup::cellSize).Field("spacing", &GridLayoutGroup::spacing);
  r.Field("constraint", &GridLayoutGroup::constraint).Field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::ColumnCount(int count) const {
  const int fixed = std::max(1, int(constraintCount));
  if (constraint == GridConstraint::FixedColumnCount) return fixed;
  // Rounds up so that no child is left over: 7 children in 3 rows need 3 columns.
  if (constraint == GridConstraint::FixedRowCount) return std::max(1, (count + fixed - 1) / fixed);
  const RectTransform* own = GetComponent<RectTransform>();
  const float width = own ? own->rect().width - float(padding.horizontal()) : 0.0f;
  const float step = cellSize.x + spacing.x;
  // Cells that do not advance would make the division below meaningless, so all children go in one
  // row.
  if (step <= 0) return std::max(1, count);
  // The last column has no gap after it, so one spacing is added to the width: 320 with cells of
  // 100 and gaps of 10 gives 330 / 110 = 3 columns. The small extra keeps an exact fit from
  // rounding down to 2.
  return std::max(1, int(std::floor((width + spacing.x + 1e-3f) / step)));
}

Vector2 GridLayoutGroup::PreferredSize() const {
  const int count = int(LayoutChildren().size());
  const Vector2 pad{float(padding.horizontal()), float(padding.vertical())};
  if (count == 0) return pad;
  // No more columns than children, so the measured width has no empty columns. Arrange does the
  // same, and the two must agree for a fitted grid to match its cells.
  const int columns = std::min(ColumnCount(count), count);
  const int rows = (count + columns - 1) / columns;
  return pad + Vector2{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange(const Rect& area, const std::vector<RectTransform*>& children) {
  const int count = int(children.size());
  if (count == 0) return;
  const int columns = std::min(ColumnCount(count), count);
  const int rows = (count + columns - 1) / columns;
  const Vector2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  // The block is aligned as a whole; a last row that is not full still starts at the block's left
  // edge.
  const Vector2 start{area.x + (area.width - block.x) * AnchorAlignX(childAlignment),
                      area.y + (area.height - block.y) * AnchorAlignY(childAlignment)};
  for (int i = 0; i < count; ++i) {
    // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1, counting from 0.
    const Vector2 cell{float(i % columns), float(i / columns)};
    Place(*children[size_t(i)], start + Vector2{cell.x * (cellSize.x + spacing.x), cell.y * (cellSize.y + spacing.y)},
          cellSize);
  }
}

void ContentSizeFitter::SetLayout() {
  RectTransform* own = GetComponent<RectTransform>();
  const LayoutGroup* group = nullptr;
  // The first enabled group on the object decides the size; without one the rectangle is left
  // alone.
  for (LayoutGroup* g : sceneObject().GetComponents<LayoutGroup>())
    if (g->enabled()) {
      group = g;
      break;
    }
  if (!own || !group) return;
  const Vector2 preferred = group->PreferredSize();
  // The fitted size is the rectangle's size, so the anchors' span is taken off sizeDelta.
  const Rect now = own->rect();
  // Adding the difference works for any anchors: a width of 300 from a span of 320 and a sizeDelta
  // of -20, with 260 preferred, becomes -60.
  if (horizontalFit == FitMode::PreferredSize) own->sizeDelta.x += preferred.x - now.width;
  if (verticalFit == FitMode::PreferredSize) own->sizeDelta.y += preferred.y - now.height;
}

namespace LayoutRebuilder {
namespace {
// Children come first, because a fitter's preferred size is built from the sizes its children
// already have.
void FitSizes(RectTransform& rect) {
  for (Transform* child : rect.transform().children())
    if (auto* rt = child->sceneObject().GetComponent<RectTransform>()) FitSizes(*rt);
  for (ContentSizeFitter* f : rect.sceneObject().GetComponents<ContentSizeFitter>())
    if (f->enabled()) f->SetLayout();
}

// The parent comes first here: placing may stretch a child, and the child's own group has to
// divide up that final size.
void PlaceChildren(RectTransform& rect) {
  for (LayoutGroup* g : rect.sceneObject().GetComponents<LayoutGroup>())
    if (g->enabled()) g->SetLayout();
  for (Transform* child : rect.transform().children())
    if (auto* rt = child->sceneObject().GetComponent<RectTransform>()) PlaceChildren(*rt);
}
}  // namespace

// The order matters: positions are worked out from sizes, so every fitter must have run before the
// first group places anything.
void ForceRebuildLayoutImmediate(RectTransform& rect) {
  FitSizes(rect);
  PlaceChildren(rect);
}
}  // namespace LayoutRebuilder
