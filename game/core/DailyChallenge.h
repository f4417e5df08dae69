#pragma once
// The daily race: one level a day, the same everywhere, built from the date (UTC) alone. Its
// track is drawn from the global random stream restarted at a hash of "YYYY-MM-DD", at the
// level index of a middling level, so every machine and the browser lay the same blocks. It
// stands outside the campaign: it neither reads nor moves the stored level counter. The first
// finish of a day is its record (kept in the stored preferences); later ones are practice.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DailyDate {
  int year = 1970, month = 1, day = 1;
  bool operator==(const DailyDate&) const = default;
};

/// One block of the player's race: run as its own monster from its start, as another one, or
/// a neutral block (and a block never reached).
enum class DailySquare : char { Right = 'R', Wrong = 'W', Neutral = 'N' };

struct DailyResult {
  DailyDate date;
  float seconds = 0;
  int place = 1, racers = 1;
  std::vector<DailySquare> squares;
};

namespace DailyChallenge {
/// The level whose offer, block count and racers' skill the daily race takes (level 25).
inline constexpr int32_t kLevelIndex = 24;
/// Stored preferences key of the day's recorded result (DailyResult::ToStored).
inline constexpr const char* kResultKey = "DailyResult";

/// A calendar date written YYYY-MM-DD (years 1970 to 9999); none for anything else.
std::optional<DailyDate> ParseDate(std::string_view i_Text);
std::string DateText(const DailyDate& i_Date);
/// The UTC date of a moment given in seconds since 1970-01-01 00:00 UTC.
DailyDate DateOfUnixSeconds(int64_t i_Seconds);
/// FNV-1a (64 bits) of the date's text: the seed of its track and of its racers.
uint64_t Seed(const DailyDate& i_Date);

/// Today's UTC date from the wall clock, or the date given to SetToday.
DailyDate Today();
void SetToday(std::optional<DailyDate> i_Date);

/// The daily race of i_Date is the race the next level load lays out, until End().
void Begin(const DailyDate& i_Date);
void End();
bool Active();
DailyDate ActiveDate();

/// "Monster Race daily 2027-01-03: 12.41 s, 3rd of 3", a line break, one square per block.
/// i_Words holds the line's words ("Monster Race daily", "s", "of") for the interface to carry.
struct ShareWords {
  std::string Title = "Monster Race daily";
  std::string Seconds = "s";
  std::string Of = "of";
};
std::string ShareText(const DailyResult& i_Result, const ShareWords& i_Words = {});
/// The squares as emoji: green right, red wrong, white neutral.
std::string SquaresText(const std::vector<DailySquare>& i_Squares);

/// The stored form, "2027-01-03 12.41 3 3 RWN...", and back (none for a damaged text).
std::string ToStored(const DailyResult& i_Result);
std::optional<DailyResult> FromStored(std::string_view i_Text);
/// The result kept in the stored preferences, if any (a damaged one is none, with a warning).
std::optional<DailyResult> StoredResult();
/// Keeps i_Result as the record unless the stored one is of the same date or a later one; true
/// when it was kept, false when the race was practice.
bool RecordResult(const DailyResult& i_Result);
}  // namespace DailyChallenge
