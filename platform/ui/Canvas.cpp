/*
 * Works out how many pixels make one canvas unit and keeps the root canvas's RectTransform at the
 * size of the screen in those units. The pixel size comes from the screen or its safe area, the
 * scale is derived from it, and the canvas size is their quotient. Creation and each frame go
 * through SyncRect, so a resized screen reaches the layout without any other call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

void Canvas::Reflect(Reflector& r) {
  r.Field("uiScaleMode", &Canvas::uiScaleMode).Field("scaleFactor", &Canvas::scaleFactor);
  r.Field("referenceResolution", &Canvas::referenceResolution);
  r.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight).Field("sortingOrder", &Canvas::sortingOrder);
  r.Field("fitWidth", &Canvas::fitWidth).Field("keepToSafeArea", &Canvas::keepToSafeArea);
}

Vector2 Canvas::pixelSize() const {
  const Screen& s = screen();
  if (keepToSafeArea) {
    const Rect area = s.SafeArea();
    return {area.width, area.height};
  }
  return {float(s.width), float(s.height)};
}

Vector2 Canvas::pixelOrigin() const {
  if (!keepToSafeArea) return {};
  const Rect area = screen().SafeArea();
  return {area.x, area.y};
}

float Canvas::scaleFactorNow() const {
  const Vector2 px = pixelSize();
  const ScaleInputs from{uiScaleMode, scaleFactor, matchWidthOrHeight, referenceResolution, px, fitWidth ? 1u : 0u};
  // Compared bit for bit: the scale is a function of these bits alone.
  static_assert(sizeof(ScaleInputs) == 8 * sizeof(float), "no padding");
  // The pixel size is part of the key, so a resize or a field change makes the next call compute
  // afresh; nothing has to clear the cache.
  if (scaleKnown_ && std::memcmp(&from, &scaleFrom_, sizeof from) == 0) return scale_;
  float scale = scaleFactor;
  if (uiScaleMode == CanvasScaleMode::ScaleWithScreenSize) {
    if (referenceResolution.x > 0 && referenceResolution.y > 0 && px.x > 0 && px.y > 0) {
      const float m = Mathf::Clamp01(matchWidthOrHeight);
      const float logW = std::log2(px.x / referenceResolution.x);
      const float logH = std::log2(px.y / referenceResolution.y);
      // Mixing in logarithms gives a geometric mean: for 1600x600 against 800x600 with a match of
      // 0.5, the ratios 2 and 1 give about 1.41.
      scale = std::exp2(logW + (logH - logW) * m);
      const float widthRatio = px.x / referenceResolution.x;
      // The aspect ratios are compared by cross products. 1080x2400 against 1080x1920 at match 1
      // would scale by 1.25; the cap brings it back to 1.
      if (fitWidth && px.x * referenceResolution.y < px.y * referenceResolution.x) scale = std::min(scale, widthRatio);
    }
  }
  scale_ = scale > 0 && std::isfinite(scale) ? scale : 1.0f;
  scaleFrom_ = from;
  scaleKnown_ = true;
  return scale_;
}

Vector2 Canvas::canvasSize() const { return pixelSize() / scaleFactorNow(); }

bool Canvas::isRootCanvas() const {
  if (const RectTransform* rt = GetComponent<RectTransform>()) {
    const Canvas* root = rt->rootCanvas();
    return root && &root->sceneObject() == &sceneObject();
  }
  // Without a RectTransform the ancestors are walked directly; a canvas on any of them makes this
  // one nested.
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->sceneObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::SyncRect() {
  if (!isRootCanvas()) return;
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // With both anchors on one point they span nothing, so sizeDelta is the whole size.
  rt->anchorMin = rt->anchorMax = Vector2{};
  rt->anchoredPosition = Vector2{};
  rt->sizeDelta = canvasSize();
}

void Canvas::OnCreate() {
  if (!GetComponent<RectTransform>()) sceneObject().AddComponent<RectTransform>();
  SyncRect();
}
