#pragma once
// OpenAL Soft's wave-file backend as a test microphone: a config file that sends everything the
// process plays into a WAV file, and a reader of that file. OpenAL Soft reads its config once per
// process, so UseWaveRecorder must run before the process opens its first audio device.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/DeviceConfig.h"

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
  /// Root mean square of the samples in [from, from + seconds).
  float Rms(double from, double seconds) const {
    const size_t a = size_t(std::max(0.0, from) * rate), b = std::min(samples.size(), size_t((from + seconds) * rate));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(samples[i]) * samples[i];
    return b > a ? float(std::sqrt(sum / double(b - a))) : 0.0f;
  }

  /// How much the recording repeats itself: the largest normalised correlation of the waveform
  /// in [from, from + window) with the same length starting `lag` later, over every lag (to the
  /// sample) in [minLag, maxLag] seconds; 1 is an exact repeat. Sets `atLag` to where it is.
  double LargestSelfCorrelation(double from, double window, double minLag, double maxLag, double& atLag) const {
    const size_t a = size_t(from * rate), w = size_t(window * rate);
    const size_t lo = size_t(minLag * rate), hi = size_t(maxLag * rate);
    if (a + hi + w > samples.size() || w == 0 || hi < lo) return -1;
    // Correlation by FFT: the window against the stretch its shifted copies cover.
    const size_t span = hi - lo + w;
    size_t n = 1;
    while (n < span + w) n <<= 1;
    std::vector<std::complex<double>> x(n), y(n);
    for (size_t i = 0; i < span; ++i) x[i] = samples[a + lo + i];
    for (size_t i = 0; i < w; ++i) y[i] = samples[a + i];
    Fft(x, false);
    Fft(y, false);
    for (size_t i = 0; i < n; ++i) x[i] *= std::conj(y[i]);
    Fft(x, true);
    double windowEnergy = 0;
    for (size_t i = 0; i < w; ++i) windowEnergy += double(samples[a + i]) * samples[a + i];
    std::vector<double> energy(span + 1, 0.0);  // running sums of the stretch's squares
    for (size_t i = 0; i < span; ++i) energy[i + 1] = energy[i] + double(samples[a + lo + i]) * samples[a + lo + i];
    double best = -1;
    for (size_t k = 0; k + w <= span; ++k) {
      const double denominator = std::sqrt(windowEnergy * (energy[k + w] - energy[k]));
      const double c = denominator > 0 ? x[k].real() / double(n) / denominator : 0;
      if (c > best) {
        best = c;
        atLag = double(lo + k) / rate;
      }
    }
    return best;
  }

  /// In-place radix-2 FFT (the size a power of two); `inverse` leaves the result unscaled.
  static void Fft(std::vector<std::complex<double>>& v, bool inverse) {
    const size_t n = v.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
      size_t bit = n >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(v[i], v[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
      const double angle = 2 * M_PI / double(len) * (inverse ? 1 : -1);
      const std::complex<double> step(std::cos(angle), std::sin(angle));
      for (size_t i = 0; i < n; i += len) {
        std::complex<double> turn(1);
        for (size_t k = 0; k < len / 2; ++k) {
          const std::complex<double> u = v[i + k], t = v[i + k + len / 2] * turn;
          v[i + k] = u + t;
          v[i + k + len / 2] = u - t;
          turn *= step;
        }
      }
    }
  }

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

/// Points OpenAL Soft at a config that records into `file` (16-bit mono at `frequency` Hz);
/// returns the config's path. With `gamePeriods` the recorder mixes in the periods the game asks
/// a player's device for (DeviceConfig), so it hears what a player's device would; without, in
/// OpenAL Soft's own.
inline std::filesystem::path UseWaveRecorder(const std::filesystem::path& folder, const std::filesystem::path& file,
                                             int frequency = 22050, bool gamePeriods = true) {
  const std::filesystem::path conf = folder / "alsoft-wave.conf";
  std::ofstream out(conf);
  if (gamePeriods) out << DeviceConfig::LowLatencyLines();
  out << "[general]\ndrivers=wave\nsample-type=int16\nchannels=mono\nfrequency=" << frequency
      << "\n[wave]\nfile=" << file.string() << "\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  return conf;
}
