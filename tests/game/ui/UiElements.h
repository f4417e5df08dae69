#pragma once
// A fresh engine with a screen-sized canvas, and interface elements made under it inactive,
// so a test sets their fields before their creation and enable steps run.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

class UiElementsTest : public ::testing::Test {
 protected:
  UiElementsTest() {
    engine.screen().width = 540;
    engine.screen().height = 960;
    MakeCanvas();
  }
  /// A scene load takes the canvas with the rest of the scene; elements made after it get a new one.
  SceneObject* LiveCanvas() {
    if (!canvas) MakeCanvas();
    return canvas.Get();
  }
  void MakeCanvas() {
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  /// An inactive element with a RectTransform under `parent` (the canvas by default).
  SceneObject* Element(const char* name, SceneObject* parent = nullptr, bool active = false) {
    SceneObject* o = engine.CreateObject(name, &(parent ? parent : LiveCanvas())->transform());
    if (!active) o->SetActive(false);
    o->AddComponent<RectTransform>();
    return o;
  }
  /// Runs frames of 1/20 s for about `seconds`.
  void Run(float seconds) {
    for (int i = 0; i < int(seconds * 20 + 0.5f); ++i) engine.RunFrame(0.05f);
  }

  Engine engine;
  Handle<SceneObject> canvas;
};
