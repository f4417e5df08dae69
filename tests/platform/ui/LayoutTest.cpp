/*
 * Builds layout groups under the test canvas, gives them children with a neutral centred
 * placement, runs a layout pass and compares the resulting rectangles in screen pixels. The groups
 * set the children's positions, and their sizes only on the axes they control. All but one test
 * ask for the pass directly and need no frame; the other leaves it to the next frame. Screen y
 * grows upwards, so the first row of a column has the largest y.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/LayoutGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace {
constexpr Placement kPanel{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 100}};  // screen x 0..300, y 0..100
// Anchored at the parent's centre, so a child that a group leaves alone is easy to tell from one
// it has placed.
constexpr Placement kCell{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 40}};
}  // namespace

// Centred, the row starts at 10 + (270 - 108) / 2 = 91 and its cells at 15 + (80 - 40) / 2 = 35
// from the bottom. Reversing swaps only the order: the first child then takes the second place, x
// 68.
TEST_F(UiTest, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
  struct Case {
    TextAnchor alignment;
    bool reverse;
    float firstX, secondX, y;  // lower-left corners in screen pixels
  };
  // Padding left 10, right 20, top 5, bottom 15: the area is x 10..280, y 15..95; the row is
  // 50 + 8 + 50 = 108 wide.
  static constexpr Case kCases[] = {
      {TextAnchor::UpperLeft, false, 10, 68, 55},
      {TextAnchor::MiddleCenter, false, 91, 149, 35},
      {TextAnchor::LowerRight, false, 172, 230, 15},
      {TextAnchor::UpperLeft, true, 68, 10, 55},
  };
  auto* group = Add<HorizontalLayoutGroup>("Row", kPanel);
  group->padding = {10, 20, 5, 15};
  group->spacing = 8;
  RectTransform* a = Add("A", kCell, &group->sceneObject());
  RectTransform* b = Add("B", kCell, &group->sceneObject());
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.alignment));
    group->childAlignment = c.alignment;
    group->reverseArrangement = c.reverse;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*group->GetComponent<RectTransform>());
    ExpectRect(a->GetWorldRect(), {c.firstX, c.y, 50, 40});
    ExpectRect(b->GetWorldRect(), {c.secondX, c.y, 50, 40});
  }
}

TEST_F(UiTest, VerticalGroupExpandsControlledChildrenAndSkipsInactiveOnes) {
  auto* group = Add<VerticalLayoutGroup>("Column", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 230}});
  group->padding = {5, 5, 10, 10};
  group->spacing = 10;
  group->childControlWidth = group->childForceExpandWidth = true;
  group->childControlHeight = group->childForceExpandHeight = true;
  std::vector<RectTransform*> rows;
  for (const char* name : {"R0", "Hidden", "R1", "R2"}) rows.push_back(Add(name, kCell, &group->sceneObject()));
  // The hidden row takes neither a share of the height nor a gap, so three rows have two spacings.
  // Left alone, it stays centred at x (100 - 50) / 2 = 25 and y (230 - 40) / 2 = 95.
  rows[1]->sceneObject().SetActive(false);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*group->GetComponent<RectTransform>());
  // Area 90 x 210; three rows share 210 - 2 * 10 = 190.
  const float h = 190.0f / 3;
  ExpectRect(rows[0]->GetWorldRect(), {5, 220 - h, 90, h});
  ExpectRect(rows[2]->GetWorldRect(), {5, 220 - 2 * h - 10, 90, h});
  ExpectRect(rows[3]->GetWorldRect(), {5, 10, 90, h});
  // The inactive row keeps its own placement.
  ExpectRect(rows[1]->GetWorldRect(), {25, 95, 50, 40});
}

TEST_F(UiTest, GridFillsRowsLeftToRightThenTopToBottom) {
  struct Case {
    GridConstraint constraint;
    int count;
    int expectedColumns;
  };
  static constexpr Case kCases[] = {
      {GridConstraint::Flexible, 0, 2},  // 230 wide: two 100-wide cells with spacing 10 fit
      {GridConstraint::FixedColumnCount, 3, 3},
      {GridConstraint::FixedRowCount, 2, 3},  // five children in two rows
  };
  auto* grid = Add<GridLayoutGroup>("Grid", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {230, 400}});
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Add("Cell", kCell, &grid->sceneObject()));
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.constraint));
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    EXPECT_EQ(grid->ColumnCount(5), c.expectedColumns);
    grid->SetLayout();
    // Columns advance by 100 + 10 and rows by 50 + 5, down from the top at 400. With two columns,
    // cell 4 is in column 0 of row 2, at y 350 - 110 = 240. Three columns are 320 wide and may run
    // past the grid's 230.
    for (int i = 0; i < 5; ++i) {
      const float col = float(i % c.expectedColumns), row = float(i / c.expectedColumns);
      ExpectRect(cells[size_t(i)]->GetWorldRect(), {col * 110, 400 - 50 - row * 55, 100, 50});
    }
  }
}

TEST_F(UiTest, RebuildLaysOutNestedGroupsParentsFirst) {
  auto* column = Add<VerticalLayoutGroup>("Column", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200}});
  column->childControlWidth = column->childForceExpandWidth = true;
  auto* row = Add<HorizontalLayoutGroup>("Row", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 60}},
                                         &column->sceneObject());
  row->childAlignment = TextAnchor::UpperRight;
  RectTransform* tile = Add("Tile", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30}}, &row->sceneObject());
  // The column first widens the row from 50 to 200; only then does right alignment put the tile at
  // 200 - 30 = 170. In the other order it would be aligned to the old width.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*column->GetComponent<RectTransform>());
  ExpectRect(row->GetComponent<RectTransform>()->GetWorldRect(), {0, 140, 200, 60});
  ExpectRect(tile->GetWorldRect(), {170, 170, 30, 30});  // in the widened row
}

TEST_F(UiTest, GroupLaysOutNewChildrenByTheNextFrame) {
  auto* row = Add<HorizontalLayoutGroup>("Row", kPanel);
  row->spacing = 5;
  Add("A", kCell, &row->sceneObject());
  RectTransform* b = Add("B", kCell, &row->sceneObject());
  engine.RunFrame(1.0f / 60);
  ExpectRect(b->GetWorldRect(), {55, 60, 50, 40});
  b->anchoredPosition = {999, 999};  // an animation may move a placed child...
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(b->anchoredPosition, (Vector2{999, 999})) << "...and an unchanged group leaves it there";
}

TEST_F(UiTest, FittedContentGrowsWithItsRows) {
  struct Case {
    int rows;
    float expectedHeight;  // padding 10 + 10, rows of 40, spacing 5
  };
  // No rows leave just the padding, with no negative spacing; three give 20 + 3 * 40 + 2 * 5 =
  // 150.
  static constexpr Case kCases[] = {{0, 20}, {1, 60}, {3, 150}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.rows);
    // Stretched across the top with its pivot on the top edge, so a change of height moves only
    // the bottom edge.
    RectTransform* column = Add("Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10}});
    auto* group = column->sceneObject().AddComponent<VerticalLayoutGroup>();
    group->padding = {0, 0, 10, 10};
    group->spacing = 5;
    column->sceneObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < c.rows; ++i) Add("Row", kCell, &column->sceneObject());
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
    EXPECT_FLOAT_EQ(column->rect().height, c.expectedHeight);
    EXPECT_FLOAT_EQ(column->rect().width, 540) << "the unfitted axis keeps its stretch";
    ExpectRect(column->GetWorldRect(), {0, 960 - c.expectedHeight, 540, c.expectedHeight});
    engine.DestroyImmediate(&column->sceneObject());
  }
}
