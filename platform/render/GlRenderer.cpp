#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/graphics/Effects.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/GlCommon.h"
#include "platform/render/Mat4.h"
#include "platform/render/Meshes.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/RenderSurface.h"

namespace {
// Only what GL 3.3 core and GLES 3.0 share; the version line is chosen at run time.
// Meshes are drawn instanced: each instance brings its model matrix, normal matrix and colour.
// Lit per vertex: faces of flat meshes have one normal at every corner, so the light is the
// same as per pixel; on round meshes the light of the corners is blended across each face,
// which a software GL does far faster than a light per pixel.
const char* kVertex = R"(
in vec3 aPos;
in vec3 aNormal;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
in vec3 aNormal0;
in vec3 aNormal1;
in vec3 aNormal2;
in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
out vec4 vColor;
void main() {
  vec3 normal = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
  float diffuse = max(dot(normal, -uLightDir), 0.0);
  vColor = vec4(aColor.rgb * (uAmbient + uLightColor * diffuse), aColor.a);
  gl_Position = uViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
}
)";
const char* kFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";
// The camera's grey blend drawn with the picture instead of a pass over it: the colour the
// framebuffer would hold (clamped), mixed towards its luma with the CPU grayscale's weights.
// Only the frames that grey use it.
constexpr std::initializer_list<const char*> kSceneAttributes = {
    "aPos", "aNormal", "aModel0", "aModel1", "aModel2", "aModel3", "aNormal0", "aNormal1", "aNormal2", "aColor"};

const char* kGreyFragment = R"(
in vec4 vColor;
uniform float uGrey;
out vec4 fragColor;
void main() {
  vec3 c = clamp(vColor.rgb, 0.0, 1.0);
  fragColor = vec4(mix(c, vec3(dot(c, vec3(0.299, 0.587, 0.114))), uGrey), vColor.a);
}
)";
constexpr GLuint kFirstInstanceAttribute = 2;
constexpr GLuint kInstanceAttributes = 8;  // four model columns, three normal columns, colour

// The inverse transpose of the model's 3x3 part, for the normals: the cofactors over the
// determinant (a singular matrix keeps its cofactors, so no normal becomes NaN).
std::array<float, 9> NormalMatrix(const Mat4& model) {
  const Vector3 a{model.m[0], model.m[1], model.m[2]}, b{model.m[4], model.m[5], model.m[6]},
      c{model.m[8], model.m[9], model.m[10]};
  const Vector3 ca = Vector3::Cross(b, c), cb = Vector3::Cross(c, a), cc = Vector3::Cross(a, b);
  const float det = Vector3::Dot(a, ca);
  const float k = det != 0 ? 1 / det : 1;
  return {ca.x * k, ca.y * k, ca.z * k, cb.x * k, cb.y * k, cb.z * k, cc.x * k, cc.y * k, cc.z * k};
}

// The six planes of the view volume (normals inward, not normalised) from the rows of viewProj.
struct Frustum {
  Vector4 planes[6];
  explicit Frustum(const Mat4& vp) {
    auto row = [&](int i) { return Vector4{vp.m[i], vp.m[4 + i], vp.m[8 + i], vp.m[12 + i]}; };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vector4 p, Vector4 q, float sign) {
      return Vector4{p.x + sign * q.x, p.y + sign * q.y, p.z + sign * q.z, p.w + sign * q.w};
    };
    planes[0] = add(r3, r0, 1), planes[1] = add(r3, r0, -1), planes[2] = add(r3, r1, 1);
    planes[3] = add(r3, r1, -1), planes[4] = add(r3, r2, 1), planes[5] = add(r3, r2, -1);
  }
  bool Outside(Vector3 centre, float radius) const {
    for (const Vector4& p : planes) {
      const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
      if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius * length) return true;
    }
    return false;
  }
};
}  // namespace

GlRenderer::GlRenderer(RenderSurface& window) : window_(window) {}

