#include "app/RecordingFile.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/core/DailyChallenge.h"

namespace fs = std::filesystem;
using nlohmann::json;

// These names are part of the file format: the recorder writes them and KindOf looks them up, so
// changing one makes existing recordings unreadable.
const char* EventKindName(Input::Event::Kind k) {
  switch (k) {
    case Input::Event::Down: return "down";
    case Input::Event::Up: return "up";
    case Input::Event::Move: return "move";
    case Input::Event::KeyDown: return "key-down";
    case Input::Event::KeyUp: return "key-up";
    case Input::Event::Scroll: return "scroll";
  }
  return "";
}

namespace {
// Inverts EventKindName by trying the kinds in turn, so both directions share one set of names. A
// new kind must join this list as well as the switch, or its lines are written but refused on
// reading.
std::optional<Input::Event::Kind> KindOf(const std::string& name) {
  for (auto k : {Input::Event::Down, Input::Event::Up, Input::Event::Move, Input::Event::KeyDown, Input::Event::KeyUp,
                 Input::Event::Scroll})
    if (name == EventKindName(k)) return k;
  return std::nullopt;
}

// The contains test comes first because operator[] on a const json needs the key to exist.
bool IsInt(const json& j, const char* key) { return j.contains(key) && j[key].is_number_integer(); }
bool IsNumber(const json& j, const char* key) { return j.contains(key) && j[key].is_number(); }
// A number that lands in a float: finite and within the float's range.
bool IsFloat(const json& j, const char* key) {
  if (!IsNumber(j, key)) return false;
  // Checked as a double before narrowing, since an out-of-range conversion to float is undefined.
  // 1e39 is finite here but above the float maximum of about 3.4e38, so it is refused.
  const double v = j[key].get<double>();
  return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max());
}
bool IsIntIn(const json& j, const char* key, int64_t lo, int64_t hi) {
  if (!j.contains(key)) return false;
  const json& v = j[key];
  // The parser stores non-negative integers as unsigned. Comparing them as uint64_t refuses
  // 9223372036854775808 when hi is the int64_t maximum, where a signed read would wrap to a
  // negative number. hi itself must not be negative, as it is cast too.
  if (v.is_number_unsigned())
    return v.get<uint64_t>() <= uint64_t(hi) && (lo <= 0 || v.get<uint64_t>() >= uint64_t(lo));
  return v.is_number_integer() && v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
}

// Replay lines are bounded like content files, so a hostile file costs bounded memory.
constexpr size_t kMaxLine = 1 << 20;
constexpr int kMaxNesting = 256;

enum class LineRead { Line, LastLine, TooLong, End };
/// One line without its newline; LastLine when the file ends without one.
LineRead ReadBoundedLine(std::streambuf& in, std::string& line) {
  line.clear();
  for (int c = in.sbumpc(); c != std::char_traits<char>::eof(); c = in.sbumpc()) {
    if (c == '\n') return LineRead::Line;
    // Tested before the append, so a line of exactly 1048576 characters passes and the next one is
    // refused. The rest of the long line stays unread; both callers give up here.
    if (line.size() >= kMaxLine) return LineRead::TooLong;
    line.push_back(char(c));
  }
  // A blank line with a newline has already returned Line, so an empty buffer here means nothing
  // followed the last newline.
  return line.empty() ? LineRead::End : LineRead::LastLine;
}

/// Whether brackets outside strings nest deeper than the parser is allowed to go.
bool NestsTooDeep(const std::string& text) {
  // Bracket kinds are not matched and a surplus closing bracket just lowers the count; malformed
  // text is left for the parser to refuse.
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Raised before the comparison, so 256 open brackets pass and the 257th is refused.
      if (++depth > kMaxNesting) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}
}  // namespace

