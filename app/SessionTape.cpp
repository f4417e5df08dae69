// The session's record and replay: the recording of this run's input, or the recording that
// plays instead of the player, checked at every level end.
#include <cstdio>
#include <limits>

#include "app/Session.h"
#include "game/core/DailyChallenge.h"
#include "game/ui/DailyCard.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/sdk/SdkRecorder.h"

void PrepareReplayOptions(Options& o) {
  if (o.replay.empty()) return;
  if (!o.window) o.headless = true;
  if (o.frames <= 0) o.frames = std::numeric_limits<int>::max();  // the recording says when to stop
  Recording header;
  if (ReadRecordingHeader(o.replay, header)) {
    o.width = header.width;
    o.height = header.height;
    o.seed = header.seed;
    // The Daily button of the replay races the recorded day's track, not today's.
    if (const std::optional<DailyDate> day = DailyChallenge::ParseDate(header.today)) DailyChallenge::SetToday(day);
  }
}

bool StartTape(const Options& o, Engine& engine, std::unique_ptr<Recorder>& recorder,
               std::unique_ptr<Replayer>& replayer) {
  if (!o.replay.empty()) {
    replayer = std::make_unique<Replayer>();
    return replayer->Start(engine, o.replay, !o.dataDir.empty());
  }
  if (!o.record.empty()) {
    recorder = std::make_unique<Recorder>();
    // Without --seed the run uses the generator's start state, which the default seed gives.
    if (!o.seed) Random::InitState(kDefaultSeed);
    // The day is the run's from its start, so a Daily tap after midnight races the recorded day.
    DailyChallenge::SetToday(DailyChallenge::Today());
    return recorder->Open(o.record, o.seed.value_or(kDefaultSeed), o.width, o.height);
  }
  return true;
}

float Session::TapeBeforeFrame(float seconds) {
  if (replayer_) seconds = replayer_->BeforeFrame(*engine_, frames_);
  if (recorder_) recorder_->BeforeFrame(*engine_, frames_, seconds);
  for (const Input::Event& e : engine_->input().Queued())
    if (e.kind == Input::Event::Down) ++pointerDowns_;
  return seconds;
}

bool Session::TapeAfterFrame(const LevelResult* ended) {
  const int frame = frames_ - 1;  // the frame that just ran
  if (ended) {
    const std::string hash = StateHash(*engine_);
    std::printf("State after level %lld at frame %d: %s\n", static_cast<long long>(ended->level), frame, hash.c_str());
    if (recorder_) recorder_->LevelEnded(frame, *ended, hash);
    if (replayer_ && !replayer_->LevelEnded(frame, *ended, hash)) {
      exitCode_ = 1;
      return false;
    }
  }
  if (recorder_ && recorder_->failed()) {  // its line says why
    exitCode_ = 1;
    return false;
  }
  if (replayer_ && !replayer_->AfterFrame(frame)) {
    if (replayer_->failed()) exitCode_ = 1;
    return false;
  }
  return true;
}

void Session::EndTape() {
  if (recorder_) recorder_->End(frames_);
}

Session::~Session() {
  EndTape();
  // The run's event lines are in its data folder before anything goes on (a next level's run
  // of --each-level removes this one's folder).
  SdkRecorder::FlushLog();
  // The day's race belongs to this run only.
  DailyChallenge::End();
  DailyCard::ForgetOutcome();
}
