#include "platform/sdk/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include "tests/platform/sdk/SdkFixture.h"

namespace {
using Json = nlohmann::ordered_json;

TEST_F(SdkTest, CallsAcrossSdksAreRecordedInCallOrderInMemoryAndInTheLog) {
  AnalyticsSdk::Initialize();
  AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Start, "1");
  AnalyticsSdk::AddDesignEvent("level_start :1");
  MetricsSdk& metrics = MetricsSdk::SharedInstance();
  metrics.ReportEvent("level_start", {{"level", "1"}});
  metrics.SendEventsBuffer();
  AttributionSdk::GetInstance("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345").SendEvent("level_start", "1");
  Haptics::Success();

  EXPECT_EQ(
      SdkRecorder::Calls(),
      (std::vector<std::string>{"analytics.Initialize", "analytics.AddProgressionEvent", "analytics.AddDesignEvent",
                                "metrics.SharedInstance", "metrics.ReportEvent", "metrics.SendEventsBuffer",
                                "attribution.GetInstance", "attribution.SendEvent", "haptics.Success"}));

  // The log holds the events, not the metrics bookkeeping calls nor haptics.
  std::vector<std::string> logged;
  for (const auto& line : EventLog())
    logged.push_back(line["sdk"].get<std::string>() + "." + line["op"].get<std::string>());
  EXPECT_EQ(logged, (std::vector<std::string>{"analytics.Initialize", "analytics.AddProgressionEvent",
                                              "analytics.AddDesignEvent", "metrics.ReportEvent",
                                              "attribution.GetInstance", "attribution.SendEvent"}));
  // The first three calls are all logged, so index 2 is the same AddDesignEvent record in both
  // lists. From index 3 on they drift apart, because metrics.SharedInstance is kept in memory
  // only.
  EXPECT_EQ(EventLog()[2], SdkRecorder::Entries()[2].ToJson());
}

TEST_F(SdkTest, ProgressionAndDesignEventsCarryTheirArguments) {
  AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Start, "3");
  AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Complete, "3", 3);
  AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Fail, "4", 4);
  AnalyticsSdk::AddDesignEvent("level_finished :3");
  AnalyticsSdk::AddDesignEvent("coins", 2.5f);

  // The order of keys matters here, since ordered_json compares objects as sequences. A
  // progression event sent without a score has no "score" key at all, rather than a zero. The
  // value 2.5 is exact in binary, so passing through float does not upset the comparison.
  const std::vector<Json> expected = {
      Json{{"status", "Start"}, {"progression", "3"}},
      Json{{"status", "Complete"}, {"progression", "3"}, {"score", 3}},
      Json{{"status", "Fail"}, {"progression", "4"}, {"score", 4}},
      Json{{"eventId", "level_finished :3"}},
      Json{{"eventId", "coins"}, {"value", 2.5}},
  };
  const auto& entries = SdkRecorder::Entries();
  // An assertion rather than an expectation, so that a short list ends the test before the loop
  // indexes past its end.
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entries[i].payload, expected[i]);
    EXPECT_FALSE(entries[i].suppressed);
  }
}

