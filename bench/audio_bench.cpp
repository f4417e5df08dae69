// The time from an input to its sound, heard through OpenAL Soft's wave-file backend (44.1 kHz):
// the backend mixes in real time and writes what it mixes, so sample k of its recording is the
// sound of wall-clock moment start + k / rate. The start is the smallest (wall clock - device
// clock) seen, sampled every frame.
//
// BM_InputToSound: the shipped game, headless, the smart bot tapping the monster buttons, every
// 1/60 s frame taking 1/60 s of real time; the input's moment is the start of the frame whose
// tap switched the racer (the tap's click and the switch's sound start in that frame), the
// sound's the first millisecond of the recording louder than 0.02 after it. Only taps with
// 150 ms of quiet before them count, so each onset is the tap's own. The music is off.
// BM_PlayToSound: Audio::PlayEffect alone at the start of a frame, the floor under the game.
// Both report the median and the largest latency in milliseconds, and the device's mixer
// update (ALC_REFRESH as the device took it). A real device adds its own output buffer, which
// the wave backend has none of: OpenAL Soft's periods (3 by default) of that update.
#include <AL/alc.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "app/RegisterTypes.h"
#include "app/Session.h"
#include "bench/BenchRatio.h"
#include "game/flow/GameManager.h"
#include "game/race/PlayerBehavior.h"
#include "platform/audio/Audio.h"
#include "platform/data/DataFolder.h"
#include "tests/common/ListenedRun.h"
#include "tests/common/WaveRecording.h"

namespace fs = std::filesystem;
using Clock = listened::Clock;

namespace {
/// The process's scratch folder; its recorder mixes with the periods the game asks a player's
/// device for, or, with MR_AUDIO_BENCH_OPENAL_DEFAULTS=1, with OpenAL Soft's own (the figures
/// from before the game asked).
const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path f = fs::temp_directory_path() / ("mr_audio_bench_" + std::to_string(::getpid()));
    fs::create_directories(f / "data");
    const char* defaults = std::getenv("MR_AUDIO_BENCH_OPENAL_DEFAULTS");
    UseWaveRecorder(f, f / "recording.wav", 44100, !(defaults && std::string(defaults) == "1"));
    return f;
  }();
  return folder;
}

/// Where in the recording wall-clock moments fall: the recording's start on the wall clock.
/// The device clock moves a whole update at a time: its smallest step is the update's length.
struct Timeline {
  Clock::time_point opened = Clock::now();
  double start = 1e9;  // seconds after `opened`
  double last = -1, step = 1e9;
  void Sample() {
    const double clock = Audio::DeviceSeconds();
    if (clock < 0) return;
    start = std::min(start, std::chrono::duration<double>(Clock::now() - opened).count() - clock);
    if (last >= 0 && clock > last + 1e-6) step = std::min(step, clock - last);
    last = clock;
  }
  int UpdateFrames(int rate) const { return step < 1 ? int(std::lround(step * rate)) : 1; }
  double Position(Clock::time_point t) const { return std::chrono::duration<double>(t - opened).count() - start; }
};

/// The first millisecond at or after `from` louder than `level`; -1 when none comes within 0.5 s.
double Onset(const WaveRecording& r, double from, float level) {
  for (double t = std::max(0.0, from); t < from + 0.5 && t < r.Seconds(); t += 0.001)
    if (r.Peak(t, 0.001) > level) return t;
  return -1;
}

/// When the device had mixed the update that holds `onset`: the backend mixes an update once
/// its whole time has passed, so a sound is in the output at the end of its update, in the
/// recording's seconds.
double Mixed(const WaveRecording& r, double onset, int update) {
  const double frames = std::floor(onset * r.rate / update + 1) * update;
  return frames / r.rate;
}

