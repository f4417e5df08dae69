/*
 * Records a run as JSON lines and plays such a file back, checking that its levels end the same
 * way. Recorder writes a header in Open, then appends frame times, input and level ends. Replayer
 * loads the whole file in Start, feeds input and times in BeforeFrame, and compares in LevelEnded
 * and AfterFrame, which must be called in that order around the engine's frame. Both sides rely on
 * the same two hashes, one of the content folder and one of the game state. An error sets failed_,
 * which stays set for the rest of the run.
 */
#include "app/Replay.h"


#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <bit>
#include <cstdlib>
#include <limits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/core/DailyChallenge.h"
#include "game/core/Level.h"
#include "game/flow/GameManager.h"
#include "game/race/EnemyBehavior.h"
#include "game/race/PlayerBehavior.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/data/DataFolder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Both sides share this length: the recorder leaves out frames that last exactly this long, and
// the replayer assumes it where no time is recorded. Changing it alters the timing of existing
// recordings.
constexpr float kFrame = 1.0f / 60.0f;

// 64-bit FNV-1a: a byte is xored in, then the hash is multiplied, wrapping on overflow. The result
// depends on order, so reordering the calls that feed it makes hashes in existing recordings
// mismatch.
struct Fnv {
  uint64_t h = 0xcbf29ce484222325ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
  }
  template <class T>
  void Value(T v) {
    // Hashes the value's bytes in memory, so its type and width matter. Callers cast enums and
    // sizes to fixed-width integers; a struct with padding would bring in undefined bytes.
    Bytes(&v, sizeof v);
  }
  void Vec(Vector3 v) {
    Value(v.x);
    Value(v.y);
    Value(v.z);
  }
  std::string Hex() const {
    // Sixteen digits and the terminating zero. Leading zeros are kept, so 255 gives
    // 00000000000000ff.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
  }
};

// An empty file gives an empty string, a file that cannot be opened gives nullopt. Recorder::Open
// needs the difference to tell empty preferences from none.
std::optional<std::string> ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string ContentFingerprint(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) files.push_back(fs::relative(it->path(), folder).generic_string());
  // Directory order varies between file systems; sorting makes the hash depend on the files alone.
  std::sort(files.begin(), files.end());
  Fnv f;
  for (const fs::path& rel : files) {
    const std::string name = rel.generic_string();
    // The terminating zero is hashed with the name, and the size goes before the body, to mark
    // where each part ends. Without them, a file "a" holding "bc" and a file "ab" holding "c"
    // would both feed the bytes "abc".
    f.Bytes(name.data(), name.size() + 1);
    const std::string body = ReadText(folder / rel).value_or("");
    f.Value(uint64_t(body.size()));
    f.Bytes(body.data(), body.size());
  }
  return f.Hex();
}

std::string StateHash(Engine& engine) {
  Fnv f;
  GameManager* gm = engine.FindFirstObjectOfType<GameManager>();
  Level* level = gm ? gm->CurrentLevel.Get() : nullptr;
  // Falls back to a search when there is no game manager or it has no current level.
  if (!level) level = engine.FindFirstObjectOfType<Level>();
  if (level) {
    if (PlayerBehavior* p = level->Player.Get()) {
      // Floats are hashed bit for bit, without tolerance, so even a last-digit rounding difference
      // shows up as a changed state.
      f.Vec(p->transform().position());
      f.Value(p->Speed());
      f.Value(int32_t(p->MonsterType));
    }
    // Enemies are hashed in list order and empty handles are skipped, so the order of the list is
    // part of the state.
    for (const auto& h : level->Enemies)
      if (EnemyBehavior* e = h.Get()) {
        f.Vec(e->transform().position());
        f.Value(e->Speed());
        f.Value(int32_t(e->CurrentMonsterType()));
      }
  }
  f.Value(int32_t(GameManager::LevelIndex()));
  f.Value(engine.time());
  return f.Hex();
}

// --- Recorder

