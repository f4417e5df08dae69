#pragma once
// The game's gateway to the analytics, metrics, social and attribution SDKs. It lives in the
// start-up scene, survives into the game scene, starts the SDKs and loads the game scene
// (build index 1), and counts each level's play time in scaled time.
//
// Two start modes: `loadScene` true sets the SDKs up (on iOS once the tracking prompt has been
// answered) and loads scene 1 at once; false starts a background load of scene 1 0.1 s after
// start and holds its activation until Initialize() releases it, setting up no SDK.
//
// The reporting operations are static and need no instance: GameManager calls them whether or
// not the start-up scene ran. "level_progress" in the stored preferences is the one-based level
// number the reports carry; it is independent of the game's own "LevelIndex".
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Singleton.h"
#include "platform/data/EngineScenes.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/MetricsSdk.h"
#include "platform/ui/Graphic.h"

class OrvaneAnalytics : public OrvaneLibrary::Core::MonoSingleton<OrvaneAnalytics>,
                        public ITrackingAuthorizationListener {
  MR_OBJECT(OrvaneAnalytics, OrvaneLibrary::Core::MonoSingleton<OrvaneAnalytics>)
 public:
  /// Text keys to text values, in the caller's order.
  using CustomFields = MetricsSdk::Parameters;
  static constexpr const char* kLevelProgressKey = "level_progress";
  static constexpr int kGameSceneIndex = 1;
  static constexpr float kDeferredLoadDelay = 0.1f;

  // ---- authored ----
  bool loadScene = true;
  bool _useSocial = false;
  /// Social credentials; when left empty the build configuration supplies them.
  std::string _socialAppId;
  std::string _socialClientId;
  bool useAttribution = false;
  bool useAttributionEvents = false;

  // ---- shared by all callers ----
  static inline float timeSpend = 0.0f;
  static inline bool countTime = false;
  static inline int32_t level_progress = 0;
  static inline bool _useAttribution = false;
  static inline bool _useAttributionEvents = false;
  static inline AttributionSdk* attributionInstance = nullptr;

  static void Reflect(Reflector& r);

  // ---- reporting ----
  static void OnLevelStart();
  static void OnLevelComplete(bool win);
  /// With value 0: the metrics event under `eventName`; otherwise `eventName` = value is added
  /// to `customFields` (the caller's map changes) and sent as "custom_event".
  static void CustomEvent(const std::string& eventName, CustomFields& customFields, float value);
  static void CustomEvent(const std::string& eventName, const std::string& value);
  /// A value text that parses as a finite float is sent as the value; any other non-empty text
  /// becomes part of the id ("id:text").
  static void NewDesignEvent(const std::string& eventId, const std::string& eventValue);
  /// The fields are not sent; the analytics SDK takes no map.
  static void NewDesignEvent(const std::string& eventId, const CustomFields& customFields, float eventValue);
  static void AdsEvent(AdAction action, AdType type, const std::string& adSdkName, const std::string& placement,
                       bool customPlacement);

  // ---- start-up ----
  void Init() override;
  void OnStart() override;
  void OnFrame() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  void Initialize();
  void SocialInit();
  void AttributionConnect();
  static void InitCallback();
  Routine LoadSceneAsyncProcess();

  /// The held background load of deferred mode; null until it has begun.
  const SceneLoadOperation* PendingLoad() const { return m_LoadOperation.get(); }

  // ---- tracking-authorisation answers: each one starts the SDKs ----
  void OnTrackingNotDetermined() override { Initialize(); }
  void OnTrackingRestricted() override { Initialize(); }
  void OnTrackingDenied() override { Initialize(); }
  void OnTrackingAuthorized() override { Initialize(); }

  /// Forgets the shared state (tests; a fresh process starts like this).
  static void ResetShared();

 private:
  static bool AttributionCopy() { return _useAttribution && _useAttributionEvents && attributionInstance; }
  std::shared_ptr<SceneLoadOperation> m_LoadOperation;
};

/// A test component: buttons for level start, win and fail, and a level caption of its own
/// counter (stored under "level").
class AnalyticsDemo : public Behaviour {
  MR_OBJECT(AnalyticsDemo, Behaviour)
 public:
  static constexpr const char* kLevelKey = "level";
  Handle<SceneObject> StartButton;
  Handle<SceneObject> WinButton;
  Handle<SceneObject> FailButton;
  Handle<Text> LevelText;
  int32_t level = 0;

  static void Reflect(Reflector& r);
  void OnStart() override;
  void StartGame();
  void FinishGame(bool win);

 private:
  void RefreshText();
};
