/*
 * Pins the order in which GameManager changes state, moves the level counter and the camera,
 * raises its events and sends its SDK reports. The fixture puts one handler on each of four static
 * events; a handler stores a snapshot of camera, counter, recorded calls and hand movement, so a
 * test compares whole sequences and not just end results. Snapshots and recorder are cleared
 * between a level's start and its end, so that only the end is judged. The last test goes without
 * the fixture and its camera rig.
 */
#include "tests/game/analytics/AnalyticsFixture.h"

#include "game/camera/CameraManager.h"
#include "game/flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/StoredPreferences.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

/// What a handler saw when its event was raised.
struct Seen {
  std::string event;
  CameraStates camera;
  int32_t levelIndex;
  // Calls since the last SdkRecorder::Clear(). An empty list here shows that the event was raised
  // before the report was sent.
  std::vector<std::string> sdkCalls;
  bool handMoving;
  bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& s, std::ostream* os) {
  *os << s.event << " camera=" << int(s.camera) << " level=" << s.levelIndex << " moving=" << s.handMoving
      << " calls=" << s.sdkCalls.size();
}

struct Outcome : AnalyticsTest {
  GameManager* game = nullptr;
  CameraManager* camera = nullptr;
  Transform* hand = nullptr;
  std::vector<Seen> seen;
  // The events are static and outlive the fixture, and the handlers capture this, so each pair is
  // kept for removal in TearDown.
  std::vector<std::pair<Event*, Event::Handler>> handlers;

  void SetUp() override {
    AnalyticsTest::SetUp();
    game = engine.CreateObject("Game")->AddComponent<GameManager>();
    Transform* holder = &engine.CreateObject("Holder")->transform();
    Transform* rotator = &engine.CreateObject("Rotator", holder)->transform();
    hand = &engine.CreateObject("Hand", rotator)->transform();
    Transform* zoom = &engine.CreateObject("Zoom", hand)->transform();
    Camera* lens = engine.CreateObject("Lens", zoom)->AddComponent<Camera>();
    SceneObject* host = engine.CreateObject("Camera");
    // The host stays inactive until the rig and poses are set, so that the manager is enabled with
    // all of them in place.
    host->SetActive(false);
    camera = host->AddComponent<CameraManager>();
    camera->SetRig(holder, rotator, hand, zoom, lens);
    camera->CameraPositions.Add(CameraStates::Start, CameraData{Vector3(0, 5, -8), Vector3(20, 0, 0), 1});
    camera->CameraPositions.Add(CameraStates::WinLevel, CameraData{Vector3(0, 2, -3), Vector3(5, 180, 0), 1});
    camera->CameraPositions.Add(CameraStates::FailLevel, CameraData{Vector3(0, 8, -2), Vector3(60, 0, 0), 1});
    host->SetActive(true);
    engine.RunFrame(kFrame);  // the game manager loads its level
    Watch(GameManager::OnGameStateChange, "state");
    Watch(GameManager::OnLevelStarted, "started");
    Watch(GameManager::OnLevelComplete, "complete");
    Watch(GameManager::OnLevelFailed, "failed");
    // The watchers go on after the loading frame and the recorder is emptied last, so loading
    // leaves no trace in either list.
    SdkRecorder::Clear();
  }
  void TearDown() override {
    for (auto& [event, handler] : handlers) event->Remove(handler);
    AnalyticsTest::TearDown();
  }
  void Watch(Event& event, const char* name) {
    Event::Handler handler([this, name] {
      seen.push_back({name, camera->CameraState(), GameManager::LevelIndex(), Calls(), Tweens::IsTweening(hand)});
    });
    event.Add(handler);
    handlers.emplace_back(&event, handler);
  }
};

const std::vector<std::string> kStartReport = {"analytics.AddProgressionEvent", "analytics.AddDesignEvent",
                                               "metrics.ReportEvent", "metrics.SendEventsBuffer"};
std::vector<std::string> EndReport(const char* haptic) {
  return {std::string("haptics.") + haptic, "analytics.AddProgressionEvent", "analytics.AddDesignEvent",
          "metrics.ReportEvent", "metrics.SendEventsBuffer"};
}

