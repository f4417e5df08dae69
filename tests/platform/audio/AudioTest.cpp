// The audio module heard through OpenAL Soft's wave-file backend: what is played lands in the
// recording where it was played, muted or at volume 0 nothing does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/data/DataFolder.h"
#include "tests/common/WaveRecording.h"

namespace fs = std::filesystem;

namespace {
/// Waits until the device has played `seconds` more, calling the game's per-frame update if
/// asked. The wave backend's mixer falls behind the wall clock on a busy machine, and the
/// recording is what the tests read; a closed device is waited for by the wall clock.
void AwaitDevice(double seconds, bool update) {
  const double start = Audio::DeviceSeconds();
  const auto begun = std::chrono::steady_clock::now();
  const auto wall = begun + std::chrono::duration<double>(seconds);
  const auto cap = begun + std::chrono::duration<double>(10 * seconds + 5);
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    const double played = Audio::DeviceSeconds();
    const bool clocked = start >= 0 && played >= 0;
    if (clocked ? played >= start + seconds || now >= cap : now >= wall) return;
    if (update) Audio::Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(update ? 16 : 2));
  }
}

/// A 16-bit mono sine burst at 80% of full scale, after `silence` seconds of nothing.
void WriteBeep(const fs::path& file, double seconds, double silence = 0) {
  const int rate = 22050, n = int((silence + seconds) * rate), quiet = int(silence * rate);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(uint32_t(36 + 2 * n));
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(uint32_t(2 * n));
  for (int i = 0; i < n; ++i) u16(uint16_t(int16_t(i < quiet ? 0 : 26000 * std::sin(2 * M_PI * 440 * i / rate))));
}

class AudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = DataFolder::Path() / "audio";
    fs::create_directories(folder_ / "content" / "sounds");
    UseWaveRecorder(folder_, folder_ / "recording.wav");
    WriteBeep(folder_ / "content" / "sounds" / "Beep.wav", 0.2);
    WriteBeep(folder_ / "content" / "sounds" / "LateBeep.wav", 0.6, 0.6);
    std::ofstream(folder_ / "content" / "sounds" / "Broken.wav") << "RIFF nonsense";
  }
  void SetUp() override {
    ContentFolder::SetPath(folder_ / "content");
    Audio::SetMuted(false);
    Audio::SetVolume(1);
    Audio::SetMusicVolume(1);
    ASSERT_TRUE(Audio::Open()) << "the wave-file backend did not open";
    ASSERT_GE(Audio::DeviceSeconds(), 0) << "the device has no clock";
  }
  void TearDown() override { Audio::Close(); }

  /// Where in the recording a sound started now begins (the mixer may lag the wall clock).
  static double Now() { return Audio::DeviceSeconds(); }
  static void Wait(double seconds) { AwaitDevice(seconds, false); }
  WaveRecording Finish() {
    Audio::Close();
    return WaveRecording::Read(folder_ / "recording.wav");
  }

  static inline fs::path folder_;
};
}  // namespace

TEST_F(AudioTest, AnEffectIsHeardWithinATenthOfASecondOfBeingPlayedAndNotBefore) {
  Wait(0.2);
  const double at = Now();
  Audio::PlayEffect("Beep");
  Wait(0.4);
  const WaveRecording r = Finish();
  // A recording that is too short fails here instead of passing for silence in the peak checks.
  ASSERT_GT(r.Seconds(), 0.5);
  EXPECT_LT(r.Peak(0, at - 0.02), 0.01f);
  EXPECT_GT(r.Peak(at, 0.1), 0.3f);
  // The beep lasts 0.2 s, so this window from 0.35 to 0.40 s after the start lies well behind it
  // and still within the wait.
  EXPECT_LT(r.Peak(at + 0.35, 0.05), 0.01f) << "a one-shot effect ends";
  EXPECT_EQ(Audio::EffectsRequested(), 0) << "Close forgets the count";
}

