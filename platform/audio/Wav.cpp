/*
 * Checks the RIFF header, then walks the chunks in file order up to the data chunk, whose bytes
 * are copied out unconverted. The format chunk has to come first because it supplies the frame
 * size that the data is trimmed to. A failed parse can leave format fields already written in
 * `out`, so the return value decides whether it is usable.
 */
#include "platform/audio/Wav.h"

#include <cstring>

namespace {
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
}  // namespace

// Counts whole frames: 88200 bytes of 16-bit stereo are 22050 frames of 4 bytes, one second at
// 22050 Hz. A default-constructed sound gives 0 instead of dividing by zero.
float WavSound::Seconds() const {
  const int frame = channels * bitsPerSample / 8;
  return frame > 0 && sampleRate > 0 ? float(samples.size() / size_t(frame)) / float(sampleRate) : 0.0f;
}

bool ParseWav(const std::vector<uint8_t>& bytes, WavSound& out, std::string& error) {
  const size_t size = bytes.size();
  const uint8_t* b = bytes.data();
  if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= size) {
    const uint32_t length = U32(b + at + 4);
    const size_t body = at + 8;
    // The loop condition guarantees body <= size, so this subtraction cannot wrap, whereas body +
    // length could with a 32-bit size_t.
    if (length > size - body) {
      error = "a chunk runs past the end of the file";
      return false;
    }
    if (std::memcmp(b + at, "fmt ", 4) == 0) {
      if (length < 16) {
        error = "the format chunk is too short";
        return false;
      }
      if (U16(b + body) != 1) {
        error = "only uncompressed PCM is supported";
        return false;
      }
      out.channels = U16(b + body + 2);
      out.sampleRate = int(U32(b + body + 4));
      out.bitsPerSample = U16(b + body + 14);
      if ((out.channels != 1 && out.channels != 2) || (out.bitsPerSample != 8 && out.bitsPerSample != 16) ||
          out.sampleRate < 1000 || out.sampleRate > 192000) {
        error = "unsupported format (mono or stereo, 8 or 16 bits, 1 to 192 kHz)";
        return false;
      }
      haveFormat = true;
    } else if (std::memcmp(b + at, "data", 4) == 0) {
      if (!haveFormat) {
        error = "the data chunk comes before the format chunk";
        return false;
      }
      const size_t frame = size_t(out.channels * out.bitsPerSample / 8);
      // A trailing partial frame is dropped: with 4-byte frames, a length of 10 keeps 8 bytes.
      out.samples.assign(b + body, b + body + (length - length % frame));
      return true;
    }
    // Odd-length chunks carry a pad byte: a 5-byte chunk at 12 puts the next header at 26.
    at = body + length + (length & 1);
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}
