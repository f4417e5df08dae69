/*
 * Plays each haptic pattern with the switch on and off and reads back what SdkRecorder stored. A
 * call made while haptics are off is still recorded; only its suppressed flag differs. The fixture
 * resets the SDKs before each test, so the switch position left by one test does not reach the
 * next.
 */
#include "platform/sdk/Haptics.h"

#include <gtest/gtest.h>

#include "tests/platform/sdk/SdkFixture.h"

namespace {
struct Pattern {
  void (*play)();
  const char* name;
};
constexpr Pattern kPatterns[] = {
    {&Haptics::Success, "Success"},
    {&Haptics::Failure, "Failure"},
    {&Haptics::Warning, "Warning"},
    {&Haptics::Vibrate, "Vibrate"},
};

TEST_F(SdkTest, PatternsAreRecordedAndMarkedSuppressedWhileOff) {
  for (bool enabled : {true, false}) {
    Haptics::SetEnabled(enabled);
    EXPECT_EQ(Haptics::IsEnabled(), enabled);
    for (const Pattern& p : kPatterns) {
      SCOPED_TRACE(std::string(p.name) + (enabled ? " on" : " off"));
      // SetEnabled records an entry of its own and the previous pattern left one too, so the size
      // check of 1 needs an empty recorder.
      SdkRecorder::Clear();
      p.play();
      ASSERT_EQ(SdkRecorder::Entries().size(), 1u);
      const SdkEntry& entry = SdkRecorder::Entries()[0];
      EXPECT_EQ(entry.sdk, "haptics");
      EXPECT_EQ(entry.operation, p.name);
      EXPECT_EQ(entry.suppressed, !enabled);
    }
  }
}

TEST_F(SdkTest, TogglingOffAndOnAgainFollowsTheSwitch) {
  EXPECT_TRUE(Haptics::IsEnabled()) << "haptics start on";
  Haptics::SetEnabled(false);
  Haptics::Failure();
  Haptics::SetEnabled(true);
  Haptics::Warning();

  const auto& entries = SdkRecorder::Entries();
  // Two switch changes and two patterns; the patterns sit at indexes 1 and 3.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(SdkRecorder::Calls(), (std::vector<std::string>{"haptics.SetEnabled", "haptics.Failure",
                                                            "haptics.SetEnabled", "haptics.Warning"}));
  EXPECT_EQ(entries[0].payload, (nlohmann::ordered_json{{"enabled", false}}));
  EXPECT_TRUE(entries[1].suppressed);
  EXPECT_FALSE(entries[3].suppressed);
  EXPECT_TRUE(EventLog().empty()) << "haptics are not analytics events";
}
}  // namespace
