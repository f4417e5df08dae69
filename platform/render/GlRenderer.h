#pragma once
// The GL renderer: draws every enabled MeshRenderer in its colour, lit by the first directional
// light, from the main camera; then runs the camera's after-render steps over the picture and
// shows it. The frame is drawn into an offscreen target first so the after-render steps and
// screenshots read exactly what the window shows.
//
// After-render steps run on the CPU (the picture is read back, handed to the steps, uploaded
// again): slower than a shader pass, but the same code path as the headless build.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Rendering.h"

class Window;

class GlRenderer : public RenderBackend {
 public:
  /// `window` must be open and outlive the renderer.
  explicit GlRenderer(Window& window);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Compiles the shaders and uploads the meshes; false with an error line on failure.
  bool Init();
  void Render(Engine& engine) override;
  /// Shows each frame in the window (on by default; tests may only read frames back).
  void SetPresent(bool present) { present_ = present; }

  /// The last drawn frame, row 0 at the bottom; false when nothing was drawn yet.
  bool ReadFrame(RenderImage& out) const;
  /// Writes the last drawn frame as a PNG; false with an error line on failure.
  bool SaveScreenshot(const std::string& path) const;
  int framesDrawn() const { return framesDrawn_; }

 private:
  struct Mesh {
    uint32_t vao = 0, vbo = 0;
    int count = 0;
  };
  void EnsureTarget(int w, int h);
  void DrawScene(Engine& engine, const Camera& camera);
  void RunImageSteps(const Camera& camera);

  Window& window_;
  uint32_t program_ = 0;
  int uModel_ = -1, uViewProj_ = -1, uColor_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1;
  Mesh meshes_[5];
  uint32_t fbo_ = 0, colorTex_ = 0, depthRb_ = 0;
  int targetW_ = 0, targetH_ = 0;
  bool present_ = true;
  bool ready_ = false;
  int framesDrawn_ = 0;
  RenderImage scratch_;
};
