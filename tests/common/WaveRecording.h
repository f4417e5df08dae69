#pragma once
// OpenAL Soft's wave-file backend as a test microphone: a config file that sends everything the
// process plays into a WAV file, and a reader of that file. OpenAL Soft reads its config once per
// process, so UseWaveRecorder must run before the process opens its first audio device.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct WaveRecording {
  int rate = 0;
  std::vector<float> samples;  // mono, in [-1, 1]

  /// Largest absolute sample in [from, from + seconds) (seconds of the recording).
  float Peak(double from, double seconds) const {
    float peak = 0;
    const size_t a = size_t(std::max(0.0, from) * rate), b = std::min(samples.size(), size_t((from + seconds) * rate));
    for (size_t i = a; i < b; ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
  }
  /// Start of the first 10 ms at or after `from` louder than `level`; -1 when there is none.
  double NextSound(double from, float level) const {
    for (double t = std::max(0.0, from); t < Seconds(); t += 0.01)
      if (Peak(t, 0.01) > level) return t;
    return -1;
  }
  double Seconds() const { return rate ? double(samples.size()) / rate : 0; }

  /// Reads 16-bit PCM (plain or extensible format); empty on anything else.
  static WaveRecording Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WaveRecording out;
    auto u32 = [&](size_t at) {
      return uint32_t(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24));
    };
    auto u16 = [&](size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return out;
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
      size_t length = u32(at + 4);
      const size_t body = at + 8;
      // The backend fixes the sizes when it closes; a file read before that holds zeros.
      if (length == 0 || length > b.size() - body) length = b.size() - body;
      if (std::memcmp(&b[at], "fmt ", 4) == 0 && length >= 16) {
        channels = u16(body + 2);
        out.rate = int(u32(body + 4));
        bits = u16(body + 14);
      } else if (std::memcmp(&b[at], "data", 4) == 0 && bits == 16 && channels > 0) {
        for (size_t i = body; i + size_t(2 * channels) <= body + length; i += size_t(2 * channels)) {
          float sum = 0;
          for (int c = 0; c < channels; ++c) sum += float(int16_t(u16(i + size_t(2 * c)))) / 32768.0f;
          out.samples.push_back(sum / float(channels));
        }
        return out;
      }
      at = body + length + (length & 1);
    }
    return out;
  }
};

/// Points OpenAL Soft at a config that records into `file` (16-bit mono); returns the config's path.
inline std::filesystem::path UseWaveRecorder(const std::filesystem::path& folder, const std::filesystem::path& file) {
  const std::filesystem::path conf = folder / "alsoft-wave.conf";
  std::ofstream(conf) << "[general]\ndrivers=wave\nsample-type=int16\nchannels=mono\nfrequency=22050\n[wave]\nfile="
                      << file.string() << "\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  return conf;
}
