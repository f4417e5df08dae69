#pragma once
// Scene components the renderer draws: camera, light and mesh renderer, and the image the
// camera hands to its after-render steps. They are plain data here so the headless engine (and
// the tests) run the same scenes as the window build; platform/render draws them.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/graphics/Material.h"
#include "platform/base/Math.h"
#include "platform/graphics/MeshAsset.h"

/// A rendered picture: linear RGBA floats, row-major, row 0 at the bottom.
struct RenderImage {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;

  RenderImage() = default;
  RenderImage(int w, int h, Color fill = Color::Clear()) { Resize(w, h, fill); }
  /// Sets the size and fills every pixel (negative sizes count as 0).
  void Resize(int w, int h, Color fill = Color::Clear());
  bool empty() const { return pixels.empty(); }
  Color& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  const Color& At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

/// Perspective camera. After it renders, the behaviours on its object that implement
/// OnImageRendered run in component order, each reading the previous one's output.
class Camera : public Behaviour {
  MR_OBJECT(Camera, Behaviour)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  /// The vertical field of view for a picture `aspect` wide (width over height): the authored
  /// one, opened up on pictures narrower than 9:16 so the sides of the authored view stay in
  /// sight. Wider pictures keep it and show more at the sides: never a stretched picture.
  float fieldOfViewFor(float aspect) const;
  /// The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();
  /// The enabled after-render steps on this camera's object, in component order.
  std::vector<Behaviour*> ImageSteps() const;
  /// Runs the after-render steps over `image` in place. Each step gets a cleared destination
  /// of the same size, so a step that writes nothing yields a transparent image.
  void RunImageSteps(RenderImage& image) const;

  static void Reflect(Reflector& r) {
    r.Field("fieldOfView", &Camera::fieldOfView);
    r.Field("nearClipPlane", &Camera::nearClipPlane);
    r.Field("farClipPlane", &Camera::farClipPlane);
    r.Field("backgroundColor", &Camera::backgroundColor);
  }
};

enum class LightType : int32_t { Directional, Point };
MR_ENUM_NAMES(LightType, {"Directional", 0}, {"Point", 1})

class Light : public Behaviour {
  MR_OBJECT(Light, Behaviour)
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;  // point lights only, world units

  /// The first enabled directional light, or null.
  static Light* FirstDirectional();

  static void Reflect(Reflector& r) {
    r.Field("type", &Light::type);
    r.Field("color", &Light::color);
    r.Field("intensity", &Light::intensity);
    r.Field("range", &Light::range);
  }
};

enum class PrimitiveMesh : int32_t { Box, Sphere, Capsule, Cylinder, Plane };
MR_ENUM_NAMES(PrimitiveMesh, {"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4})

/// Draws a unit primitive under the object's transform, tinted by `color` times the
/// material's "_Color".
class MeshRenderer : public Behaviour {
  MR_OBJECT(MeshRenderer, Behaviour)
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Color color = Color::White();
  /// A mesh asset drawn instead of the primitive when set.
  Handle<MeshAsset> sharedMesh;

  Material* sharedMaterial() const { return sharedMaterial_.Get(); }
  void SetSharedMaterial(Material* m);
  /// This renderer's own copy of the shared material, made on first use; changing it leaves
  /// other renderers alone. Without a shared material the copy is over the standard shader.
  Material* material();
  /// What the renderer draws with: its own copy if made, else the shared material (may be null).
  const Material* activeMaterial() const;
  /// `color` times the active material's tint.
  Color DrawColor() const;

  static void Reflect(Reflector& r) {
    r.Field("mesh", &MeshRenderer::mesh);
    r.Field("color", &MeshRenderer::color);
    r.Field("sharedMesh", &MeshRenderer::sharedMesh);
    r.Field("sharedMaterial", &MeshRenderer::sharedMaterial_, FieldFlags::Authored);
  }

 private:
  Handle<Material> sharedMaterial_;
  std::unique_ptr<Material> instance_;
};
