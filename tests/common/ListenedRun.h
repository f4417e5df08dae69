#pragma once
// The shipped game heard through the wave recorder (WaveRecording.h) as a player hears it: the
// process's one recorder, the device opened into it with the music off, the game's frames paced
// in real time, and the player's switches told apart from the type a race starts with. Shared
// by the whole-program sound tests and the input-to-sound benchmark; header-only, for the
// programs that link the app.
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/Session.h"
#include "game/flow/GameManager.h"
#include "game/race/PlayerBehavior.h"
#include "platform/audio/Audio.h"
#include "tests/common/WaveRecording.h"

namespace listened {
using Clock = std::chrono::steady_clock;

/// The recording every run of this process writes: OpenAL Soft reads its config once, at the
/// process's first device, so the recorder is set up in `folder` on the first call only.
inline std::filesystem::path RecorderFile(const std::filesystem::path& folder, int frequency) {
  static const std::filesystem::path file = [&] {
    std::filesystem::create_directories(folder);
    UseWaveRecorder(folder, folder / "recording.wav", frequency);
    return folder / "recording.wav";
  }();
  return file;
}

/// Opens the device into the recorder with the music off (a music bed would put energy
/// everywhere); false when it does not open or has no clock to place sounds by.
inline bool OpenEffectsOnly() {
  if (!Audio::Open() || Audio::DeviceSeconds() < 0) return false;
  Audio::SetMusicVolume(0);
  return true;
}

/// Lets the last sound ring out, closes the device, puts the music's volume back and reads what
/// was recorded into `file`.
inline WaveRecording Finish(const std::filesystem::path& file) {
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Audio::Close();
  Audio::SetMusicVolume(1);
  Audio::SetMuted(false);
  return WaveRecording::Read(file);
}

/// The headless smart bot's run of `levels` levels, seed 3, each 1/60 s frame taking 1/60 s of
/// real time, for at most `maxFrames` frames; `frame` is called after each with the wall-clock
/// moment the frame started, and ends the run by returning false. False when the game does not
/// start.
inline bool PlayPaced(int levels, int maxFrames, const std::function<bool(Session&, Clock::time_point)>& frame) {
  Options o;
  o.headless = true;
  o.autoplay = "smart";
  o.levels = levels;
  o.seed = 3;
  Session session(o);
  if (!session.Start()) return false;
  for (int i = 0; i < maxFrames; ++i) {
    const Clock::time_point start = Clock::now();
    const bool more = session.Frame(1.0f / 60);
    if (!frame(session, start) || !more) break;
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  }
  return true;
}

/// Tells the frames in which the player switched the racer: the type each race starts with is
/// no switch, only changes from it are.
class SwitchWatch {
 public:
  /// Whether the racer's type changed in the frame just run, while racing.
  bool Switched() {
    GameManager* gm = GameManager::Instance();
    Level* level = gm ? gm->CurrentLevel.Get() : nullptr;
    PlayerBehavior* player = level ? level->Player.Get() : nullptr;
    const bool playing = player && gm->GameState() == GameStates::Playing;
    const bool switched = playing && racing_ && player->MonsterType != shown_;
    if (playing) shown_ = player->MonsterType;
    racing_ = playing;
    return switched;
  }

 private:
  ::MonsterType shown_ = ::MonsterType::None;
  bool racing_ = false;
};
}  // namespace listened
