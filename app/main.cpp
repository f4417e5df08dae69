// monster-race: the command line, the headless loop and (with a display) the window loop.
#include <signal.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "app/ClipboardShare.h"
#include "app/CommandLine.h"
#include "app/RegisterTypes.h"
#include "app/Replay.h"
#include "app/Session.h"
#include "game/core/Texts.h"
#include "game/analytics/OrvaneAnalytics.h"
#include "game/effects/Juice.h"
#include "game/ui/ButtonActions.h"
#include "platform/audio/Audio.h"
#include "platform/data/DataFolder.h"
#include "platform/data/LogFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/base/Random.h"
#include "platform/data/SceneFile.h"
#include "platform/sdk/Sdk.h"
#if MR_HAVE_RENDER
#include "platform/render/GlRenderer.h"
#include "platform/backends/sdl/Window.h"
#endif

namespace {
// SIGINT, SIGTERM and SIGHUP end a run after its frame, so the recording gets its end line and the
// summary is printed; the status is then 128 + the signal, as for a process the signal ended.
volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int signal) { g_stopSignal = signal; }

void CatchStopSignals() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    // A signal ignored by whoever started the game (nohup) stays ignored.
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction on {};
    on.sa_handler = OnStopSignal;
    sigemptyset(&on.sa_mask);
    ::sigaction(signal, &on, nullptr);
  }
}

bool StopRequested() { return g_stopSignal != 0; }
int StoppedStatus(int code) { return g_stopSignal != 0 ? 128 + int(g_stopSignal) : code; }

// A bot run that never reaches a level end stops here (five minutes of game per level).
constexpr int kFramesPerLevelCap = 60 * 300;

// Without a window the run becomes the headless autoplay demo: the smart bot for three levels,
// unless the command line chose a bot or a level count.
void FallBackToDemo(Options& o, const char* reason) {
  std::printf("%s; running the headless autoplay demo.\n", reason);
  if (o.autoplay.empty()) o.autoplay = "smart";
  if (o.levels == 0) o.levels = 3;
}

int RunHeadless(Options o) {
  if (o.frames <= 0 && o.autoplay.empty()) o.frames = 600;
  Session session(o);
  if (!session.Start()) return session.exitCode();
  // Nothing is drawn: the figures stand still instead of bobbing, which spares moving their
  // parts every frame and changes no race (the motion setting never does). Not stored.
  Juice::SetMotionAllowed(false);
  // A bot run stops when no level ends within the cap, counted since the last level end, so a
  // run without --levels plays on until stopped.
  int64_t frame = 0, sinceLevelEnd = 0;
  int levelsSeen = 0;
  while (!StopRequested() && session.Frame(1.0f / 60.0f)) {
    ++frame;
    if (session.levelsEnded() != levelsSeen) {
      levelsSeen = session.levelsEnded();
      sinceLevelEnd = 0;
    }
    if (!o.autoplay.empty() && ++sinceLevelEnd >= kFramesPerLevelCap) {
      std::fprintf(stderr, "monster-race: no level ended within %d frames\n", kFramesPerLevelCap);
      session.PrintSummary();
      return 1;
    }
  }
  session.PrintSummary();
  if (o.autoplay.empty())
    std::printf("Ran %lld frames (%.2f s of game time)\n", static_cast<long long>(frame + 1), session.engine().time());
  return StoppedStatus(session.exitCode());
}

