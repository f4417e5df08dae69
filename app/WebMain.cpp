// monster-race in the browser: the page passes its URL's options as the command line, the data
// folder is the browser's IndexedDB (loaded before the game starts, written back after every
// change), and the browser drives the frames. Haptics reach navigator.vibrate; the analytics
// event log goes to the console in a debug build and nowhere otherwise. Sound plays through the
// page's Web Audio once the player first touches the page.
#include <emscripten.h>
#include <emscripten/console.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/RegisterTypes.h"
#include "app/Session.h"
#include "game/core/DailyChallenge.h"
#include "game/core/Texts.h"
#include "game/core/Level.h"
#include "game/effects/Juice.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelGenerator.h"
#include "game/ui/ButtonActions.h"
#include "game/race/MonsterButton.h"
#include "game/race/PlayerBehavior.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/base/Random.h"
#include "platform/data/Assets.h"
#include "platform/data/DataFolder.h"
#include "platform/data/EngineScenes.h"
#include "platform/data/SceneFile.h"
#include "platform/render/GlCommon.h"
#include "platform/render/GlRenderer.h"
#include "platform/backends/web/Window.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/SdkRecorder.h"
#include "platform/sdk/ShareSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr const char* kDataMount = "/data";

// Loads the IndexedDB copy into kDataMount, then calls mr_start.
// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, MountData, (const char* mount), {
  const path = UTF8ToString(mount);
  FS.mkdir(path);
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, function(err) {
    if (err) console.error("monster-race: the stored data could not be read: " + err);
    Module._mr_start();
  });
});
// clang-format on

// Writes the data folder back to IndexedDB; a write asked for while one runs follows it.
// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, FlushData, (), {
  if (Module.mrFlushing) { Module.mrFlushAgain = true; return; }
  Module.mrFlushing = true;
  FS.syncfs(false, function(err) {
    Module.mrFlushing = false;
    if (err) console.error("monster-race: the stored data could not be written: " + err);
    if (Module.mrFlushAgain) { Module.mrFlushAgain = false; _mr_flush(); }
    else if (Module.onDataFlushed) Module.onDataFlushed();
  });
});
// clang-format on

// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, ShowStatus, (const char* text), {
  const status = document.getElementById("status");
  if (status) status.textContent = UTF8ToString(text);
});
// clang-format on

// A start that cannot go on: one error line on the console, the reason on the page.
void FailStart(const char* reason) {
  std::fprintf(stderr, "monster-race: %s\n", reason);
  ShowStatus(reason);
}

// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, Vibrate, (const int* pattern, int count), {
  if (typeof navigator.vibrate !== "function") return;
  navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
});
// clang-format on

// The haptics layer's patterns as vibration times in milliseconds (on, off, on...).
struct VibrationPattern {
  const char* operation;
  int times[3];
  int count;
};
constexpr VibrationPattern kPatterns[] = {{"Success", {40, 60, 40}, 3},
                                          {"Failure", {120, 80, 120}, 3},
                                          {"Warning", {80, 0, 0}, 1},
                                          {"Vibrate", {400, 0, 0}, 1}};

void LogToConsole(const std::string& lines) {
#ifndef NDEBUG
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    emscripten_console_log(("analytics " + lines.substr(start, end - start)).c_str());
    start = end + 1;
  }
#else
  (void)lines;
#endif
}

struct WebGame {
  Options options;
  Window window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<Session> session;
  double lastTime = 0;
  size_t hapticsSeen = 0;
  size_t dataSignature = 0;
  int lastState = -1;
};
WebGame* g_game = nullptr;

// Sizes, times and names of everything in the data folder: changes whenever a file is written.
size_t DataSignature() {
  size_t signature = 0;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(kDataMount, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const auto& path = it->path();
    size_t h = std::hash<std::string>{}(path.string());
    if (it->is_regular_file(ec)) {
      h ^= size_t(it->file_size(ec)) * 0x9e3779b97f4a7c15ull;
      h ^= size_t(std::filesystem::last_write_time(path, ec).time_since_epoch().count());
    }
    signature = signature * 31 + h;
  }
  return signature;
}

