#pragma once
// A real GL window (X display, Xvfb or SDL's offscreen driver) with a renderer, a camera and
// three boxes: red left, green centre, blue right. Tests skip when no context can be had.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/graphics/Rendering.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/GlRenderer.h"
#include "platform/backends/sdl/Window.h"

constexpr float kCameraDistance = 10;
constexpr float kBoxX = 2;

struct BoxCase {
  const char* name;
  float x;
  Color color;
  int channel;  // the channel that must dominate
};
constexpr BoxCase kBoxes[] = {
    {"red", -kBoxX, {1, 0, 0, 1}, 0}, {"green", 0, {0, 1, 0, 1}, 1}, {"blue", kBoxX, {0, 0, 1, 1}, 2}};

inline float Channel(const Color& c, int k) { return k == 0 ? c.r : (k == 1 ? c.g : c.b); }

// The camera on a dark background, a sun and the three boxes; returns the camera.
inline Camera* AddBoxScene(Engine& engine) {
  SceneObject* cam = engine.CreateObject("Camera");
  cam->transform().SetPosition({0, 0, -kCameraDistance});
  Camera* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
  SceneObject* sun = engine.CreateObject("Sun");
  sun->transform().SetRotation(Quaternion::Euler(30, 20, 0));
  sun->AddComponent<Light>();
  for (const BoxCase& b : kBoxes) {
    SceneObject* box = engine.CreateObject(b.name);
    box->transform().SetPosition({b.x, 0, 0});
    box->AddComponent<MeshRenderer>()->color = b.color;
  }
  return camera;
}

// Mixes the picture towards grey like the game's camera effect does (registered by one test file).
class TestBlackAndWhite : public Behaviour {
  MR_OBJECT(TestBlackAndWhite, Behaviour)
 public:
  float intensity = 0.5f;
  void OnImageRendered(RenderImage& source, RenderImage& destination) override {
    if (intensity == 0) return Graphics::Blit(source, destination);
    Material m(Shader::Find(Shader::kGrayscale));
    m.SetFloat("_bwBlend", intensity);
    Graphics::Blit(source, destination, m);
  }
};

class RenderScene : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!window.Open({.hidden = true})) GTEST_SKIP() << "no display or GL context";
    renderer = std::make_unique<GlRenderer>(window);
    if (!renderer->Init()) GTEST_SKIP() << "GL 3.3 / GLES 3.0 shaders unavailable";
    renderer->SetReadBack(true);
    engine.Attach(renderer.get());
    camera = AddBoxScene(engine);
  }
  void TearDown() override { engine.Attach<GlRenderer>(nullptr); }

  // Pixel where a point on the x axis at depth 0 lands, from the camera's field of view.
  Color PixelAt(const RenderImage& img, float worldX) const {
    float aspect = float(img.width) / float(img.height);
    float ndc = worldX / (kCameraDistance * std::tan(camera->fieldOfView * Mathf::Deg2Rad / 2) * aspect);
    int px = int((ndc + 1) / 2 * float(img.width));
    return img.At(px, img.height / 2);
  }

  RenderImage Frame() {
    engine.RunFrame(1.0f / 60);
    RenderImage img;
    EXPECT_TRUE(renderer->ReadFrame(img));
    return img;
  }

  Window window;
  std::unique_ptr<GlRenderer> renderer;
  Engine engine;
  Camera* camera = nullptr;
};
