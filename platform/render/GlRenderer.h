#pragma once
// The GL renderer: draws every enabled MeshRenderer in its colour, lit by the first directional
// light, from the main camera, with particle effects as billboards and a bob for models whose
// animation controller runs; then the camera's after-render steps, then the interface on top.
// The frame is drawn into an offscreen target first so the after-render steps and screenshots
// read exactly what the window shows.
//
// After-render steps: a step that acts as the engine's grayscale blit is recognised by
// running it on a few probe pixels (its output reveals the blend) and done by a shader pass;
// any other step gets the general path, the picture read back, handed to the step on the
// CPU and uploaded again (such a step runs once more on its first frame, for the probe).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Rendering.h"

class Window;
class UiRenderer;
class AnimationController;
struct Mat4;
struct MeshVertex;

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
  /// After-render steps done as shader passes / through the CPU read-back, since the start.
  int gpuImageSteps() const { return gpuSteps_; }
  int cpuImageSteps() const { return cpuSteps_; }

 private:
  struct Mesh {
    uint32_t vao = 0, vbo = 0;
    int count = 0;
  };
  /// A triangle list on the GPU.
  static Mesh Upload(const std::vector<MeshVertex>& v);
  /// The renderer's mesh asset, uploaded on first use, else its primitive.
  const Mesh& MeshFor(const MeshRenderer& r);
  bool InitPostProcess();
  void EnsureTarget(int w, int h);
  void DrawScene(Engine& engine, const Camera& camera, const Mat4& viewProj);
  void DrawParticles(Engine& engine, const Camera& camera, const Mat4& viewProj);
  void AdvanceRunCycles(Engine& engine);
  /// Model matrix with the run-cycle bob of the controller above the renderer, if any.
  Mat4 ModelOf(const MeshRenderer& r) const;
  void RunImageSteps(const Camera& camera);
  void GreyPass(float blend);
  void RunCpuSteps(const std::vector<Behaviour*>& steps, size_t first);

  Window& window_;
  uint32_t program_ = 0;
  int uModel_ = -1, uViewProj_ = -1, uColor_ = -1, uLightDir_ = -1, uLightColor_ = -1, uAmbient_ = -1;
  Mesh meshes_[5];
  std::unordered_map<const MeshAsset*, Mesh> assetMeshes_;
  uint32_t fbo_ = 0, colorTex_ = 0, depthRb_ = 0;
  uint32_t postFbo_ = 0, postTex_ = 0, greyProgram_ = 0, emptyVao_ = 0;
  int uGreyBlend_ = -1;
  int targetW_ = 0, targetH_ = 0;
  bool present_ = true;
  bool ready_ = false;
  int framesDrawn_ = 0, gpuSteps_ = 0, cpuSteps_ = 0;
  RenderImage scratch_;
  std::unique_ptr<UiRenderer> ui_;
  std::vector<Handle<Behaviour>> cpuOnlySteps_;
  std::unordered_map<const AnimationController*, float> runPhase_;
};
