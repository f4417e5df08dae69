#pragma once
// The RIFF WAVE subset the content tools write: uncompressed PCM, 8 or 16 bits, mono or stereo.
#include <cstdint>
#include <string>
#include <vector>

struct WavSound {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<uint8_t> samples;  // as stored: 8-bit unsigned or 16-bit signed little-endian
  float Seconds() const;
};

/// False with a reason in `error` for anything but the subset above.
bool ParseWav(const std::vector<uint8_t>& bytes, WavSound& out, std::string& error);
