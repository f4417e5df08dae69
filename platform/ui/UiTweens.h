#pragma once
// The interface tweens of the tween engine: a rect transform's anchored 3D position and an
// image's colour. Header-only, so the UI library itself needs no link to the tween engine.
//
// The rect transform is the target of its move, so Tweens::Kill(rect) stops it; a scale tween
// targets the Transform and needs Tweens::Kill(transform). The colour has the image as its
// target and is stopped only by Tweens::Kill(image).
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Tweens {

/// Anchored 3D position of `rect` to `end` over `duration` seconds, without snapping.
inline Tween AnchorPos3D(RectTransform* rect, Vector3 end, float duration) {
  return To(
      rect, [](Object& o) { return static_cast<RectTransform&>(o).anchoredPosition3D(); },
      [](Object& o, Vector3 v) { static_cast<RectTransform&>(o).SetAnchoredPosition3D(v); }, end, duration);
}

/// Colour of `image` to `end` over `duration` seconds.
inline Tween ImageColor(Image* image, Color end, float duration) {
  return To(
      image, [](Object& o) { return static_cast<Image&>(o).color; },
      [](Object& o, Color c) { static_cast<Image&>(o).color = c; }, end, duration);
}

}  // namespace Tweens
