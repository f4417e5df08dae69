/*
 * Checks which SDK calls OrvaneAnalytics makes, in what order and with what payloads, for levels,
 * custom and design events, ads and social start-up. A test sets the static switches and the
 * stored level_progress it depends on, calls a reporting method, then reads Calls() for the order
 * and Of() for the payloads of one operation. Switches, timer and recorder outlive a table row, so
 * a row has to set or clear whatever its checks rely on.
 */
#include "tests/game/analytics/AnalyticsFixture.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/SocialSdk.h"

namespace {
using Params = nlohmann::ordered_json;

struct Reports : AnalyticsTest {
  /// Attribution copies on, with a connected instance.
  void UseAttributionCopy() {
    OrvaneAnalytics::_useAttribution = true;
    OrvaneAnalytics::_useAttributionEvents = true;
    OrvaneAnalytics::attributionInstance = &AttributionSdk::GetInstance(kGoodKey);
    OrvaneAnalytics::attributionInstance->Connect();
    // Cleared last, so that nothing recorded while getting the instance and connecting shows up in
    // a test's Calls().
    SdkRecorder::Clear();
  }
};

// With no key stored, the start writes 1 before it reports, which is why the payloads say level
// "1" and not "0". It also sets the timer back from 5 to 0 and starts the counting. The
// attribution copy goes out last, after the metrics buffer is sent.
TEST_F(Reports, FirstLevelStartCreatesTheProgressKeyAndReportsLevelOne) {
  ASSERT_FALSE(StoredPreferences::HasKey("level_progress"));
  UseAttributionCopy();
  OrvaneAnalytics::timeSpend = 5;
  OrvaneAnalytics::OnLevelStart();
  EXPECT_EQ(StoredPreferences::GetInt("level_progress", -1), 1);
  EXPECT_EQ(OrvaneAnalytics::timeSpend, 0.0f);
  EXPECT_TRUE(OrvaneAnalytics::countTime);
  const std::vector<std::string> want = {"analytics.AddProgressionEvent", "analytics.AddDesignEvent",
                                         "metrics.ReportEvent", "metrics.SendEventsBuffer", "attribution.SendEvent"};
  EXPECT_EQ(Calls(), want);
  const auto progression = Of("analytics", "AddProgressionEvent");
  ASSERT_EQ(progression.size(), 1u);
  // An ordered_json compares its members in sequence, so these payload checks pin the order of the
  // keys as well as their values.
  EXPECT_EQ(progression[0].payload, (Params{{"status", "Start"}, {"progression", "1"}}));
  EXPECT_EQ(Of("analytics", "AddDesignEvent")[0].payload["eventId"], "level_start :1");
  EXPECT_EQ(Of("metrics", "ReportEvent")[0].payload,
            (Params{{"name", "level_start"}, {"parameters", {{"level", "1"}}}}));
  EXPECT_EQ(Of("attribution", "SendEvent")[0].payload, (Params{{"name", "level_start"}, {"value", "1"}}));
}

TEST_F(Reports, LevelEndPayloadsAndStoredProgress) {
  struct Case {
    const char* name;
    // The level the report must carry is this value as it was before the win raised it; an absent
    // key is reported as level "0".
    int stored;  // -1: key absent
    bool win;
    float seconds;
    const char *level, *result, *time, *progress, *status;
    int storedAfter;  // -1: key still absent
  };
  // Seconds are cut, not rounded: 12.9 gives "12" and 0.4 gives "0". A win stores the level plus
  // one, so 7 becomes 8 and an absent key becomes 1, while a loss without a key leaves it absent.
  // At 2147483647 the counter stays put, since one more would overflow an int.
  static constexpr Case kCases[] = {
      {"win at 1", 1, true, 12.9f, "1", "win", "12", "100%", "Complete", 2},
      {"loss at 1", 1, false, 3.2f, "1", "lose", "3", "0%", "Fail", 1},
      {"win at 7", 7, true, 0.4f, "7", "win", "0", "100%", "Complete", 8},
      {"win without key", -1, true, 1.0f, "0", "win", "1", "100%", "Complete", 1},
      {"loss without key", -1, false, 1.0f, "0", "lose", "1", "0%", "Fail", -1},
      {"win at the largest counter", 2147483647, true, 1.0f, "2147483647", "win", "1", "100%", "Complete", 2147483647},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Wipes what the row before stored; without this, the rows with -1 would find a key.
    StoredPreferences::DeleteAll();
    if (c.stored >= 0) StoredPreferences::SetInt("level_progress", c.stored);
    SdkRecorder::Clear();
    LogCapture log;
    OrvaneAnalytics::countTime = true;
    OrvaneAnalytics::timeSpend = c.seconds;
    OrvaneAnalytics::OnLevelComplete(c.win);
    EXPECT_FALSE(OrvaneAnalytics::countTime);
    // The end stops the clock but keeps its reading; it is the next level start that resets it.
    EXPECT_EQ(OrvaneAnalytics::timeSpend, c.seconds);
    const auto progression = Of("analytics", "AddProgressionEvent");
    ASSERT_EQ(progression.size(), 1u);
    // The score is the level again, as a number: level "7" carries score 7.
    EXPECT_EQ(progression[0].payload,
              (Params{{"status", c.status}, {"progression", c.level}, {"score", std::stoi(c.level)}}));
    EXPECT_EQ(Of("analytics", "AddDesignEvent")[0].payload["eventId"], std::string("level_finished :") + c.level);
    EXPECT_EQ(Of("metrics", "ReportEvent")[0].payload,
              (Params{{"name", "level_finish"},
                      {"parameters",
                       {{"level", c.level}, {"result", c.result}, {"time", c.time}, {"progress", c.progress}}}}));
    EXPECT_TRUE(Of("attribution", "SendEvent").empty()) << "attribution copy is off";
    EXPECT_EQ(StoredPreferences::HasKey("level_progress"), c.storedAfter >= 0);
    if (c.storedAfter >= 0) {
      // The default of -1 can't be mistaken for a stored level, so a missing key would fail here.
      EXPECT_EQ(StoredPreferences::GetInt("level_progress", -1), c.storedAfter);
    }
    EXPECT_TRUE(log.Has(LogLevel::Info, std::string(c.win ? "Win! Level : " : "Fail! Level : ") + c.level));
  }
}

// Sixty frames of 1/60 s at half speed add up to 0.5 s of play time. The 30 frames after the level
// end would add another 0.25 s if the clock were still running. The tolerance allows for rounding
// in the summed float steps.
TEST_F(Reports, PlayTimeCountsScaledFramesWhileALevelRuns) {
  engine.CreateObject("Analytics")->AddComponent<OrvaneAnalytics>()->loadScene = false;
  OrvaneAnalytics::OnLevelStart();
  engine.SetTimeScale(0.5f);
  for (int frame = 0; frame < 60; ++frame) engine.RunFrame(1.0f / 60);
  EXPECT_NEAR(OrvaneAnalytics::timeSpend, 0.5f, 1e-3f);
  OrvaneAnalytics::OnLevelComplete(true);
  for (int frame = 0; frame < 30; ++frame) engine.RunFrame(1.0f / 60);
  EXPECT_NEAR(OrvaneAnalytics::timeSpend, 0.5f, 1e-3f);
}

// A zero value sends the metrics event under its own name and drops the caller's fields. Any other
// value sends "custom_event" with the fields plus one entry, the name mapped to the value as text,
// such as bonus to "2.5". The row with -0.1 shows that the choice is between zero and non-zero,
// not by sign.
TEST_F(Reports, CustomEventWithZeroAndNonZeroValue) {
  struct Case {
    float value;
    const char* metricsName;
    Params metricsParams;  // null: none
    Params attribution;
  };
  const Case cases[] = {
      {0.0f, "bonus", nullptr, Params{{"name", "bonus"}}},
      {2.5f, "custom_event", Params{{"where", "shop"}, {"bonus", "2.5"}}, Params{{"name", "bonus"}, {"value", "2.5"}}},
      {-0.1f, "custom_event", Params{{"where", "shop"}, {"bonus", "-0.1"}},
       Params{{"name", "bonus"}, {"value", "-0.1"}}},
  };
  UseAttributionCopy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    SdkRecorder::Clear();
    // Built anew for each row, because a call with a non-zero value adds its entry to this very
    // map and the next row would then meet a taken name.
    OrvaneAnalytics::CustomFields fields{{"where", "shop"}};
    OrvaneAnalytics::CustomEvent("bonus", fields, c.value);
    // The design event carries the value in every row, even when it is 0.
    EXPECT_EQ(Of("analytics", "AddDesignEvent")[0].payload, (Params{{"eventId", "bonus"}, {"value", c.value}}));
    const auto metrics = Of("metrics", "ReportEvent");
    ASSERT_EQ(metrics.size(), 1u);
    EXPECT_EQ(metrics[0].payload["name"], c.metricsName);
    if (c.metricsParams.is_null()) {
      EXPECT_FALSE(metrics[0].payload.contains("parameters"));
      EXPECT_EQ(fields.size(), 1u) << "the caller's map is left alone";
    } else {
      EXPECT_EQ(metrics[0].payload["parameters"], c.metricsParams);
      EXPECT_EQ(fields.size(), 2u) << "the caller's map gains the entry";
    }
    EXPECT_EQ(Of("metrics", "SendEventsBuffer").size(), 1u);
    EXPECT_EQ(Of("attribution", "SendEvent")[0].payload, c.attribution);
  }
}

