#pragma once
// The smaller levels of an interface picture, made on the CPU. A software GL builds a mipmap
// by drawing each level, which compiles its drawing code at the first picture of a size (50–70
// ms on llvmpipe, mid-race when a picture first shows) and takes milliseconds for every one after.
#include <cstdint>
#include <vector>

struct MipLevel {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // row by row, as the level above
};

/// The levels below an RGBA8 picture of `width` x `height` (level 1 onwards), down to 1x1:
/// each half the size of the one above, rounded down and at least 1; each texel the rounded
/// mean of the two-by-two texels above it. A side of 1 takes its one texel twice; the last
/// texel of an odd side is left out, as by a box filter. Nothing for an empty picture.
std::vector<MipLevel> MipChain(const uint8_t* rgba, int width, int height);
