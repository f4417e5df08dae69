#pragma once
// A sprite drawn in the scene (not on a canvas): the picture, a tint and an optional material.
#include "platform/core/Component.h"
#include "platform/graphics/Material.h"
#include "platform/base/Math.h"
#include "platform/ui/Sprite.h"

class SpriteRenderer : public Behaviour {
  MR_OBJECT(SpriteRenderer, Behaviour)
 public:
  Handle<Sprite> sprite;
  Color color = Color::White();
  /// Drawn through this material; none for the default sprite material. Not owned.
  Handle<Material> material;

  static void Reflect(Reflector& r) {
    r.Field("sprite", &SpriteRenderer::sprite).Field("color", &SpriteRenderer::color);
    r.Field("material", &SpriteRenderer::material);
  }
};