// The design event goes out first, then adding the value under the taken key fails: one error is
// logged, and neither the metrics event nor the sending of its buffer is reached. Attribution is
// not switched on here, so the test says nothing about that copy.
TEST_F(Reports, CustomEventWithTheNameAlreadyInTheFieldsSendsOnlyTheDesignEvent) {
  LogCapture log;
  OrvaneAnalytics::CustomFields fields{{"bonus", "1"}};
  OrvaneAnalytics::CustomEvent("bonus", fields, 3.0f);
  EXPECT_EQ(Calls(), std::vector<std::string>{"analytics.AddDesignEvent"});
  EXPECT_EQ(fields.size(), 1u);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

// A text counts as a value only if the whole of it is a finite number, with spaces around it
// allowed: "1e2" gives 100, but "2.5x" and "nan" do not pass. Other texts are joined to the id
// with a colon, as in "shop:abc". An empty text leaves the bare id, with no colon and no value.
TEST_F(Reports, DesignEventValueTextsParseOrJoinTheId) {
  struct Case {
    const char* text;
    Params payload;
  };
  const Case cases[] = {
      {"2.5", Params{{"eventId", "shop"}, {"value", 2.5f}}},
      {" -4 ", Params{{"eventId", "shop"}, {"value", -4.0f}}},
      {"1e2", Params{{"eventId", "shop"}, {"value", 100.0f}}},
      {"abc", Params{{"eventId", "shop:abc"}}},
      {"2.5x", Params{{"eventId", "shop:2.5x"}}},
      {"nan", Params{{"eventId", "shop:nan"}}},
      {"", Params{{"eventId", "shop"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SdkRecorder::Clear();
    OrvaneAnalytics::NewDesignEvent("shop", c.text);
    const auto design = Of("analytics", "AddDesignEvent");
    ASSERT_EQ(design.size(), 1u);
    EXPECT_EQ(design[0].payload, c.payload);
  }
}

// The text reaches only the design event, inside its id. Metrics and attribution get the bare
// name, with no parameters or value.
TEST_F(Reports, TextCustomEventSendsDesignThenMetricsUnderItsName) {
  UseAttributionCopy();
  OrvaneAnalytics::CustomEvent("tutorial", "abc");
  const std::vector<std::string> want = {"analytics.AddDesignEvent", "metrics.ReportEvent", "metrics.SendEventsBuffer",
                                         "attribution.SendEvent"};
  EXPECT_EQ(Calls(), want);
  EXPECT_EQ(Of("analytics", "AddDesignEvent")[0].payload["eventId"], "tutorial:abc");
  EXPECT_EQ(Of("metrics", "ReportEvent")[0].payload, (Params{{"name", "tutorial"}}));
  EXPECT_EQ(Of("attribution", "SendEvent")[0].payload, (Params{{"name", "tutorial"}}));
}

// A plain ad event goes to metrics and AddAdEvent, with no attribution copy even though it is
// switched on. A custom one replaces AddAdEvent with a design event and adds the copy, and takes
// its name from the ad type. Custom combinations without a name of their own send no event, but
// the metrics buffer is still sent, as the last call in every row.
TEST_F(Reports, AdsEventKinds) {
  struct Case {
    const char* name;
    AdAction action;
    AdType type;
    bool custom;
    std::vector<std::string> calls;
    const char* metricsName;  // null: none
  };
  const std::vector<Case> cases = {
      {"plain show",
       AdAction::Show,
       AdType::Video,
       false,
       {"metrics.ReportEvent", "analytics.AddAdEvent", "metrics.SendEventsBuffer"},
       "Ads_Show"},
      {"plain click",
       AdAction::Clicked,
       AdType::Banner,
       false,
       {"metrics.ReportEvent", "analytics.AddAdEvent", "metrics.SendEventsBuffer"},
       "Ads_Show"},
      {"custom reward",
       AdAction::Show,
       AdType::RewardedVideo,
       true,
       {"metrics.ReportEvent", "analytics.AddDesignEvent", "attribution.SendEvent", "metrics.SendEventsBuffer"},
       "Reward_Show"},
      {"custom interstitial",
       AdAction::Show,
       AdType::Interstitial,
       true,
       {"metrics.ReportEvent", "analytics.AddDesignEvent", "attribution.SendEvent", "metrics.SendEventsBuffer"},
       "Interstitial_Show"},
      {"custom banner",
       AdAction::Show,
       AdType::Banner,
       true,
       {"metrics.ReportEvent", "analytics.AddDesignEvent", "attribution.SendEvent", "metrics.SendEventsBuffer"},
       "Banner_Show"},
      {"custom video", AdAction::Show, AdType::Video, true, {"metrics.SendEventsBuffer"}, nullptr},
      {"custom reward loaded", AdAction::Loaded, AdType::RewardedVideo, true, {"metrics.SendEventsBuffer"}, nullptr},
  };
  UseAttributionCopy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SdkRecorder::Clear();
    OrvaneAnalytics::AdsEvent(c.action, c.type, "mediation", "level_end", c.custom);
    EXPECT_EQ(Calls(), c.calls);
    // Rows without a name recorded no event, so taking element [0] of the lists below would read
    // past their end.
    if (!c.metricsName) continue;
    const Params fields{{"action", ToString(c.action)},
                        {"type", ToString(c.type)},
                        {"adSdkName", "mediation"},
                        {"placement", "level_end"}};
    EXPECT_EQ(Of("metrics", "ReportEvent")[0].payload, (Params{{"name", c.metricsName}, {"parameters", fields}}));
    if (c.custom) {
      EXPECT_EQ(Of("analytics", "AddDesignEvent")[0].payload, (Params{{"eventId", c.metricsName}, {"value", 0.0f}}));
      // The attribution copy has room for one value, and it is the placement; action, type and SDK
      // name go to metrics only.
      EXPECT_EQ(Of("attribution", "SendEvent")[0].payload, (Params{{"name", c.metricsName}, {"value", "level_end"}}));
    } else {
      EXPECT_EQ(Of("analytics", "AddAdEvent")[0].payload, (Params{{"action", ToString(c.action)},
                                                                  {"type", ToString(c.type)},
                                                                  {"adSdkName", "mediation"},
                                                                  {"placement", "level_end"}}));
    }
  }
}

// All four combinations are tried: only with both switches on is there one copy, otherwise none.
TEST_F(Reports, AttributionNeedsBothSwitches) {
  struct Case {
    bool use, events;
  };
  static constexpr Case kCases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.use) + std::to_string(c.events));
    // Run before the switches are set, since it turns both on. It also empties the recorder, so
    // the count below belongs to this row alone.
    UseAttributionCopy();
    OrvaneAnalytics::_useAttribution = c.use;
    OrvaneAnalytics::_useAttributionEvents = c.events;
    OrvaneAnalytics::OnLevelStart();
    EXPECT_EQ(Of("attribution", "SendEvent").size(), c.use && c.events ? 1u : 0u);
  }
}
}  // namespace

