// The daily race as the command plays it: the same track for a date on every run, another for
// another date, whatever the stored progress; the first finish of a day counts and later ones
// are practice; the share line holds the time, the place and a square per block; impossible
// dates are refused. The track of the fixed date goes to a file the browser's test compares.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>

#include "app/CommandLine.h"
#include "app/Replay.h"
#include "game/core/DailyChallenge.h"
#include "tests/app/RunHelpers.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kDate = "2027-01-03";

struct DailyRun {
  int status = -1;
  std::string output, share, squares, track, verdict;
};

DailyRun PlayDaily(const fs::path& data, const std::string& date, const std::string& bot = "smart",
                   const std::string& seed = "5") {
  const run::Result r = run::Command("--headless --autoplay " + bot + " --seed " + seed + " --daily " + date +
                                     " --data-dir '" + data.string() + "'");
  DailyRun d{r.status, r.output, "", "", "", ""};
  const std::vector<std::string> lines = run::Lines(r.output, {"Monster Race daily ", "Daily "});
  if (lines.size() != 2) return d;
  d.share = lines[0];
  const size_t at = r.output.find(lines[0]) + lines[0].size() + 1;
  d.squares = r.output.substr(at, r.output.find('\n', at) - at);
  std::smatch m;
  if (std::regex_match(lines[1], m, std::regex("Daily " + date + ": track ([0-9a-f]{8}), (.*)"))) {
    d.track = m[1];
    d.verdict = m[2];
  }
  return d;
}

struct SquareCount {
  int right = 0, wrong = 0, neutral = 0;
  bool onlySquares = true;
  int all() const { return right + wrong + neutral; }
};

SquareCount CountSquares(const std::string& text) {
  SquareCount c;
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 4, "\xF0\x9F\x9F\xA9") == 0) ++c.right, i += 4;
    else if (text.compare(i, 4, "\xF0\x9F\x9F\xA5") == 0) ++c.wrong, i += 4;
    else if (text.compare(i, 3, "\xE2\xAC\x9C") == 0) ++c.neutral, i += 3;
    else {
      c.onlySquares = false;
      break;
    }
  }
  return c;
}

std::string StoredResult(const fs::path& data) {
  const std::string prefs = ReadAll(data / "prefs.json");
  std::smatch m;
  return std::regex_search(prefs, m, std::regex("\"DailyResult\": \"([^\"]*)\"")) ? std::string(m[1]) : "";
}
}  // namespace

TEST(DailyRun, ADateLaysOneTrackEverywhereAndAnotherDateAnother) {
  run::TempDir a("daily-a"), b("daily-b"), c("daily-c"), d("daily-d");
  // A player far into the campaign races the same daily track as a new one.
  run::WriteLines(b.path / "prefs.json", {R"({"LevelIndex": 7, "level_progress": 8})"});
  const DailyRun first = PlayDaily(a.path, kDate), second = PlayDaily(b.path, kDate, "random", "77");
  const DailyRun other = PlayDaily(c.path, "2027-01-04"), leap = PlayDaily(d.path, "2028-02-29");
  for (const DailyRun* run : {&first, &second, &other, &leap}) {
    ASSERT_EQ(run->status, 0) << run->output;
    ASSERT_FALSE(run->track.empty()) << run->output;
  }
  EXPECT_EQ(first.track, second.track);
  EXPECT_NE(first.track, other.track);
  EXPECT_NE(first.track, leap.track);
  EXPECT_NE(other.track, leap.track);
  // Outside the campaign: neither the level counter nor the analytics' level moved.
  const std::string prefs = ReadAll(b.path / "prefs.json");
  EXPECT_NE(prefs.find("\"LevelIndex\": 7"), std::string::npos) << prefs;
  EXPECT_NE(prefs.find("\"level_progress\": 8"), std::string::npos) << prefs;
  EXPECT_EQ(ReadAll(a.path / "prefs.json").find("LevelIndex"), std::string::npos);
#ifdef MR_DAILY_TRACK_FILE
  // The browser build's test lays the same date's track and compares it with this one.
  fs::create_directories(fs::path(MR_DAILY_TRACK_FILE).parent_path());
  run::WriteLines(MR_DAILY_TRACK_FILE, {std::string(kDate) + " " + first.track});
#endif
}

TEST(DailyRun, TheShareLineHoldsTheTimeThePlaceAndOneSquarePerBlock) {
  run::TempDir data("daily-share"), level("daily-level");
  const DailyRun daily = PlayDaily(data.path, kDate, "random");
  ASSERT_EQ(daily.status, 0) << daily.output;
  std::smatch m;
  ASSERT_TRUE(std::regex_match(daily.share, m,
                               std::regex(R"(Monster Race daily 2027-01-03: (\d+\.\d\d) s, (\d+)(st|nd|rd|th) of 3)")))
      << daily.share;
  const std::string seconds = m[1], place = m[2];
  EXPECT_GT(std::stod(seconds), 1.0);
  // The random bot loses: a loss is a place too, behind at least the racer who finished.
  EXPECT_GE(std::stoi(place), 2);
  const SquareCount squares = CountSquares(daily.squares);
  EXPECT_TRUE(squares.onlySquares) << daily.squares;
  // The daily race is level 25's track: the level's own run counts its blocks, the finish line too.
  const run::Result ref = run::Command("--autoplay smart --each-level 25-25 --data-dir '" + level.path.string() + "'");
  ASSERT_EQ(ref.status, 0) << ref.output;
  ASSERT_TRUE(std::regex_search(ref.output, m, std::regex(R"(Level 25: \w+ in [0-9.]+ s, (\d+) blocks)")))
      << ref.output;
  EXPECT_EQ(squares.all() + 1, std::stoi(m[1]));
  EXPECT_GE(squares.neutral, 1) << "the track opens on a neutral block";
  EXPECT_GE(squares.wrong, 1) << "the random bot runs onto blocks as the wrong monster";
  // The stored result is the one the line shows.
  EXPECT_EQ(StoredResult(data.path).rfind(std::string(kDate) + " " + seconds + " " + place + " 3 ", 0), 0u)
      << StoredResult(data.path);
}

