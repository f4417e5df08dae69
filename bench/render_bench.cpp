// The window renderer at 540x960 under whatever GL the machine has (llvmpipe through SDL's
// offscreen driver on CI), drawing the shipped game. Wall times, since the GL driver works in
// its own threads (glFinish waits for it); medians of the repetitions, ratios printed at the end.
//
// BM_ClearAndSwap is the floor: a clear and a swap. BM_RaceFrame/grey:0|1 is a frame of a race
// on a 20-block track (the shipped content with its block count set to 20 in a temporary copy),
// the player and three computer racers, the in-game interface, the smart bot playing; grey:1
// holds the game at half speed, so the camera's grey pass runs every frame.
// The race frame also reports its draws, triangles (per mesh), fragments per pixel, the share of
// frames drawn greyed, the CPU time of all the process's threads (the driver's too) a frame, its
// longest frame, and the longest frame on the way from the title screen into the race.
// BM_FirstFrame/rounds:15 takes, in turn, a bare SDL + GL program's start (window, context,
// clear, swap) and the game's start the way monster-race starts (sound device, window,
// renderer, content, the first scene) to its first frame drawn and shown, with the shader
// cache an earlier start left in the data folder and without it; medians of the times and of
// each round's ratios. BM_LaunchToFirstFrame/rounds:15 takes the same three as programs launched
// from nothing (bench/launch/bare_start.cpp, and this program started again the way
// monster-race starts, its content check included), each timed from its spawn, the game's first
// start with the GL driver's own shader cache empty as well; it also reports the title screen's
// first frame, which follows the start-up scene's.
// Every case skips when no display or GL context can be had.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include "bench/BenchRatio.h"
#include "bench/BareStart.h"
#include "platform/render/GlCommon.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RegisterTypes.h"
#include "app/Session.h"
#include "game/analytics/OrvaneAnalytics.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelGenerator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/base/Random.h"
#include "platform/data/DataFolder.h"
#include "platform/data/LogFile.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/StoredPreferences.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ProgramCache.h"
#include "platform/backends/sdl/Window.h"
#include "platform/sdk/Sdk.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
constexpr int kWidth = 540, kHeight = 960;
constexpr WindowSettings kSettings{
    .width = kWidth, .height = kHeight, .resizable = false, .vsync = false, .hidden = true};
constexpr float kFrame = 1.0f / 60;
constexpr int kBlocks = 20;

// A temporary folder for the run: the game's data folder and a copy of the content whose
// level generator lays kBlocks blocks at every level.
struct BenchFolders {
  fs::path root = fs::temp_directory_path() / ("mr_render_bench_" + std::to_string(::getpid()));
  fs::path data = root / "data", content = root / "content";
  bool ok = false;

  BenchFolders() {
    std::error_code ec;
    fs::create_directories(data, ec);
    // MR_BENCH_CONTENT names another content folder, so an older build can draw its own.
    const char* source = std::getenv("MR_BENCH_CONTENT");
    fs::copy(source && *source ? source : MR_CONTENT_SOURCE, content, fs::copy_options::recursive, ec);
    if (ec) return;
    const fs::path scene = content / "scenes" / "1_Game.json";
    std::ifstream in(scene);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string json = text.str();
    const std::string n = std::to_string(kBlocks);
    for (const char* field : {"m_LevelBlocksMin", "m_LevelBlocksMax"})
      json = std::regex_replace(json, std::regex(std::string("\"") + field + "\": *-?[0-9]+"),
                                std::string("\"") + field + "\": " + n);
    std::ofstream(scene) << json;
    ok = json.find("\"m_LevelBlocksMax\": " + n) != std::string::npos;
  }
  ~BenchFolders() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  /// A fresh data folder for one session, so every run starts at level 0; `keepCache` leaves
  /// the renderer's cache from the session before, as a player's next start finds it.
  void FreshData(bool keepCache = false) const {
    std::error_code ec;
    fs::create_directories(data, ec);
    for (const fs::directory_entry& e : fs::directory_iterator(data, ec))
      if (!keepCache || e.path().filename() != *fs::path(DataFolder::kProgramCacheFile).begin())
        fs::remove_all(e.path(), ec);
    DataFolder::SetPath(data);
    ContentFolder::SetPath(content);
    Sdk::ResetAll();
    OrvaneAnalytics::ResetShared();
    Random::InitState(7);
  }
};
BenchFolders* g_folders = nullptr;