TEST_F(AudioTest, MutedOrAtVolumeZeroNothingIsHeardAndTheRequestsAreStillCounted) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "muted" : "volume 0");
    if (run == 1) {
      // Finish closed the device at the end of the first run, so the second has to open it again.
      ASSERT_TRUE(Audio::Open());
      ASSERT_GE(Audio::DeviceSeconds(), 0);
      // The mute of the first run is lifted so that the volume alone has to silence the second.
      Audio::SetMuted(false);
      Audio::SetVolume(0);
    } else {
      Audio::SetMuted(true);
    }
    Audio::PlayEffect("Beep");
    Audio::PlayMusic("Beep");
    Wait(0.3);
    // One effect and one piece of music were requested, so music does not count. The second run
    // sees 1 again because Close reset the count.
    EXPECT_EQ(Audio::EffectsRequested(), 1);
    EXPECT_EQ(Audio::LastEffect(), "Beep");
    const WaveRecording r = Finish();
    ASSERT_GT(r.Seconds(), 0.2);
    EXPECT_LT(r.Peak(0, r.Seconds()), 0.001f);
  }
}

TEST_F(AudioTest, UnmutingBringsTheMusicBackAndStopMusicEndsIt) {
  Audio::SetMuted(true);
  Audio::PlayMusic("Beep");
  // Muting does not drop the music: its name stays current while nothing is heard.
  EXPECT_EQ(Audio::Music(), "Beep");
  Wait(0.3);
  const double unmuted = Now();
  Audio::SetMuted(false);
  Wait(0.5);  // past the 0.2 s sound: only looping keeps it going
  const double stopped = Now();
  Audio::StopMusic();
  EXPECT_EQ(Audio::Music(), "");
  Wait(0.3);
  const WaveRecording r = Finish();
  EXPECT_LT(r.Peak(0, unmuted - 0.05), 0.001f);
  EXPECT_GT(r.Peak(unmuted + 0.3, 0.1), 0.3f);
  // The window opens 0.1 s after the stop to let sound already mixed run out, and ends at 0.25 s,
  // before the 0.3 s wait is over.
  EXPECT_LT(r.Peak(stopped + 0.1, 0.15), 0.01f);
}

// The browser opens its device at the player's first touch, after the title asked for its music.
TEST_F(AudioTest, ATrackAskedForBeforeTheDeviceOpensStartsWithItUnlessStoppedOrReplaced) {
  struct Case {
    const char* what;
    std::vector<const char*> asked;  // "" stops the music
    const char* music;               // "" for none
    double soundsAt;                 // seconds after Open; < 0 for silence
  };
  // LateBeep begins with 0.6 s of silence, so the two tracks are told apart by when they sound.
  const Case cases[] = {{"asked", {"Beep"}, "Beep", 0},
                        {"asked, then stopped", {"Beep", ""}, "", -1},
                        {"asked, then another", {"Beep", "LateBeep"}, "LateBeep", 0.6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Audio::Close();
    for (const char* name : c.asked) {
      if (*name) Audio::PlayMusic(name);
      else Audio::StopMusic();
    }
    EXPECT_EQ(Audio::Music(), c.music) << "the track waiting";
    ASSERT_TRUE(Audio::Open());
    EXPECT_EQ(Audio::Music(), c.music) << "the track once open";
    const double opened = Now();
    Wait(1.0);
    const WaveRecording r = Finish();
    if (c.soundsAt > 0) {
      EXPECT_LT(r.Peak(opened, c.soundsAt - 0.1), 0.001f) << "nothing before the track's sound";
    }
    if (c.soundsAt >= 0) {
      EXPECT_GT(r.Peak(opened + c.soundsAt, 0.2), 0.3f);
    } else {
      EXPECT_LT(r.Peak(opened, 0.9), 0.001f);
    }
    ASSERT_TRUE(Audio::Open());
  }
}

TEST_F(AudioTest, ASoundThatCannotBeLoadedIsReportedOnceAndSkipped) {
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    Audio::PlayEffect("Missing");
    Audio::PlayEffect("Broken");
  }
  Audio::PlayMusic("Missing");
  EXPECT_EQ(Audio::Music(), "");
  const auto warnings = log.Texts(LogLevel::Warning);
  // Seven requests for two bad names give two warnings, and the music request adds none for a name
  // already reported as an effect. The check is fatal because the next lines index the list.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("sounds/Missing.wav cannot be read"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("sounds/Broken.wav is not usable: "), std::string::npos) << warnings[1];
  Wait(0.2);
  const WaveRecording r = Finish();
  EXPECT_LT(r.Peak(0, r.Seconds()), 0.001f);
}