namespace {
// An absent key and a stored 1 log the same line, because the start creates the key as 1 before
// logging. Comparing the full list of info texts also proves that the start logs just one.
TEST_F(Reports, LevelStartLogsTheStoredProgress) {
  struct Case {
    int stored;  // -1: key absent
    const char* line;
  };
  static constexpr Case kCases[] = {{-1, "Start! Level : 1"}, {1, "Start! Level : 1"}, {4, "Start! Level : 4"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    StoredPreferences::DeleteAll();
    if (c.stored >= 0) StoredPreferences::SetInt("level_progress", c.stored);
    // A new capture for each row keeps the lines of earlier rows out of the comparison.
    LogCapture log;
    OrvaneAnalytics::OnLevelStart();
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{c.line});
  }
}

// SocialInit asks for readiness first. If the SDK is not ready it calls Init and asks again, and a
// second "no" ends in a warning without ActivateApp. If it is ready from the outset, Init is
// skipped and ActivateApp follows directly.
TEST_F(Reports, SocialStartActivatesAReadySdkAndLogsAFailedOne) {
  OrvaneAnalytics* analytics = engine.CreateObject("Analytics")->AddComponent<OrvaneAnalytics>();
  analytics->loadScene = false;
  analytics->_socialAppId = "1234567890";
  analytics->_socialClientId = "token";
  SocialSdk::ScriptInitFailure(true);
  {
    LogCapture log;
    analytics->SocialInit();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"social.IsInitialized", "social.Init", "social.IsInitialized"}));
    EXPECT_EQ(Of("social", "Init")[0].payload["locale"], "en_US");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Failed to Initialize the Social SDK"));
  }
  // This second run only brings the SDK to the ready state; its calls are cleared, so the last
  // check sees the third run alone.
  SocialSdk::ScriptInitFailure(false);
  analytics->SocialInit();
  ASSERT_TRUE(SocialSdk::IsInitialized());
  SdkRecorder::Clear();
  analytics->SocialInit();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"social.IsInitialized", "social.ActivateApp"}));
}
}  // namespace
