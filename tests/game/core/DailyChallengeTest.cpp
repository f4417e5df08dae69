// The daily race's pure parts: which dates exist, the UTC date of a moment, the seed of a date,
// the share text and the stored result, and the once-a-day record.
#include "game/core/DailyChallenge.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>

#include "game/core/GameFlow.h"
#include "platform/core/Engine.h"
#include "platform/prefs/StoredPreferences.h"

namespace {
struct DateCase {
  const char* text;
  bool valid;
};
// The leap years cover the whole rule: 2028 divides by 4, 1900 and 2100 are centuries without a 29
// February, and 2000 divides by 400. The range runs from 1970-01-01 to 9999-12-31. The form is
// strict as well: a sign, a trailing space, a missing zero or a full-width digit is refused,
// though a lenient number reader might let some of them pass.
constexpr DateCase kDates[] = {
    {"2027-01-03", true},  {"2028-02-29", true},   {"2000-02-29", true},
    {"1970-01-01", true},  {"9999-12-31", true},   {"2027-02-29", false},
    {"1900-02-29", false}, {"2100-02-29", false},  {"2027-02-30", false},
    {"2027-04-31", false}, {"2027-13-01", false},  {"2027-00-10", false},
    {"2027-01-00", false}, {"1969-12-31", false},  {"2027-1-03", false},
    {"2027-01-3", false},  {"2027/01/03", false},  {"garbage", false},
    {"", false},           {"2027-01-03 ", false}, {"+027-01-03", false},
    {"2027-01-0x", false}, {"20270-01-03", false}, {"２027-01-03", false},
};

// The rows sit on both sides of a UTC midnight. 4107542399 and 4107542400 are one second apart and
// go from 28 February straight to 1 March, because 2100 is no leap year.
struct MomentCase {
  int64_t seconds;
  const char* date;
};
// Seconds since 1970 at the start and the last second of UTC days (from Python's calendar.timegm).
constexpr MomentCase kMoments[] = {
    {0, "1970-01-01"},          {86399, "1970-01-01"},      {86400, "1970-01-02"},        {951782400, "2000-02-29"},
    {951868799, "2000-02-29"},  {1798934400, "2027-01-03"}, {1799020799, "2027-01-03"},   {1799020800, "2027-01-04"},
    {4107542400, "2100-03-01"}, {4107542399, "2100-02-28"}, {253402300799, "9999-12-31"},
};
}  // namespace

TEST(DailyChallenge, OnlyDatesOfTheCalendarParse) {
  for (const DateCase& c : kDates) {
    SCOPED_TRACE(c.text);
    const std::optional<DailyDate> d = DailyChallenge::ParseDate(c.text);
    ASSERT_EQ(d.has_value(), c.valid);
    if (d) {
      // Writing the parsed date gives back the very text, so each date has just one accepted
      // spelling.
      EXPECT_EQ(DailyChallenge::DateText(*d), c.text);
    }
  }
}

TEST(DailyChallenge, TheDateOfAMomentIsItsUtcDay) {
  for (const MomentCase& c : kMoments) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(DailyChallenge::DateText(DailyChallenge::DateOfUnixSeconds(c.seconds)), c.date);
  }
}

TEST(DailyChallenge, EveryDayOfTwoCenturiesHasItsOwnSeed) {
  std::set<uint64_t> seeds;
  int days = 0;
  // 200 * 366 is 73,200 days, a little over two centuries. The product with 86,400 is
  // 6,324,480,000, too large for 32 bits, hence the int64_t at its start.
  for (int64_t s = 0; s < int64_t(200) * 366 * 86400; s += 86400, ++days) {
    const DailyDate d = DailyChallenge::DateOfUnixSeconds(s);
    // The walk day by day meets every date once, in order, and each parses back to itself.
    ASSERT_EQ(DailyChallenge::ParseDate(DailyChallenge::DateText(d)), d);
    seeds.insert(DailyChallenge::Seed(d));
  }
  // A set drops duplicates, so the sizes agree only if no two days share a seed.
  EXPECT_EQ(seeds.size(), size_t(days));
  // 3600 * 23 moves the moment to 23:00 of the same UTC day, and the seed must not change with the
  // hour.
  EXPECT_EQ(DailyChallenge::Seed(*DailyChallenge::ParseDate("2027-01-03")),
            DailyChallenge::Seed(DailyChallenge::DateOfUnixSeconds(1798934400 + 3600 * 23)));
}

TEST(DailyChallenge, TheShareTextHoldsTheTimeThePlaceAndASquarePerBlock) {
  using S = DailySquare;
  // 12.406 s is rounded to 12.41, and place 3 becomes "3rd". The squares keep the order of the
  // blocks: neutral is white, right is green and wrong is red.
  const DailyResult r{
      *DailyChallenge::ParseDate("2027-01-03"), 12.406f, 3, 3, {S::Neutral, S::Right, S::Wrong, S::Right}};
  EXPECT_EQ(DailyChallenge::ShareText(r),
            "Monster Race daily 2027-01-03: 12.41 s, 3rd of 3\n\u2B1C\U0001F7E9\U0001F7E5\U0001F7E9");
  // The words come from the interface, so a translation can replace them.
  EXPECT_EQ(DailyChallenge::ShareText(r, {"Carrera diaria", "s", "de"}).substr(0, 45),
            "Carrera diaria 2027-01-03: 12.41 s, 3rd de 3\n");
}