void PlayNewHaptics() {
  // Counted by entries observed, not list positions: the bounded list drops its oldest ones.
  const auto& entries = SdkRecorder::Entries();
  const size_t observed = SdkRecorder::ObservedCount();
  if (observed < g_game->hapticsSeen) g_game->hapticsSeen = 0;  // cleared
  const size_t fresh = std::min(observed - g_game->hapticsSeen, entries.size());
  for (size_t k = entries.size() - fresh; k < entries.size(); ++k) {
    const SdkEntry& e = entries[k];
    if (e.sdk != "haptics" || e.suppressed) continue;
    for (const VibrationPattern& p : kPatterns)
      if (e.operation == p.operation) Vibrate(p.times, p.count);
  }
  g_game->hapticsSeen = observed;
}

// Whether the page found the system asking for reduced motion (Module.prefersReducedMotion).
// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(int, PrefersReducedMotion, (), {
  return Module.prefersReducedMotion ? 1 : 0;
});
// clang-format on

// A won level: the page asks the browser to keep the stored progress (Module.onLevelWon).
// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, ReportLevelWon, (), {
  if (Module.onLevelWon) Module.onLevelWon();
});
// clang-format on

// The daily card's Share: the page hands the text to the Web Share API, else to the clipboard
// (Module.onShare); true when it went out to either.
// clang-format off
EM_JS(int, ShareOnPage, (const char* text), {
  return Module.onShare ? (Module.onShare(UTF8ToString(text)) ? 1 : 0) : 0;
});
// clang-format on

void ReportState(Engine& engine) {
  GameManager* gm = engine.FindFirstObjectOfType<GameManager>();
  const int state = gm ? int(gm->GameState()) : -1;
  if (state == g_game->lastState) return;
  g_game->lastState = state;
  if (state == int(GameStates::GameComplete)) ReportLevelWon();
  if (gm) {
    static const EnumInfo* names = DescribeEnum(static_cast<GameStates*>(nullptr));
    const char* name = names ? names->NameOf(state) : nullptr;
    std::printf("monster-race: %s, level %d\n", name ? name : "?", GameManager::LevelIndex() + 1);
    std::fflush(stdout);
  }
}

// One frame; false once the game cannot go on (the reason is on the page).
bool RunFrame() {
  WebGame& game = *g_game;
  Engine& engine = game.session->engine();
  const double now = emscripten_get_now() / 1000.0;
  const float dt = game.lastTime > 0 ? float(std::min(now - game.lastTime, 0.1)) : 1.0f / 60;
  game.lastTime = now;
  game.window.PumpEvents(engine);
  if (!game.session->Frame(dt)) {
    FailStart("the game stopped: a scene could not be loaded");
    return false;
  }
  ReportState(engine);
  PlayNewHaptics();
  if (size_t s = DataSignature(); s != game.dataSignature) {
    game.dataSignature = s;
    FlushData();
  }
  return true;
}

void Frame() {
  if (!RunFrame()) emscripten_cancel_main_loop();
}

// The start-up in steps, each a browser task of its own: between them the page paints its
// progress bar and answers the player, so no single task holds the main thread for long.
// Each reports to the page (Module.onStartStep) with its name and its time in milliseconds.
// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, ReportStep, (int done, int total, const char* name, double ms), {
  if (Module.onStartStep) Module.onStartStep(done, total, UTF8ToString(name), ms);
});
// clang-format on

// Opens the sound (mr_open_audio) at the first of the events that begin a gesture; the sound
// module's own listeners then resume its context at the gesture's end, as a touch needs.
// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, OpenAudioAtFirstGesture, (), {
  const names = ["pointerdown", "touchstart", "mousedown", "keydown", "touchend", "pointerup", "click"];
  const open = () => {
    for (const name of names) window.removeEventListener(name, open, { capture: true });
    Module._mr_open_audio();
  };
  for (const name of names) window.addEventListener(name, open, { capture: true, passive: true });
});
// clang-format on