TEST_F(SdkTest, AdEventsSendTheKindNamesAsText) {
  struct Case {
    int32_t value;
    const char* action;
    const char* type;
  };
  // One number is cast to both enums, so seven rows cover both sets of names; the pairs mean
  // nothing together. Value 2, for instance, must give "Show" as action and "RewardedVideo" as
  // type.
  static constexpr Case kCases[] = {
      {0, "Undefined", "Undefined"},
      {1, "Clicked", "Video"},
      {2, "Show", "RewardedVideo"},
      {3, "FailedShow", "Playable"},
      {4, "RewardReceived", "Interstitial"},
      {5, "Request", "OfferWall"},
      {6, "Loaded", "Banner"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    SdkRecorder::Clear();
    AnalyticsSdk::AddAdEvent(static_cast<AdAction>(c.value), static_cast<AdType>(c.value), "max", "menu");
    ASSERT_EQ(SdkRecorder::Entries().size(), 1u);
    EXPECT_EQ(SdkRecorder::Entries()[0].payload,
              (Json{{"action", c.action}, {"type", c.type}, {"adSdkName", "max"}, {"placement", "menu"}}));
  }
}

/// Answers by remembering which callback ran and initialising the analytics SDK, as the game does.
class SpyListener : public ITrackingAuthorizationListener {
 public:
  std::vector<std::string> answers;
  void OnTrackingNotDetermined() override { Answer("NotDetermined"); }
  void OnTrackingRestricted() override { Answer("Restricted"); }
  void OnTrackingDenied() override { Answer("Denied"); }
  void OnTrackingAuthorized() override { Answer("Authorized"); }

 private:
  // Initialize leaves a record of its own, so each answer adds an entry after the one for the
  // answer itself.
  void Answer(const char* name) {
    answers.push_back(name);
    AnalyticsSdk::Initialize();
  }
};

TEST_F(SdkTest, OnIosEachScriptedAnswerReachesItsOwnCallback) {
  CurrentPlatform::Set(Platform::IOS);
  AnalyticsSdk::ScriptTrackingAnswers({TrackingAuthorizationStatus::Denied, TrackingAuthorizationStatus::Authorized,
                                       TrackingAuthorizationStatus::Restricted,
                                       TrackingAuthorizationStatus::NotDetermined});
  SpyListener spy;
  // One request more than the script has answers, which reaches the case of an empty script.
  for (int i = 0; i < 5; ++i) AnalyticsSdk::RequestTrackingAuthorization(spy);
  // The fifth request finds the script used up: the prompt stays undecided.
  EXPECT_EQ(spy.answers,
            (std::vector<std::string>{"Denied", "Authorized", "Restricted", "NotDetermined", "NotDetermined"}));
  const auto answers = SdkRecorder::EntriesOf("analytics");
  // Five requests with three entries each: the request, its answer, and the Initialize made by the
  // callback. Index 1 is thus the first answer, and repeated Initialize calls are recorded too.
  ASSERT_EQ(answers.size(), 15u);
  EXPECT_EQ(answers[1].operation, "TrackingAuthorizationAnswer");
  EXPECT_EQ(answers[1].payload, (Json{{"status", "Denied"}}));
}

TEST_F(SdkTest, DeferredAnswerArrivesOnlyWhenDelivered) {
  CurrentPlatform::Set(Platform::IOS);
  AnalyticsSdk::SetTrackingAnswersDeferred(true);
  AnalyticsSdk::ScriptTrackingAnswers({TrackingAuthorizationStatus::Authorized});
  SpyListener spy;
  // The listener is held by reference until delivery, so the spy has to outlive the pending
  // request.
  AnalyticsSdk::RequestTrackingAuthorization(spy);
  EXPECT_TRUE(spy.answers.empty());
  EXPECT_FALSE(AnalyticsSdk::IsInitialized());
  EXPECT_EQ(AnalyticsSdk::PendingTrackingRequests(), 1);

  // The callback runs inside this call, which is why the spy's answer and the initialised state
  // can be checked right after it.
  EXPECT_TRUE(AnalyticsSdk::DeliverTrackingAnswer());
  EXPECT_EQ(spy.answers, std::vector<std::string>{"Authorized"});
  EXPECT_TRUE(AnalyticsSdk::IsInitialized());
  EXPECT_EQ(SdkRecorder::Calls(),
            (std::vector<std::string>{"analytics.RequestTrackingAuthorization", "analytics.TrackingAuthorizationAnswer",
                                      "analytics.Initialize"}));
  // The single request has been answered, so nothing is left to deliver.
  EXPECT_FALSE(AnalyticsSdk::DeliverTrackingAnswer());
}

TEST_F(SdkTest, OffIosTheRequestIsSuppressedAndNeverAnswered) {
  for (Platform platform : {Platform::Editor, Platform::Linux, Platform::Android}) {
    SCOPED_TRACE(CurrentPlatform::Name(platform));
    SdkRecorder::Clear();
    CurrentPlatform::Set(platform);
    // With an answer ready in the script, silence can only come from the platform, not from a lack
    // of answers.
    AnalyticsSdk::ScriptTrackingAnswers({TrackingAuthorizationStatus::Authorized});
    SpyListener spy;
    AnalyticsSdk::RequestTrackingAuthorization(spy);
    // False here shows that the request was dropped, not held back for later delivery.
    EXPECT_FALSE(AnalyticsSdk::DeliverTrackingAnswer());
    EXPECT_TRUE(spy.answers.empty());
    // Only the request itself is recorded. An answer would have added its own entry and the spy's
    // Initialize.
    ASSERT_EQ(SdkRecorder::Entries().size(), 1u);
    EXPECT_TRUE(SdkRecorder::Entries()[0].suppressed);
    EXPECT_EQ(SdkRecorder::Entries()[0].payload, (Json{{"platform", CurrentPlatform::Name(platform)}}));
  }
}

TEST_F(SdkTest, ResetAllForgetsEveryState) {
  CurrentPlatform::Set(Platform::IOS);
  AnalyticsSdk::Initialize();
  AnalyticsSdk::SetTrackingAnswersDeferred(true);
  SpyListener spy;
  // Deferral keeps this request pending, so the reset has one to forget.
  AnalyticsSdk::RequestTrackingAuthorization(spy);
  Haptics::SetEnabled(false);

  Sdk::ResetAll();
  EXPECT_TRUE(SdkRecorder::Entries().empty());
  EXPECT_FALSE(AnalyticsSdk::IsInitialized());
  EXPECT_EQ(AnalyticsSdk::PendingTrackingRequests(), 0);
  EXPECT_EQ(CurrentPlatform::Get(), Platform::Linux);
  EXPECT_TRUE(Haptics::IsEnabled());
  // Answers are immediate again after the reset.
  CurrentPlatform::Set(Platform::IOS);
  // The reset put the platform back to Linux, where a request is suppressed, hence the switch to
  // iOS just before. The spy then holds exactly one answer, which also shows that the request made
  // before the reset never reached it.
  AnalyticsSdk::RequestTrackingAuthorization(spy);
  EXPECT_EQ(spy.answers, std::vector<std::string>{"NotDetermined"});
}
}  // namespace