// The first snapshot already holds the whole report while the camera is still Idle, so the report
// comes before the state change. The second has the camera in Start with its hand tweening, so the
// pose is applied between the two events.
TEST_F(Outcome, StartReportsThenChangesStateThenPosesTheCameraThenRaisesStarted) {
  game->StartLevel();
  const std::vector<Seen> want = {{"state", CameraStates::Idle, 0, kStartReport, false},
                                  {"started", CameraStates::Start, 0, kStartReport, true}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(game->GameState(), GameStates::Playing);
  EXPECT_EQ(Calls(), kStartReport);
}

// The counter reads 4 in the first snapshot and 5 in the second. Both hold no calls, so the haptic
// and the end report follow the last event. The hand is moving in the first one because no frame
// has run since StartLevel, whose transition is still under way.
TEST_F(Outcome, WinAdvancesTheCounterBetweenTheStateChangeAndTheCompleteEvent) {
  GameManager::SetLevelIndex(4);
  game->StartLevel();
  seen.clear();
  SdkRecorder::Clear();
  game->LevelCompleted();
  const std::vector<Seen> want = {{"state", CameraStates::Start, 4, {}, true},
                                  {"complete", CameraStates::WinLevel, 5, {}, true}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(Calls(), EndReport("Success"));
  EXPECT_EQ(Of("analytics", "AddProgressionEvent")[0].payload["status"], "Complete");
  EXPECT_EQ(GameManager::LevelIndex(), 5);
  EXPECT_EQ(game->GameState(), GameStates::GameComplete);
}

// The stored level_progress is separate from LevelIndex: the start creates it as 1 although the
// index is 4, and a loss changes neither.
TEST_F(Outcome, LossKeepsTheCounterAndReportsAFail) {
  GameManager::SetLevelIndex(4);
  game->StartLevel();
  seen.clear();
  SdkRecorder::Clear();
  game->LevelFailed();
  const std::vector<Seen> want = {{"state", CameraStates::Start, 4, {}, true},
                                  {"failed", CameraStates::FailLevel, 4, {}, true}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(Calls(), EndReport("Failure"));
  EXPECT_EQ(Of("analytics", "AddProgressionEvent")[0].payload["status"], "Fail");
  EXPECT_EQ(GameManager::LevelIndex(), 4);
  EXPECT_EQ(StoredPreferences::GetInt("level_progress", -1), 1);
}

// The state is already GameComplete at the second call, so no second "state" arrives, yet the rest
// runs again. LevelIndex goes from 0 to 2, and level_progress from the 1 written at the start to
// 3.
TEST_F(Outcome, SecondWinRaisesNoStateChangeButCountsAndReportsAgain) {
  game->StartLevel();
  seen.clear();
  SdkRecorder::Clear();
  game->LevelCompleted();
  game->LevelCompleted();
  std::vector<std::string> events;
  for (const Seen& s : seen) events.push_back(s.event);
  EXPECT_EQ(events, (std::vector<std::string>{"state", "complete", "complete"}));
  EXPECT_EQ(GameManager::LevelIndex(), 2);
  EXPECT_EQ(Of("haptics", "Success").size(), 2u);
  EXPECT_EQ(Of("analytics", "AddProgressionEvent").size(), 2u);
  EXPECT_EQ(StoredPreferences::GetInt("level_progress", -1), 3);
}

TEST(OutcomeWithoutRig, CameraIsMadeOnDemandAndTheOrderHolds) {
  Engine engine;
  Sdk::ResetAll();
  OrvaneAnalytics::ResetShared();
  const auto prefs =
      std::filesystem::temp_directory_path() / ("mr_outcome_norig_" + std::to_string(::getpid()) + ".json");
  // A failed ASSERT below returns before the clean-up at the end, so a file left behind is removed
  // here too.
  std::filesystem::remove(prefs);
  engine.Get<PreferencesStore>().SetFile(prefs);
  GameManager* game = engine.CreateObject("Game")->AddComponent<GameManager>();
  engine.RunFrame(kFrame);
  game->StartLevel();
  // The test makes no CameraManager itself, so an instance at this point was created by the game
  // code.
  ASSERT_NE(CameraManager::Instance(), nullptr);
  EXPECT_EQ(CameraManager::Instance()->CameraState(), CameraStates::Start);
  game->LevelFailed();
  EXPECT_EQ(CameraManager::Instance()->CameraState(), CameraStates::FailLevel);
  Sdk::ResetAll();
  std::filesystem::remove(prefs);
}
}  // namespace