bool ReadRecording(const fs::path& file, Recording& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  // Cleared once the file is open, so an unreadable file leaves the caller's recording as it was.
  // A later error leaves the lines read so far in it.
  out = {};
  int number = 0, lastFrame = 0;
  std::string line;
  for (LineRead read; (read = ReadBoundedLine(*in.rdbuf(), line)) != LineRead::End;) {
    const bool cut = read == LineRead::LastLine;
    ++number;
    auto bad = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return false;
    };
    if (read == LineRead::TooLong) return bad("longer than 1 MiB");
    if (NestsTooDeep(line)) return bad("nested deeper than 256 levels");
    // With exceptions off, bad text comes back as a discarded value.
    json j = json::parse(line, nullptr, false);
    if (j.is_discarded()) {
      if (cut && number > 1) break;  // the recorded run stopped while writing this line
      return bad("not a JSON object");
    }
    if (!j.is_object()) return bad("not a JSON object");
    if (out.endFrame >= 0) return bad("a line after the end line");
    if (number == 1) {
      if (!IsInt(j, "monster-race-replay") || j["monster-race-replay"] != 1)
        return bad("not a monster-race replay header");
      if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return bad("the header needs a seed");
      if (!j.contains("content") || !j["content"].is_string()) return bad("the header needs the content fingerprint");
      if (!IsInt(j, "width") || !IsInt(j, "height") || j["width"] < 64 || j["height"] < 64 || j["width"] > 8192 ||
          j["height"] > 8192)
        return bad("the header needs a width and height between 64 and 8192");
      if (j.contains("prefs") && !j["prefs"].is_null() && !j["prefs"].is_string())
        return bad("prefs must be text or null");
      // The type is tested first because get<std::string> throws on anything else. Unlike prefs, a
      // null date is refused.
      if (j.contains("today") && (!j["today"].is_string() || !DailyChallenge::ParseDate(j["today"].get<std::string>())))
        return bad("today must be a date YYYY-MM-DD");
      if (j.contains("today")) out.today = j["today"].get<std::string>();
      out.seed = j["seed"];
      out.content = j["content"];
      out.width = j["width"];
      out.height = j["height"];
      if (j.contains("prefs") && j["prefs"].is_string()) out.prefs = j["prefs"].get<std::string>();
      continue;
    }
    // The upper limit keeps the number, and the replayer's lastFrame + 1, within an int.
    if (!IsInt(j, "frame") || j["frame"] < 0 || j["frame"] > 1000000000) return bad("needs a frame number");
    const int frame = j["frame"];
    // Equal frames are fine, since one frame may have a time, several events and a level end. The
    // replayer walks its lists forward and relies on this order.
    if (frame < lastFrame)
      return bad("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
    lastFrame = frame;
    if (j.contains("event")) {
      auto kind = j["event"].is_string() ? KindOf(j["event"]) : std::nullopt;
      if (!kind) return bad("unknown event");
      Input::Event e{*kind, {}, Key::None};
      if (*kind == Input::Event::KeyDown || *kind == Input::Event::KeyUp) {
        if (!IsInt(j, "key") || j["key"] <= 0 || j["key"] >= int(Key::Count)) return bad("a key event needs a key");
        e.key = Key(int(j["key"]));
      } else {
        if (!IsFloat(j, "x") || !IsFloat(j, "y"))
          return bad("a pointer event needs x and y (finite, within float range)");
        e.pos = {j["x"].get<float>(), j["y"].get<float>()};
      }
      out.events.push_back({frame, e});
    } else if (j.contains("dt")) {
      if (!IsNumber(j, "dt") || !(j["dt"].get<double>() >= 0) || j["dt"].get<double>() > 1)
        return bad("dt must be seconds");
      out.frameTimes.push_back({frame, j["dt"].get<float>()});
    } else if (j.contains("level")) {
      if (!IsIntIn(j, "level", 1, std::numeric_limits<int64_t>::max()) || !j.contains("won") ||
          !j["won"].is_boolean() || !j.contains("result") || !j["result"].is_string() || !j.contains("hash") ||
          !j["hash"].is_string())
        return bad("a level line needs level, won, result and hash");
      out.levels.push_back({frame, j["level"].get<int64_t>(), j["won"], j["result"], j["hash"]});
    } else if (j.contains("end")) {
      out.endFrame = frame;
    } else {
      return bad("neither an event, a frame time, a level end nor the end");
    }
  }
  if (number == 0) {
    error = "line 1: empty file";
    return false;
  }
  out.lastFrame = lastFrame;
  return true;
}

bool ReadRecordingHeader(const fs::path& file, Recording& out) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  if (!in) return false;
  const LineRead read = ReadBoundedLine(*in.rdbuf(), line);
  if ((read != LineRead::Line && read != LineRead::LastLine) || NestsTooDeep(line)) return false;
  json j = json::parse(line, nullptr, false);
  // A discarded parse result is not an object either, so this also covers text that is not JSON.
  if (!j.is_object() || !IsInt(j, "width") || !IsInt(j, "height") || !j.contains("seed") ||
      !j["seed"].is_number_unsigned())
    return false;
  out.width = std::clamp(int(j["width"]), 64, 8192);
  out.height = std::clamp(int(j["height"]), 64, 8192);
  out.seed = j["seed"];
  if (j.contains("today") && j["today"].is_string()) out.today = j["today"].get<std::string>();
  return true;
}