Recorder::~Recorder() {
  if (file_) std::fclose(file_);
}

std::string OutputProblem(const fs::path& file, const fs::path& dataFolder) {
  std::error_code ec;
  // weakly_canonical resolves links and dots in the part of the path that exists, so a file not
  // yet created can be compared too.
  const fs::path target = fs::weakly_canonical(fs::absolute(file, ec), ec);
  const fs::path folder = fs::weakly_canonical(fs::absolute(dataFolder, ec), ec);
  if (!target.empty() && !folder.empty()) {
    // The folder contains the target when all its components match the target's first ones.
    // Comparing components rather than text keeps /data2/x from counting as inside /data.
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    if (end == folder.end())
      return file.string() + " is in the data folder " + dataFolder.string() + "; write it elsewhere";
  }
  // A hard link elsewhere to the stored preferences is the same file.
  if (fs::exists(file, ec) && fs::equivalent(file, dataFolder / "prefs.json", ec))
    return file.string() + " is the data folder's prefs.json; write it elsewhere";
  // status follows links, so a link to a device is judged as the device. A file that does not
  // exist yet passes.
  const fs::file_status status = fs::status(file, ec);
  if (fs::exists(status) && !fs::is_regular_file(status))
    return file.string() + " is not a regular file (a folder, a pipe or a device); give a file name";
  return "";
}

bool Recorder::Open(const fs::path& path, uint64_t seed, int width, int height) {
  path_ = path;
  // Opened without truncating and without blocking, so what it turns out to be is checked
  // before anything is lost or waited for.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  struct stat st {};
  // Asks the open descriptor rather than the path, so the answer is about the very file that will
  // be written.
  const bool regular = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // fdopen's "w" does not truncate, so the old contents are cut off here. From then on the stream
  // owns the descriptor.
  if (regular && ::ftruncate(fd, 0) == 0) file_ = ::fdopen(fd, "w");
  if (!file_) {
    // Saved first, because printing may change errno.
    const int why = errno;
    std::fprintf(stderr, "monster-race: cannot write the recording %s: %s\n", path.c_str(),
                 fd >= 0 && !regular ? "not a regular file" : std::strerror(why));
    if (fd >= 0) ::close(fd);
    return false;
  }
  json header = {{"monster-race-replay", 1},
                 {"seed", seed},
                 {"content", ContentFingerprint(ContentFolder::Path())},
                 {"width", width},
                 {"height", height},
                 {"prefs", nullptr},
                 {"today", DailyChallenge::DateText(DailyChallenge::Today())}};
  // Read as the file stands now, so Open must come before the run changes its preferences. The
  // header keeps null when there is no such file.
  if (auto prefs = ReadText(DataFolder::Path() / "prefs.json")) header["prefs"] = *prefs;
  Line(header.dump());
  return true;
}