// --each-level: every level of the range as a run of its own, in one process so the start-up and
// the content's parsing are paid once. Each run starts as a fresh process would: a new data
// folder holding only the stored level, the SDKs and the generator reset, a new engine.
int RunEachLevel(const Options& o) {
  namespace fs = std::filesystem;
  const fs::path base = DataFolder::Path();  // keeps the lock and the log file
  Options one = o;
  one.levels = 1;
  int code = 0;
  for (int level = o.eachFirst; code == 0 && !StopRequested(); ++level) {
    // $TMPDIR as it is, without the library's check that throws on a missing folder or a file.
    const char* tmp = std::getenv("TMPDIR");
    const std::string under = tmp && *tmp ? tmp : "/tmp";
    std::string pattern = under + "/mr-level-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      std::fprintf(stderr, "monster-race: no folder for level %d's run under %s: %s\n", level, under.c_str(),
                   std::strerror(errno));
      return 1;
    }
    const fs::path folder = pattern;
    std::ofstream(folder / "prefs.json", std::ios::binary) << "{\"LevelIndex\": " << level - 1 << "}";
    DataFolder::SetPath(folder);
    Sdk::ResetAll();
    OrvaneAnalytics::ResetShared();
    StartRaceOnLoad::Cancel();  // a Next or Retry tapped in the frame the last run ended
    // A seed of its own for each level: the same seed for all would lay neighbouring levels of
    // one block count and offer the same track.
    one.seed = LevelSeed(o.seed.value_or(kDefaultSeed), level);
    Random::InitState(*one.seed);
    code = RunHeadless(one);
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (level == o.eachLast) break;
  }
  DataFolder::SetPath(base);
  return code;
}

#if MR_HAVE_RENDER
bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER"); }

// The window loop: real frame times (capped so a stall does not jump the game), the engine's
// target frame rate kept by vsync plus a sleep. A screenshot run steps fixed 1/60 s frames so
// frame N is the same picture every time, and does not wait. Returns -1 when no window could
// be had (the caller runs headless).
int RunWindow(const Options& o) {
  const bool capture = !o.screenshot.empty();
  Window window;
  if (!window.Open({.width = o.width, .height = o.height, .hidden = capture})) return -1;
  GlRenderer renderer(window);
  renderer.SetProgramCacheFile(DataFolder::Path() / DataFolder::kProgramCacheFile);
  if (!renderer.Init()) return -1;
  Log::Info("Playing in a window of " + std::to_string(window.width()) + "x" + std::to_string(window.height()));
  // Only a run that is seen is heard: a headless one (a screenshot, a replay) opens no sound
  // device. Without a device the game goes on silently (Open says so once).
  struct AudioDevice {
    AudioDevice() { Audio::Open(); }
    ~AudioDevice() { Audio::Close(); }
  };
  std::optional<AudioDevice> audio;
  if (!o.headless) audio.emplace();
  Session session(o);
  if (!session.Start()) return session.exitCode();
  // The daily card's Share copies its text to the clipboard.
  ShareToClipboard();
  Engine& engine = session.engine();
  engine.Attach(&renderer);
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  int code = 0;
  bool reached = false;  // the frame to capture came, written or not
  for (int frame = 0; !StopRequested(); ++frame) {
    const Clock::time_point start = Clock::now();
    if (!window.PumpEvents(engine)) break;  // closed: preferences are already on disk
    float dt = std::min(std::chrono::duration<float>(start - last).count(), 0.1f);
    last = start;
    renderer.SetReadBack(capture && frame >= o.frame);  // only the frame to save is read back
    if (!session.Frame(capture || frame == 0 ? 1.0f / 60 : dt)) {
      code = session.exitCode();
      break;
    }
    if (capture && frame >= o.frame) {
      reached = true;
      code = renderer.SaveScreenshot(o.screenshot) ? 0 : 1;
      if (code == 0) std::printf("Saved frame %d to %s\n", frame, o.screenshot.c_str());
      else std::fprintf(stderr, "monster-race: %s could not be written\n", o.screenshot.c_str());
      break;
    }
    if (o.frames > 0 && frame + 1 >= o.frames) break;
    if (int fps = engine.targetFrameRate(); fps > 0 && !capture)
      std::this_thread::sleep_until(
          start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
  }
  engine.Attach<GlRenderer>(nullptr);
  session.PrintSummary();
  if (capture && !reached) {
    std::fprintf(stderr, "monster-race: the run ended before frame %d; %s not written\n", o.frame,
                 o.screenshot.c_str());
    return StoppedStatus(1);
  }
  return StoppedStatus(code);
}
#endif
}  // namespace

