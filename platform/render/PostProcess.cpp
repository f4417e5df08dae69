// After-render steps of the camera: shader passes for the grayscale blit, a CPU read-back for
// everything else.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Log.h"
#include "platform/render/GlCommon.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"

namespace {
// One triangle covers the screen without a vertex buffer: ids 0, 1, 2 give p = (0,0), (2,0),
// (0,2), thus corners (-1,-1), (3,-1), (-1,3).
const char* kFullScreen = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
// The same luma weights as the CPU form of the grayscale shader.
const char* kGrey = R"(
uniform sampler2D uSource;
uniform float uBlend;
out vec4 fragColor;
void main() {
  vec4 c = texelFetch(uSource, ivec2(gl_FragCoord.xy), 0);
  float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  fragColor = vec4(mix(c.rgb, vec3(grey), uBlend), c.a);
}
)";

constexpr float kLuma[3] = {0.299f, 0.587f, 0.114f};

Color Greyed(Color c, float blend) {
  float g = kLuma[0] * c.r + kLuma[1] * c.g + kLuma[2] * c.b;
  return {c.r + (g - c.r) * blend, c.g + (g - c.g) * blend, c.b + (g - c.b) * blend, c.a};
}

// Runs the step on four probe pixels; when its output is the grey blend of them for one
// blend value, that value (a plain copy reads as 0). Anything else (another colour change,
// a resize, nothing written) is not the grayscale pass.
std::optional<float> GreyBlendOf(Behaviour& step) {
  // The last pixel mixes channels and has alpha 0.6, so a step that forces alpha to 1 is not taken
  // for grey.
  static constexpr Color kProbe[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0.2f, 0.5f, 0.9f, 0.6f}};
  RenderImage source(4, 1), out(4, 1);
  std::copy(std::begin(kProbe), std::end(kProbe), source.pixels.begin());
  step.OnImageRendered(source, out);
  if (out.width != 4 || out.height != 1) return std::nullopt;
  // Solves the blend from pure red, whose output red would be 1 - 0.701 * blend: 0.6495 gives
  // 0.3505 / 0.701 = 0.5. The other channels and pixels must then agree with it.
  const float blend = (1 - out.pixels[0].r) / (1 - kLuma[0]);
  if (!(blend > -1e-3f && blend < 1 + 1e-3f)) return std::nullopt;
  for (int i = 0; i < 4; ++i) {
    Color want = Greyed(kProbe[i], blend), got = out.pixels[size_t(i)];
    if (std::abs(want.r - got.r) > 1e-3f || std::abs(want.g - got.g) > 1e-3f || std::abs(want.b - got.b) > 1e-3f ||
        std::abs(want.a - got.a) > 1e-3f)
      return std::nullopt;
  }
  return Mathf::Clamp01(blend);
}
}  // namespace

bool GlRenderer::InitPostProcess() {
  greyProgram_ = gl::BuildProgram(window_.isGles(), kFullScreen, kGrey, {}, "grayscale", programCache_.get());
  if (!greyProgram_) return false;
  glUseProgram(greyProgram_);
  glUniform1i(glGetUniformLocation(greyProgram_, "uSource"), 0);
  uGreyBlend_ = glGetUniformLocation(greyProgram_, "uBlend");
  glGenVertexArrays(1, &emptyVao_);
  glGenFramebuffers(1, &postFbo_);
  glGenTextures(1, &postTex_);
  return true;
}

