#pragma once
// A picture for interface images: a named data asset with its size in pixels and either an
// image file (path under content/) or, for procedural pictures, a plain colour.
#include "platform/core/DataAsset.h"
#include "platform/base/Math.h"

class Sprite : public DataAsset {
  MR_OBJECT(Sprite, DataAsset)
 public:
  Vector2 size{100, 100};
  /// Image file under the content folder; empty for a procedural sprite.
  std::string texture;
  /// Fill of a procedural sprite, and tint of a textured one.
  Color color = Color::White();
  Vector2 pivot{0.5f, 0.5f};
  /// Nine-slice borders in pixels: left, bottom, right, top.
  Vector4 border;
  float pixelsPerUnit = 100.0f;

  static void Reflect(Reflector& r) {
    r.Field("size", &Sprite::size).Field("texture", &Sprite::texture).Field("color", &Sprite::color);
    r.Field("pivot", &Sprite::pivot).Field("border", &Sprite::border);
    r.Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
  }
  bool isProcedural() const { return texture.empty(); }
};