TEST(DailyRun, TheFirstRaceOfADayCountsAndLaterOnesArePractice) {
  run::TempDir data("daily-once");
  const DailyRun lost = PlayDaily(data.path, kDate, "random");
  ASSERT_EQ(lost.status, 0) << lost.output;
  EXPECT_EQ(lost.verdict, "the day's result");
  const std::string kept = StoredResult(data.path);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.substr(0, 11), std::string(kDate) + " ");
  // A better second try the same day is practice: the first result stays.
  const DailyRun won = PlayDaily(data.path, kDate, "smart");
  ASSERT_EQ(won.status, 0) << won.output;
  EXPECT_NE(won.share.find(", 1st of 3"), std::string::npos) << won.share;
  EXPECT_EQ(won.verdict, "practice (the day's result is kept)");
  EXPECT_EQ(StoredResult(data.path), kept);
  // The next day counts again.
  const DailyRun next = PlayDaily(data.path, "2027-01-04");
  EXPECT_EQ(next.verdict, "the day's result");
  EXPECT_EQ(StoredResult(data.path).rfind("2027-01-04 ", 0), 0u);
}

TEST(DailyRun, ImpossibleDatesAndLoneDailiesAreRefusedWithStatusTwo) {
  run::TempDir data("daily-bad");
  const struct {
    const char* args;
    const char* says;
  } cases[] = {
      {"--autoplay --daily 2027-02-30", "--daily needs a calendar date"},
      {"--autoplay --daily 2027-13-01", "--daily needs a calendar date"},
      {"--autoplay --daily 2027-04-31", "--daily needs a calendar date"},
      {"--autoplay --daily 2100-02-29", "--daily needs a calendar date"},
      {"--autoplay --daily garbage", "--daily needs a calendar date"},
      {"--autoplay --daily 2027-1-3", "--daily needs a calendar date"},
      {"--autoplay --daily ''", "--daily needs a calendar date"},
      {"--autoplay --daily", "--daily needs a calendar date"},
      {"--daily 2027-01-03", "--daily needs --autoplay"},
      {"--autoplay --daily 2027-01-03 --levels 2", "--daily plays one race"},
      {"--autoplay --daily 2027-01-03 --each-level 1-2", "--daily plays one race"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const run::Result r =
        run::Command(std::string("--headless ") + c.args + " --data-dir '" + data.path.string() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage: monster-race"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(data.path / "prefs.json"));
}

TEST(DailyRun, ARecordingKeepsItsDaySoItsReplayRacesThatDaysTrack) {
  run::TempDir data("daily-tape");
  const fs::path tape = data.path / "run.jsonl";
  const int64_t before = int64_t(std::time(nullptr));
  const run::Result r = run::Command("--headless --autoplay smart --levels 1 --record '" + tape.string() +
                                     "' --data-dir '" + (data.path / "d").string() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string header = run::FileLines(tape).at(0);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(header, m, std::regex("\"today\":\"([0-9-]{10})\""))) << header;
  const std::string today = m[1];
  EXPECT_TRUE(today == DailyChallenge::DateText(DailyChallenge::DateOfUnixSeconds(before)) ||
              today == DailyChallenge::DateText(DailyChallenge::DateOfUnixSeconds(int64_t(std::time(nullptr)))));

  // A replay takes the recorded day for its Daily button.
  std::vector<std::string> lines = run::FileLines(tape);
  lines[0] = std::regex_replace(lines[0], std::regex("\"today\":\"[0-9-]{10}\""), "\"today\":\"2027-01-03\"");
  run::WriteLines(tape, lines);
  Options o;
  o.replay = tape.string();
  PrepareReplayOptions(o);
  EXPECT_EQ(DailyChallenge::DateText(DailyChallenge::Today()), "2027-01-03");
  DailyChallenge::SetToday(std::nullopt);

  // A day that does not exist is a malformed recording.
  lines[0] = std::regex_replace(lines[0], std::regex("\"today\":\"[0-9-]{10}\""), "\"today\":\"2027-02-30\"");
  run::WriteLines(tape, lines);
  const run::Result bad = run::Command("--replay '" + tape.string() + "'");
  EXPECT_EQ(bad.status, 1) << bad.output;
  EXPECT_NE(bad.output.find("today must be a date YYYY-MM-DD"), std::string::npos) << bad.output;
}
