/*
 * Drives the start-up scene through to the game scene with scripted SDKs and checks what was
 * called, in which order, and when the game scene is built. Most tests load a fixture file as
 * scene 0 and step the engine by hand, then read the build counter, the active scene and the SDK
 * recorder. Others add the analytics components directly, to script tracking answers or play the
 * demo's levels. The recorder and the platform setting are shared by the whole process, so the
 * base fixture resets the SDKs around each test.
 */
#include "tests/game/analytics/AnalyticsFixture.h"

#include "game/flow/SceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/EngineScenes.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/StoredPreferences.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

/// Build index 0 from a fixture start-up scene, index 1 a game scene that counts its builds.
struct Bootstrap : AnalyticsTest {
  // Goes up each time scene 1 is built, so a value of 2 would reveal a repeated load that the
  // active scene index cannot show.
  int gameBuilds = 0;
  // Both sources must be set before the load, since scene 0 goes on to request scene 1. The path
  // is captured by value because the source outlives this call. A failed ASSERT here leaves only
  // this helper, not the calling test.
  void UseStartup(const std::string& file) {
    const std::string path = std::string(MR_ANALYTICS_FIXTURES) + "/" + file;
    engine.Get<EngineScenes>().SetSceneSource(0, "Startup",
                                              [path](Engine& e) { return SceneFile::LoadScene(e, path); });
    engine.Get<EngineScenes>().SetSceneSource(1, "Game", [this](Engine& e) {
      ++gameBuilds;
      e.CreateObject("GameRoot");
      return true;
    });
    ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  }
  OrvaneAnalytics* Analytics() const { return engine.FindFirstObjectOfType<OrvaneAnalytics>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  // The missing SplashCamera shows that scene 0 was really unloaded, so the survivor is there
  // because it was kept and not because the old scene remains.
  void ExpectOnlyGameSceneAndSurvivor(const char* survivor) {
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_EQ(engine.Get<EngineScenes>().activeSceneIndex(), 1);
    EXPECT_NE(engine.FindObject("GameRoot"), nullptr);
    EXPECT_NE(engine.FindObject(survivor), nullptr);
    EXPECT_EQ(engine.FindObject("SplashCamera"), nullptr);
  }
};

TEST_F(Bootstrap, SceneLoaderLoadsTheGameSceneOnceAtItsFirstFrameAndStays) {
  UseStartup("0_StartupLoader.json");
  ASSERT_NE(engine.FindFirstObjectOfType<SceneLoader>(), nullptr);
  Frames(1);  // first frame: the load is requested
  EXPECT_EQ(gameBuilds, 0);
  // Far more frames than the load needs: the surviving loader must not ask again, which would
  // raise gameBuilds above 1.
  Frames(10);
  ExpectOnlyGameSceneAndSurvivor("SceneLoader");
  EXPECT_NE(engine.FindFirstObjectOfType<SceneLoader>(), nullptr);
}

TEST_F(Bootstrap, AnalyticsStartsTheSdksThenLoadsTheGameScene) {
  // The credentials have to be in the environment before the start-up scene runs. The base fixture
  // has saved and unset the previous values and restores them in TearDown.
  setenv(SdkKeys::VariableName(SdkKey::AttributionApiKey), kGoodKey, 1);
  setenv(SdkKeys::VariableName(SdkKey::SocialAppId), "1234567890", 1);
  setenv(SdkKeys::VariableName(SdkKey::SocialClientToken), "secret-token", 1);
  // Created before the scene loads so that lines written during creation are searched for
  // credentials too.
  LogCapture log;
  UseStartup("0_StartupAnalytics.json");
  ASSERT_NE(Analytics(), nullptr);
  EXPECT_TRUE(OrvaneAnalytics::_useAttribution);
  EXPECT_TRUE(OrvaneAnalytics::_useAttributionEvents);
  Frames(5);
  // Order and repeats both count. The social SDK is asked whether it is initialized before Init
  // and again before ActivateApp, and attribution comes last.
  const std::vector<std::string> want = {"analytics.Initialize",    "analytics.SubscribeAdMediationImpressions",
                                         "social.IsInitialized",    "social.Init",
                                         "social.IsInitialized",    "social.ActivateApp",
                                         "attribution.GetInstance", "attribution.Connect"};
  EXPECT_EQ(Calls(), want);
  EXPECT_TRUE(AnalyticsSdk::IsInitialized());
  EXPECT_TRUE(SocialSdk::IsInitialized());
  ASSERT_NE(OrvaneAnalytics::attributionInstance, nullptr);
  EXPECT_TRUE(OrvaneAnalytics::attributionInstance->IsConnected());
  ExpectOnlyGameSceneAndSurvivor("Analytics");
  for (const LogLine& line : log.lines) {
    EXPECT_EQ(line.text.find(kGoodKey), std::string::npos);
    EXPECT_EQ(line.text.find("secret-token"), std::string::npos);
  }
}

TEST_F(Bootstrap, EveryTrackingAnswerOnIosStartsTheSdks) {
  static constexpr TrackingAuthorizationStatus kAnswers[] = {
      TrackingAuthorizationStatus::NotDetermined, TrackingAuthorizationStatus::Restricted,
      TrackingAuthorizationStatus::Denied, TrackingAuthorizationStatus::Authorized};
  for (TrackingAuthorizationStatus answer : kAnswers) {
    SCOPED_TRACE(ToString(answer));
    // A separate engine for each answer, so no analytics component or loaded scene carries over
    // from the previous round.
    Engine local;
    local.Get<PreferencesStore>().SetFile(folder_ / "ios_prefs.json");
    // Empties the recorder, so the single expected request belongs to this round. It comes before
    // the platform and the answers are set, so it cannot undo them.
    Sdk::ResetAll();
    CurrentPlatform::Set(Platform::IOS);
    // Holds the scripted answer back until DeliverTrackingAnswer, which lets the test look at the
    // state while the question is still open.
    AnalyticsSdk::SetTrackingAnswersDeferred(true);
    AnalyticsSdk::ScriptTrackingAnswers({answer});
    int builds = 0;
    local.Get<EngineScenes>().SetSceneSource(0, "Startup", [](Engine& e) {
      e.CreateObject("Analytics")->AddComponent<OrvaneAnalytics>();
      return true;
    });
    // Counts the build and reports success in one expression, as the raised counter is above 0.
    local.Get<EngineScenes>().SetSceneSource(1, "Game", [&builds](Engine&) { return ++builds > 0; });
    ASSERT_TRUE(local.Get<EngineScenes>().LoadSceneNow(0));
    for (int i = 0; i < 5; ++i) local.RunFrame(kFrame);
    EXPECT_EQ(Calls(), std::vector<std::string>{"analytics.RequestTrackingAuthorization"});
    EXPECT_EQ(builds, 0) << "nothing loads before the answer";
    ASSERT_TRUE(AnalyticsSdk::DeliverTrackingAnswer());
    EXPECT_TRUE(AnalyticsSdk::IsInitialized());
    for (int i = 0; i < 3; ++i) local.RunFrame(kFrame);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(local.Get<EngineScenes>().activeSceneIndex(), 1);
  }
}

TEST_F(Bootstrap, AnswerAfterTheComponentIsGoneIsIgnored) {
  CurrentPlatform::Set(Platform::IOS);
  AnalyticsSdk::SetTrackingAnswersDeferred(true);
  SceneObject* host = engine.CreateObject("Analytics");
  host->AddComponent<OrvaneAnalytics>();
  engine.RunFrame(kFrame);
  ASSERT_EQ(AnalyticsSdk::PendingTrackingRequests(), 1);
  // Destroy is completed by the next frame. The request stays pending after that, so delivery
  // still returns true, but it must not start any SDK for a component that is gone.
  engine.Destroy(host);
  engine.RunFrame(kFrame);
  ASSERT_TRUE(AnalyticsSdk::DeliverTrackingAnswer());
  EXPECT_FALSE(AnalyticsSdk::IsInitialized());
}

TEST_F(Bootstrap, DeferredModeHoldsTheBackgroundLoadUntilInitialize) {
  UseStartup("0_StartupAnalytics.json");
  OrvaneAnalytics* analytics = Analytics();
  // Set after the scene is loaded but before its first frame, which is when the component acts on
  // it.
  analytics->loadScene = false;
  Frames(1);
  const double started = engine.time();
  analytics->Initialize();  // before the load has begun: nothing to release
  EXPECT_EQ(analytics->PendingLoad(), nullptr);
  // At 1/60 s a frame, six frames make 0.1 s, so the load is due around the sixth pass; 30 passes
  // only keep the loop from running forever. The 1e-6 below absorbs rounding in the summed frame
  // times.
  for (int i = 0; i < 30 && !analytics->PendingLoad(); ++i) Frames(1);
  ASSERT_NE(analytics->PendingLoad(), nullptr);
  EXPECT_GE(engine.time() - started, 0.1 - 1e-6);
  EXPECT_LT(engine.time() - started, 0.1 + kFrame);
  const SceneLoadOperation* load = analytics->PendingLoad();
  ASSERT_NE(load, nullptr);
  EXPECT_FALSE(load->allowSceneActivation);
  // About two seconds, ample time for a load that was not held back to finish and switch scenes.
  Frames(120);
  EXPECT_EQ(gameBuilds, 0);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(engine.Get<EngineScenes>().activeSceneIndex(), 0);
  // The same call that did nothing earlier now has a pending load to release.
  analytics->Initialize();
  Frames(2);
  EXPECT_TRUE(load->isDone);
  ExpectOnlyGameSceneAndSurvivor("Analytics");
  EXPECT_TRUE(Calls().empty()) << "deferred mode sets up no SDK";
}

TEST_F(Bootstrap, ReturningFromPauseReconnectsAttribution) {
  setenv(SdkKeys::VariableName(SdkKey::AttributionApiKey), kGoodKey, 1);
  UseStartup("0_StartupAnalytics.json");
  Frames(3);
  // Forgets the Connect made at start-up, so the one counted at the end comes from the return.
  SdkRecorder::Clear();
  engine.SetApplicationPaused(true);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(Of("attribution", "Connect").empty());
  engine.SetApplicationPaused(false);
  engine.RunFrame(kFrame);
  EXPECT_EQ(Of("attribution", "Connect").size(), 1u);
}

TEST_F(Bootstrap, DemoKeepsItsOwnLevelCounter) {
  SceneObject* label = engine.CreateObject("Label");
  Text* text = label->AddComponent<Text>();
  AnalyticsDemo* demo = engine.CreateObject("Demo")->AddComponent<AnalyticsDemo>();
  demo->LevelText = text;
  engine.RunFrame(kFrame);
  // The default of -1 tells a stored 1 from a missing key, so the first frame must really have
  // written the level.
  EXPECT_EQ(StoredPreferences::GetInt("level", -1), 1);
  EXPECT_EQ(text->text, "Level 1");
  struct Step {
    bool win;
    int level;
    const char* caption;
  };
  // Starting from level 1: a win gives 2, a loss stays at 2, and another win gives 3. The caption
  // follows the stored number.
  static constexpr Step kSteps[] = {{true, 2, "Level 2"}, {false, 2, "Level 2"}, {true, 3, "Level 3"}};
  for (const Step& s : kSteps) {
    demo->StartGame();
    demo->FinishGame(s.win);
    EXPECT_EQ(StoredPreferences::GetInt("level", -1), s.level);
    EXPECT_EQ(text->text, s.caption);
  }
  EXPECT_EQ(StoredPreferences::GetInt("level_progress", -1), 3) << "the analytics counter moves with the wins";
  // Three rounds, each with one event at the start and one at the finish, win or lose: 3 x 2 = 6.
  EXPECT_EQ(Of("analytics", "AddProgressionEvent").size(), 6u);
}
}  // namespace