enum class StepResult { Failed, Done, Again };
// A step's main-thread time: a phone 4 times slower still stays under a 50 ms task.
constexpr double kStepBudgetMs = 4;
constexpr int kMaxHiddenFrames = 64;
constexpr int kGlyphsPerFrame = 40;
constexpr int kMaxProgramWaits = 20;

struct StartStep {
  const char* name;
  StepResult (*run)();
};

constexpr StartStep kStartSteps[] = {
    {"window",
     [] {
       if (g_game->window.Open({.width = g_game->options.width, .height = g_game->options.height}))
         return StepResult::Done;
       FailStart("this browser gives no WebGL 2 context");
       return StepResult::Failed;
     }},
    // The shader programs are asked for now and checked by the renderer's step, several tasks
    // later: the browser's GPU process compiles them while the content loads.
    {"shaders",
     [] {
       g_game->renderer = std::make_unique<GlRenderer>(g_game->window);
       g_game->renderer->StartProgramCompiles();
       return StepResult::Done;
     }},
    // The page's Web Audio is made at the player's first touch, click or key: the browser holds
    // it silent until then anyway, and making it costs the start-up a long task. The title's
    // music waits for it; without Web Audio the game plays silently (Open warns once).
    {"sound",
     [] {
       OpenAudioAtFirstGesture();
       return StepResult::Done;
     }},
    {"content",
     [] {
       Juice::SetSystemPrefersReducedMotion(PrefersReducedMotion() != 0);
       g_game->session = std::make_unique<Session>(g_game->options);
       if (g_game->session->Start()) return StepResult::Done;
       FailStart("the game's content could not be loaded");
       return StepResult::Failed;
     }},
    // The game's scene and the templates it copies read and parsed ahead, in pieces of a few
    // objects a task, so the build that follows has only the build to do.
    {"parse",
     [] {
       static std::vector<std::filesystem::path> files;
       static size_t next = 0;
       static std::unique_ptr<SceneFile::PieceParse> parse;
       if (next == 0 && files.empty()) {
         std::error_code ec;
         for (const char* folder : {"scenes", "templates"})
           for (const auto& entry : std::filesystem::directory_iterator(ContentFolder::Path() / folder, ec))
             if (entry.path().extension() == ".json") files.push_back(entry.path());
         std::sort(files.begin(), files.end());
       }
       const double started = emscripten_get_now();
       // A file that cannot be parsed is left to its load, which reports it and stops the game.
       while (next < files.size() && emscripten_get_now() - started < kStepBudgetMs) {
         if (!parse) parse = std::make_unique<SceneFile::PieceParse>(files[next]);
         if (!parse->Step()) continue;
         parse.reset();
         ++next;
       }
       return next < files.size() ? StepResult::Again : StepResult::Done;
     }},
    // The templates and data assets the scene names, loaded a few a task: the scene's build
    // would otherwise load each at its first mention, all in its one task.
    {"assets",
     [] {
       static std::vector<std::string> names;
       static size_t next = 0;
       if (next == 0 && names.empty()) {
         std::error_code ec;
         for (const char* folder : {"templates", "assets"})
           for (const auto& entry : std::filesystem::directory_iterator(ContentFolder::Path() / folder, ec))
             if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
         std::sort(names.begin(), names.end());
       }
       AssetRegistry& assets = g_game->session->engine().Get<AssetRegistry>();
       const double started = emscripten_get_now();
       // A file that cannot be loaded is reported here, and the scene's build stops the game.
       while (next < names.size() && emscripten_get_now() - started < kStepBudgetMs) assets.Find(names[next++]);
       return next < names.size() ? StepResult::Again : StepResult::Done;
     }},
    // Where the browser can say so, waits (a few tasks at most) until the programs are linked;
    // then the renderer starts a stage a task.
    {"renderer",
     [] {
       static int waited = 0;
       if (!gl::StartedProgramsReady() && ++waited < kMaxProgramWaits) return StepResult::Again;
       if (!g_game->renderer->InitStep()) {
         FailStart("the renderer could not start");
         return StepResult::Failed;
       }
       return g_game->renderer->ready() ? StepResult::Done : StepResult::Again;
     }},
    // Frames without the renderer: the start-up scene asks for the game's scene at its first
    // frame and the next builds it, so building and the first drawing are tasks of their own.
    {"scene",
     [] {
       // A frame a task, three at most; the scene a frame asked for is built in a task before
       // the next frame (as that frame's start would), and its components start in that frame.
       static int frames = 0;
       static bool built = false;
       EngineScenes& scenes = Scenes(g_game->session->engine());
       if (frames > 0 && !built && scenes.activeSceneIndex() == 0) {
         built = true;
         scenes.OnFrameStart();
         return StepResult::Again;
       }
       built = false;
       if (!RunFrame()) return StepResult::Failed;
       return scenes.activeSceneIndex() == 0 && ++frames < 3 ? StepResult::Again : StepResult::Done;
     }},
    // Drawn behind the loading screen: the first frame uploads the meshes and pictures and
    // leaves the texts out, each later one bakes a few glyphs of the text sizes, until every
    // text is there (a whole size's bake would be a long task).
    {"first frame",
     [] {
       GlRenderer& renderer = *g_game->renderer;
       const bool first = renderer.framesDrawn() == 0;
       if (first) {
         g_game->session->engine().Attach(&renderer);
         renderer.LimitFontBakes(0);
       }
       if (!RunFrame()) return StepResult::Failed;
       if (first) {
         renderer.LimitFontBakes(kMaxHiddenFrames);
         renderer.LimitFontBakeSteps(kGlyphsPerFrame);
       }
       // However many sizes the title has, the loading screen goes after a bounded number of frames.
       static int frames = 0;
       if (renderer.textsWaiting() && ++frames < kMaxHiddenFrames) return StepResult::Again;
       renderer.LimitFontBakes(-1);
       renderer.LimitFontBakeSteps(-1);
       return StepResult::Done;
     }},
};
constexpr int kStepCount = int(std::size(kStartSteps));

