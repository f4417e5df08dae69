/*
 * Converts daily-race dates and results to and from text and decides which result is kept. The
 * YYYY-MM-DD text is the common ground: it is hashed for the seed, shown in the shared line,
 * stored with the result and compared to order days. Two file-level optionals hold an override of
 * today's date and the date of the active race; they are plain globals without locking.
 */
#include "game/core/DailyChallenge.h"

#include "game/core/Texts.h"

#include <cstdio>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/prefs/StoredPreferences.h"

namespace {
std::optional<DailyDate> g_Today;
std::optional<DailyDate> g_Active;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month indexes the table, so it must already lie in 1 to 12.
int DaysIn(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Signs and blanks are refused, as is an empty text. No overflow check is made; the callers pass
// at most four characters.
bool Digits(std::string_view s, int& out) {
  out = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return !s.empty();
}
}  // namespace

namespace DailyChallenge {
std::optional<DailyDate> ParseDate(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  DailyDate d;
  if (!Digits(t.substr(0, 4), d.year) || !Digits(t.substr(5, 2), d.month) || !Digits(t.substr(8, 2), d.day))
    return std::nullopt;
  // The month range is tested before DaysIn, whose table lookup depends on it.
  if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month)) return std::nullopt;
  return d;
}

std::string DateText(const DailyDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

// Division rounds down for negative input too: second -1 gives day -1, which is 1969-12-31.
DailyDate DateOfUnixSeconds(int64_t seconds) {
  // Days to the civil calendar in 400-year eras, so no table of years is needed.
  int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  // Counts days from 0000-03-01 instead of 1970-01-01. Years starting in March put the leap day
  // last, so it never shifts a month. For second 0 this gives era 4, day 135080 of the era, year
  // 369 and day 306 of that year, hence month index 10 and 1970-01-01.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // March is month 0, and each run of five months from there has 153 days.
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  DailyDate d;
  d.day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
  d.month = int(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year before, so they add one.
  d.year = int(yearOfEra + era * 400 + (d.month <= 2 ? 1 : 0));
  return d;
}

// Hashes the formatted text, so a change to DateText would change every day's seed. The
// multiplication wraps modulo 2^64 by design of the hash.
uint64_t Seed(const DailyDate& i_Date) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : DateText(i_Date)) {
    hash ^= uint8_t(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The clock is read on each call, so the result can change at UTC midnight; clearing the override
// returns to the clock.
DailyDate Today() { return g_Today ? *g_Today : DateOfUnixSeconds(int64_t(std::time(nullptr))); }
void SetToday(std::optional<DailyDate> i_Date) { g_Today = i_Date; }

void Begin(const DailyDate& i_Date) { g_Active = i_Date; }
void End() { g_Active.reset(); }
bool Active() { return g_Active.has_value(); }
DailyDate ActiveDate() { return g_Active.value_or(DailyDate{}); }

std::string SquaresText(const std::vector<DailySquare>& i_Squares) {
  std::string text;
  for (const DailySquare s : i_Squares)
    text += s == DailySquare::Right   ? "\xF0\x9F\x9F\xA9"
            : s == DailySquare::Wrong ? "\xF0\x9F\x9F\xA5"
                                      : "\xE2\xAC\x9C";
  return text;
}

std::string ShareText(const DailyResult& r, const ShareWords& w) {
  char time[32];
  std::snprintf(time, sizeof time, "%.2f", double(r.seconds));
  return Texts::Localize(w.Title) + " " + DateText(r.date) + ": " + time + " " + Texts::Localize(w.Seconds) + ", " +
         Texts::Ordinal(r.place) + " " + Texts::Localize(w.Of) + " " + std::to_string(r.racers) + "\n" +
         SquaresText(r.squares);
}

std::string ToStored(const DailyResult& r) {
  char head[64];
  std::snprintf(head, sizeof head, "%s %.2f %d %d ", DateText(r.date).c_str(), double(r.seconds), r.place, r.racers);
  std::string text = head;
  // Each enumerator's value is its own letter, which FromStored reads back.
  for (const DailySquare s : r.squares) text += char(s);
  return text;
}

std::optional<DailyResult> FromStored(std::string_view t) {
  const std::string text(t);
  char date[11] = {};
  float seconds = 0;
  int place = 0, racers = 0, used = 0;
  // The %n conversion is not counted in the result, hence 4. It records where the squares begin,
  // after the blanks, and the width of 10 leaves room for the terminator in date.
  if (std::sscanf(text.c_str(), "%10s %f %d %d %n", date, &seconds, &place, &racers, &used) != 4) return std::nullopt;
  const std::optional<DailyDate> d = ParseDate(date);
  // The negated range also refuses a NaN, for which both comparisons are false.
  if (!d || !(seconds >= 0 && seconds < 1e6f) || racers < 1 || racers > 64 || place < 1 || place > racers)
    return std::nullopt;
  DailyResult r{*d, seconds, place, racers, {}};
  for (const char c : std::string_view(text).substr(size_t(used))) {
    if (c != 'R' && c != 'W' && c != 'N') return std::nullopt;
    if (r.squares.size() >= 256) return std::nullopt;
    r.squares.push_back(DailySquare(c));
  }
  return r;
}

std::optional<DailyResult> StoredResult() {
  const std::string stored = StoredPreferences::GetString(kResultKey);
  if (stored.empty()) return std::nullopt;
  std::optional<DailyResult> r = FromStored(stored);
  if (!r) Log::Warning("Stored \"DailyResult\" is damaged; today's race counts as the first");
  return r;
}

// Dates are zero-padded to a fixed width, so comparing their text orders them by day: "2027-01-03"
// sorts before "2027-01-10". A damaged record reads as none and is overwritten.
bool RecordResult(const DailyResult& i_Result) {
  // Only a later day replaces the kept one: an earlier date raced again (or a clock set back)
  // must not wipe out the newer record.
  if (const std::optional<DailyResult> kept = StoredResult(); kept && DateText(kept->date) >= DateText(i_Result.date))
    return false;
  StoredPreferences::SetString(kResultKey, ToStored(i_Result));
  return true;
}
}  // namespace DailyChallenge
