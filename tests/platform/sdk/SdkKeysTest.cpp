/*
 * Checks how SDK credentials are read and what happens when they are missing, malformed or
 * scripted to fail. The tests feed keys to AttributionSdk and SocialSdk, then inspect three
 * places: captured log messages, recorder entries and the event log. A disabled SDK still records
 * its calls but marks them suppressed, and warns once until it is reset. The fixture unsets the
 * credential variables and restores them afterwards, so tests may set them freely.
 */
#include "platform/sdk/SdkKeys.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/platform/sdk/SdkFixture.h"

namespace {
// This must satisfy the format rule tested further down, 32 upper-case letters and digits, or
// attribution would be disabled and the first test would fail.
constexpr const char* kApiKey = "Q7Q0B6I8M8Z1H9C6L5W8W7O2P1Z7M9L4";
constexpr const char* kAppId = "418273645501928";
constexpr const char* kClientToken = "c0ffee5ecret70ken";

// Joins the recorder's in-memory entries as JSON, so that one search covers every field of every
// entry, whether or not it went to the log file.
std::string AllRecordedText() {
  std::string text;
  for (const auto& e : SdkRecorder::Entries()) text += e.ToJson().dump() + "\n";
  return text;
}

TEST_F(SdkTest, KeysComeFromTheEnvironmentAndNeverReachLogsOrEvents) {
  setenv("MR_ATTRIBUTION_API_KEY", kApiKey, 1);
  setenv("MR_SOCIAL_APP_ID", kAppId, 1);
  setenv("MR_SOCIAL_CLIENT_TOKEN", kClientToken, 1);
  // Created before the first key is read, so that messages logged during the lookup and set-up are
  // searched for the keys too.
  LogCapture log;

  ASSERT_EQ(SdkKeys::Get(SdkKey::AttributionApiKey), kApiKey);
  AttributionSdk& attribution = AttributionSdk::GetInstance(SdkKeys::Get(SdkKey::AttributionApiKey));
  attribution.Connect();
  attribution.SendEvent("level_start", "1");
  bool completed = false;
  SocialSdk::Init(SdkKeys::Get(SdkKey::SocialAppId), SdkKeys::Get(SdkKey::SocialClientToken), {}, nullptr,
                  [&] { completed = true; });
  SocialSdk::ActivateApp();

  EXPECT_TRUE(attribution.IsEnabled());
  EXPECT_TRUE(attribution.IsConnected());
  EXPECT_TRUE(completed);
  EXPECT_TRUE(SocialSdk::IsInitialized());
  // With all three credentials present, no call may be marked as suppressed.
  for (const auto& e : SdkRecorder::Entries()) EXPECT_FALSE(e.suppressed) << e.operation;
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());

  const std::string events = EventLogText();
  const std::string recorded = AllRecordedText();
  for (const char* secret : {kApiKey, kAppId, kClientToken}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(events.find(secret), std::string::npos);
    EXPECT_EQ(recorded.find(secret), std::string::npos);
    for (const auto& line : log.lines) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  }
  // Index 0 relies on the set-up entry being the first one recorded for its SDK; the credential
  // fields stay in the payload with their values masked.
  EXPECT_EQ(SdkRecorder::EntriesOf("attribution")[0].payload["apiKey"], "<redacted>");
  const auto init = SdkRecorder::EntriesOf("social")[0].payload;
  EXPECT_EQ(init["appId"], "<redacted>");
  EXPECT_EQ(init["clientToken"], "<redacted>");
  // Init was given {} and nullptr for its middle arguments, so this locale comes from the SDK's
  // own default.
  EXPECT_EQ(init["locale"], "en_US");
}

TEST_F(SdkTest, AnEmptyVariableFallsBackToTheBuildDefault) {
  // A build with its own default key would return that key from both lookups, so the expectations
  // below would not apply.
  if (SdkKeys::HasBuildDefault(SdkKey::AttributionApiKey)) GTEST_SKIP() << "this build carries a default key";
  EXPECT_EQ(SdkKeys::Get(SdkKey::AttributionApiKey), "");
  setenv("MR_ATTRIBUTION_API_KEY", "", 1);
  EXPECT_EQ(SdkKeys::Get(SdkKey::AttributionApiKey), "");
}