void RunStep(int index) {
  const double started = emscripten_get_now();
  const StepResult result = kStartSteps[index].run();
  if (result == StepResult::Failed) return;
  ReportStep(index + (result == StepResult::Done ? 1 : 0), kStepCount, kStartSteps[index].name,
             emscripten_get_now() - started);
  const int next = result == StepResult::Done ? index + 1 : index;
  if (next < kStepCount)
    emscripten_async_call([](void* at) { RunStep(int(intptr_t(at))); }, reinterpret_cast<void*>(intptr_t(next)), 0);
  else emscripten_set_main_loop(Frame, 0, false);
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void mr_flush() { FlushData(); }

EMSCRIPTEN_KEEPALIVE void mr_open_audio() { Audio::Open(); }

EMSCRIPTEN_KEEPALIVE void mr_start() {
  DataFolder::SetPath(kDataMount);
  g_game->dataSignature = DataSignature();
  RunStep(0);
}

/// Starts the daily race of a date (YYYY-MM-DD) at once, as the title's Daily button does for
/// today's; 0 for a date that does not exist. For the page's tests and its console.
EMSCRIPTEN_KEEPALIVE int mr_daily(const char* date) {
  const std::optional<DailyDate> day = DailyChallenge::ParseDate(date ? date : "");
  if (!day || !g_game || !g_game->session) return 0;
  DailyChallenge::Begin(*day);
  StartRaceOnLoad::Request();
  Scenes(g_game->session->engine()).LoadScene(1);
  return 1;
}

/// For the page's tests: the game state, times, the sound and every active button in canvas pixels
/// (origin bottom left), as JSON.
EMSCRIPTEN_KEEPALIVE const char* mr_state() {
  static std::string text;
  nlohmann::json out;
  if (g_game && g_game->session) {
    Engine& engine = g_game->session->engine();
    GameManager* gm = engine.FindFirstObjectOfType<GameManager>();
    out["state"] = gm ? int(gm->GameState()) : -1;
    out["level"] = GameManager::LevelIndex() + 1;
    out["time"] = engine.time();
    out["unscaledTime"] = engine.unscaledTime();
    out["paused"] = engine.applicationPaused();
    const Rect safe = engine.screen().SafeArea();
    out["safeArea"] = {safe.x, safe.y, safe.width, safe.height};
    out["width"] = g_game->window.width();
    out["height"] = g_game->window.height();
    out["frames"] = g_game->renderer ? g_game->renderer->framesDrawn() : 0;
    out["vibration"] = Haptics::IsEnabled();
    out["sound"] = !Audio::IsMuted();
    out["motion"] = Juice::MotionAllowed();
    out["language"] = Texts::Language();
    out["audio"] = {{"open", Audio::IsOpen()},
                    {"effects", Audio::EffectsRequested()},
                    {"lastEffect", Audio::LastEffect()},
                    {"music", Audio::Music()}};
    out["buttons"] = nlohmann::json::array();
    for (Button* b : engine.FindObjectsOfType<Button>()) {
      const SceneObject& o = b->sceneObject();
      auto* rect = o.GetComponent<RectTransform>();
      if (!rect || !o.activeInHierarchy()) continue;
      const Rect r = rect->GetWorldRect();
      const Text* label = o.GetComponentInChildren<Text>();
      out["buttons"].push_back({{"name", o.Name()},
                                {"label", label ? label->text : ""},
                                {"x", r.x},
                                {"y", r.y},
                                {"w", r.width},
                                {"h", r.height},
                                {"interactable", b->interactable}});
    }
    out["monsters"] = nlohmann::json::array();
    for (MonsterButton* mb : engine.FindObjectsOfType<MonsterButton>()) {
      const SceneObject& o = mb->Button ? mb->Button->sceneObject() : mb->sceneObject();
      auto* rect = o.GetComponent<RectTransform>();
      if (!rect || !o.activeInHierarchy()) continue;
      const Rect r = rect->GetWorldRect();
      out["monsters"].push_back(
          {{"type", int(mb->SelectedType())}, {"x", r.x}, {"y", r.y}, {"w", r.width}, {"h", r.height}});
    }
    // The daily race on (its date) and the fingerprint of the track laid last.
    out["daily"] = DailyChallenge::Active() ? nlohmann::json(DailyChallenge::DateText(DailyChallenge::ActiveDate()))
                                            : nlohmann::json(nullptr);
    if (const LevelGenerator* generator = engine.FindFirstObjectOfType<LevelGenerator>()) {
      char track[16];
      std::snprintf(track, sizeof track, "%08x", generator->TrackFingerprint());
      out["track"] = track;
    }
    out["player"] = -1;
    if (gm && gm->CurrentLevel.Get() && gm->CurrentLevel.Get()->Player.Get())
      out["player"] = int(gm->CurrentLevel.Get()->Player.Get()->MonsterType);
  }
  text = out.dump();
  return text.c_str();
}
}

int main(int argc, char** argv) {
  RegisterAppTypes();
  ParseResult parsed = ParseCommandLine(argc, argv);
  if (!parsed.ok) {
    std::fprintf(stderr, "monster-race: %s (the page's options are ignored)\n", parsed.error.c_str());
    parsed.options = Options{};
  }
  g_game = new WebGame{};
  g_game->options = parsed.options;
  g_game->options.levels = 0;  // a page plays on
  g_game->options.frames = 0;
  // The interface's language follows the browser's unless the player chose one (or ?lang=).
  if (const char* language = emscripten_run_script_string("navigator.language || ''"))
    g_game->options.locale = language;
  if (g_game->options.seed) Random::InitState(*g_game->options.seed);
  ShareSheet::SetHandler([](const std::string& text) { return ShareOnPage(text.c_str()) != 0; });
  ContentFolder::SetPath("/content");
  Log::SetStderrLevel(LogLevel::Warning);
  SdkRecorder::SetEventLogSink(LogToConsole);
  MountData(kDataMount);
  return 0;
}
