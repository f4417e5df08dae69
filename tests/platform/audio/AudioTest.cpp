// The audio module heard through OpenAL Soft's wave-file backend: what is played lands in the
// recording where it was played, muted or at volume 0 nothing does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/data/DataFolder.h"
#include "tests/common/WaveRecording.h"

namespace fs = std::filesystem;

namespace {
/// A 16-bit mono sine burst at 80% of full scale.
void WriteBeep(const fs::path& file, double seconds) {
  // 0.2 s at 22050 samples a second gives n = 4410, so 8820 bytes of sound follow the header.
  const int rate = 22050, n = int(seconds * rate);
  std::ofstream out(file, std::ios::binary);
  // The bytes go out in the host's order, which matches the little-endian WAV format on a
  // little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk and 8
  // for the data chunk's header make 36, plus two bytes a sample.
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
  // 26000 of 32767 is about 0.8. The value goes through int16_t first so that negative samples
  // keep their two's complement bits.
  for (int i = 0; i < n; ++i) u16(uint16_t(int16_t(26000 * std::sin(2 * M_PI * 440 * i / rate))));
}

class AudioTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite: the recorder and the sound files are in place before SetUp
  // opens the device for the first time.
  static void SetUpTestSuite() {
    folder_ = DataFolder::Path() / "audio";
    fs::create_directories(folder_ / "content" / "sounds");
    UseWaveRecorder(folder_, folder_ / "recording.wav");
    WriteBeep(folder_ / "content" / "sounds" / "Beep.wav", 0.2);
    // The file starts with the right four letters but holds no usable sound, so it can be read and
    // yet fails to parse.
    std::ofstream(folder_ / "content" / "sounds" / "Broken.wav") << "RIFF nonsense";
  }
  void SetUp() override {
    ContentFolder::SetPath(folder_ / "content");
    // These settings are static and outlive a test, so a mute or a volume of 0 left by the one
    // before is undone here.
    Audio::SetMuted(false);
    Audio::SetVolume(1);
    Audio::SetMusicVolume(1);
    ASSERT_TRUE(Audio::Open()) << "the wave-file backend did not open";
    ASSERT_GE(Audio::DeviceSeconds(), 0) << "the device has no clock";
  }
  // Tests that called Finish have closed the module already, so Close has to accept a second call.
  void TearDown() override { Audio::Close(); }

  /// Where in the recording a sound started now begins (the mixer may lag the wall clock).
  static double Now() { return Audio::DeviceSeconds(); }
  static void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
  // Closes the device before reading, so that the file is no longer being written. Afterwards the
  // module has to be opened again before more is played.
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
