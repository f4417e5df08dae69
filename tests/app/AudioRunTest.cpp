// The game heard through OpenAL Soft's wave-file backend: a headless autoplay level paced in
// real time, its recording checked where the racer switched and where the level ended; with
// the sound toggle off the recording is silent; with no device the game plays on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>
#include <thread>

#include "app/Session.h"
#include "game/flow/GameManager.h"
#include "game/race/PlayerBehavior.h"
#include "platform/audio/Audio.h"
#include "platform/data/DataFolder.h"
#include "tests/app/RunHelpers.h"
#include "tests/common/ListenedRun.h"
#include "tests/common/WaveRecording.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
struct Heard {
  std::vector<double> switches, ends;                     // seconds of recording
  std::vector<std::pair<GameStates, std::string>> music;  // the track at the start and after each state change
  WaveRecording recording;
};

/// One level with the smart bot, each 1/60 s frame taking 1/60 s of real time, as a player hears it.
Heard PlayOneLevel(const fs::path& data, const fs::path& file, bool soundOff) {
  fs::create_directories(data);
  if (soundOff) std::ofstream(data / "prefs.json") << R"({"Sound": 1})";
  DataFolder::SetPath(data);
  Heard heard;
  if (!listened::OpenEffectsOnly()) return heard;
  // The recording's own timeline: the mixer may lag the wall clock on a busy machine.
  auto now = [] { return Audio::DeviceSeconds(); };
  listened::SwitchWatch watch;
  GameStates state = GameStates::Idle;
  const bool started = listened::PlayPaced(1, 60 * 60, [&](Session&, listened::Clock::time_point) {
    if (watch.Switched()) heard.switches.push_back(now());
    GameManager* gm = GameManager::Instance();
    if (gm && (gm->GameState() != state || heard.music.empty()))
      heard.music.emplace_back(gm->GameState(), Audio::Music());
    if (gm && gm->GameState() != state) {
      state = gm->GameState();
      if (state == GameStates::GameComplete || state == GameStates::GameOver) heard.ends.push_back(now());
    }
    return true;
  });
  WaveRecording recording = listened::Finish(file);
  if (started) heard.recording = std::move(recording);
  return heard;
}

/// Every run here records into the process's one file (each reads it after closing its device).
fs::path RecorderFile() { return listened::RecorderFile(DataFolder::Path() / "audio-run", 22050); }

/// The shipped content with the first levels' tracks at the generator's minimum: these runs are
/// paced in real time, and what they listen for does not need the shipped length.
fs::path ShortTrackContent() {
  static const fs::path folder = [] {
    const fs::path copy = DataFolder::Path() / "short-track-content";
    fs::remove_all(copy);
    fs::copy(MR_CONTENT, copy, fs::copy_options::recursive);
    const fs::path scene = copy / "scenes" / "1_Game.json";
    nlohmann::json json = nlohmann::json::parse(std::ifstream(scene));
    std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& objects) {
      for (nlohmann::json& o : objects) {
        for (nlohmann::json& c : o["components"])
          if (c.value("type", "") == "LevelGenerator") c["fields"]["m_LevelBlocksStart"] = 0;
        if (o.contains("children")) walk(o["children"]);
      }
    };
    walk(json["objects"]);
    std::ofstream(scene) << json.dump(1);
    return copy;
  }();
  return folder;
}

int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}
}  // namespace

