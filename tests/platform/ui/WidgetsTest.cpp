/*
 * Exercises the slider, button, image and scroll widgets directly through their setters and
 * callbacks, without queued input or frames run by the tests. The fixture's Add helper creates the
 * widgets and its engine owns the scene they live in. Most table-driven tests reuse one widget
 * across their rows, so each row sets again whatever an earlier row may have changed. The checks
 * read back clamped values, listener calls, anchors, fill coverage or world rectangles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiFixture.h"

TEST_F(UiTest, SliderValueIsClampedToItsRange) {
  struct Case {
    float min, max;
    bool whole;
    float input, expected;
  };
  static constexpr Case kCases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1}, {0, 1, false, -2, 0},    {0, 100, false, 62.5f, 62.5f},
      {0, 100, true, 62.6f, 63},   {10, 20, false, 5, 10}, {10, 20, false, 25, 20}, {-1, 1, false, -0.5f, -0.5f},
  };
  auto* slider = Add<Slider>("Slider", {});
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "] <- " << c.input);
    // One slider serves all rows, so the value, range and rounding flag are set afresh before the
    // input. The minimum goes in before the maximum; in this row order no new minimum exceeds the
    // maximum left by the row before, so the range is not inverted in between. Rounding must be
    // set before SetValue for 62.6 to become 63.
    slider->SetValueWithoutNotify(c.min);
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.input);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
  }
}

TEST_F(UiTest, SliderNotifiesOnlyWhenTheValueChanges) {
  auto* slider = Add<Slider>("Slider", {});
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&seen](float v) { seen.push_back(v); });
  slider->SetValue(0.5f);
  slider->SetValue(0.5f);  // unchanged: no call
  slider->SetValue(3.0f);  // clamped to 1
  slider->SetValue(1.0f);  // already 1: no call
  // Moves the value to 0.2 without adding to the list, which sets up the next call: lowering the
  // maximum is a range change, yet it must notify because it alters the value.
  slider->SetValueWithoutNotify(0.2f);
  slider->SetMaxValue(0.1f);  // re-clamps 0.2 down to 0.1
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.1f}));
}

// With a range of 10 to 50, the value 20 normalises to (20 - 10) / (50 - 10) = 0.25. The forward
// directions put that in anchorMax, while the reversed ones put 1 - 0.25 = 0.75 in anchorMin. Both
// are exact in binary, so the anchors can be compared with EXPECT_EQ.
TEST_F(UiTest, SliderFillFollowsTheNormalisedValueAlongItsDirection) {
  struct Case {
    SliderDirection direction;
    Vector2 anchorMin, anchorMax;
  };
  static constexpr Case kCases[] = {
      {SliderDirection::LeftToRight, {0, 0}, {0.25f, 1}},
      {SliderDirection::RightToLeft, {0.75f, 0}, {1, 1}},
      {SliderDirection::BottomToTop, {0, 0}, {1, 0.25f}},
      {SliderDirection::TopToBottom, {0, 0.75f}, {1, 1}},
  };
  auto* slider = Add<Slider>("Slider", {});
  RectTransform* fill = Add("Fill", kStretch, &slider->sceneObject());
  slider->fillRect = fill;
  slider->SetMinValue(10);
  slider->SetMaxValue(50);
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.direction));
    // Back to full stretch, so that anchors left by the previous direction cannot pass for this
    // one's result.
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    slider->direction = c.direction;
    slider->SetValue(20);
    // After the first row the value is already 20 and direction is a plain field, so this explicit
    // call is what brings the anchors up to date.
    slider->UpdateVisuals();
    EXPECT_EQ(fill->anchorMin, c.anchorMin);
    EXPECT_EQ(fill->anchorMax, c.anchorMax);
  }
}

TEST_F(UiTest, ButtonRunsListenersInTheOrderAdded) {
  auto* button = Add<Button>("Button", {});
  std::vector<std::string> calls;
  button->onClick.AddListener([&] { calls.push_back("first"); });
  // AddListener returns a handle, and RemoveListener takes it; the remaining listeners keep their
  // order on the second press.
  const int second = button->onClick.AddListener([&] { calls.push_back("second"); });
  button->onClick.AddListener([&] { calls.push_back("third"); });
  button->Press();
  button->onClick.RemoveListener(second);
  button->Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "first", "third"}));
}

// Each row turns off exactly one of the three conditions, so each must block the button by itself,
// both through Press and through the pointer click handler.
TEST_F(UiTest, ButtonThatCannotBePressedCallsNothing) {
  struct Case {
    const char* name;
    bool interactable, enabled, active;
  };
  static constexpr Case kCases[] = {
      {"not interactable", false, true, true},
      {"disabled", true, false, true},
      {"inactive", true, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto* button = Add<Button>("Button", {});
    int calls = 0;
    button->onClick.AddListener([&calls] { ++calls; });
    button->interactable = c.interactable;
    button->SetEnabled(c.enabled);
    button->sceneObject().SetActive(c.active);
    button->Press();
    PointerEventData data;
    button->OnPointerClick(data);
    EXPECT_EQ(calls, 0);
    // The listener holds a reference to calls, which ends with this iteration, so the button is
    // destroyed before the next row.
    engine.DestroyImmediate(&button->sceneObject());
  }
}

TEST_F(UiTest, ListenerAddedDuringAClickRunsFromTheNextClick) {
  auto* button = Add<Button>("Button", {});
  int late = 0;
  // Every press adds one more late listener. The first press adds one that does not run yet; the
  // second runs that one and adds another, so late is 1 although two are registered by then.
  button->onClick.AddListener([&] { button->onClick.AddListener([&late] { ++late; }); });
  button->Press();
  EXPECT_EQ(late, 0);
  button->Press();
  EXPECT_EQ(late, 1);
}

TEST_F(UiTest, ImageFillAmountStaysWithinZeroAndOne) {
  static constexpr float kCases[][2] = {{0.3f, 0.3f}, {1.5f, 1}, {-2, 0}, {1, 1}, {0, 0}};
  auto* image = Add<Image>("Image", {});
  for (const auto& c : kCases) {
    SCOPED_TRACE(c[0]);
    image->SetFillAmount(c[0]);
    EXPECT_FLOAT_EQ(image->fillAmount(), c[1]);
  }
}

// Points are (u, v) with v growing upwards, so a vertical fill of 0.5 from origin 0 covers v =
// 0.4. The radial rows use pairs on either side of the sweep's edge, and flipping direction or
// origin moves the covered quadrant: clockwise from origin 2, the top, a quarter covers the upper
// right. At amount 0 the point (0.5, 0.1) lies on the starting line itself and must still be
// uncovered.
TEST_F(UiTest, FilledImageCoversTheFilledPartOnly) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 uv;
    bool covered;
  };
  static constexpr Case kCases[] = {
      {FillMethod::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, true},
      {FillMethod::Horizontal, 0, true, 0.3f, {0.4f, 0.5f}, false},
      {FillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, true},
      {FillMethod::Horizontal, 1, true, 0.3f, {0.2f, 0.5f}, false},
      {FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.4f}, true},
      {FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.4f}, false},
      // A quarter of a full turn from the bottom, clockwise, covers the lower-left quadrant.
      {FillMethod::Radial360, 0, true, 0.25f, {0.25f, 0.2f}, true},
      {FillMethod::Radial360, 0, true, 0.25f, {0.75f, 0.2f}, false},
      {FillMethod::Radial360, 0, false, 0.25f, {0.75f, 0.2f}, true},
      {FillMethod::Radial360, 2, true, 0.25f, {0.75f, 0.8f}, true},
      {FillMethod::Radial180, 0, true, 0.5f, {0.2f, 0.3f}, true},
      {FillMethod::Radial180, 0, true, 0.5f, {0.8f, 0.3f}, false},
      {FillMethod::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, true},
      {FillMethod::Radial90, 0, true, 0.5f, {0.8f, 0.2f}, false},
      {FillMethod::Radial360, 0, true, 0, {0.5f, 0.1f}, false},
      {FillMethod::Radial360, 0, true, 1, {0.9f, 0.1f}, true},
  };
  auto* image = Add<Image>("Image", {});
  image->type = ImageType::Filled;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << int(c.method) << " origin " << c.origin << " amount " << c.amount << " at "
                                    << c.uv.x << "," << c.uv.y);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    EXPECT_EQ(image->FillCovers(c.uv), c.covered);
  }
  // The fill amount applies to the Filled type only: a Simple image at amount 0 still covers its
  // centre.
  image->type = ImageType::Simple;
  image->SetFillAmount(0);
  EXPECT_TRUE(image->FillCovers({0.5f, 0.5f}));
}

TEST_F(UiTest, ScrollPositionPlacesTheContentAgainstTheViewportEdges) {
  auto* scroll = Add<ScrollRect>("Scroll", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 300}});
  // The content hangs from the view's top edge, stretches to its width and is 900 high against
  // 300, which leaves 600 to scroll. Position 1 lines up the tops and 0 the bottoms; 0.5 leaves
  // 300 hidden at either end, so the centres meet.
  RectTransform* content = Add("Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 900}}, &scroll->sceneObject());
  scroll->content = content;
  const Rect view = scroll->GetComponent<RectTransform>()->GetWorldRect();

  scroll->SetNormalizedPosition({0, 1});
  EXPECT_NEAR(content->GetWorldRect().Max().y, view.Max().y, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);

  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->GetWorldRect().y, view.y, 1e-3f);

  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->GetWorldRect().Center().y, view.Center().y, 1e-3f);
  // The content is as wide as the view: nothing to scroll sideways.
  EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
}