/// The rate the device mixes at and its updates a second, as it took them.
void ReportDevice(benchmark::State& state) {
  ALCcontext* context = alcGetCurrentContext();
  ALCdevice* device = context ? alcGetContextsDevice(context) : nullptr;
  ALCint refresh = 0, frequency = 0;
  if (device) {
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
  }
  state.counters["mix_update_ms"] = refresh > 0 ? 1000.0 / refresh : 0;
  state.counters["device_hz"] = frequency;
}

void ReportLatencies(benchmark::State& state, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["inputs"] = double(ms.size());
  state.counters["median_ms"] = ms.empty() ? -1 : ms[ms.size() / 2];
  state.counters["max_ms"] = ms.empty() ? -1 : ms.back();
  state.counters["min_ms"] = ms.empty() ? -1 : ms.front();
  if (ms.empty()) state.SkipWithError("no input was heard");
}

void BM_InputToSound(benchmark::State& state) {
  const fs::path folder = Folder();
  ContentFolder::SetPath(MR_CONTENT_SOURCE);
  for (auto _ : state) {
    const fs::path data = folder / "data" / "input";
    fs::remove_all(data);
    fs::create_directories(data);
    DataFolder::SetPath(data);
    Timeline timeline;
    if (!listened::OpenEffectsOnly()) {
      state.SkipWithError("the wave backend did not open");
      return;
    }
    ReportDevice(state);
    std::vector<Clock::time_point> inputs;
    listened::SwitchWatch watch;
    timeline.Sample();
    const bool started = listened::PlayPaced(3, 3 * 60 * 60, [&](Session&, Clock::time_point start) {
      if (watch.Switched()) inputs.push_back(start);
      timeline.Sample();
      return true;
    });
    const WaveRecording r = listened::Finish(folder / "recording.wav");
    if (!started) {
      state.SkipWithError("the game did not start");
      return;
    }
    const int update = timeline.UpdateFrames(r.rate);
    state.counters["update_frames"] = update;
    std::vector<double> ms;
    for (Clock::time_point t : inputs) {
      const double at = timeline.Position(t);
      if (r.Peak(at - 0.2, 0.17) > 0.005f) continue;  // the last sound still rings
      if (const double onset = Onset(r, at - 0.03, 0.02f); onset >= 0)
        ms.push_back(1000 * (Mixed(r, onset, update) - at));
    }
    ReportLatencies(state, ms);
  }
}
BENCHMARK(BM_InputToSound)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayToSound(benchmark::State& state) {
  const fs::path folder = Folder();
  ContentFolder::SetPath(MR_CONTENT_SOURCE);
  for (auto _ : state) {
    Timeline timeline;
    if (!Audio::Open() || Audio::DeviceSeconds() < 0) {
      state.SkipWithError("the wave backend did not open");
      return;
    }
    ReportDevice(state);
    Audio::EffectSeconds("SwitchGood");  // decoded before the first play, as after a game's first switch
    std::vector<Clock::time_point> plays;
    for (int frame = 0; frame < 60 * 8; ++frame) {
      const Clock::time_point start = Clock::now();
      timeline.Sample();
      if (frame % 20 == 10) {
        plays.push_back(start);
        Audio::PlayEffect("SwitchGood");
      }
      Audio::Update();
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Audio::Close();
    const WaveRecording r = WaveRecording::Read(folder / "recording.wav");
    const int update = timeline.UpdateFrames(r.rate);
    state.counters["update_frames"] = update;
    std::vector<double> ms;
    for (Clock::time_point t : plays) {
      const double at = timeline.Position(t);
      if (const double onset = Onset(r, at - 0.03, 0.02f); onset >= 0)
        ms.push_back(1000 * (Mixed(r, onset, update) - at));
    }
    ReportLatencies(state, ms);
  }
}
BENCHMARK(BM_PlayToSound)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv) {
  RegisterAppTypes();
  RatioReporter reporter;
  const int code = RunWithRatios(argc, argv, reporter);
  std::error_code ec;
  fs::remove_all(Folder(), ec);
  return code;
}
