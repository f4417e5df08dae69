/*
 * Halves a picture level by level on the CPU, each level averaged from the one made just before
 * it.
 */
#include "platform/render/Mipmaps.h"

#include <algorithm>

std::vector<MipLevel> MipChain(const uint8_t* rgba, int width, int height) {
  std::vector<MipLevel> chain;
  if (!rgba || width <= 0 || height <= 0) return chain;
  const uint8_t* above = rgba;
  int w = width, h = height;
  while (w > 1 || h > 1) {
    MipLevel level;
    level.width = std::max(1, w / 2);
    level.height = std::max(1, h / 2);
    level.rgba.resize(size_t(level.width) * size_t(level.height) * 4);
    for (int y = 0; y < level.height; ++y) {
      const uint8_t* row0 = above + size_t(2 * y) * size_t(w) * 4;
      // The clamp acts only when h is 1; a height of 5 gives two rows, read from rows 0 to 3.
      const uint8_t* row1 = above + size_t(std::min(2 * y + 1, h - 1)) * size_t(w) * 4;
      uint8_t* out = level.rgba.data() + size_t(y) * size_t(level.width) * 4;
      for (int x = 0; x < level.width; ++x) {
        const size_t a = size_t(2 * x) * 4, b = size_t(std::min(2 * x + 1, w - 1)) * 4;
        // Adding 2 before the division rounds to nearest: 0, 0, 1 and 1 give 1, not 0.
        for (size_t k = 0; k < 4; ++k)
          out[size_t(x) * 4 + k] = uint8_t((row0[a + k] + row0[b + k] + row1[a + k] + row1[b + k] + 2) / 4);
      }
    }
    w = level.width;
    h = level.height;
    chain.push_back(std::move(level));
    above = chain.back().rgba.data();
  }
  return chain;
}
