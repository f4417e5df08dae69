/*
 * Brings up the SDKs, moves on to the game scene and turns game events into reports for the
 * analytics, metrics and attribution services. Init copies the authored attribution flags into
 * statics, then OnStart reaches Initialize directly, through the iOS tracking answer, or leaves it
 * to an outside caller in deferred mode. The reporting functions are static and share the stored
 * level number, the play clock and the attribution pointer. OnLevelStart resets the clock, OnFrame
 * advances it and OnLevelComplete stops and reports it, so these calls belong in pairs.
 */
#include "game/analytics/OrvaneAnalytics.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/base/NumberText.h"
#include "platform/core/SceneLookup.h"
#include "platform/core/Time.h"
#include "platform/data/EngineScenes.h"
#include "platform/prefs/StoredPreferences.h"
#include "platform/sdk/Platform.h"
#include "platform/sdk/SdkKeys.h"
#include "platform/sdk/SocialSdk.h"

namespace {
// Shortest text that reads back as the same float ("2.5", "0.1", "1e+10").
std::string FloatText(float value) { return number_text::Shortest(value); }

// Surrounding blanks are allowed; infinities and NaN do not count as numbers.
bool ParseFloat(const std::string& text, float& out) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return false;
  size_t last = text.find_last_not_of(" \t\r\n");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  if (*begin == '+') ++begin;
  bool ok = false;
  const char* ptr = number_text::Parse(begin, end, out, ok);
  // The whole trimmed text must be consumed: " 2.5 " yields 2.5, while "2.5x" is refused.
  return ok && ptr == end && std::isfinite(out);
}

MetricsSdk& Metrics() { return MetricsSdk::SharedInstance(); }

// The answer to the tracking prompt may come after the component is gone; the relay outlives
// every request and forwards only to a living instance.
class TrackingRelay : public ITrackingAuthorizationListener {
 public:
  Handle<OrvaneAnalytics> target;
  void OnTrackingNotDetermined() override {
    if (auto* t = target.Get()) t->OnTrackingNotDetermined();
  }
  void OnTrackingRestricted() override {
    if (auto* t = target.Get()) t->OnTrackingRestricted();
  }
  void OnTrackingDenied() override {
    if (auto* t = target.Get()) t->OnTrackingDenied();
  }
  void OnTrackingAuthorized() override {
    if (auto* t = target.Get()) t->OnTrackingAuthorized();
  }
};
// One relay serves all requests, so a later OnStart replaces the target and the answer goes to the
// newest component.
TrackingRelay& Relay() {
  static TrackingRelay relay;
  return relay;
}
}  // namespace

void OrvaneAnalytics::Reflect(Reflector& r) {
  // Only instance fields are registered; the statics that differ by a leading underscore get their
  // values in Init.
  r.Field("loadScene", &OrvaneAnalytics::loadScene)
      .Field("_useSocial", &OrvaneAnalytics::_useSocial, FieldFlags::Authored)
      .Field("_socialAppId", &OrvaneAnalytics::_socialAppId, FieldFlags::Authored)
      .Field("_socialClientId", &OrvaneAnalytics::_socialClientId, FieldFlags::Authored)
      .Field("useAttribution", &OrvaneAnalytics::useAttribution)
      .Field("useAttributionEvents", &OrvaneAnalytics::useAttributionEvents);
}

// The level number in the stored preferences and the relay's target are left as they are.
void OrvaneAnalytics::ResetShared() {
  timeSpend = 0;
  countTime = false;
  level_progress = 0;
  _useAttribution = false;
  _useAttributionEvents = false;
  attributionInstance = nullptr;
}

// ---- start-up ----

void OrvaneAnalytics::Init() {
  // The object has to outlive the scene change because its OnFrame keeps the play clock running in
  // the game scene.
  SceneLookup::MarkSurvivesLoad(engine(), &sceneObject());
  // Static reporting functions have no instance to read, so they use these copies; changing the
  // fields later does not reach them.
  _useAttribution = useAttribution;
  _useAttributionEvents = useAttributionEvents;
}

void OrvaneAnalytics::OnStart() {
  if (!loadScene) {
    StartRoutine(LoadSceneAsyncProcess());
    return;
  }
  if (CurrentPlatform::Get() == Platform::IOS) {
    // The target is set before the request, so an answer that arrives during the call already
    // finds the component.
    Relay().target = this;
    AnalyticsSdk::RequestTrackingAuthorization(Relay());
    return;
  }
  Initialize();
}

void OrvaneAnalytics::Initialize() {
  // In deferred mode this call only releases the held scene. It has an effect only once
  // PendingLoad() is non-null; an earlier call does nothing and the load stays held.
  if (!loadScene) {
    if (m_LoadOperation) m_LoadOperation->allowSceneActivation = true;
    return;
  }
  AnalyticsSdk::Initialize();
  AnalyticsSdk::SubscribeAdMediationImpressions();
  if (_useSocial) SocialInit();
  // Connecting before the scene load means the first level start in the game scene finds
  // attributionInstance set.
  if (_useAttribution) AttributionConnect();
  Scenes(engine()).LoadScene(kGameSceneIndex);
}

