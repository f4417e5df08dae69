// monster-race: the command line, the headless loop and (with a display) the window loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/CommandLine.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneFile.h"
#if MR_HAVE_RENDER
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#endif

namespace {
bool LoadFirstScene(Engine& engine) {
  engine.SetTargetFrameRate(60);
  if (SceneFile::RegisterContentScenes(engine, ContentFolder::Path()) == 0) {
    std::fprintf(stderr, "monster-race: no scenes found under %s\n", ContentFolder::Path().c_str());
    return false;
  }
  if (!engine.LoadSceneNow(0)) return false;
  std::printf("Loaded scene 0 (%s): %zu objects\n", engine.activeSceneName().c_str(), engine.ObjectCount());
  return true;
}

int RunHeadless(const Options& o) {
  Engine engine;
  if (!LoadFirstScene(engine)) return 1;
  int frames = o.frames > 0 ? o.frames : 300;
  for (int i = 0; i < frames; ++i) engine.RunFrame(1.0f / 60.0f);
  std::printf("Ran %d frames (%.2f s of game time)\n", frames, engine.time());
  return 0;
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
  if (!renderer.Init()) return -1;
  Engine engine;
  if (!LoadFirstScene(engine)) return 1;
  engine.SetRenderBackend(&renderer);
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  int code = 0;
  for (int frame = 0;; ++frame) {
    const Clock::time_point start = Clock::now();
    if (!window.PumpEvents(engine)) break;  // closed: preferences are already on disk
    float dt = std::min(std::chrono::duration<float>(start - last).count(), 0.1f);
    last = start;
    engine.RunFrame(capture || frame == 0 ? 1.0f / 60 : dt);
    if (capture && frame >= o.frame) {
      code = renderer.SaveScreenshot(o.screenshot) ? 0 : 1;
      if (code == 0) std::printf("Saved frame %d to %s\n", frame, o.screenshot.c_str());
      break;
    }
    if (o.frames > 0 && frame + 1 >= o.frames) break;
    if (int fps = engine.targetFrameRate(); fps > 0 && !capture)
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
  }
  engine.SetRenderBackend(nullptr);
  return code;
}
#endif
}  // namespace

int main(int argc, char** argv) {
  ParseResult parsed = ParseCommandLine(argc, argv);
  if (!parsed.ok) {
    std::fprintf(stderr, "monster-race: %s\n%s", parsed.error.c_str(), UsageText().c_str());
    return 2;
  }
  const Options& o = parsed.options;
  if (o.help) {
    std::printf("%s", UsageText().c_str());
    return 0;
  }
  if (!o.dataDir.empty()) DataFolder::SetPath(o.dataDir);
  if (o.seed) Random::InitState(*o.seed);
  Log::SetStderrLevel(LogLevel::Warning);
#if MR_HAVE_RENDER
  if (!o.headless) {
    // A screenshot needs no screen: the window falls back to SDL's offscreen driver.
    if (!HasDisplay() && o.screenshot.empty()) {
      std::printf("No display found; running headless.\n");
    } else {
      int code = RunWindow(o);
      if (code >= 0) return code;
      std::printf("No window could be opened; running headless.\n");
    }
  }
#else
  if (!o.headless) std::printf("No window support in this build; running headless.\n");
#endif
  return RunHeadless(o);
}
