#include "app/Session.h"

#include <cstdio>

#include "platform/data/Assets.h"
#include "platform/data/DataFolder.h"
#include "platform/data/SceneFile.h"

Session::Session(const Options& options) : options_(options) {
  if (options.autoplay == "smart") bot_.emplace(AutoplayMode::Smart);
  else if (options.autoplay == "random") bot_.emplace(AutoplayMode::Random);
}

bool Session::Start() {
  engine_.SetTargetFrameRate(60);
  engine_.screen().width = options_.width;
  engine_.screen().height = options_.height;
  if (SceneFile::RegisterContentScenes(engine_, ContentFolder::Path()) == 0) {
    std::fprintf(stderr, "monster-race: no scenes found under %s\n", ContentFolder::Path().c_str());
    exitCode_ = 1;
    return false;
  }
  if (!engine_.LoadSceneNow(0)) {
    std::fprintf(stderr, "monster-race: the start-up scene could not be loaded\n");
    exitCode_ = 1;
    return false;
  }
  return true;
}

bool Session::Frame(float seconds) {
  if (bot_) bot_->BeforeFrame(engine_);
  engine_.RunFrame(seconds);
  ++frames_;
  if (engine_.lastSceneLoadFailed()) {
    std::fprintf(stderr, "monster-race: scene %d could not be loaded\n", engine_.activeSceneIndex());
    exitCode_ = 1;
    return false;
  }
  if (engine_.assets().contentFailed()) {  // its error line names the file and the place
    std::fprintf(stderr, "monster-race: content could not be loaded\n");
    exitCode_ = 1;
    return false;
  }
  if (bot_) {
    if (const LevelResult* r = bot_->AfterFrame(engine_)) {
      std::printf("%s\n", r->ToString().c_str());
      std::fflush(stdout);
      ++levelsEnded_;
      if (r->won) ++levelsWon_;
      if (options_.levels > 0 && levelsEnded_ >= options_.levels) return false;
    }
  }
  return options_.frames <= 0 || frames_ < options_.frames;
}

void Session::PrintSummary() const {
  if (!bot_) return;
  std::printf("Summary: %d levels played, %d won, %d lost, %d taps, %.1f s of game time\n", levelsEnded_, levelsWon_,
              levelsEnded_ - levelsWon_, bot_->taps(), engine_.time());
}