void OrvaneAnalytics::SocialInit() {
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
    return;
  }
  // Each credential falls back on its own, so an authored app id can be combined with a configured
  // token.
  const std::string appId = _socialAppId.empty() ? SdkKeys::Get(SdkKey::SocialAppId) : _socialAppId;
  const std::string token = _socialClientId.empty() ? SdkKeys::Get(SdkKey::SocialClientToken) : _socialClientId;
  // The callbacks capture nothing and InitCallback is static, so a late answer does not depend on
  // this component.
  SocialSdk::Init(
      appId, token, SocialInitOptions{}, [](bool) {}, [] { InitCallback(); });
}

void OrvaneAnalytics::InitCallback() {
  // The callback carries no result, so the SDK's own state decides between activation and the
  // warning.
  if (SocialSdk::IsInitialized()) SocialSdk::ActivateApp();
  else Log::Warning("Failed to Initialize the Social SDK");
}

void OrvaneAnalytics::AttributionConnect() {
  attributionInstance = &AttributionSdk::GetInstance(SdkKeys::Get(SdkKey::AttributionApiKey));
  attributionInstance->Connect();
}

Routine OrvaneAnalytics::LoadSceneAsyncProcess() {
  co_await Seconds(kDeferredLoadDelay);
  m_LoadOperation = Scenes(engine()).LoadSceneAsync(kGameSceneIndex);
  // Activation is held right after the load begins, with no suspension in between.
  m_LoadOperation->allowSceneActivation = false;
  // The local copy shares ownership, so the loop's operation stays valid even if the member
  // changes.
  std::shared_ptr<SceneLoadOperation> load = m_LoadOperation;
  while (!load->isDone) co_await NextFrame();
}

void OrvaneAnalytics::OnFrame() {
  // Without a living instance nothing adds to the clock, and level reports then carry a time of 0.
  if (countTime) timeSpend += Time::deltaTime();
}

void OrvaneAnalytics::OnApplicationPause(bool paused) {
  // Returning to the foreground reconnects attribution; deferred mode is excluded because it never
  // connected.
  if (!paused && loadScene && _useAttribution) AttributionConnect();
}

void OrvaneAnalytics::OnDestroy() {
  // The comparison leaves a target registered by another component in place.
  if (Relay().target.Get() == this) Relay().target = nullptr;
}

// ---- level reports ----

void OrvaneAnalytics::OnLevelStart() {
  timeSpend = 0;
  countTime = true;
  level_progress = StoredPreferences::GetInt(kLevelProgressKey, 0);
  // Only a missing key starts the count at 1; a stored 0 is kept and reported as 0.
  if (!StoredPreferences::HasKey(kLevelProgressKey)) {
    level_progress = 1;
    StoredPreferences::SetInt(kLevelProgressKey, 1);
  }
  const std::string n = std::to_string(level_progress);
  AnalyticsSdk::AddProgressionEvent(ProgressionStatus::Start, n);
  AnalyticsSdk::AddDesignEvent("level_start :" + n);
  Metrics().ReportEvent("level_start", {{"level", n}});
  Metrics().SendEventsBuffer();
  if (AttributionCopy()) attributionInstance->SendEvent("level_start", n);
  Log::Info("Start! Level : " + std::to_string(StoredPreferences::GetInt(kLevelProgressKey, 0)));
}

void OrvaneAnalytics::OnLevelComplete(bool win) {
  countTime = false;
  // The number is read afresh from the preferences. If no level was ever started it is 0, and a
  // win then stores 1.
  level_progress = StoredPreferences::GetInt(kLevelProgressKey, 0);
  const std::string n = std::to_string(level_progress);
  Log::Info(std::string(win ? "Win! Level : " : "Fail! Level : ") + n);
  AnalyticsSdk::AddProgressionEvent(win ? ProgressionStatus::Complete : ProgressionStatus::Fail, n, level_progress);
  AnalyticsSdk::AddDesignEvent("level_finished :" + n);
  // The cast drops the fraction, so 59.9 seconds is sent as "59".
  Metrics().ReportEvent("level_finish", {{"level", n},
                                         {"result", win ? "win" : "lose"},
                                         {"time", std::to_string(static_cast<int64_t>(timeSpend))},
                                         {"progress", win ? "100%" : "0%"}});
  Metrics().SendEventsBuffer();
  if (AttributionCopy()) attributionInstance->SendEvent("level_finish", n);
  // The number advances after the reports, so winning level 4 reports "4" and stores 5, while a
  // loss keeps 4. The bound prevents integer overflow.
  if (win && level_progress < INT32_MAX) {
    level_progress += 1;
    StoredPreferences::SetInt(kLevelProgressKey, level_progress);
  }
}

// ---- custom and design events ----