TEST(AudioRun, SwitchesAndTheLevelEndAreHeardAndTheSoundToggleSilencesThem) {
  const fs::path file = RecorderFile();
  const fs::path folder = file.parent_path();
  ContentFolder::SetPath(ShortTrackContent());
  const fs::path home = DataFolder::Path();

  // Real-time mixing on a loaded machine can miss a beat now and then: a level counts as heard
  // when one of three plays has every switch and the end followed by sound.
  Heard on;
  std::string missed;
  for (int attempt = 0; attempt < 3; ++attempt) {
    on = PlayOneLevel(folder / ("on" + std::to_string(attempt)), file, false);
    ASSERT_GT(on.recording.Seconds(), 5.0) << "nothing was recorded";
    ASSERT_GE(on.switches.size(), 2u);
    ASSERT_EQ(on.ends.size(), 1u);
    missed.clear();
    for (double t : on.switches)
      if (on.recording.Peak(t, 0.1) <= 0.05f)
        missed += "no sound after the switch at " + std::to_string(t) + " s (the nearest sound starts at " +
                  std::to_string(on.recording.NextSound(t - 1.0, 0.05f)) + " s); ";
    if (on.recording.Peak(on.ends[0], 0.1) <= 0.05f) missed += "no sound after the level end; ";
    if (missed.empty()) break;
    std::fprintf(stderr, "play %d: %s\n", attempt + 1, missed.c_str());
  }
  EXPECT_EQ(missed, "");
  // The energy belongs to the events: some tenth of a second of the race is quiet.
  bool quiet = false;
  for (double t = 0; t + 0.1 < on.ends[0] && !quiet; t += 0.05) quiet = on.recording.Peak(t, 0.1) < 0.002f;
  EXPECT_TRUE(quiet);
  // The music follows the game state from the first frame: the title's loop, the race's, the
  // end screens' (after the jingle) at the end.
  using Track = std::pair<GameStates, std::string>;
  const std::vector<Track> music = {
      {GameStates::Idle, "TitleLoop"}, {GameStates::Playing, "RaceLoop"}, {GameStates::GameComplete, "EndLoop"}};
  EXPECT_EQ(on.music, music);

  const Heard off = PlayOneLevel(folder / "off", file, true);
  ASSERT_GT(off.recording.Seconds(), 5.0);
  ASSERT_GE(off.switches.size(), 2u);
  ASSERT_EQ(off.ends.size(), 1u);
  EXPECT_LT(off.recording.Peak(0, off.recording.Seconds()), 0.001f);
  EXPECT_EQ(off.music, music) << "muted, the tracks are held, ready for the toggle";
  DataFolder::SetPath(home);
}

namespace {
/// A level to its end, won by the smart bot or lost (the game's own LevelFailed a second into
/// the race), then four seconds of the end screen with nobody tapping; music at full volume,
/// every 1/60 s frame taking 1/60 s of real time. The loss comes 1 s into the race, longer than
/// the music's queue lasts, so the race's music there has been kept going by the frames.
Heard PlayToTheEndScreen(const fs::path& data, const fs::path& file, bool lose, bool soundOff) {
  fs::create_directories(data);
  if (soundOff) std::ofstream(data / "prefs.json") << R"({"Sound": 1})";
  DataFolder::SetPath(data);
  Heard heard;
  if (!Audio::Open() || Audio::DeviceSeconds() < 0) return heard;
  Options o;
  o.headless = true;
  o.autoplay = "smart";
  o.levels = 1;
  o.seed = 3;
  {
    Session session(o);
    if (!session.Start()) return heard;
    GameStates state = GameStates::Idle;
    int raceFrames = 0, endFrames = 0;
    for (int frame = 0; frame < 60 * 60 && endFrames < 4 * 60; ++frame) {
      const Clock::time_point start = Clock::now();
      // At the end screen the bot would tap Next: the game is left there, and the music's
      // queue is kept filled as each of the screen's frames would.
      if (heard.ends.empty()) {
        session.Frame(1.0f / 60);
      } else {
        Audio::Update();
        ++endFrames;
      }
      GameManager* gm = GameManager::Instance();
      if (!gm) continue;
      if (gm->GameState() == GameStates::Playing && lose && ++raceFrames == 60) gm->LevelFailed();
      if (gm->GameState() != state || heard.music.empty()) heard.music.emplace_back(gm->GameState(), Audio::Music());
      if (gm->GameState() != state) {
        state = gm->GameState();
        if (state == GameStates::GameComplete || state == GameStates::GameOver)
          heard.ends.push_back(Audio::DeviceSeconds());
      }
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
  }
  Audio::Close();
  Audio::SetMuted(false);
  heard.recording = WaveRecording::Read(file);
  return heard;
}
}  // namespace

// The end screens are heard: the win's jingle or the loss's cue at the level end, then the end
// screens' loop with no gap; with the sound toggle off, not a sample.
TEST(AudioRun, TheEndScreensAreNotSilentAndTheSoundToggleSilencesThem) {
  const fs::path file = RecorderFile();
  const fs::path folder = file.parent_path() / "end";
  ContentFolder::SetPath(ShortTrackContent());
  const fs::path home = DataFolder::Path();
  struct Case {
    const char* name;
    bool lose, soundOff;
    GameStates end;
  } cases[] = {{"win", false, false, GameStates::GameComplete},
               {"loss", true, false, GameStates::GameOver},
               {"loss, sound off", true, true, GameStates::GameOver}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Heard h = PlayToTheEndScreen(folder / c.name, file, c.lose, c.soundOff);
    ASSERT_EQ(h.ends.size(), 1u);
    ASSERT_GT(h.recording.Seconds(), h.ends[0] + 3.8) << "the recording stops before the end screen's fourth second";
    ASSERT_FALSE(h.music.empty());
    EXPECT_EQ(h.music.back(), std::make_pair(c.end, std::string("EndLoop")));
    if (c.soundOff) {
      EXPECT_LT(h.recording.Peak(0, h.recording.Seconds()), 0.001f);
      continue;
    }
    // The race's music went on through the game's own frames up to the end.
    EXPECT_GT(h.recording.Rms(h.ends[0] - 0.8, 0.7), 0.02f) << "the race's music is not heard before the end";
    EXPECT_GT(h.recording.Peak(h.ends[0], 0.3), 0.05f) << "no jingle or cue at the level end";
    // The cue leads into the loop: no quarter of a second of the end screen is silent.
    for (double t = h.ends[0]; t + 0.25 < h.ends[0] + 3.8; t += 0.25)
      EXPECT_GT(h.recording.Peak(t, 0.25), 0.01f) << "silent at " << t - h.ends[0] << " s into the end screen";
    EXPECT_GT(h.recording.Rms(h.ends[0] + 2.0, 1.8), 0.02f) << "the end screens' loop is not heard";
  }
  DataFolder::SetPath(home);
}

// The title's music starts with the first scene, before the title screen and its toggle are
// shown: the stored setting must hold by then.
TEST(AudioRun, TheStoredSoundSettingHoldsBeforeTheFirstScenePlays) {
  struct Case {
    const char* prefs;
    bool muted;
  } cases[] = {{nullptr, false}, {R"({"Sound": 0})", false}, {R"({"Sound": 1})", true}, {R"({"Sound": 7})", true}};
  ContentFolder::SetPath(ShortTrackContent());
  const fs::path home = DataFolder::Path();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefs ? c.prefs : "no preferences");
    const fs::path data = home / ("sound-setting-" + std::to_string(n++));
    fs::create_directories(data);
    if (c.prefs) std::ofstream(data / "prefs.json") << c.prefs;
    DataFolder::SetPath(data);
    Audio::SetMuted(!c.muted);
    Options o;
    o.headless = true;
    Session session(o);
    ASSERT_TRUE(session.Start());
    EXPECT_EQ(Audio::IsMuted(), c.muted) << "when the scene starts";
    ASSERT_TRUE(session.Frame(1.0f / 60));
    EXPECT_EQ(Audio::IsMuted(), c.muted) << "after the first frame";
  }
  Audio::SetMuted(false);
  DataFolder::SetPath(home);
}