GlRenderer::~GlRenderer() {
  if (!window_.isOpen()) {  // the context is gone with the window: nothing left to delete
    (void)ui_.release();
    return;
  }
  ui_.reset();
  for (auto& levels : lod_)
    for (Mesh& m : levels) {
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ebo);
      glDeleteVertexArrays(1, &m.vao);
    }
  for (Mesh& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
  for (auto& [asset, m] : assetMeshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorTex_) glDeleteTextures(1, &colorTex_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  for (const SceneProgram& p : scenePrograms_)
    if (p.id) glDeleteProgram(p.id);
}

GlRenderer::Mesh GlRenderer::Upload(const std::vector<MeshVertex>& v) {
  // Corners shared by several triangles (same position and normal) are stored once and drawn
  // by index, so the vertex stage shades each once: the same triangles, fewer vertices.
  std::vector<MeshVertex> unique;
  std::vector<uint32_t> indices;
  indices.reserve(v.size());
  std::unordered_map<std::string_view, uint32_t> seen;
  seen.reserve(v.size());
  for (const MeshVertex& p : v) {
    const auto key = std::string_view(reinterpret_cast<const char*>(&p), sizeof(MeshVertex));
    auto [it, added] = seen.try_emplace(key, uint32_t(unique.size()));
    if (added) unique.push_back(p);
    indices.push_back(it->second);
  }
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ebo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(unique.size() * sizeof(MeshVertex)), unique.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
  m.count = int(v.size());
  if (v.empty()) return m;
  Vector3 lo{v[0].px, v[0].py, v[0].pz}, hi = lo;
  for (const MeshVertex& p : v) {
    lo = {std::min(lo.x, p.px), std::min(lo.y, p.py), std::min(lo.z, p.pz)};
    hi = {std::max(hi.x, p.px), std::max(hi.y, p.py), std::max(hi.z, p.pz)};
  }
  m.centre = (lo + hi) * 0.5f;
  for (const MeshVertex& p : v) m.radius = std::max(m.radius, (Vector3{p.px, p.py, p.pz} - m.centre).Magnitude());
  return m;
}

const GlRenderer::Mesh& GlRenderer::MeshFor(const MeshRenderer& r) {
  const MeshAsset* asset = r.sharedMesh.Get();
  if (!asset) return meshes_[int(r.mesh) >= 0 && int(r.mesh) < 5 ? int(r.mesh) : 0];
  auto found = assetMeshes_.find(asset);
  if (found == assetMeshes_.end()) {
    // Uploaded once; a mesh that cannot be drawn says so once and falls back to the primitive.
    std::vector<MeshVertex> v;
    if (std::string problem = asset->Problem(); problem.empty()) v = BuildFlat(*asset);
    else Log::Error("GlRenderer: mesh " + asset->Name() + " " + problem + "; drawing its primitive instead");
    found = assetMeshes_.emplace(asset, v.empty() ? Mesh{} : Upload(v)).first;
    found->second.name = asset->Name();
    // Wound like the box (each face's corners run so that their cross product points out).
    if (!v.empty() && HidesItsBackFaces(*asset)) found->second.front = GL_CW;
    glBindVertexArray(0);
  }
  if (found->second.count == 0) return meshes_[int(r.mesh) >= 0 && int(r.mesh) < 5 ? int(r.mesh) : 0];
  return found->second;
}

void GlRenderer::LimitFontBakes(int count) {
  if (ui_) ui_->LimitFontBakes(count);
}

void GlRenderer::LimitFontBakeSteps(int steps) {
  if (ui_) ui_->LimitFontBakeSteps(steps);
}

bool GlRenderer::textsWaiting() const { return ui_ && ui_->textsWaiting(); }

void GlRenderer::StartProgramCompiles() {
  if (ready_ || !window_.isOpen()) return;
  for (const char* fragment : {kFragment, kGreyFragment})
    gl::StartProgram(window_.isGles(), kVertex, fragment, kSceneAttributes);
  UiRenderer::StartProgramCompiles(window_.isGles());
}

bool GlRenderer::Init() {
  while (!ready_)
    if (!InitStep()) return false;
  return true;
}

bool GlRenderer::InitStep() {
  if (ready_) return true;
  if (!window_.isOpen()) {
    Log::Error("GlRenderer: the window is not open");
    return false;
  }
  // Stages 0 and 1: the scene's two programs; 2: the meshes; 3: the interface's programs.
  if (initStage_ <= 1) {
    if (!programCacheFile_.empty() && !programCache_ && gl::HasProgramBinaries()) {
      programCache_ = std::make_unique<gl::ProgramCache>(programCacheFile_, gl::DriverName());
      programCache_->Load();
    }
    const int grey = initStage_;
    SceneProgram& p = scenePrograms_[grey];
    p.id = gl::BuildProgram(window_.isGles(), kVertex, grey ? kGreyFragment : kFragment, kSceneAttributes,
                            grey ? "scene (grey)" : "scene", programCache_.get());
    if (!p.id) return false;
    p.viewProj = glGetUniformLocation(p.id, "uViewProj");
    p.lightDir = glGetUniformLocation(p.id, "uLightDir");
    p.lightColor = glGetUniformLocation(p.id, "uLightColor");
    p.ambient = glGetUniformLocation(p.id, "uAmbient");
    p.grey = glGetUniformLocation(p.id, "uGrey");
    ++initStage_;
    return true;
  }
  if (initStage_ == 2) {
    glGenBuffers(1, &instanceVbo_);
    static constexpr const char* kNames[5] = {"Box", "Sphere", "Capsule", "Cylinder", "Plane"};
    for (int k = 0; k < 5; ++k) {
      meshes_[k] = Upload(BuildPrimitive(PrimitiveMesh(k)));
      meshes_[k].name = kNames[k];
    }
    // Closed primitives whose triangles all turn one way: their inner faces are hidden, so they
    // are culled (after the mirroring view, the box's outer faces run clockwise on screen, the
    // round ones' counter-clockwise). Planes are seen from both sides.
    meshes_[int(PrimitiveMesh::Box)].front = GL_CW;
    int kind = 0;
    for (PrimitiveMesh k : {PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder}) {
      meshes_[int(k)].front = GL_CCW;
      for (int level = 1; level < kRoundDetailLevels; ++level) {
        Mesh& m = lod_[kind][level - 1];
        m = Upload(BuildPrimitive(k, level));
        m.front = GL_CCW;
        m.name = meshes_[int(k)].name + " detail " + std::to_string(level);
      }
      ++kind;
    }
    glBindVertexArray(0);
    ++initStage_;
    return true;
  }
  ui_ = std::make_unique<UiRenderer>();
  if (!ui_->Init(window_.isGles(), programCache_.get())) return false;
  // A cache that cannot be written costs the next start its compile, nothing more.
  if (programCache_) {
    programCache_->DropUnused();
    if (programCache_->changed()) programCache_->Save();
  }
  ready_ = true;
  return true;
}

void GlRenderer::EnsureTarget(int w, int h) {
  if (fbo_ && w == targetW_ && h == targetH_) return;
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &colorTex_);
    glGenRenderbuffers(1, &depthRb_);
  }
  targetW_ = w;
  targetH_ = h;
  glBindTexture(GL_TEXTURE_2D, colorTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("GlRenderer: the offscreen target is incomplete");
}