// The shader must not sample colorTex_ while drawing into it, so an offscreen pass goes to
// postFbo_ and is copied back, leaving fbo_ bound. Depth test and blending stay off on return.
void GlRenderer::GreyPass(float blend, bool intoWindow) {
  glBindFramebuffer(GL_FRAMEBUFFER, intoWindow ? 0 : postFbo_);
  glViewport(0, 0, targetW_, targetH_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(greyProgram_);
  glUniform1f(uGreyBlend_, blend);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colorTex_);
  // The draw reads no attributes, but a core profile still wants a vertex array bound.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  if (intoWindow) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, postFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glBlitFramebuffer(0, 0, targetW_, targetH_, 0, 0, targetW_, targetH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

// Must run before RunImageSteps, as it fills steps_, passes_ and cpuFrom_. The first step that is
// not grey sends itself and all later ones to the CPU, since the order must hold: for grey 0.5,
// another effect, grey 1, passes_ is {0.5} and cpuFrom_ is 1.
bool GlRenderer::PlanImageSteps(const Camera& camera) {
  steps_ = camera.ImageSteps();
  passes_.clear();
  cpuFrom_ = steps_.size();
  std::erase_if(cpuOnlySteps_, [](const Handle<Behaviour>& h) { return !h; });
  bool sampled = false;
  for (size_t i = 0; i < steps_.size(); ++i) {
    // Steps already found to be CPU work are not probed again; grey ones are probed on each plan,
    // so a changed blend is picked up.
    bool known = std::any_of(cpuOnlySteps_.begin(), cpuOnlySteps_.end(),
                             [&](const Handle<Behaviour>& h) { return h.Get() == steps_[i]; });
    std::optional<float> blend = known ? std::nullopt : GreyBlendOf(*steps_[i]);
    if (!blend) {
      if (!known) cpuOnlySteps_.emplace_back(steps_[i]);
      cpuFrom_ = i;
      return true;
    }
    passes_.push_back(*blend);
    // A blend of 0 leaves the picture alone, so a chain of plain copies does not ask for sampling.
    sampled = sampled || *blend > 0;
    ++gpuSteps_;
  }
  return sampled;
}

void GlRenderer::RunImageSteps(uint32_t finalFbo) {
  // The last pass that changes anything writes straight into the window when the frame ends
  // there and no CPU step follows.
  size_t last = passes_.size();
  // With {0.5, 0, 1, 0} last becomes 2, so the trailing copy does not stop pass 2 from drawing
  // into the window. If no blend is above 0, last matches no pass and the blit at the end delivers
  // the picture.
  for (size_t i = 0; i < passes_.size(); ++i)
    if (passes_[i] > 0) last = i;
  const bool cpu = cpuFrom_ < steps_.size();
  bool inWindow = false;
  for (size_t i = 0; i < passes_.size(); ++i) {
    if (passes_[i] <= 0) continue;
    inWindow = i == last && !cpu && finalFbo == 0;
    GreyPass(passes_[i], inWindow);
  }
  if (cpu) RunCpuSteps(steps_, cpuFrom_);
  // A nonzero finalFbo gets no copy: the result stays in the offscreen target.
  if (inWindow || finalFbo != 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, targetW_, targetH_, 0, 0, targetW_, targetH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// The rest of the chain on the read-back picture, the way Camera::RunImageSteps runs it.
void GlRenderer::RunCpuSteps(const std::vector<Behaviour*>& steps, size_t first) {
  if (!ReadTarget(scratch_)) return;
  RenderImage out;
  for (size_t i = first; i < steps.size(); ++i) {
    // Each step gets an output of its input's size; the swap then makes that output the next
    // input.
    out.Resize(scratch_.width, scratch_.height);
    steps[i]->OnImageRendered(scratch_, out);
    std::swap(scratch_, out);
    ++cpuSteps_;
  }
  // Checked only after the last step, so a resize undone later in the chain passes.
  if (scratch_.width != targetW_ || scratch_.height != targetH_) {
    Log::Error("GlRenderer: an after-render step changed the image size; the frame is kept as drawn");
    return;
  }
  std::vector<uint8_t> bytes(scratch_.pixels.size() * 4);
  for (size_t i = 0; i < scratch_.pixels.size(); ++i) {
    const Color& c = scratch_.pixels[i];
    const float ch[4] = {c.r, c.g, c.b, c.a};
    // Clamped first, as a value above 1 would not fit the byte; 0.5 becomes lround(127.5) = 128.
    for (int k = 0; k < 4; ++k) bytes[i * 4 + size_t(k)] = uint8_t(std::lround(Mathf::Clamp01(ch[k]) * 255));
  }
  glBindTexture(GL_TEXTURE_2D, colorTex_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, targetW_, targetH_, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
}
