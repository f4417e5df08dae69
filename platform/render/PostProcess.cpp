// After-render steps of the camera: the grayscale blit drawn with the picture itself, a CPU
// read-back for everything else.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Log.h"
#include "platform/render/GlCommon.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSurface.h"

namespace {
constexpr float kLuma[3] = {0.299f, 0.587f, 0.114f};
// A blend below this moves no 8-bit channel by a four-thousandth of a step, so the pictures
// stay as they were. An eased return from slow motion stops a float step short of its end (a
// blend of 2^-24 for the rest of the race), and drawing that through the grey program costs
// every pixel of every later frame the grey program's extra work.
constexpr float kUnseenBlend = 0x1p-20f;

Color Blend(Color c, float blend) {
  float g = kLuma[0] * c.r + kLuma[1] * c.g + kLuma[2] * c.b;
  return {c.r + (g - c.r) * blend, c.g + (g - c.g) * blend, c.b + (g - c.b) * blend, c.a};
}

// Runs the step on four probe pixels; when its output is the grey blend of them for one
// blend value, that value (a plain copy reads as 0). Anything else (another colour change,
// a resize, nothing written) is not the grayscale pass.
std::optional<float> GreyBlendOf(Behaviour& step) {
  static constexpr Color kProbe[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0.2f, 0.5f, 0.9f, 0.6f}};
  RenderImage source(4, 1), out(4, 1);
  std::copy(std::begin(kProbe), std::end(kProbe), source.pixels.begin());
  step.OnImageRendered(source, out);
  if (out.width != 4 || out.height != 1) return std::nullopt;
  const float blend = (1 - out.pixels[0].r) / (1 - kLuma[0]);
  if (!(blend > -1e-3f && blend < 1 + 1e-3f)) return std::nullopt;
  for (int i = 0; i < 4; ++i) {
    Color want = Blend(kProbe[i], blend), got = out.pixels[size_t(i)];
    if (std::abs(want.r - got.r) > 1e-3f || std::abs(want.g - got.g) > 1e-3f || std::abs(want.b - got.b) > 1e-3f ||
        std::abs(want.a - got.a) > 1e-3f)
      return std::nullopt;
  }
  return Mathf::Clamp01(blend);
}
}  // namespace

Color GlRenderer::Greyed(Color c, float blend) {
  return Blend({Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), c.a}, blend);
}

bool GlRenderer::PlanImageSteps(const Camera& camera) {
  steps_ = camera.ImageSteps();
  cpuFrom_ = steps_.size();
  std::erase_if(cpuOnlySteps_, [](const Handle<Behaviour>& h) { return !h; });
  // Blends in a row are one blend: the luma of a grey blend is the luma it started from.
  float kept = 1;
  for (size_t i = 0; i < steps_.size(); ++i) {
    bool known = std::any_of(cpuOnlySteps_.begin(), cpuOnlySteps_.end(),
                             [&](const Handle<Behaviour>& h) { return h.Get() == steps_[i]; });
    std::optional<float> blend = known ? std::nullopt : GreyBlendOf(*steps_[i]);
    if (!blend) {
      if (!known) cpuOnlySteps_.emplace_back(steps_[i]);
      cpuFrom_ = i;
      break;
    }
    kept *= 1 - *blend;
    ++gpuSteps_;
  }
  grey_ = 1 - kept;
  if (grey_ < kUnseenBlend) grey_ = 0;
  return cpuFrom_ < steps_.size();
}

void GlRenderer::RunImageSteps(uint32_t finalFbo) {
  RunCpuSteps(steps_, cpuFrom_);
  if (finalFbo != 0) return;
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