Options GameOptions() {
  Options o;
  o.width = kWidth;
  o.height = kHeight;
  o.autoplay = "smart";
  return o;
}

// CPU time of the whole process (the GL driver's threads too), in seconds.
double ProcessCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_ClearAndSwap(benchmark::State& state) {
  Window window;
  if (!window.Open(kSettings)) return state.SkipWithError("no display or GL context");
  const double cpu0 = ProcessCpu();
  for (auto _ : state) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.width(), window.height());
    glClearColor(0.3f, 0.5f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.Swap();
    glFinish();
  }
  state.counters["all_threads_cpu_ms"] = (ProcessCpu() - cpu0) * 1e3 / double(state.iterations());
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300)->Repetitions(5);

void BM_RaceFrame(benchmark::State& state) {
  const bool grey = state.range(0) != 0;
  if (!g_folders->ok) return state.SkipWithError("the content could not be copied");
  Window window;
  if (!window.Open(kSettings)) return state.SkipWithError("no display or GL context");
  GlRenderer renderer(window);
  if (!renderer.Init()) return state.SkipWithError("GL 3.3 / GLES 3.0 shaders unavailable");
  g_folders->FreshData();
  const Options o = GameOptions();
  Session session(o);
  session.engine().Get<PreferencesStore>().SetFile(g_folders->data / "prefs.json");
  if (!session.Start()) return state.SkipWithError("the game did not start");
  Engine& engine = session.engine();
  engine.Attach(&renderer);
  // Into the race: the bot presses Play; then a second of racing, so everything is warm. The
  // longest of these frames after the first is the stall a player meets on the way into the
  // first race (pictures and texts first drawn there).
  double worstToRace = 0;
  auto timedFrame = [&](int i) {
    const auto t0 = std::chrono::steady_clock::now();
    window.PumpEvents(engine);
    session.Frame(kFrame);
    glFinish();
    if (i > 0)
      worstToRace = std::max(worstToRace, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  };
  bool racing = false;
  for (int i = 0; i < 60 * 20 && !racing; ++i) {
    timedFrame(i);
    const LevelGenerator* generator = LevelGenerator::Instance();
    const GameManager* manager = GameManager::Instance();
    racing = generator && generator->LevelBlocksNumber() == kBlocks && manager &&
             manager->GameState() == GameStates::Playing;
  }
  if (!racing) {
    engine.Attach<GlRenderer>(nullptr);
    return state.SkipWithError("the race did not start");
  }
  for (int i = 0; i < 60; ++i) timedFrame(1);
  state.counters["worst_frame_to_race_ms"] = worstToRace * 1e3;
  const int offscreen0 = renderer.framesOffscreen(), drawn0 = renderer.framesDrawn();
  const int greyed0 = renderer.framesGreyed();
  const uint64_t version0 = engine.sceneVersion();
  double worst = 0;
  const double cpu0 = ProcessCpu();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (grey) engine.SetTimeScale(0.5f);  // the slow motion's look: the grey blend at its cap
    window.PumpEvents(engine);
    session.Frame(kFrame);
    glFinish();
    worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  // A stall shows here and hardly in the mean: a picture or a font first drawn, or drawing code
  // the GL compiles for a state it meets for the first time.
  state.counters["worst_frame_ms"] = worst * 1e3;
  // The driver's raster threads' work as well as the game thread's, less hit by the machine's
  // other load than the wall time.
  state.counters["all_threads_cpu_ms"] = (ProcessCpu() - cpu0) * 1e3 / double(state.iterations());
  const int drawn = renderer.framesDrawn() - drawn0;
  // Scene changes a frame: the engine's kept type queries are asked again after each.
  state.counters["changes"] = drawn > 0 ? double(engine.sceneVersion() - version0) / drawn : 0;
  state.counters["offscreen"] = drawn > 0 ? double(renderer.framesOffscreen() - offscreen0) / drawn : 0;
  // Frames drawn through the grey scene program (every one with grey:1).
  state.counters["greyed"] = drawn > 0 ? double(renderer.framesGreyed() - greyed0) / drawn : 0;
  // What one more frame costs the GL: draws, triangles (each mesh's too) and fragments that
  // passed the depth test per pixel of the window (counted outside the timed loop).
  GLuint query = 0;
  glGenQueries(1, &query);
  glBeginQuery(GL_SAMPLES_PASSED, query);
  session.Frame(kFrame);
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint samples = 0;
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
  glDeleteQueries(1, &query);
  const GlRenderer::FrameStats& stats = renderer.lastFrameStats();
  state.counters["draws"] = stats.draws;
  state.counters["triangles"] = double(stats.triangles);
  state.counters["fragments/px"] = double(samples) / (double(kWidth) * kHeight);
  for (const auto& [mesh, n] : stats.trianglesByMesh)
    if (n > 0) state.counters["tri " + mesh] = double(n);
  state.counters["blocks"] = LevelGenerator::Instance() ? LevelGenerator::Instance()->LevelBlocksNumber() : 0;
  engine.Attach<GlRenderer>(nullptr);
}
BENCHMARK(BM_RaceFrame)
    ->ArgName("grey")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(300)
    ->Repetitions(5);

using Clock = std::chrono::steady_clock;

double BareStart(std::string& error) {
  const Clock::time_point t0 = Clock::now();
  Clock::time_point shown;
  if (!bench::BareStart(kWidth, kHeight, shown, error)) return -1;
  return std::chrono::duration<double>(shown - t0).count();
}

// The game's start the way monster-race's window run goes, from the sound device to its first
// frame drawn and shown (`shown`: the start-up scene's), with `data` as the data folder; with
// `title`, also the next frame, the title screen's first. `reused` is the number of shader
// programs taken from the data folder's cache. False with the reason in `error`.
bool StartGame(const fs::path& data, Clock::time_point& shown, int& reused, std::string& error,
               Clock::time_point* title = nullptr) {
  const Options o = GameOptions();
  Audio::Open();
  bool ok = false;
  {
    Window window;
    if (!window.Open(kSettings)) {
      Audio::Close();
      error = "no display or GL context";
      return false;
    }
    GlRenderer renderer(window);
    renderer.SetProgramCacheFile(data / DataFolder::kProgramCacheFile);
    if (!renderer.Init()) {
      error = "GL 3.3 / GLES 3.0 shaders unavailable";
    } else {
      Session session(o);
      session.engine().Get<PreferencesStore>().SetFile(data / "prefs.json");
      if (!session.Start()) {
        error = "the game did not start";
      } else {
        session.engine().Attach(&renderer);
        window.PumpEvents(session.engine());
        session.Frame(kFrame);
        glFinish();
        shown = Clock::now();
        ok = renderer.framesDrawn() == 1;
        if (!ok) error = "no frame was drawn";
        if (ok && title) {
          window.PumpEvents(session.engine());
          session.Frame(kFrame);
          glFinish();
          *title = Clock::now();
        }
        session.engine().Attach<GlRenderer>(nullptr);
      }
    }
    reused = renderer.programCache() ? renderer.programCache()->reused : 0;
  }
  Audio::Close();
  return ok;
}

// One start in this process: its wall time in seconds, or a negative value with the reason in
// `error`.
double StartToFirstFrame(std::string& error, int& reused) {
  const Clock::time_point t0 = Clock::now();
  Clock::time_point shown;
  if (!StartGame(g_folders->data, shown, reused, error)) return -1;
  return std::chrono::duration<double>(shown - t0).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The median of each round's ratio of `times` to that round's `bare` time.
double MedianRatio(const std::vector<double>& times, const std::vector<double>& bare) {
  std::vector<double> ratios;
  for (size_t i = 0; i < times.size() && i < bare.size(); ++i) ratios.push_back(times[i] / bare[i]);
  return Median(ratios);
}

// The counters both start benchmarks report, read by the reporter's start lines.
void StartCounters(benchmark::State& state, const std::vector<double>& bare, const std::vector<double>& game,
                   const std::vector<double>& cold) {
  state.counters["bare_ms"] = Median(bare) * 1e3;
  state.counters["game_ms"] = Median(game) * 1e3;
  state.counters["cold_ms"] = Median(cold) * 1e3;
  state.counters["game_to_bare"] = MedianRatio(game, bare);
  state.counters["cold_to_bare"] = MedianRatio(cold, bare);
}

// render_bench --launch-game DATA CONTENT: monster-race's start from its first line (the
// content check, the data folder's lock and log file, then the window run) to its first frame,
// in a process of its own. Prints "first-frame <ns> title <ns>", the steady clock when the first
// frame and the title screen's were shown.
int LaunchedGame(const fs::path& data, const fs::path& content) {
  DataFolder::SetPath(data);
  ContentFolder::SetPath(content);
  LogFile::Hold();
  if (!SceneFile::CheckContent()) return 1;
  if (std::string why; !DataFolder::Lock(why)) {
    std::fprintf(stderr, "render_bench: %s\n", why.c_str());
    return 1;
  }
  LogFile::Open(DataFolder::Path());
  Clock::time_point shown, title;
  int reused = 0;
  std::string error;
  if (!StartGame(data, shown, reused, error, &title)) {
    std::fprintf(stderr, "render_bench: %s\n", error.c_str());
    return 1;
  }
  const auto ns = [](Clock::time_point t) {
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
  };
  std::printf("first-frame %lld title %lld\n", ns(shown), ns(title));
  return 0;
}

// Runs `args` with `driverCache` as the GL driver's shader cache folder: seconds from the spawn
// to the first frame the program reports (and in `title`, to the title screen's, when it tells),
// or a negative value with the reason in `error`.
double LaunchToFirstFrame(const std::vector<std::string>& args, const fs::path& driverCache, std::string& error,
                          double* title = nullptr) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "MESA_SHADER_CACHE_DIR=", 22) != 0 && std::strncmp(*e, "MESA_GLSL_CACHE_DIR=", 20) != 0)
      env.emplace_back(*e);
  env.push_back("MESA_SHADER_CACHE_DIR=" + driverCache.string());
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  argv.push_back(nullptr), envp.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) {
    error = "no pipe for a launch";
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  pid_t pid = 0;
  const Clock::time_point t0 = Clock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) != 0;)
    if (n > 0) text.append(buffer, size_t(n));
    else if (errno != EINTR) break;
  ::close(out[0]);
  int status = 0;
  if (spawned == 0) ::waitpid(pid, &status, 0);
  long long first = 0, titled = 0;
  const int read = std::sscanf(text.c_str(), "first-frame %lld title %lld", &first, &titled);
  if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || read < 1 || (title && read < 2)) {
    error = args[0] + (spawned != 0 ? " could not be launched" : " did not report its first frame");
    return -1;
  }
  const long long start = std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count();
  if (title) *title = double(titled - start) * 1e-9;
  return double(first - start) * 1e-9;
}

