/*
 * Fixes the screen at 540 x 960 before the canvas is made, builds each test element with its
 * RectTransform ahead of the requested component, and compares rectangles to within a thousandth.
 */
#pragma once
// A screen-sized canvas in a fresh engine, and a helper that adds placed elements under it.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

struct Placement {
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position, size{100, 100};
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    engine.screen().width = 540;
    engine.screen().height = 960;
    canvasObject = engine.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }

  template <class T = RectTransform>
  T* Add(const char* name, const Placement& p, SceneObject* parent = nullptr) {
    // A null parent means the canvas.
    SceneObject* o = engine.CreateObject(name, &(parent ? parent : canvasObject)->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->pivot = p.pivot;
    rt->anchoredPosition = p.position;
    rt->sizeDelta = p.size;
    // The RectTransform already exists here, so asking for that type returns it and does not add a
    // second.
    if constexpr (std::is_same_v<T, RectTransform>) return rt;
    else return o->AddComponent<T>();
  }

  static void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
  }

  Engine engine;
  SceneObject* canvasObject;
  Canvas* canvas;
};

// Anchors at opposite corners with no extra size make the element exactly fill its parent.
inline constexpr Placement kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
