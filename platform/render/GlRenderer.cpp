#include "platform/render/GlRenderer.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/GlCommon.h"
#include "platform/render/Mat4.h"
#include "platform/render/Meshes.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/Window.h"

namespace {
// Only what GL 3.3 core and GLES 3.0 share; the version line is chosen at run time.
const char* kVertex = R"(
in vec3 aPos;
in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vNormal;
void main() {
  vNormal = mat3(transpose(inverse(uModel))) * aNormal;
  gl_Position = uViewProj * uModel * vec4(aPos, 1.0);
}
)";
const char* kFragment = R"(
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
out vec4 fragColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), -uLightDir), 0.0);
  fragColor = vec4(uColor.rgb * (uAmbient + uLightColor * diffuse), uColor.a);
}
)";

}  // namespace

GlRenderer::GlRenderer(Window& window) : window_(window) {}

GlRenderer::~GlRenderer() {
  if (!window_.isOpen()) {  // the context is gone with the window: nothing left to delete
    (void)ui_.release();
    return;
  }
  ui_.reset();
  if (postFbo_) glDeleteFramebuffers(1, &postFbo_);
  if (postTex_) glDeleteTextures(1, &postTex_);
  if (greyProgram_) glDeleteProgram(greyProgram_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  for (Mesh& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
  }
  for (auto& [asset, m] : assetMeshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
  }
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorTex_) glDeleteTextures(1, &colorTex_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  if (program_) glDeleteProgram(program_);
}

GlRenderer::Mesh GlRenderer::Upload(const std::vector<MeshVertex>& v) {
  Mesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(MeshVertex)), v.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
  m.count = int(v.size());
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
    glBindVertexArray(0);
  }
  if (found->second.count == 0) return meshes_[int(r.mesh) >= 0 && int(r.mesh) < 5 ? int(r.mesh) : 0];
  return found->second;
}

bool GlRenderer::Init() {
  if (ready_) return true;
  if (!window_.isOpen()) {
    Log::Error("GlRenderer: the window is not open");
    return false;
  }
  program_ = gl::BuildProgram(window_.isGles(), kVertex, kFragment, {"aPos", "aNormal"}, "scene");
  if (!program_) return false;
  uModel_ = glGetUniformLocation(program_, "uModel");
  uViewProj_ = glGetUniformLocation(program_, "uViewProj");
  uColor_ = glGetUniformLocation(program_, "uColor");
  uLightDir_ = glGetUniformLocation(program_, "uLightDir");
  uLightColor_ = glGetUniformLocation(program_, "uLightColor");
  uAmbient_ = glGetUniformLocation(program_, "uAmbient");

  for (int k = 0; k < 5; ++k) meshes_[k] = Upload(BuildPrimitive(PrimitiveMesh(k)));
  glBindVertexArray(0);
  ui_ = std::make_unique<UiRenderer>();
  if (!ui_->Init(window_.isGles()) || !InitPostProcess()) return false;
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
  // The shader passes' output, copied back into the frame after each pass.
  glBindTexture(GL_TEXTURE_2D, postTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, postFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, postTex_, 0);
}

void GlRenderer::Render(Engine& engine) {
  if (!ready_ && !Init()) return;
  int w = window_.width() > 0 ? window_.width() : engine.screen().width;
  int h = window_.height() > 0 ? window_.height() : engine.screen().height;
  if (w <= 0 || h <= 0) return;
  frameW_ = w;
  frameH_ = h;
  Camera* camera = Camera::main();
  const bool sampled = camera && PlanImageSteps(*camera);
  // The offscreen target only when a pass samples the picture, the window shows nothing or
  // its framebuffer is not of the frame's size.
  const bool intoWindow = present_ && window_.framebufferFollowsSize();
  const bool offscreen = sampled || !intoWindow;
  if (offscreen) EnsureTarget(w, h);
  const uint32_t finalFbo = intoWindow ? 0 : fbo_;
  glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? fbo_ : 0);
  glViewport(0, 0, w, h);
  Color bg = camera ? camera->backgroundColor : Color::Black();
  glClearColor(bg.r, bg.g, bg.b, bg.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  AdvanceRunCycles(engine);
  if (camera) {
    const Transform& ct = camera->transform();
    Mat4 viewProj = Mat4::Perspective(camera->fieldOfView, float(w) / float(h), camera->nearClipPlane,
                                      camera->farClipPlane) *
                    Mat4::View(ct.position(), ct.rotation());
    DrawScene(engine, *camera, viewProj);
    DrawParticles(engine, *camera, viewProj);
  }
  if (sampled) RunImageSteps(finalFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, finalFbo);
  glViewport(0, 0, w, h);
  ui_->Draw(engine, w, h);
  ++framesDrawn_;
  if (offscreen) ++framesOffscreen_;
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

void GlRenderer::DrawScene(Engine& engine, const Camera&, const Mat4& viewProj) {
  Vector3 lightDir{0, 0, 1};
  Color lightColor = Color::Black();
  float ambient = 1;  // no light: flat colours
  if (Light* light = Light::FirstDirectional()) {
    lightDir = light->transform().forward().Normalized();
    lightColor = light->color * light->intensity;
    ambient = 0.35f;
  }
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // left-handed engine space mirrors the winding; draw both sides
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.data());
  glUniform3f(uLightDir_, lightDir.x, lightDir.y, lightDir.z);
  glUniform3f(uLightColor_, lightColor.r, lightColor.g, lightColor.b);
  glUniform1f(uAmbient_, ambient);
  for (MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled()) continue;
    Mat4 model = ModelOf(*r);
    Color c = r->DrawColor();
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, model.data());
    glUniform4f(uColor_, c.r, c.g, c.b, c.a);
    const Mesh& m = MeshFor(*r);
    glBindVertexArray(m.vao);
    glDrawArrays(GL_TRIANGLES, 0, m.count);
  }
  glBindVertexArray(0);
  glDisable(GL_DEPTH_TEST);
}

namespace {
void ToImage(const std::vector<uint8_t>& bytes, int w, int h, RenderImage& out) {
  out.Resize(w, h);
  for (size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] = {bytes[i * 4] / 255.0f, bytes[i * 4 + 1] / 255.0f, bytes[i * 4 + 2] / 255.0f, bytes[i * 4 + 3] / 255.0f};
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