void OrvaneAnalytics::CustomEvent(const std::string& eventName, CustomFields& customFields, float value) {
  // This goes out in every case, even when the duplicate check below stops the other two services.
  AnalyticsSdk::AddDesignEvent(eventName, value);
  // With a zero value the caller's fields are neither sent nor changed.
  if (value == 0.0f) {
    Metrics().ReportEvent(eventName);
    Metrics().SendEventsBuffer();
    if (AttributionCopy()) attributionInstance->SendEvent(eventName);
    return;
  }
  // The fields are a plain sequence that would accept a repeated key, so the check is made by
  // hand. Reusing the same container for the same event name ends here, because the first call
  // added that key.
  for (const auto& [key, unused] : customFields) {
    if (key != eventName) continue;
    Log::Error("OrvaneAnalytics.CustomEvent: the fields already hold the key '" + eventName +
               "'; the metrics and attribution events are not sent");
    return;
  }
  const std::string text = FloatText(value);
  customFields.emplace_back(eventName, text);
  Metrics().ReportEvent("custom_event", customFields);
  Metrics().SendEventsBuffer();
  if (AttributionCopy()) attributionInstance->SendEvent(eventName, text);
}

void OrvaneAnalytics::CustomEvent(const std::string& eventName, const std::string& value) {
  // The value travels only in the design event; metrics and attribution receive the bare name.
  NewDesignEvent(eventName, value);
  Metrics().ReportEvent(eventName);
  Metrics().SendEventsBuffer();
  if (AttributionCopy()) attributionInstance->SendEvent(eventName);
}

void OrvaneAnalytics::NewDesignEvent(const std::string& eventId, const std::string& eventValue) {
  if (eventValue.empty()) {
    AnalyticsSdk::AddDesignEvent(eventId);
    return;
  }
  float parsed = 0;
  // For the id "shop", "2.5" is sent as the number 2.5, while "gold" becomes the id "shop:gold".
  if (ParseFloat(eventValue, parsed)) AnalyticsSdk::AddDesignEvent(eventId, parsed);
  else AnalyticsSdk::AddDesignEvent(eventId + ":" + eventValue);
}

void OrvaneAnalytics::NewDesignEvent(const std::string& eventId, const CustomFields&, float eventValue) {
  AnalyticsSdk::AddDesignEvent(eventId, eventValue);
}

void OrvaneAnalytics::AdsEvent(AdAction action, AdType type, const std::string& adSdkName, const std::string& placement,
                               bool customPlacement) {
  const CustomFields fields{
      {"action", ::ToString(action)}, {"type", ::ToString(type)}, {"adSdkName", adSdkName}, {"placement", placement}};
  if (!customPlacement) {
    Metrics().ReportEvent("Ads_Show", fields);
    AnalyticsSdk::AddAdEvent(action, type, adSdkName, placement);
  }
  // A custom placement is reported only when shown, under a name chosen by ad type; types outside
  // these three give null and send nothing.
  if (action == AdAction::Show && customPlacement) {
    const char* name = type == AdType::RewardedVideo  ? "Reward_Show"
                       : type == AdType::Interstitial ? "Interstitial_Show"
                       : type == AdType::Banner       ? "Banner_Show"
                                                      : nullptr;
    if (name) {
      Metrics().ReportEvent(name, fields);
      AnalyticsSdk::AddDesignEvent(name, 0.0f);
      if (AttributionCopy()) attributionInstance->SendEvent(name, placement);
    }
  }
  Metrics().SendEventsBuffer();
}

// ---- demo ----

void AnalyticsDemo::Reflect(Reflector& r) {
  r.Field("StartButton", &AnalyticsDemo::StartButton)
      .Field("WinButton", &AnalyticsDemo::WinButton)
      .Field("FailButton", &AnalyticsDemo::FailButton)
      .Field("LevelText", &AnalyticsDemo::LevelText)
      .Field("level", &AnalyticsDemo::level);
}

void AnalyticsDemo::OnStart() {
  if (!StoredPreferences::HasKey(kLevelKey)) {
    level = 1;
    StoredPreferences::SetInt(kLevelKey, 1);
  }
  // Reading back covers both cases: 1 on a first run, otherwise the saved number.
  level = StoredPreferences::GetInt(kLevelKey, 0);
  RefreshText();
}

void AnalyticsDemo::StartGame() { OrvaneAnalytics::OnLevelStart(); }

void AnalyticsDemo::FinishGame(bool win) {
  OrvaneAnalytics::OnLevelComplete(win);
  // This counter moves separately from the reported level number; a loss, or a counter at its
  // maximum, leaves the caption unchanged.
  if (!win || level == INT32_MAX) return;
  level += 1;
  StoredPreferences::SetInt(kLevelKey, level);
  RefreshText();
}

void AnalyticsDemo::RefreshText() {
  // An unassigned or destroyed label is skipped, so the counter works without a caption.
  if (Text* label = LevelText.Get()) label->text = "Level " + std::to_string(level);
}
