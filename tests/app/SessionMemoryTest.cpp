// A long run of the game keeps its memory flat: the SDK entries it holds stay within the run's
// bound however many levels it plays, and they are the newest ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Session.h"
#include "platform/base/Random.h"
#include "platform/data/DataFolder.h"
#include "platform/sdk/Sdk.h"

TEST(SessionMemory, TheSdkEntriesStayBoundedOverManyLevels) {
  ContentFolder::SetPath(MR_CONTENT);
  // A data folder of its own, so the run starts at level 1 whatever ran before in this binary.
  const std::filesystem::path saved = DataFolder::Path();
  DataFolder::SetPath(saved / "session-memory");
  Sdk::ResetAll();
  Options o;
  o.headless = true;
  o.autoplay = "smart";
  o.levels = 40;
  o.seed = 1;
  Random::InitState(*o.seed);
  const size_t bound = 2 * Session::kSessionSdkEntries;
  size_t largest = 0, largestCapacity = 0;
  {
    Session session(o);
    ASSERT_TRUE(session.Start());
    while (session.Frame(1.0f / 60) && session.levelsEnded() < o.levels) {
      largest = std::max(largest, SdkRecorder::Entries().size());
      largestCapacity = std::max(largestCapacity, SdkRecorder::Entries().capacity());
    }
    ASSERT_EQ(session.levelsEnded(), 40);
  }
  // Forty levels observe several times the bound, so an unbounded list would be far past it.
  EXPECT_GT(SdkRecorder::ObservedCount(), 2 * bound);
  EXPECT_LE(largest, bound);
  EXPECT_LE(largestCapacity, bound);
  const auto& entries = SdkRecorder::Entries();
  ASSERT_GE(entries.size(), Session::kSessionSdkEntries);
  bool lastLevelSeen = false;
  for (const SdkEntry& e : entries)
    lastLevelSeen =
        lastLevelSeen || (e.operation == "AddDesignEvent" && e.payload.value("eventId", "") == "level_finished :40");
  EXPECT_TRUE(lastLevelSeen) << "the newest entries are kept";
  Sdk::ResetAll();
  DataFolder::SetPath(saved);
}