namespace {
/// Waits `seconds` of the device's time, keeping the music's queue filled as the game's frames do.
void Pump(double seconds) { AwaitDevice(seconds, true); }

std::vector<uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Write(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
}  // namespace

// The measure itself: noise that repeats every 1.5 s is found to repeat, noise that never
// repeats is not.
TEST(SelfCorrelation, FindsARepeatAtItsLagAndNoneInNoise) {
  WaveRecording looped, fresh;
  looped.rate = fresh.rate = 2000;
  uint32_t seed = 7;
  auto noise = [&] {
    seed = seed * 1664525u + 1013904223u;
    return float(int32_t(seed >> 8) - (1 << 23)) / float(1 << 23);
  };
  std::vector<float> period(3000);
  for (float& v : period) v = noise();
  for (int i = 0; i < 8 * 3000; ++i) looped.samples.push_back(period[size_t(i % 3000)]);
  for (int i = 0; i < 8 * 3000; ++i) fresh.samples.push_back(noise());
  double lag = 0;
  EXPECT_GT(looped.LargestSelfCorrelation(0.3, 2, 1, 8, lag), 0.99);
  EXPECT_NEAR(std::remainder(lag, 1.5), 0, 1e-3) << lag;
  EXPECT_LT(fresh.LargestSelfCorrelation(0.3, 2, 1, 8, lag), 0.2);
}

// The shipped race music, as the device plays it: no stretch of it comes back within 16 s.
TEST_F(AudioTest, TheRaceMusicDoesNotRepeatWithinSixteenSeconds) {
  ContentFolder::SetPath(MR_CONTENT);
  const double start = Now();
  Audio::PlayMusic("RaceLoop");
  ASSERT_EQ(Audio::Music(), "RaceLoop");
  Pump(21.0);
  const WaveRecording r = Finish();
  const double from = start + 0.5;
  ASSERT_GT(r.Seconds(), from + 20.0) << "the recording is too short";
  EXPECT_GT(r.Rms(from, 20.0), 0.05f) << "the music is not playing throughout";
  EXPECT_GT(r.Rms(from + 16.0, 4.0), 0.05f) << "the queue ran dry";
  double lag = 0;
  const double largest = r.LargestSelfCorrelation(from, 4.0, 1.0, 16.0, lag);
  EXPECT_LT(largest, 0.9) << "the music repeats after " << lag << " s";
  RecordProperty("largest_correlation", std::to_string(largest) + " at a lag of " + std::to_string(lag) + " s");
  EXPECT_GT(largest, 0.0);
}

// A music file that cannot be decoded: one line naming it, silence, and the next good track
// still plays.
TEST_F(AudioTest, ADamagedMusicFileIsReportedOnceAndTheMusicIsSilent) {
  const std::vector<uint8_t> good = Bytes(fs::path(MR_CONTENT) / "sounds" / "EndLoop.ogg");
  ASSERT_GT(good.size(), 5000u);
  std::vector<uint8_t> headers = good;  // the stream's set-up packets overwritten
  for (size_t i = 40; i < 3000; ++i) headers[i] = uint8_t(i * 7);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"Empty", {}, "is not usable: "},
      {"Garbage", std::vector<uint8_t>(4000, 0x5a), "is not usable: not an Ogg file"},
      {"Headers", headers, "is not usable: "},
      {"Cut", std::vector<uint8_t>(good.begin(), good.begin() + 200), "is not usable: "},
  };
  for (const Case& c : cases) Write(folder_ / "content" / "sounds" / (std::string(c.name) + ".ogg"), c.bytes);
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = log.Texts(LogLevel::Warning).size();
    for (int i = 0; i < 2; ++i) {
      Audio::PlayMusic(c.name);
      EXPECT_EQ(Audio::Music(), "");
      Pump(0.05);
    }
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), before + 1);
    EXPECT_NE(warnings.back().find(std::string("sounds/") + c.name + ".ogg " + c.reason), std::string::npos)
        << warnings.back();
    EXPECT_NE(warnings.back().find("; the music is silent"), std::string::npos) << warnings.back();
  }
  Pump(0.3);
  const double after = Now();
  Audio::PlayMusic("Beep");
  Pump(0.3);
  const WaveRecording r = Finish();
  EXPECT_LT(r.Peak(0, after - 0.02), 0.001f) << "a damaged file made a sound";
  EXPECT_GT(r.Peak(after, 0.3), 0.3f) << "a good track after damaged ones is not heard";
}

