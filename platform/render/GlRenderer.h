#pragma once
// The GL renderer: draws every enabled MeshRenderer in its colour, lit by the first directional
// light, from the main camera, with particle effects as billboards and a bob for models whose
// animation controller runs; then the camera's after-render steps, then the interface on top.
// A frame is drawn straight into the window unless a pass must sample it (a grey blend above
// 0, a CPU step) or nothing is shown; then it goes through an offscreen target. A frame to be
// read back from the window is read from its back buffer before the swap: the offscreen
// frame's pixels, but where a triangle edge crosses a pixel centre (the window's surface may
// be stored upside down, and the fill rule follows the storage).
//
// After-render steps: a step that acts as the engine's grayscale blit is recognised by
// running it on a few probe pixels (its output reveals the blend) and done by a shader pass;
// any other step gets the general path, the picture read back, handed to the step on the
// CPU and uploaded again (such a step runs once more on its first frame, for the probe).
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnginePart.h"
#include "platform/graphics/Rendering.h"
#include "platform/render/Mat4.h"
#include "platform/render/Meshes.h"

class Engine;
class RenderSurface;
class UiRenderer;
class AnimationController;
class ParticleEffect;
struct MeshVertex;
namespace gl {
class ProgramCache;
}

class GlRenderer : public EnginePart {
 public:
  /// `window` must be open and outlive the renderer.
  explicit GlRenderer(RenderSurface& window);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Compiles the shaders and uploads the meshes; false with an error line on failure.
  bool Init();
  /// Init a stage at a time (the scene's programs, the meshes, the interface), for a start-up
  /// in short tasks: true while it goes on, false on a failure as Init; ready() once done.
  bool InitStep();
  bool ready() const { return ready_; }
  /// Before Init, a task ahead of it: asks for the shader programs' compiles, so the GL works on
  /// them while the caller goes on and Init only checks them (gl::StartProgram).
  void StartProgramCompiles();
  /// Before Init: keep the linked shader programs in `file` and take them from there on a
  /// later start (when the GL hands out program binaries). Without it every start compiles.
  void SetProgramCacheFile(std::filesystem::path file) { programCacheFile_ = std::move(file); }
  /// The cache Init used, or nullptr when there was none.
  const gl::ProgramCache* programCache() const { return programCache_.get(); }
  void Render(Engine& engine);
  unsigned hooks() const override { return EnginePart::Render; }
  /// The frame, drawn for an engine it is attached to (`engine.Attach(&renderer)`).
  void OnRender(Engine& engine) override { Render(engine); }
  /// Shows each frame in the window (on by default; tests may only read frames back).
  void SetPresent(bool present) { present_ = present; }
  /// Keeps each frame drawn while on for ReadFrame and SaveScreenshot (off by default: a frame
  /// shown in the window is gone after the swap). Frames not shown are always kept.
  void SetReadBack(bool on) { readBack_ = on; }

  /// The last drawn frame, row 0 at the bottom; false when nothing was drawn yet, or when it
  /// went to the window with read-back off.
  bool ReadFrame(RenderImage& out) const;
  /// Writes the last drawn frame as a PNG; false with an error line on failure.
  bool SaveScreenshot(const std::string& path) const;
  int framesDrawn() const { return framesDrawn_; }
  /// At most `count` new font sizes baked in each frame (negative, the default: no limit), and
  /// whether the last frame left a text out for it: see UiRenderer::LimitFontBakes.
  void LimitFontBakes(int count);
  /// Glyphs baked in each frame while the bakes are limited: see UiRenderer::LimitFontBakeSteps.
  void LimitFontBakeSteps(int steps);
  bool textsWaiting() const;
  /// After-render steps drawn on the GPU (grey blends, with the picture) / through the CPU
  /// read-back, since the start.
  int gpuImageSteps() const { return gpuSteps_; }
  int cpuImageSteps() const { return cpuSteps_; }
  /// Frames whose scene went through the offscreen target, since the start.
  int framesOffscreen() const { return framesOffscreen_; }
  /// Frames drawn with a grey blend (the grey scene program), since the start.
  int framesGreyed() const { return framesGreyed_; }
  /// What the last frame sent to the GL: draw calls, scene triangles and the scene triangles
  /// of each mesh (primitive or asset name; " detail N" for the lower levels), for benchmarks.
  struct FrameStats {
    int draws = 0;
    long triangles = 0;
    std::map<std::string, long> trianglesByMesh;  // keys stay once seen, at 0 when not drawn
  };
  const FrameStats& lastFrameStats() const { return stats_; }

