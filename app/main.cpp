// monster-race: the command line, the headless loop and (with a display) the window loop.
#include <cstdio>
#include <filesystem>

#include "app/CommandLine.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneFile.h"

namespace {
int RunHeadless(const Options& o) {
  Engine engine;
  engine.SetTargetFrameRate(60);
  if (SceneFile::RegisterContentScenes(engine, ContentFolder::Path()) == 0) {
    std::fprintf(stderr, "monster-race: no scenes found under %s\n", ContentFolder::Path().c_str());
    return 1;
  }
  if (!engine.LoadSceneNow(0)) return 1;
  std::printf("Loaded scene 0 (%s): %zu objects\n", engine.activeSceneName().c_str(), engine.ObjectCount());
  int frames = o.frames > 0 ? o.frames : 300;
  for (int i = 0; i < frames; ++i) engine.RunFrame(1.0f / 60.0f);
  std::printf("Ran %d frames (%.2f s of game time)\n", frames, engine.time());
  return 0;
}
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
  if (!o.headless) std::printf("No window support in this build; running the headless demo.\n");
  return RunHeadless(o);
}