TEST(DailyChallenge, TheStoredFormReadsBackAndDamageIsRefused) {
  using S = DailySquare;
  const DailyResult r{*DailyChallenge::ParseDate("2027-01-03"), 31.5f, 2, 3, {S::Neutral, S::Wrong, S::Right}};
  const std::optional<DailyResult> back = DailyChallenge::FromStored(DailyChallenge::ToStored(r));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->date, r.date);
  EXPECT_FLOAT_EQ(back->seconds, r.seconds);
  EXPECT_EQ(back->place, 2);
  EXPECT_EQ(back->racers, 3);
  EXPECT_EQ(back->squares, r.squares);
  // Besides plain garbage, the rows hold a date that does not exist, a place beyond the number of
  // racers or below 1, a negative time, an unknown square letter and a missing field. The nan row
  // matters because nan compares false with everything, so a check for a negative time alone would
  // let it through.
  for (const char* damaged :
       {"", "2027-02-30 31.50 2 3 NWR", "2027-01-03 31.50 4 3 NWR", "2027-01-03 -1 1 3 N", "2027-01-03 31.50 2 3 NWX",
        "2027-01-03 31.50 2", "2027-01-03 nan 1 3 N", "2027-01-03 31.50 0 3 N", "garbage"}) {
    SCOPED_TRACE(damaged);
    EXPECT_FALSE(DailyChallenge::FromStored(damaged));
  }
}

TEST(DailyChallenge, TheFirstResultOfADayIsKeptAndLaterOnesArePractice) {
  Engine engine;
  const DailyDate day = *DailyChallenge::ParseDate("2027-01-03");
  const DailyDate next = *DailyChallenge::ParseDate("2027-01-04");
  const DailyResult first{day, 20.0f, 2, 3, {DailySquare::Right}};
  const DailyResult again{day, 10.0f, 1, 3, {DailySquare::Right}};
  // The steps below build on one stored record, so the test has to start with none.
  EXPECT_FALSE(DailyChallenge::StoredResult());
  EXPECT_TRUE(DailyChallenge::RecordResult(first));
  EXPECT_FALSE(DailyChallenge::RecordResult(again)) << "a faster second try is still practice";
  EXPECT_EQ(StoredPreferences::GetString(DailyChallenge::kResultKey), DailyChallenge::ToStored(first));
  // This result has no squares, and it must still read back, since the next line takes the date
  // from the stored form.
  EXPECT_TRUE(DailyChallenge::RecordResult({next, 30.0f, 3, 3, {}}));
  EXPECT_EQ(DailyChallenge::StoredResult()->date, next);
  // An earlier day raced again is practice too: the newer record stays.
  EXPECT_FALSE(DailyChallenge::RecordResult({*DailyChallenge::ParseDate("2026-12-31"), 5.0f, 1, 3, {}}));
  EXPECT_EQ(DailyChallenge::StoredResult()->date, next);
  // A damaged stored result does not hold the day hostage: the next finish is the record.
  StoredPreferences::SetString(DailyChallenge::kResultKey, "2027-01-04 garbage");
  // This result is for 3 January, a day before the date at the head of the damaged text. It is
  // still accepted, so that date is not trusted when the rest cannot be read.
  EXPECT_TRUE(DailyChallenge::RecordResult(again));
  EXPECT_EQ(DailyChallenge::StoredResult()->seconds, 10.0f);
}

TEST(DailyChallenge, TheRaceLevelIsTheDailyLevelOnlyWhileADailyRaceIsOnAndTodayIsTheClocksUtcDate) {
  Engine engine;
  StoredPreferences::SetInt("LevelIndex", 3);
  EXPECT_EQ(GameFlow::RaceLevelIndex(), 3);
  DailyChallenge::Begin(*DailyChallenge::ParseDate("2027-01-03"));
  EXPECT_TRUE(DailyChallenge::Active());
  EXPECT_EQ(DailyChallenge::ActiveDate(), *DailyChallenge::ParseDate("2027-01-03"));
  EXPECT_EQ(GameFlow::RaceLevelIndex(), DailyChallenge::kLevelIndex);
  EXPECT_EQ(GameFlow::LevelIndex(), 3) << "the stored counter is not the race's level";
  DailyChallenge::End();
  EXPECT_FALSE(DailyChallenge::Active());
  EXPECT_EQ(GameFlow::RaceLevelIndex(), 3);
  DailyChallenge::SetToday(DailyChallenge::ParseDate("2030-06-01"));
  EXPECT_EQ(DailyChallenge::DateText(DailyChallenge::Today()), "2030-06-01");
  // With no date set, Today goes back to the clock.
  DailyChallenge::SetToday(std::nullopt);
  // The clock is read before and after Today, because UTC midnight may pass between the calls. The
  // result must match one of the two readings.
  const DailyDate before = DailyChallenge::DateOfUnixSeconds(int64_t(std::time(nullptr)));
  const DailyDate today = DailyChallenge::Today();
  const DailyDate after = DailyChallenge::DateOfUnixSeconds(int64_t(std::time(nullptr)));
  EXPECT_TRUE(today == before || today == after);
}