// Three starts in turn, round after round: the bare program's; the game's with the shader cache
// the start before left in the data folder (a player's second start onwards); the game's first
// start of all, without it (the cache is written during the start). Taken in turn, the drift of
// a shared machine (other work, the CPU's clock) falls on all three alike; each round's ratios
// are its own. The data folder is otherwise fresh, so every start is at level 0.
void BM_FirstFrame(benchmark::State& state) {
  if (!g_folders->ok) return state.SkipWithError("the content could not be copied");
  const int rounds = int(state.range(0));
  std::string error;
  std::vector<double> bare, game, cold;
  int reused = 0, reusedCold = 0;
  for (auto _ : state) {
    g_folders->FreshData(false);
    if (StartToFirstFrame(error, reused) < 0) return state.SkipWithError(error.c_str());  // writes the cache
    for (int r = 0; r < rounds; ++r) {
      const double b = BareStart(error);
      if (b < 0) return state.SkipWithError(error.c_str());
      g_folders->FreshData(true);
      const double g = StartToFirstFrame(error, reused);
      if (g < 0) return state.SkipWithError(error.c_str());
      g_folders->FreshData(false);
      const double c = StartToFirstFrame(error, reusedCold);
      if (c < 0) return state.SkipWithError(error.c_str());
      bare.push_back(b), game.push_back(g), cold.push_back(c);
    }
    state.SetIterationTime(Median(game));
  }
  StartCounters(state, bare, game, cold);
  state.counters["cached_programs"] = reused;           // taken from the cache in a second start
  state.counters["cold_cached_programs"] = reusedCold;  // 0: the first start compiles them all
}
BENCHMARK(BM_FirstFrame)->ArgName("rounds")->Arg(15)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The same three starts as launches from nothing, each timed from its spawn to its first frame
// shown, as a player sees it: the bare program (bench/launch/bare_start.cpp); the game's first
// start of all, with an empty data folder and an empty driver shader cache; its second start,
// finding the caches the first one left. The game is this program started again as
// monster-race starts.
void BM_LaunchToFirstFrame(benchmark::State& state) {
  if (!g_folders->ok) return state.SkipWithError("the content could not be copied");
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return state.SkipWithError("/proc/self/exe cannot be read");
  const std::vector<std::string> bareArgs{MR_BARE_START};
  const std::vector<std::string> gameArgs{self.string(), "--launch-game", g_folders->data.string(),
                                          g_folders->content.string()};
  const fs::path driver = g_folders->root / "driver-cache";
  const auto freshDriverCache = [&] {
    fs::remove_all(driver, ec);
    fs::create_directories(driver, ec);
  };
  const int rounds = int(state.range(0));
  std::string error;
  std::vector<double> bare, game, cold, gameTitle, coldTitle;
  for (auto _ : state) {
    for (int r = -1; r < rounds; ++r) {  // round -1 brings the programs' files into memory
      freshDriverCache();
      const double b = LaunchToFirstFrame(bareArgs, driver, error);
      if (b < 0) return state.SkipWithError(error.c_str());
      freshDriverCache();
      g_folders->FreshData(false);
      double ct = 0, gt = 0;
      const double c = LaunchToFirstFrame(gameArgs, driver, error, &ct);
      if (c < 0) return state.SkipWithError(error.c_str());
      g_folders->FreshData(true);
      const double g = LaunchToFirstFrame(gameArgs, driver, error, &gt);
      if (g < 0) return state.SkipWithError(error.c_str());
      if (r < 0) continue;
      bare.push_back(b), game.push_back(g), cold.push_back(c), gameTitle.push_back(gt), coldTitle.push_back(ct);
    }
    state.SetIterationTime(Median(game));
  }
  // The first frame is the start-up scene's; the title screen follows in the next one.
  state.counters["game_title_ms"] = Median(gameTitle) * 1e3;
  state.counters["cold_title_ms"] = Median(coldTitle) * 1e3;
  state.counters["game_title_to_bare"] = MedianRatio(gameTitle, bare);
  state.counters["cold_title_to_bare"] = MedianRatio(coldTitle, bare);
  StartCounters(state, bare, game, cold);
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->ArgName("rounds")
    ->Arg(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Medians of the repetitions' wall times, and their ratios.
class WallRatios : public FormatReporter {
 public:
  WallRatios()
      : FormatReporter(isatty(1) ? benchmark::ConsoleReporter::OO_Defaults : benchmark::ConsoleReporter::OO_Tabular) {}
  void Compare(std::string name, std::string baseline) { pairs_.emplace_back(std::move(name), std::move(baseline)); }

 protected:
  void Observe(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations <= 0 || r.error_occurred) continue;
      std::string name = r.benchmark_name();
      if (auto cut = name.find("/repeats:"); cut != std::string::npos) name.resize(cut);
      if (auto cut = name.find("/iterations:"); cut != std::string::npos) name.resize(cut);
      if (auto cut = name.find("/manual_time"); cut != std::string::npos) name.resize(cut);
      if (auto cut = name.find("/real_time"); cut != std::string::npos) name.resize(cut);
      wall_[name].push_back(r.real_accumulated_time / double(r.iterations));
      if (name.rfind("BM_FirstFrame", 0) == 0) firstFrame_ = r.counters;
      if (name.rfind("BM_LaunchToFirstFrame", 0) == 0) launch_ = r.counters;
    }
  }
  void Summarise(std::FILE* out) override {
    std::map<std::string, double> median;
    for (auto& [name, times] : wall_) {
      std::sort(times.begin(), times.end());
      median[name] = times[times.size() / 2];
      std::fprintf(out, "median %-32s %9.3f ms of %zu repetitions\n", name.c_str(), median[name] * 1e3, times.size());
    }
    for (const auto& [name, base] : pairs_) {
      auto a = median.find(name), b = median.find(base);
      if (a == median.end() || b == median.end() || b->second <= 0) continue;
      std::fprintf(out, "ratio %-32s / %-24s = %.2f\n", name.c_str(), base.c_str(), a->second / b->second);
    }
    const auto starts = [out](const benchmark::UserCounters& c, const char* what) {
      if (c.empty()) return;
      auto at = [&](const char* k) { return c.count(k) ? double(c.at(k)) : 0.0; };
      std::fprintf(out, "%s to the first frame, medians: bare %.2f ms, second start %.2f ms, first start %.2f ms\n",
                   what, at("bare_ms"), at("game_ms"), at("cold_ms"));
      std::fprintf(out, "ratio second start / bare = %.2f, first start / bare = %.2f (medians of each round's)\n",
                   at("game_to_bare"), at("cold_to_bare"));
      if (c.count("game_title_ms"))
        std::fprintf(
            out, "%s to the title screen, medians: second start %.2f ms (%.2fx bare), first start %.2f ms (%.2fx)\n",
            what, at("game_title_ms"), at("game_title_to_bare"), at("cold_title_ms"), at("cold_title_to_bare"));
    };
    starts(firstFrame_, "start in this process");
    starts(launch_, "launch");
  }

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::map<std::string, std::vector<double>> wall_;
  benchmark::UserCounters firstFrame_, launch_;
};
}  // namespace

int main(int argc, char** argv) {
  RegisterAppTypes();
  Log::SetStderrEnabled(std::getenv("MR_BENCH_LOG") != nullptr);
  if (argc == 4 && std::string(argv[1]) == "--launch-game") return LaunchedGame(argv[2], argv[3]);
  BenchFolders folders;
  g_folders = &folders;
  WallRatios reporter;
  reporter.Compare("BM_RaceFrame/grey:0", "BM_ClearAndSwap");
  reporter.Compare("BM_RaceFrame/grey:1", "BM_ClearAndSwap");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  g_folders = nullptr;
  DataFolder::Reset();
}
