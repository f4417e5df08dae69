#pragma once
// Layout groups place the active children of their rectangle: in a row, in a column or in a
// grid, inside the padding, with spacing between children and the block aligned by
// childAlignment. A placed child is anchored at the group's upper-left corner. Groups lay
// out when enabled, when their children or size change (checked each frame), and at once
// through LayoutRebuilder::ForceRebuildLayoutImmediate.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

class LayoutGroup : public Behaviour {
  MR_OBJECT(LayoutGroup, Behaviour)
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  static void Reflect(Reflector& r) {
    r.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
  }
  /// Places the children now.
  void SetLayout();
  /// The size that holds every layout child with padding and spacing, in own units.
  virtual Vector2 PreferredSize() const = 0;
  void OnEnable() override { SetLayout(); }
  void OnFrame() override;

 protected:
  /// The children that take part: active, with a RectTransform, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  /// Puts a child's upper-left corner at `offset` (x right, y down from the group's upper-left
  /// corner) with the given size.
  static void Place(RectTransform& child, Vector2 offset, Vector2 size);
  virtual void Arrange(const Rect& area, const std::vector<RectTransform*>& children) = 0;

 private:
  uint64_t Signature() const;
  uint64_t laidOut_ = 0;
  // The children's part of the signature, kept until the scene changes (Engine::sceneVersion:
  // a child made, destroyed or asked to go, a parent or an active state changed, a component).
  mutable uint64_t childrenVersion_ = ~uint64_t(0), childrenHash_ = 0;
};

/// A row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  MR_OBJECT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
 public:
  float spacing = 0;
  /// Controlled sizes are written by the group; with force-expand they share (along the
  /// axis) or fill (across it) the padded area. Uncontrolled children keep their size.
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  static void Reflect(Reflector& r);
  Vector2 PreferredSize() const override;

 protected:
  virtual bool isVertical() const = 0;
  void Arrange(const Rect& area, const std::vector<RectTransform*>& children) override;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  MR_OBJECT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
 protected:
  bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  MR_OBJECT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
 protected:
  bool isVertical() const override { return true; }
};

enum class GridConstraint : int32_t { Flexible, FixedColumnCount, FixedRowCount };
MR_ENUM_NAMES(GridConstraint, {"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2})

/// Cells of one size, filled left to right, then top to bottom.
class GridLayoutGroup : public LayoutGroup {
  MR_OBJECT(GridLayoutGroup, LayoutGroup)
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  GridConstraint constraint = GridConstraint::Flexible;
  int32_t constraintCount = 2;

  static void Reflect(Reflector& r);
  /// Columns for `count` children in the present area (at least 1).
  int ColumnCount(int count) const;
  Vector2 PreferredSize() const override;

 protected:
  void Arrange(const Rect& area, const std::vector<RectTransform*>& children) override;
};

enum class FitMode : int32_t { Unconstrained, PreferredSize };
MR_ENUM_NAMES(FitMode, {"Unconstrained", 0}, {"PreferredSize", 1})

/// Sizes its rectangle to the preferred size of the layout group on the same object (a
/// scroll view's content grows with its rows). Runs in every layout pass of that object.
class ContentSizeFitter : public Behaviour {
  MR_OBJECT(ContentSizeFitter, Behaviour)
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  static void Reflect(Reflector& r) {
    r.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
  }
  void SetLayout();
};

namespace LayoutRebuilder {
/// Lays out the groups on `rect`'s object and below it, parents before children, now;
/// children first fit their own size, so a parent sees the fitted sizes.
void ForceRebuildLayoutImmediate(RectTransform& rect);
}  // namespace LayoutRebuilder
