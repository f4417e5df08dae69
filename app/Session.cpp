#include "app/Session.h"

#include <cstdio>

#include "game/core/DailyChallenge.h"
#include "game/effects/Juice.h"
#include "game/level/LevelGenerator.h"
#include "game/ui/DailyCard.h"
#include "game/core/Texts.h"
#include "game/ui/Localized.h"
#include "platform/core/Engine.h"
#include "platform/data/Assets.h"
#include "platform/data/DataFolder.h"
#include "platform/data/EngineScenes.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/StoredPreferences.h"
#include "platform/sdk/SdkRecorder.h"
#include "prototypes/DemoBehaviours.h"

Session::Session(const Options& options) : options_(options), engine_(std::make_unique<Engine>()) {
  // The game reads only the newest SDK entries (the browser's haptics, each frame), so a long
  // run keeps few of them and its memory stays flat.
  SdkRecorder::SetKeptEntries(kSessionSdkEntries);
  const uint64_t seed = options.seed.value_or(0);
  const HumanParams human{options.reactionMs, options.reactionSpreadMs, options.missRate};
  // The game scene's first level load lays the day's track, and the bot's Play starts it.
  if (const auto date = DailyChallenge::ParseDate(options.daily)) DailyChallenge::Begin(*date);
  if (!options.replay.empty()) return;  // the recording plays, not a bot
  if (options.autoplay == "smart") bot_.emplace(AutoplayMode::Smart);
  else if (options.autoplay == "random") bot_.emplace(AutoplayMode::Random, 0.03f, seed);
  else if (options.autoplay == "human") bot_.emplace(AutoplayMode::Human, 0.03f, seed, human);
}

bool Session::Start() {
  if (!StartTape(options_, *engine_, recorder_, replayer_)) {
    exitCode_ = 1;
    return false;
  }
  engine_->SetTargetFrameRate(60);
  engine_->screen().width = options_.width;
  engine_->screen().height = options_.height;
  if (SceneFile::RegisterContentScenes(*engine_, ContentFolder::Path()) == 0) {
    std::fprintf(stderr, "monster-race: no scenes found under %s\n", ContentFolder::Path().c_str());
    exitCode_ = 1;
    return false;
  }
  // The stored sound setting holds before the first scene plays its music; the motion setting
  // before the first camera pose.
  TogSound::ApplyStoredSetting();
  Juice::ApplyStoredMotionSetting();
  const std::string locale =
      options_.locale.empty() ? Texts::LanguageOfEnvironment() : Texts::LanguageOfLocale(options_.locale);
  ApplyStartLanguage(options_.lang, locale);
  if (!engine_->Get<EngineScenes>().LoadSceneNow(0)) {
    std::fprintf(stderr, "monster-race: the start-up scene could not be loaded\n");
    exitCode_ = 1;
    return false;
  }
  return true;
}

bool Session::Frame(float seconds) {
  if (bot_) bot_->BeforeFrame(*engine_);
  seconds = TapeBeforeFrame(seconds);
  engine_->RunFrame(seconds);
  ++frames_;
  if (engine_->Get<EngineScenes>().lastSceneLoadFailed()) {
    std::fprintf(stderr, "monster-race: scene %d could not be loaded\n",
                 engine_->Get<EngineScenes>().activeSceneIndex());
    exitCode_ = 1;
    return false;
  }
  if (engine_->Get<AssetRegistry>().contentFailed()) {  // its error line names the file and the place
    std::fprintf(stderr, "monster-race: content could not be loaded\n");
    exitCode_ = 1;
    return false;
  }
  const bool tape = recorder_ || replayer_;
  if (bot_ || tape) {
    const LevelResult* r = bot_ ? bot_->AfterFrame(*engine_) : watcher_.AfterFrame(*engine_);
    if (r) {
      if (!options_.daily.empty()) PrintDaily(r->track);
      else std::printf("%s\n%s\n", r->ToString().c_str(), r->PlayString().c_str());
      std::fflush(stdout);
      wrongSwitches_ += r->badSwitches;
      ++levelsEnded_;
      if (r->won) ++levelsWon_;
    }
    if (tape && !TapeAfterFrame(r)) return false;
    if (r && options_.levels > 0 && levelsEnded_ >= options_.levels) return false;
  }
  return options_.frames <= 0 || frames_ < options_.frames;
}

void Session::PrintDaily(uint32_t i_Track) const {
  const std::optional<DailyOutcome>& outcome = DailyCard::LastOutcome();
  if (!outcome) {
    std::printf("Daily %s: no result (the game scene has no daily card)\n", options_.daily.c_str());
    return;
  }
  std::printf("%s\nDaily %s: track %08x, %s\n", DailyChallenge::ShareText(outcome->result).c_str(),
              options_.daily.c_str(), i_Track,
              outcome->recorded ? "the day's result" : "practice (the day's result is kept)");
  std::fflush(stdout);
}

void Session::PrintSummary() const {
  if (!bot_ && !recorder_ && !replayer_) return;
  const int taps = recorder_ || replayer_ ? pointerDowns_ : bot_->taps();
  const bool saved = DataFolder::Usable() && engine_->Get<PreferencesStore>().saved();
  std::printf("Summary: %d levels played, %d won, %d lost, %d taps, %d wrong switches, %.1f s of game time%s\n",
              levelsEnded_, levelsWon_, levelsEnded_ - levelsWon_, taps, wrongSwitches_, engine_->time(),
              saved ? "" : ", progress not saved");
}

uint64_t LevelSeed(uint64_t seed, int64_t level) {
  // splitmix64 of the pair, so seeds and levels next to each other give unrelated runs.
  uint64_t z = seed + 0x9E3779B97F4A7C15ull * uint64_t(level);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