int main(int argc, char** argv) {
  CatchStopSignals();
  RegisterAppTypes();
  ParseResult parsed = ParseCommandLine(argc, argv);
  if (!parsed.ok) {
    std::fprintf(stderr, "monster-race: %s\n%s", parsed.error.c_str(), ShortUsage().c_str());
    return 2;
  }
  Options o = parsed.options;
  if (o.help) {
    std::printf("%s", UsageText().c_str());
    return 0;
  }
  PrepareReplayOptions(o);
  // The day's one race; a screenshot run ends at its frame instead, so it can show the card.
  if (!o.daily.empty() && o.screenshot.empty()) o.levels = 1;
  if (!o.dataDir.empty()) DataFolder::SetPath(o.dataDir);
  // An output over one of the game's own files would destroy it before it is read.
  for (const std::string* output : {&o.record, &o.screenshot}) {
    if (output->empty()) continue;
    if (const std::string why = OutputProblem(*output, DataFolder::Path()); !why.empty()) {
      std::fprintf(stderr, "monster-race: %s %s\n%s", output == &o.record ? "--record" : "--screenshot", why.c_str(),
                   ShortUsage().c_str());
      return 2;
    }
  }
  if (o.seed) Random::InitState(*o.seed);
  // The whole log goes to the data folder; the terminal gets warnings and errors, and the
  // game's progress reports only when asked for.
  LogFile::Hold();
  Log::SetStderrLevel(o.verbose ? LogLevel::Info : LogLevel::Warning);
  Log::SetStderrDiagnostics(o.verbose);
  // All content is read and checked before the data folder is made, locked or written: a bad
  // file ends the run with its one error line and leaves what is stored as it was.
  if (!SceneFile::CheckContent()) return 1;
  if (const std::string missing = ContentFolder::Missing(); !missing.empty()) {
    std::fprintf(stderr, "monster-race: %s\n", missing.c_str());
    return 1;
  }
  if (!Texts::CheckTables()) return 1;  // its error line names the table
  // A replay without --data-dir plays in a data folder of its own: the player's is neither locked
  // nor logged to.
  struct RemovedAtExit {
    std::filesystem::path path;
    ~RemovedAtExit() {
      std::error_code ec;
      if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
  } replayData;
  if (!o.replay.empty() && o.dataDir.empty()) {
    std::string error;
    replayData.path = MakeReplayDataFolder(error);
    if (replayData.path.empty()) {
      std::fprintf(stderr, "monster-race: replay %s: %s\n", o.replay.c_str(), error.c_str());
      return 1;
    }
    o.dataDir = replayData.path.string();
    DataFolder::SetPath(replayData.path);
  }
  // One game per data folder: two would overwrite each other's progress.
  if (std::string why; !DataFolder::Lock(why)) {
    std::fprintf(stderr, "monster-race: %s\n", why.c_str());
    return 1;
  }
  LogFile::Open(DataFolder::Path());
  if (o.eachFirst > 0) return RunEachLevel(o);
#if MR_HAVE_RENDER
  // A screenshot needs no screen: the window falls back to SDL's offscreen driver, also with
  // --headless. Without any window there is no picture, and that is no success.
  if (!o.screenshot.empty()) {
    int code = RunWindow(o);
    if (code >= 0) return code;
    std::fprintf(stderr, "monster-race: no window (not even offscreen) could be opened; %s not written\n",
                 o.screenshot.c_str());
    return 1;
  }
  if (!o.headless) {
    if (!HasDisplay()) {
      FallBackToDemo(o, "No display found");
    } else {
      int code = RunWindow(o);
      if (code >= 0) return code;
      FallBackToDemo(o, "No window could be opened");
    }
  }
#else
  if (!o.screenshot.empty()) {
    std::fprintf(stderr, "monster-race: --screenshot needs the window build; this build has no renderer\n%s",
                 ShortUsage().c_str());
    return 2;
  }
  if (!o.headless) FallBackToDemo(o, "No window support in this build");
#endif
  return RunHeadless(o);
}
