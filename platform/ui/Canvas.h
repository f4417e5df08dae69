#pragma once
// The root of an interface: its RectTransform covers the screen, measured in canvas units
// (pixels divided by the scale factor). Elements under it are drawn parent first, children
// in sibling order; canvases with a higher sortingOrder are drawn over lower ones.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/base/Math.h"

enum class CanvasScaleMode : int32_t { ConstantPixelSize, ScaleWithScreenSize };
MR_ENUM_NAMES(CanvasScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1})

class RectTransform;

class Canvas : public Behaviour {
  MR_OBJECT(Canvas, Behaviour)
 public:
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  /// Pixels per canvas unit with ConstantPixelSize.
  float scaleFactor = 1.0f;
  /// With ScaleWithScreenSize: the layout's authored resolution, and 0 to match its width,
  /// 1 to match its height, or a mix (geometric mean of the two ratios).
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0.0f;
  /// With ScaleWithScreenSize: on a screen narrower than the reference's shape (a tall phone
  /// against a 9:16 layout), the scale is at most the width's ratio, so a row authored edge to
  /// edge stays whole on the screen.
  bool fitWidth = true;
  /// Keeps the canvas to the screen's safe area (Screen::safeArea): its rectangle, and the scale
  /// ScaleWithScreenSize finds, are the safe area's, so elements anchored to its edges stay clear
  /// of a notch, rounded corners and a home bar. What is drawn outside it (the 3D view) is not.
  bool keepToSafeArea = false;
  int32_t sortingOrder = 0;

  static void Reflect(Reflector& r);

  /// The scale in force for the present screen; a non-positive result falls back to 1.
  float scaleFactorNow() const;
  /// The size in pixels of what the canvas covers: the screen, or its safe area.
  Vector2 pixelSize() const;
  /// The screen pixel (origin bottom left) of the canvas's lower-left corner: 0, or the safe area's.
  Vector2 pixelOrigin() const;
  /// Screen size in canvas units.
  Vector2 canvasSize() const;
  /// True when no canvas sits above this one.
  bool isRootCanvas() const;
  /// Writes the screen-covering placement into the own RectTransform (creation, each frame).
  void SyncRect();

  void OnCreate() override;
  void OnFrame() override { SyncRect(); }

 private:
  // The last scale found and what it was found from (the fields and the pixel size): the
  // interface asks for it at every rectangle of every element, and it takes two logarithms
  // and a power.
  struct ScaleInputs {  // four-byte fields only: no padding, so compared as bytes
    CanvasScaleMode mode;
    float scaleFactor, matchWidthOrHeight;
    Vector2 referenceResolution, pixels;
    uint32_t fitWidth;
  };
  mutable ScaleInputs scaleFrom_{};
  mutable float scale_ = 0;
  mutable bool scaleKnown_ = false;
};