void GlRenderer::Render(Engine& engine) {
  if (!ready_ && !Init()) return;
  int w = window_.width() > 0 ? window_.width() : engine.screen().width;
  int h = window_.height() > 0 ? window_.height() : engine.screen().height;
  if (w <= 0 || h <= 0) return;
  frameW_ = w;
  frameH_ = h;
  Camera* camera = Camera::main();
  grey_ = 0;
  const bool readBack = camera && PlanImageSteps(*camera);
  // The offscreen target only when a step reads the picture back, the window shows nothing or
  // its framebuffer is not of the frame's size.
  const bool intoWindow = present_ && window_.framebufferFollowsSize();
  const bool offscreen = readBack || !intoWindow;
  if (offscreen) EnsureTarget(w, h);
  const uint32_t finalFbo = intoWindow ? 0 : fbo_;
  glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? fbo_ : 0);
  glViewport(0, 0, w, h);
  Color bg = camera ? camera->backgroundColor : Color::Black();
  if (grey_ > 0) bg = Greyed(bg, grey_);
  glClearColor(bg.r, bg.g, bg.b, bg.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const long uiDraws0 = ui_->drawCalls();
  stats_.draws = 0;
  stats_.triangles = 0;
  for (auto& [name, n] : stats_.trianglesByMesh) n = 0;
  AdvanceRunCycles(engine);
  if (camera) {
    const Transform& ct = camera->transform();
    Mat4 viewProj = Mat4::Perspective(camera->fieldOfViewFor(float(w) / float(h)), float(w) / float(h),
                                      camera->nearClipPlane, camera->farClipPlane) *
                    Mat4::View(ct.position(), ct.rotation());
    DrawScene(engine, *camera, viewProj);
    DrawParticles(engine, *camera, viewProj);
  }
  if (readBack) RunImageSteps(finalFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, finalFbo);
  glViewport(0, 0, w, h);
  ui_->Draw(engine, w, h);
  stats_.draws += int(ui_->drawCalls() - uiDraws0);
  ++framesDrawn_;
  if (offscreen) ++framesOffscreen_;
  if (grey_ > 0) ++framesGreyed_;
  lastInWindow_ = intoWindow;
  keptW_ = keptH_ = 0;
  if (!present_) return;
  if (!intoWindow) {  // as much as the window's framebuffer holds
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  } else if (readBack_) {  // the back buffer, before the swap leaves it undefined
    kept_.resize(size_t(w) * size_t(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, kept_.data());
    keptW_ = w;
    keptH_ = h;
  }
  window_.Swap();
}

void GlRenderer::UpdateModel(Drawn& d) {
  const AnimationController* controller = nullptr;
  for (uint32_t i = 0; i < d.controllers && !controller; ++i)
    if (controllers_[d.firstController + i]->isActiveAndEnabled()) controller = controllers_[d.firstController + i];
  const uint64_t stamp = d.renderer->transform().changeStamp();
  if (!controller && d.stamp == stamp) return;
  bool bobbing = false;
  d.model = ModelOf(*d.renderer, controller, bobbing);
  d.stamp = bobbing ? ~uint64_t(0) : stamp;
  const Mat4& model = d.model;
  d.scale = std::max({Vector3{model.m[0], model.m[1], model.m[2]}.Magnitude(),
                      Vector3{model.m[4], model.m[5], model.m[6]}.Magnitude(),
                      Vector3{model.m[8], model.m[9], model.m[10]}.Magnitude()});
  d.normal = NormalMatrix(model);
  const std::array<float, 9>& n = d.normal;
  d.det = n[0] * (n[4] * n[8] - n[5] * n[7]) - n[3] * (n[1] * n[8] - n[2] * n[7]) + n[6] * (n[1] * n[5] - n[2] * n[4]);
}

void GlRenderer::DrawScene(Engine& engine, const Camera& camera, const Mat4& viewProj) {
  // Pixels per world unit at view depth 1, for the size of a mesh on screen.
  const float pixelsPerUnit =
      float(frameH_) / (2 * std::tan(camera.fieldOfViewFor(float(frameW_) / float(frameH_)) * Mathf::Deg2Rad / 2));
  Vector3 lightDir{0, 0, 1};
  Color lightColor = Color::Black();
  float ambient = 1;  // no light: flat colours
  if (Light* light = Light::FirstDirectional()) {
    lightDir = light->transform().forward().Normalized();
    lightColor = light->color * light->intensity;
    ambient = 0.35f;
  }
  glEnable(GL_DEPTH_TEST);
  const SceneProgram& program = scenePrograms_[grey_ > 0 ? 1 : 0];
  glUseProgram(program.id);
  glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, viewProj.data());
  glUniform3f(program.lightDir, lightDir.x, lightDir.y, lightDir.z);
  glUniform3f(program.lightColor, lightColor.r, lightColor.g, lightColor.b);
  glUniform1f(program.ambient, ambient);
  if (grey_ > 0) glUniform1f(program.grey, grey_);
  const Frustum frustum(viewProj);
  instances_.clear();
  instanceMesh_.clear();
  instanceFront_.clear();
  if (drawnVersion_ != engine.sceneVersion()) CollectDrawn(engine);
  for (Drawn& d : drawn_) {
    MeshRenderer* r = d.renderer;
    if (!r->enabled()) continue;
    const Mesh* mesh = &MeshFor(*r);
    if (mesh->count == 0) continue;
    UpdateModel(d);
    const Mat4& model = d.model;
    // Meshes wholly outside the view cost the vertex stage all the same: skipped here.
    const Vector4 centre = model * Vector4{mesh->centre.x, mesh->centre.y, mesh->centre.z, 1};
    const float radius = mesh->radius * d.scale;
    if (frustum.Outside({centre.x, centre.y, centre.z}, radius)) continue;
    // A round primitive small on screen takes a coarser mesh: the same outline within a pixel.
    const int round = mesh == &meshes_[int(PrimitiveMesh::Sphere)]     ? 0
                      : mesh == &meshes_[int(PrimitiveMesh::Capsule)]  ? 1
                      : mesh == &meshes_[int(PrimitiveMesh::Cylinder)] ? 2
                                                                       : -1;
    if (round >= 0) {
      const float depth = (viewProj * Vector4{centre.x, centre.y, centre.z, 1}).w;
      if (depth > radius) {
        const float pixels = radius * pixelsPerUnit / depth;
        for (int level = kRoundDetailLevels - 1; level >= 1; --level)
          if (pixels < kRoundDetails[level].belowPixels) {
            mesh = &lod_[round][level - 1];
            break;
          }
      }
    }
    const Mesh& m = *mesh;
    Instance& in = instances_.emplace_back();
    std::copy(model.m.begin(), model.m.end(), in.model);
    std::copy(d.normal.begin(), d.normal.end(), in.normal);
    const Color c = r->DrawColor();
    in.color[0] = c.r, in.color[1] = c.g, in.color[2] = c.b, in.color[3] = c.a;
    instanceMesh_.push_back(&m);
    // A mirroring model matrix turns the winding over.
    const float det = d.det;
    instanceFront_.push_back(m.front == 0 || det == 0 ? 0u : det > 0 ? m.front : (m.front == GL_CW ? GL_CCW : GL_CW));
  }
  // One instanced draw per mesh: grouped in the order the meshes first appear, each group in
  // the renderers' order (a counting sort, so equal depths still resolve as drawn one by one).
  // Translucent instances (colour alpha below 1) form groups of their own after every opaque
  // one, so what lies behind them is drawn before they blend over it.
  meshGroups_.clear();
  groupOf_.resize(instanceMesh_.size());
  for (const bool translucent : {false, true})
    for (size_t i = 0; i < instanceMesh_.size(); ++i) {
      if ((instances_[i].color[3] < 1.0f) != translucent) continue;
      size_t g = 0;
      while (g < meshGroups_.size() &&
             (meshGroups_[g].mesh != instanceMesh_[i] || meshGroups_[g].front != instanceFront_[i] ||
              meshGroups_[g].translucent != translucent))
        ++g;
      if (g == meshGroups_.size()) meshGroups_.push_back({instanceMesh_[i], instanceFront_[i], translucent, 0, 0});
      ++meshGroups_[g].count;
      groupOf_[i] = uint32_t(g);
    }
  for (size_t g = 1; g < meshGroups_.size(); ++g)
    meshGroups_[g].first = meshGroups_[g - 1].first + meshGroups_[g - 1].count;
  sorted_.resize(instances_.size());
  for (MeshGroup& g : meshGroups_) g.count = 0;
  for (size_t i = 0; i < instances_.size(); ++i) {
    MeshGroup& g = meshGroups_[groupOf_[i]];
    sorted_[size_t(g.first + g.count++)] = instances_[i];
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // The buffer keeps its storage between frames: a new store each frame costs the driver an
  // allocation (fresh pages, for a large one) on top of the copy.
  const size_t bytes = sorted_.size() * sizeof(Instance);
  if (bytes > instanceBytes_) {
    instanceBytes_ = std::max(bytes, instanceBytes_ * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceBytes_), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), sorted_.data());
  for (const MeshGroup& g : meshGroups_) {
    glBindVertexArray(g.mesh->vao);
    const size_t base = size_t(g.first) * sizeof(Instance);
    static constexpr int kSizes[kInstanceAttributes] = {4, 4, 4, 4, 3, 3, 3, 4};
    size_t offset = 0;
    for (GLuint k = 0; k < kInstanceAttributes; ++k) {
      const GLuint at = kFirstInstanceAttribute + k;
      glEnableVertexAttribArray(at);
      glVertexAttribPointer(at, kSizes[k], GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offset));
      glVertexAttribDivisor(at, 1);
      offset += size_t(kSizes[k]) * sizeof(float);
    }
    if (g.translucent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    if (g.front) {
      glEnable(GL_CULL_FACE);
      glFrontFace(g.front);
    } else {
      glDisable(GL_CULL_FACE);
    }
    glDrawElementsInstanced(GL_TRIANGLES, g.mesh->count, GL_UNSIGNED_INT, nullptr, GLsizei(g.count));
    const long triangles = long(g.mesh->count / 3) * g.count;
    ++stats_.draws;
    stats_.triangles += triangles;
    stats_.trianglesByMesh[g.mesh->name] += triangles;
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
}

namespace {
void ToImage(const std::vector<uint8_t>& bytes, int w, int h, RenderImage& out) {
  out.Resize(w, h);
  for (size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] = {bytes[i * 4] / 255.0f, bytes[i * 4 + 1] / 255.0f, bytes[i * 4 + 2] / 255.0f,
                     bytes[i * 4 + 3] / 255.0f};
}
}  // namespace

bool GlRenderer::ReadFrame(RenderImage& out) const {
  if (!lastInWindow_) return ReadTarget(out);
  if (keptW_ == 0) return false;
  ToImage(kept_, keptW_, keptH_, out);
  return true;
}

bool GlRenderer::ReadTarget(RenderImage& out) const {
  if (!fbo_) return false;
  std::vector<uint8_t> bytes(size_t(targetW_) * size_t(targetH_) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, targetW_, targetH_, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
  ToImage(bytes, targetW_, targetH_, out);
  return true;
}