TEST(AudioRun, AHeadlessRunOpensNoSoundDevice) {
  const fs::path folder = DataFolder::Path() / "audio-headless";
  fs::create_directories(folder);
  std::ofstream(folder / "alsoft.conf") << "[general]\ndrivers=none\n";
  const run::Result r =
      run::Command("--headless --autoplay smart --levels 1 --seed 1 --data-dir '" + (folder / "data").string() + "'",
                   "ALSOFT_CONF='" + (folder / "alsoft.conf").string() + "' MR_CONTENT_DIR='" MR_CONTENT "'");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Occurrences(r.output, "Audio:"), 0) << r.output;
  EXPECT_NE(r.output.find("Level 1: "), std::string::npos) << r.output;
}

#if MR_HAVE_RENDER
TEST(AudioRun, WithoutASoundDeviceTheGamePlaysOnWithOneWarning) {
  const fs::path folder = DataFolder::Path() / "audio-none";
  fs::create_directories(folder);
  std::ofstream(folder / "alsoft.conf") << "[general]\ndrivers=none\n";
  // A window run is heard; SDL's offscreen driver gives it a window without a screen.
  const run::Result r =
      run::Command("--autoplay smart --frames 30 --seed 1 --data-dir '" + (folder / "data").string() + "'",
                   "ALSOFT_CONF='" + (folder / "alsoft.conf").string() +
                       "' SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 MR_CONTENT_DIR='" MR_CONTENT "'");
  if (r.output.find("No window could be opened") != std::string::npos) GTEST_SKIP() << "no GL context";
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(Occurrences(r.output, "Audio: no sound device; the game runs silently"), 1) << r.output;
  EXPECT_EQ(Occurrences(r.output, "Audio:"), 1) << r.output;
}
#endif
