#pragma once
// Drawable interface elements: the common colour, material and pointer-target flag, and the
// image and text label built on them. They hold what a renderer needs; nothing draws here.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/graphics/Material.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTypes.h"

class RectTransform;

class Graphic : public Behaviour {
  MR_OBJECT(Graphic, Behaviour)
 public:
  Color color = Color::White();
  /// Takes part in pointer hit tests.
  bool raycastTarget = true;
  /// Drawn through this material; none for the default UI material.
  Handle<Material> material;

  static void Reflect(Reflector& r);
  RectTransform* rectTransform() const;
  /// The element can be hit at that screen point: enabled, active, a target, and on it.
  bool IsHitAt(Vector2 screen) const;
};

enum class ImageType : int32_t { Simple, Sliced, Tiled, Filled };
MR_ENUM_NAMES(ImageType, {"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3})
enum class FillMethod : int32_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
MR_ENUM_NAMES(FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4})

/// Fill origins. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner
/// 0 lower left, 1 upper left, 2 upper right, 3 lower right. Radial180 and Radial360: the
/// edge 0 bottom, 1 left, 2 top, 3 right.
class Image : public Graphic {
  MR_OBJECT(Image, Graphic)
 public:
  Handle<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int32_t fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  static void Reflect(Reflector& r);
  /// The drawn fraction, always within [0, 1]; the setter clamps.
  float fillAmount() const { return Mathf::Clamp01(fillAmount_); }
  void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
  /// Whether a point of the image, in fractions of its rectangle (0..1 each way), is drawn.
  /// Images that are not Filled draw everywhere.
  bool FillCovers(Vector2 uv) const;

  void OnCreate() override { SetFillAmount(fillAmount_); }

 private:
  float fillAmount_ = 1.0f;
};

class Text : public Graphic {
  MR_OBJECT(Text, Graphic)
 public:
  std::string text;
  /// Font asset name; empty for the default font.
  std::string font;
  int32_t fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// A ring of this colour around every glyph, outlineWidth reference pixels wide, so the text
  /// reads over any background; none while its alpha or the width is 0. Fades with the colour.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;

  static void Reflect(Reflector& r);
};