void Recorder::Line(const std::string& text) {
  // After a failed write further lines are dropped, so the message appears once and no line
  // follows a gap.
  if (!file_ || failed_) return;
  // Flushed at once, so a crash keeps everything up to it.
  if (std::fputs(text.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) {
    failed_ = true;
    std::fprintf(stderr, "monster-race: cannot write the recording %s: %s; the run stops\n", path_.c_str(),
                 std::strerror(errno));
  }
}

void Recorder::BeforeFrame(Engine& engine, int frame, float seconds) {
  // The exact comparison is intended: a time that differs in its last bit gets its own line. The
  // float survives the trip through JSON's double unchanged.
  if (seconds != kFrame) Line(json{{"frame", frame}, {"dt", seconds}}.dump());
  for (const Input::Event& e : engine.input().Queued()) {
    json j = {{"frame", frame}, {"event", EventKindName(e.kind)}};
    if (e.kind == Input::Event::KeyDown || e.kind == Input::Event::KeyUp) j["key"] = int(e.key);
    else {
      j["x"] = e.pos.x;
      j["y"] = e.pos.y;
    }
    Line(j.dump());
  }
}

void Recorder::LevelEnded(int frame, const LevelResult& r, const std::string& hash) {
  Line(json{{"frame", frame}, {"level", r.level}, {"won", r.won}, {"result", r.ToString()}, {"hash", hash}}.dump());
}

void Recorder::End(int frame) {
  Line(json{{"frame", frame}, {"end", true}}.dump());
  // fclose comes before the failed_ test, so the file is closed even after a failed write. It can
  // itself report a late write error.
  if (file_ && std::fclose(file_) != 0 && !failed_) {
    failed_ = true;
    std::fprintf(stderr, "monster-race: cannot write the recording %s: %s\n", path_.c_str(), std::strerror(errno));
  }
  // The stream is gone even if fclose failed; clearing the pointer keeps the destructor from
  // closing it again.
  file_ = nullptr;
}

// --- Replayer

fs::path MakeReplayDataFolder(std::string& error) {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  const std::string under = tmp && *tmp ? tmp : "/tmp";
  std::string pattern = under + "/monster-race-replay-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern holds the new folder's name afterwards.
  if (!::mkdtemp(pattern.data())) {
    error = "cannot make a temporary data folder under " + under;
    return {};
  }
  return pattern;
}

Replayer::~Replayer() {
  std::error_code ec;
  // Set only when Start made the folder itself, so a data folder given by the user is left alone.
  if (!tempData_.empty()) fs::remove_all(tempData_, ec);
}

// Returns false so that callers can report and leave in one statement. AfterFrame checks failed_
// and ends the run.
bool Replayer::Fail(const std::string& text) {
  std::fprintf(stderr, "monster-race: replay %s: %s\n", file_.c_str(), text.c_str());
  failed_ = true;
  return false;
}

bool Replayer::Start(Engine& engine, const fs::path& file, bool dataDirGiven) {
  file_ = file.string();
  std::string error;
  if (!ReadRecording(file, rec_, error)) return Fail(error);
  const std::string content = ContentFingerprint(ContentFolder::Path());
  if (content != rec_.content)
    return Fail("the content differs from the recorded run's (fingerprint " + content + ", recorded " + rec_.content +
                "), before level 1, frame 0");
  // The run starts from the recorded progress, in a data folder of its own: a replay never
  // writes over a player's stored progress.
  if (!dataDirGiven) {
    std::string error;
    tempData_ = MakeReplayDataFolder(error);
    if (tempData_.empty()) return Fail(error);
    DataFolder::SetPath(tempData_);
  } else if (std::error_code ec;
             fs::symlink_status(DataFolder::Path() / "prefs.json", ec).type() != fs::file_type::not_found) {
    // A link counts, even one that leads nowhere: the recorded progress is never written through it.
    return Fail((DataFolder::Path() / "prefs.json").string() +
                " exists; a replay needs an empty data folder, so stored progress is not overwritten");
  }
  // Without recorded preferences no file is written, and the replay starts without one just as the
  // recorded run did.
  if (rec_.prefs) {
    std::error_code ec;
    fs::create_directories(DataFolder::Path(), ec);
    const fs::path prefs = DataFolder::Path() / "prefs.json";
    // O_EXCL makes the open fail if the name exists by now, even as a link, so the earlier check
    // still holds at the moment of writing.
    const int fd = ::open(prefs.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, rec_.prefs->data(), rec_.prefs->size()) == ssize_t(rec_.prefs->size());
    if (fd >= 0) ::close(fd);
    if (!written)
      return Fail("cannot write the recorded preferences to " + prefs.string() + ": " + std::strerror(errno));
  }
  Random::InitState(rec_.seed);
  engine.screen().width = rec_.width;
  engine.screen().height = rec_.height;
  return true;
}

float Replayer::BeforeFrame(Engine& engine, int frame) {
  Input& in = engine.input();
  in.ClearQueued();  // a window replay ignores the pointer
  // The index moves forward only, which works because ReadRecording refuses falling frame numbers.
  // Events of an earlier frame that are still waiting are delivered as well.
  for (; nextEvent_ < rec_.events.size() && rec_.events[nextEvent_].frame <= frame; ++nextEvent_) {
    const Input::Event& e = rec_.events[nextEvent_].event;
    switch (e.kind) {
      case Input::Event::Down: in.QueuePointerDown(e.pos); break;
      case Input::Event::Up: in.QueuePointerUp(e.pos); break;
      case Input::Event::Move: in.QueuePointerMove(e.pos); break;
      case Input::Event::KeyDown: in.QueueKey(e.key, true); break;
      case Input::Event::KeyUp: in.QueueKey(e.key, false); break;
      case Input::Event::Scroll: in.QueueScroll(e.pos); break;
    }
  }
  float seconds = kFrame;
  // With a single entry of 0.02 s for frame 5, frame 4 leaves it waiting and takes 1/60 s, frame 5
  // takes 0.02 s, and frame 6 is back to 1/60 s. If a frame has two entries, the later one wins.
  for (; nextTime_ < rec_.frameTimes.size() && rec_.frameTimes[nextTime_].first <= frame; ++nextTime_)
    if (rec_.frameTimes[nextTime_].first == frame) seconds = rec_.frameTimes[nextTime_].second;
  // A window replay keeps the recorded screen size.
  engine.screen().width = rec_.width;
  engine.screen().height = rec_.height;
  return seconds;
}

bool Replayer::LevelEnded(int frame, const LevelResult& r, const std::string& hash) {
  const std::string at = "level " + std::to_string(r.level) + ", frame " + std::to_string(frame);
  if (nextLevel_ >= rec_.levels.size()) return Fail("a level ended that did not end in the recorded run, at " + at);
  // The entry is used up here, so AfterFrame does not take it for a missing level end.
  const Recording::LevelEnd& want = rec_.levels[nextLevel_++];
  // The checks go from the plainest difference to the subtlest: outcome, then frame and level,
  // then state hash, then result text. The first mismatch is the one reported.
  if (want.won != r.won)
    return Fail(std::string("the level was ") + (want.won ? "won" : "lost") + " in the recorded run, " +
                (r.won ? "won" : "lost") + " here at " + at);
  if (want.frame != frame || want.level != r.level)
    return Fail("level " + std::to_string(want.level) + " ended at frame " + std::to_string(want.frame) +
                " in the recorded run, here at " + at);
  if (want.hash != hash) return Fail("the state differs at " + at + " (hash " + hash + ", recorded " + want.hash + ")");
  if (want.result != r.ToString()) return Fail("the result differs at " + at + ": recorded \"" + want.result + "\"");
  return true;
}

bool Replayer::AfterFrame(int frame) {
  if (failed_) return false;
  // An entry still waiting at its own frame means the recorded level end did not happen here.
  // LevelEnded must therefore run before this for the same frame.
  if (nextLevel_ < rec_.levels.size() && rec_.levels[nextLevel_].frame <= frame) {
    const auto& want = rec_.levels[nextLevel_];
    return Fail("level " + std::to_string(want.level) + " ended at frame " + std::to_string(want.frame) +
                " in the recorded run, not here (level " + std::to_string(int64_t(GameManager::LevelIndex()) + 1) +
                ", frame " + std::to_string(frame) + ")");
  }
  // The end line holds a count of frames, while lastFrame is an index from 0, hence the + 1. An
  // end line of 100, or a last line at frame 99 without one, both stop the replay after frame 99.
  const int stop = rec_.endFrame >= 0 ? rec_.endFrame : rec_.lastFrame + 1;
  if (frame + 1 < stop) return true;
  if (rec_.endFrame < 0)
    return Fail("the recording stops at frame " + std::to_string(rec_.lastFrame) +
                " without its end line (the recorded run did not finish); replayed up to there");
  std::printf("Replay matched: %zu level ends, %d frames\n", rec_.levels.size(), stop);
  // False here means finished, not failed; failed() tells the two apart.
  return false;
}
