// PNG screenshots of the renderer's last frame.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/GlRenderer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

// Reads the last drawn frame back, turns its float colours into 8-bit RGBA and writes them as a
// PNG; a missing frame or a failed write is logged and gives false.
bool GlRenderer::SaveScreenshot(const std::string& path) const {
  RenderImage frame;
  if (framesDrawn_ == 0 || !ReadFrame(frame)) {
    Log::Error("GlRenderer: no frame to save to " + path);
    return false;
  }
  // PNG rows run top to bottom; the frame's row 0 is the bottom.
  std::vector<uint8_t> bytes(frame.pixels.size() * 4);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const Color& c = frame.At(x, frame.height - 1 - y);
      const float ch[4] = {c.r, c.g, c.b, c.a};
      // Clamped before scaling, so 1.2 becomes 255 instead of wrapping around; 0.5 becomes 128.
      for (int k = 0; k < 4; ++k)
        bytes[(size_t(y) * size_t(frame.width) + size_t(x)) * 4 + size_t(k)] =
            uint8_t(std::lround(Mathf::Clamp01(ch[k]) * 255));
    }
  // The last argument is the length of a row in bytes.
  if (!stbi_write_png(path.c_str(), frame.width, frame.height, 4, bytes.data(), frame.width * 4)) {
    Log::Error("GlRenderer: cannot write the screenshot " + path);
    return false;
  }
  return true;
}