// A pause menu: every sound stops where it is, the menu's own clicks are heard, a track asked
// for meanwhile waits, and Resume brings back what was playing.
TEST_F(AudioTest, PauseHoldsEverySoundAndResumeGoesOn) {
  Audio::PlayMusic("Beep");
  Pump(0.3);
  const double paused = Now();
  Audio::Pause();
  EXPECT_TRUE(Audio::IsPaused());
  Pump(0.3);
  const double click = Now();
  Audio::PlayEffect("Beep");
  Pump(0.5);
  const double resumed = Now();
  Audio::Resume();
  EXPECT_FALSE(Audio::IsPaused());
  Pump(0.3);
  const WaveRecording r = Finish();
  EXPECT_GT(r.Peak(paused - 0.2, 0.15), 0.3f) << "the music did not play before the pause";
  EXPECT_LT(r.Peak(paused + 0.1, click - paused - 0.1), 0.01f) << "the music went on in the pause";
  EXPECT_GT(r.Peak(click, 0.15), 0.3f) << "an effect started in the pause is not heard";
  EXPECT_LT(r.Peak(click + 0.3, resumed - click - 0.3), 0.01f);
  EXPECT_GT(r.Peak(resumed + 0.1, 0.15), 0.3f) << "the music did not come back";
}

// The end screens' loop after the jingle: nothing until the delay is over, then the track; a
// queue left without its frames for longer than it lasts starts again.
TEST_F(AudioTest, MusicStartsAfterItsDelayAndAStalledQueueStartsAgain) {
  const double asked = Now();
  Audio::PlayMusic("Beep", 0.5);
  Pump(0.9);
  Wait(2.0);  // no frames: the queue runs out
  const double stalled = Now();
  Pump(0.4);
  const WaveRecording r = Finish();
  EXPECT_LT(r.Peak(asked, 0.45), 0.01f) << "the music came before its delay";
  EXPECT_GT(r.Peak(asked + 0.55, 0.3), 0.3f);
  EXPECT_GT(r.Peak(stalled + 0.1, 0.2), 0.3f) << "the music did not come back after the stall";
}

// A race piece begun at one of its sections: the first pass starts where asked, a place past
// the end starts at the beginning.
TEST_F(AudioTest, MusicBegunPartWayInStartsThere) {
  struct Case {
    float from;
    bool heardAtOnce;
  } cases[] = {{0.0f, false}, {0.6f, true}, {5.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    if (!Audio::IsOpen()) {
      ASSERT_TRUE(Audio::Open());
    }
    Pump(0.2);
    const double asked = Now();
    Audio::PlayMusic("LateBeep", 0, c.from);
    // The device's clock runs up to an update ahead of the wall clock: a little more than the
    // 0.4 s looked at, so the recording holds all of it.
    Pump(0.45);
    const WaveRecording r = Finish();
    ASSERT_GT(r.Seconds(), asked + 0.4);
    if (c.heardAtOnce) EXPECT_GT(r.Peak(asked + 0.05, 0.3), 0.3f);
    else EXPECT_LT(r.Peak(asked, 0.4), 0.01f);
  }
}