TEST_F(SdkTest, AMissingOrMalformedAttributionKeyDisablesItWithOneWarning) {
  struct Case {
    const char* key;
    const char* warning;
  };
  // The malformed keys each break the rule differently: 11 characters is too short, the lower-case
  // copy has the right length but the wrong case, and the trailing X makes 33 characters.
  const Case kCases[] = {
      {"", "Attribution SDK disabled: no API key configured (set MR_ATTRIBUTION_API_KEY)"},
      {"SHORTKEY123", "Attribution SDK disabled: the configured API key is not 32 upper-case letters and digits"},
      {"q7w3e9r1t5y2u8i4o6p0a1s2d3f4g5h6",
       "Attribution SDK disabled: the configured API key is not 32 upper-case letters and digits"},
      {"Q7Q0B6I8M8Z1H9C6L5W8W7O2P1Z7M9L4X",
       "Attribution SDK disabled: the configured API key is not 32 upper-case letters and digits"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    // The warning is given once per instance, so without this reset a later case would meet the
    // instance already made for the first key and log nothing.
    Sdk::ResetAll();
    LogCapture log;
    // The game connects again on every resume: still one warning only.
    for (int i = 0; i < 3; ++i) AttributionSdk::GetInstance(c.key).Connect();
    AttributionSdk& sdk = AttributionSdk::GetInstance(c.key);
    sdk.SendEvent("level_finish", "2");
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{c.warning});
    EXPECT_FALSE(sdk.IsEnabled());
    EXPECT_FALSE(sdk.IsConnected());
    for (const auto& e : SdkRecorder::EntriesOf("attribution")) EXPECT_TRUE(e.suppressed) << e.operation;
    // Searching for an empty string succeeds at position 0 of any text, so the check below can
    // only be made for a key with characters in it.
    if (*c.key) {
      EXPECT_EQ(EventLogText().find(c.key), std::string::npos);
    }
  }
}

TEST_F(SdkTest, AMissingSocialCredentialDisablesItWithOneWarning) {
  struct Case {
    const char* appId;
    const char* token;
  };
  // Both credentials are required: lacking either one has the same effect, and the same warning,
  // as lacking both.
  const Case kCases[] = {{"", kClientToken}, {kAppId, ""}, {"", ""}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.appId) + "/" + c.token);
    Sdk::ResetAll();
    LogCapture log;
    int completions = 0;
    // Initialising twice shows that the warning is limited to one while the completion callback
    // runs for each call.
    for (int i = 0; i < 2; ++i) SocialSdk::Init(c.appId, c.token, {}, nullptr, [&] { ++completions; });
    SocialSdk::ActivateApp();
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Social SDK disabled: no application id or client token configured "
                                       "(set MR_SOCIAL_APP_ID and MR_SOCIAL_CLIENT_TOKEN)"});
    EXPECT_EQ(completions, 2) << "the caller still learns that initialisation ended";
    EXPECT_FALSE(SocialSdk::IsInitialized());
    // The two Init calls above take entries 0 and 1, which leaves ActivateApp at index 2.
    EXPECT_TRUE(SdkRecorder::EntriesOf("social")[2].suppressed) << "ActivateApp";
  }
}

TEST_F(SdkTest, ScriptedSocialFailureLeavesItUninitialisedWithoutWarning) {
  LogCapture log;
  SocialSdk::ScriptInitFailure(true);
  // Starts as true so that the check below also fails if the callback is never run.
  bool initialisedInCallback = true;
  // The state is read inside the callback because a caller acts on it there: it must be settled
  // before completion is reported. The credentials are valid, so this failure is not a
  // configuration warning.
  SocialSdk::Init(kAppId, kClientToken, {}, nullptr, [&] { initialisedInCallback = SocialSdk::IsInitialized(); });
  EXPECT_FALSE(initialisedInCallback);
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());

  SocialSdk::ScriptInitFailure(false);
  SocialSdk::Init(kAppId, kClientToken, {}, nullptr, [&] { initialisedInCallback = SocialSdk::IsInitialized(); });
  EXPECT_TRUE(initialisedInCallback);
}

TEST_F(SdkTest, AfterResetAMissingKeyWarnsAgain) {
  LogCapture log;
  AttributionSdk::GetInstance("");
  // Reset also forgets that the warning was given. Without it the second GetInstance would stay
  // quiet, as the repeated connects in the test above do.
  AttributionSdk::Reset();
  AttributionSdk::GetInstance("");
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
}
}  // namespace