 private:
  struct Mesh {
    uint32_t vao = 0, vbo = 0, ebo = 0;
    int count = 0;   // indices
    Vector3 centre;  // bounding sphere in the mesh's own space
    float radius = 0;
    uint32_t front = 0;  // the winding of outer faces on screen when they can be culled, else 0
    std::string name;
  };
  /// A triangle list on the GPU.
  static Mesh Upload(const std::vector<MeshVertex>& v);
  /// The renderer's mesh asset, uploaded on first use, else its primitive.
  const Mesh& MeshFor(const MeshRenderer& r);
  void EnsureTarget(int w, int h);
  void DrawScene(Engine& engine, const Camera& camera, const Mat4& viewProj);
  void DrawParticles(Engine& engine, const Camera& camera, const Mat4& viewProj);
  void AdvanceRunCycles(Engine& engine);
  /// What a mesh renderer's draw keeps between frames: the animation controllers on its
  /// chain (nearest first, `controllers_[first, first + count)`) until the scene changes, and
  /// its model matrix until its transform moves (unless a run cycle bobs it).
  struct Drawn {
    MeshRenderer* renderer;
    uint32_t firstController, controllers;
    uint64_t stamp;  // the transform's change stamp the matrices were made at; ~0: none
    Mat4 model;
    std::array<float, 9> normal;
    float scale, det;
  };
  /// Rebuilds drawn_ after a scene change.
  void CollectDrawn(Engine& engine);
  /// The model matrix and what DrawScene derives from it, kept while the transform stays.
  void UpdateModel(Drawn& d);
  /// Model matrix with the run-cycle bob of the controller, if it runs.
  Mat4 ModelOf(const MeshRenderer& r, const AnimationController* c, bool& bobbing) const;
  /// Probes the camera's steps: the grey blends before the first other step go into grey_,
  /// drawn with the picture; true when a step is left for the CPU read-back (from cpuFrom_).
  bool PlanImageSteps(const Camera& camera);
  /// Runs the CPU steps on the offscreen picture and leaves the result in `finalFbo`.
  void RunImageSteps(uint32_t finalFbo);
  /// `c` as the framebuffer holds it (clamped), mixed towards its luma by `blend`: the CPU form
  /// of the grey scene program, for the clear colour and the particles.
  static Color Greyed(Color c, float blend);
  bool ReadTarget(RenderImage& out) const;
  void RunCpuSteps(const std::vector<Behaviour*>& steps, size_t first);

  RenderSurface& window_;
  struct SceneProgram {
    uint32_t id = 0;
    int viewProj = -1, lightDir = -1, lightColor = -1, ambient = -1, grey = -1;
  };
  SceneProgram scenePrograms_[2];  // plain, and with the grey blend
  float grey_ = 0;                 // the frame's grey blend, drawn with the picture
  Mesh meshes_[5];
  Mesh lod_[3][kRoundDetailLevels - 1];  // sphere, capsule, cylinder at details 1, 2, ...
  std::unordered_map<const MeshAsset*, Mesh> assetMeshes_;
  struct Instance {
    float model[16], normal[9], color[4];
  };
  struct MeshGroup {
    const Mesh* mesh;
    uint32_t front;
    bool translucent;
    int first, count;
  };
  uint32_t instanceVbo_ = 0;
  size_t instanceBytes_ = 0;                  // the instance buffer's storage
  std::vector<Instance> instances_, sorted_;  // kept between frames: no allocation once warm
  std::vector<const Mesh*> instanceMesh_;
  std::vector<uint32_t> instanceFront_;
  std::vector<uint32_t> groupOf_;
  std::vector<MeshGroup> meshGroups_;
  uint32_t fbo_ = 0, colorTex_ = 0, depthRb_ = 0;
  int targetW_ = 0, targetH_ = 0;
  int frameW_ = 0, frameH_ = 0;
  bool present_ = true, readBack_ = false;
  bool ready_ = false;
  int initStage_ = 0;          // InitStep's next stage
  bool lastInWindow_ = false;  // the last frame went to the window; kept_ holds it if read back
  FrameStats stats_;
  int framesDrawn_ = 0, gpuSteps_ = 0, cpuSteps_ = 0, framesOffscreen_ = 0, framesGreyed_ = 0;
  std::vector<Behaviour*> steps_;
  size_t cpuFrom_ = 0;         // first step run on the CPU; steps_.size() for none
  std::vector<uint8_t> kept_;  // RGBA bytes of the last window frame read back
  int keptW_ = 0, keptH_ = 0;
  RenderImage scratch_;
  std::unique_ptr<UiRenderer> ui_;
  std::filesystem::path programCacheFile_;
  std::unique_ptr<gl::ProgramCache> programCache_;
  std::vector<Handle<Behaviour>> cpuOnlySteps_;
  std::unordered_map<const AnimationController*, float> runPhase_, nextPhase_;
  std::vector<ParticleEffect*> effects_;
  std::vector<Drawn> drawn_;
  std::vector<const AnimationController*> controllers_;
  uint64_t drawnVersion_ = ~uint64_t(0);
};
