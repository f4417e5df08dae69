/*
 * Loads a sprite asset and a menu scene from JSON text, then checks that the authored types,
 * fields and references arrive on live components. The sprite goes in first because the scene
 * names it as an asset; the scene's objects are then looked up by name, compared with the JSON and
 * driven by a queued tap for one frame. A second scene holds a string where a number belongs and
 * must be refused with an error and no object left behind. Each test builds its own Engine, with a
 * LogCapture that supplies failure messages or the error to check.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/data/Assets.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace {
// Ids number objects and components in one sequence: ref 4 points at a component, the Image, while
// refs 7 and 9 point at objects and are expected to resolve to their RectTransform. Two numbers
// lie outside their range, slider value 250 with maximum 100 and fillAmount 4, and are expected
// back as 100 and 1. The Play rectangle and reference resolution feed the pixel and tap
// coordinates in the test, so they must change together.
constexpr const char* kMenu = R"({
  "name": "Menu",
  "objects": [
    {"id": 1, "name": "EventSystem", "components": [{"type": "EventSystem"}]},
    {"id": 2, "name": "Canvas", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920]}}],
     "children": [
       {"id": 3, "name": "Play", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                "anchoredPosition": [100, 200], "sizeDelta": [400, 120]}},
           {"id": 4, "type": "Image", "fields": {"sprite": {"asset": "ButtonBack"}, "color": [1, 0.5, 0, 1]}},
           {"type": "Button", "fields": {"targetGraphic": {"ref": 4}}}],
        "children": [
          {"id": 5, "name": "Label", "components": [
              {"type": "RectTransform"},
              {"type": "Text", "fields": {"text": "Play", "fontSize": 40, "alignment": "MiddleCenter",
                                          "raycastTarget": false}}]}]},
       {"id": 6, "name": "Progress", "components": [
           {"type": "RectTransform"},
           {"type": "Slider", "fields": {"minValue": 0, "maxValue": 100, "value": 250, "fillRect": {"ref": 7}}}],
        "children": [{"id": 7, "name": "Fill", "components": [{"type": "RectTransform"}]}]},
       {"id": 8, "name": "Gallery", "components": [
           {"type": "RectTransform"},
           {"type": "ScrollRect", "fields": {"content": {"ref": 9}, "horizontal": false}}],
        "children": [{"id": 9, "name": "Content", "components": [
            {"type": "RectTransform"},
            {"type": "VerticalLayoutGroup", "fields": {"spacing": 12, "childAlignment": "UpperCenter",
                                                       "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4}}},
            {"type": "GridLayoutGroup", "enabled": false, "fields": {"cellSize": [64, 32], "constraint": "FixedColumnCount"}}
        ]}]},
       {"id": 10, "name": "Meter", "components": [
           {"type": "RectTransform"},
           {"type": "Image", "fields": {"type": "Filled", "fillMethod": "Horizontal", "fillAmount": 4}}]}
     ]}
  ]
})";

constexpr const char* kSpriteAsset = R"({"type": "Sprite", "name": "ButtonBack",
  "fields": {"size": [256, 64], "texture": "sprites/button.png", "border": {"x": 8, "y": 8, "z": 8, "w": 8}}})";
}  // namespace

TEST(UiSceneFile, CanvasSceneLoadsWithEveryUiTypeByName) {
  Engine engine;
  LogCapture log;
  // Captured before the first load so that a failed assertion can print the last logged line; the
  // empty check guards back(), which is undefined on an empty container.
  Object* sprite = SceneFile::LoadAssetText(engine, kSpriteAsset, "ButtonBack.json");
  ASSERT_NE(sprite, nullptr) << (log.lines.empty() ? "" : log.lines.back().text);
  ASSERT_TRUE(SceneFile::LoadSceneText(engine, kMenu, "menu.json")) << (log.lines.empty() ? "" : log.lines.back().text);

  // The loader hands back a plain Object, so the cast shows that the "type" string selected the
  // Sprite class.
  auto* spriteAsset = dynamic_cast<Sprite*>(sprite);
  ASSERT_NE(spriteAsset, nullptr);
  EXPECT_EQ(spriteAsset->size, (Vector2{256, 64}));
  EXPECT_EQ(spriteAsset->texture, "sprites/button.png");
  EXPECT_FALSE(spriteAsset->isProcedural());

  SceneObject* play = engine.FindObject("Play");
  ASSERT_NE(play, nullptr);
  auto* button = play->GetComponent<Button>();
  auto* image = play->GetComponent<Image>();
  ASSERT_TRUE(button && image);
  // Pointer equality shows that the reference resolved to the very Image on this object and not to
  // a copy.
  EXPECT_EQ(button->targetGraphic.Get(), image);
  EXPECT_EQ(image->sprite.Get(), spriteAsset);
  EXPECT_EQ(image->color, (Color{1, 0.5f, 0, 1}));
  {
    // 540 x 960 against 1080 x 1920: half a pixel per canvas unit.
    const Rect r = play->GetComponent<RectTransform>()->GetWorldRect();
    // The authored position (100, 200) and size (400, 120) are halved to (50, 100) and (200, 60),
    // so the button spans x 50 to 250 and y 100 to 160 in pixels.
    EXPECT_NEAR(r.x, 50, 1e-3f);
    EXPECT_NEAR(r.y, 100, 1e-3f);
    EXPECT_NEAR(r.width, 200, 1e-3f);
    EXPECT_NEAR(r.height, 60, 1e-3f);
  }

  auto* label = engine.FindObject("Label")->GetComponent<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Play");
  EXPECT_EQ(label->fontSize, 40);
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(label->raycastTarget);

  auto* slider = engine.FindObject("Progress")->GetComponent<Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->value(), 100) << "an authored value outside the range is clamped on creation";
  EXPECT_EQ(slider->fillRect.Get(), engine.FindObject("Fill")->GetComponent<RectTransform>());
  // The clamped value 100 in the range 0 to 100 normalises to 1, so the fill reaches the far
  // anchor.
  EXPECT_EQ(slider->fillRect->anchorMax.x, 1);

  auto* scroll = engine.FindObject("Gallery")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_FALSE(scroll->horizontal);
  SceneObject* content = engine.FindObject("Content");
  EXPECT_EQ(scroll->content.Get(), content->GetComponent<RectTransform>());
  auto* column = content->GetComponent<VerticalLayoutGroup>();
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->spacing, 12);
  EXPECT_EQ(column->childAlignment, TextAnchor::UpperCenter);
  EXPECT_EQ(column->padding.left, 1);
  EXPECT_EQ(column->padding.right, 2);
  EXPECT_EQ(column->padding.top, 3);
  EXPECT_EQ(column->padding.bottom, 4);
  auto* grid = content->GetComponent<GridLayoutGroup>();
  ASSERT_NE(grid, nullptr);
  // "enabled" sits beside "type" in the JSON, not under "fields". The component is still created
  // and found when it is false, and its fields are still filled in.
  EXPECT_FALSE(grid->enabled());
  EXPECT_EQ(grid->cellSize, (Vector2{64, 32}));
  EXPECT_EQ(grid->constraint, GridConstraint::FixedColumnCount);

  auto* meter = engine.FindObject("Meter")->GetComponent<Image>();
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->type, ImageType::Filled);
  EXPECT_EQ(meter->fillMethod, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(meter->fillAmount(), 1);

  ASSERT_NE(engine.FindFirstObjectOfType<EventSystem>(), nullptr);
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  // (60, 110) lies inside the button's pixel rectangle, 10 pixels in from its left and lower
  // edges. Press and release are both queued before the one frame, so that frame must turn the
  // pair into a single click.
  engine.input().QueuePointerDown({60, 110});
  engine.input().QueuePointerUp({60, 110});
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(clicks, 1) << "the loaded scene dispatches taps to its button";
}

TEST(UiSceneFile, UnknownUiFieldIsReportedAndNothingIsLoaded) {
  Engine engine;
  LogCapture log;
  // scaleFactor is a numeric Canvas field, so it is the string "big" that has to be rejected.
  constexpr const char* kBad = R"({"name": "Bad", "objects": [{"id": 1, "name": "Canvas", "components": [
      {"type": "Canvas", "fields": {"scaleFactor": "big"}}]}]})";
  EXPECT_FALSE(SceneFile::LoadSceneText(engine, kBad, "bad.json"));
  EXPECT_FALSE(log.Texts(LogLevel::Error).empty());
  // The object itself is well formed, so finding none shows that a bad component field stops the
  // whole scene and does not leave a partly built Canvas.
  EXPECT_EQ(engine.FindObject("Canvas"), nullptr);
}
