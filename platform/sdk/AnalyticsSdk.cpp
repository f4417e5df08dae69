/*
 * Turns analytics calls into SdkRecorder entries and plays the tracking permission prompt from
 * scripted answers. The event methods only record, and none of them checks that Initialize has
 * run. On iOS a tracking request is answered within the call, or, when deferred, waits until
 * DeliverTrackingAnswer; both ways end in Answer. All of it shares one State without a lock, so
 * calls must not overlap between threads.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <utility>

#include "platform/sdk/Platform.h"
#include "platform/sdk/SdkRecorder.h"

namespace {
struct State {
  bool initialized = false;
  bool deferred = false;
  // Used from the front, one per answered request; once empty, requests get NotDetermined.
  std::deque<TrackingAuthorizationStatus> answers;
  // Plain pointers, not owned: a listener must outlive its wait here, or Reset must drop it first.
  std::deque<ITrackingAuthorizationListener*> waiting;
};
State& S() {
  static State state;
  return state;
}

// The suppressed flag marks a call that is recorded but has no further effect, such as a tracking
// request off iOS.
void Record(const char* operation, nlohmann::ordered_json payload = nlohmann::ordered_json::object(),
            bool suppressed = false) {
  SdkRecorder::Record({"analytics", operation, std::move(payload), suppressed});
}

// A payload of keys and values in this order: built key by key, a level end's events cost the
// frame far less than through an initializer list (which copies every value once more).
template <class... Pairs>
nlohmann::ordered_json Payload(Pairs&&... pairs) {
  // Starting from object() makes an empty pair list give {} and not null. The comma fold runs left
  // to right, which keeps the key order; emplace leaves the first value in place if a key comes
  // twice.
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  (payload.emplace(pairs.first, std::forward<decltype(pairs.second)>(pairs.second)), ...);
  return payload;
}
// For a named variable V is a reference, so the pair only refers to it and has to be used up in
// the same expression; a temporary is moved into the pair.
template <class V>
std::pair<const char*, V> Key(const char* key, V&& value) {
  return {key, std::forward<V>(value)};
}

// With Denied and Authorized scripted, the first request gets Denied, the second Authorized and
// the third NotDetermined.
void Answer(ITrackingAuthorizationListener& listener) {
  State& s = S();
  TrackingAuthorizationStatus status = TrackingAuthorizationStatus::NotDetermined;
  if (!s.answers.empty()) {
    status = s.answers.front();
    s.answers.pop_front();
  }
  // Recorded before the callback, so whatever the listener does follows the answer in order.
  Record("TrackingAuthorizationAnswer", {{"status", ToString(status)}});
  // The answer is already off the queue here, so a listener that asks again from its callback gets
  // the next one.
  switch (status) {
    case TrackingAuthorizationStatus::NotDetermined: listener.OnTrackingNotDetermined(); break;
    case TrackingAuthorizationStatus::Restricted: listener.OnTrackingRestricted(); break;
    case TrackingAuthorizationStatus::Denied: listener.OnTrackingDenied(); break;
    case TrackingAuthorizationStatus::Authorized: listener.OnTrackingAuthorized(); break;
  }
}
}  // namespace

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "Undefined";
}

const char* ToString(AdAction action) {
  static constexpr const char* kNames[] = {"Undefined",      "Clicked", "Show",  "FailedShow",
                                           "RewardReceived", "Request", "Loaded"};
  // The value is the index into the names, so their order must follow the enum's numbers; the
  // range test catches casts from outside, such as -1 or 7.
  auto i = static_cast<int32_t>(action);
  return i >= 0 && i < 7 ? kNames[i] : "Undefined";
}

const char* ToString(AdType type) {
  static constexpr const char* kNames[] = {"Undefined",    "Video",     "RewardedVideo", "Playable",
                                           "Interstitial", "OfferWall", "Banner"};
  auto i = static_cast<int32_t>(type);
  return i >= 0 && i < 7 ? kNames[i] : "Undefined";
}

const char* ToString(TrackingAuthorizationStatus status) {
  switch (status) {
    case TrackingAuthorizationStatus::NotDetermined: return "NotDetermined";
    case TrackingAuthorizationStatus::Restricted: return "Restricted";
    case TrackingAuthorizationStatus::Denied: return "Denied";
    case TrackingAuthorizationStatus::Authorized: return "Authorized";
  }
  // Reached only by a value outside the enum.
  return "NotDetermined";
}

void AnalyticsSdk::Initialize() {
  S().initialized = true;
  Record("Initialize");
}

bool AnalyticsSdk::IsInitialized() { return S().initialized; }

void AnalyticsSdk::RequestTrackingAuthorization(ITrackingAuthorizationListener& listener) {
  const bool ios = CurrentPlatform::Get() == Platform::IOS;
  // Recorded on every platform, with suppressed set off iOS.
  Record("RequestTrackingAuthorization", {{"platform", CurrentPlatform::Name(CurrentPlatform::Get())}}, !ios);
  // Off iOS the listener is never called and no scripted answer is used up, so callers can't wait
  // for a callback.
  if (!ios) return;
  if (S().deferred) {
    // Only the listener is stored; its status is picked at delivery. Asking twice queues it twice.
    S().waiting.push_back(&listener);
    return;
  }
  Answer(listener);
}

void AnalyticsSdk::SubscribeAdMediationImpressions() { Record("SubscribeAdMediationImpressions"); }

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, std::string_view progression) {
  Record("AddProgressionEvent", Payload(Key("status", ToString(status)), Key("progression", progression)));
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, std::string_view progression, int32_t score) {
  Record("AddProgressionEvent",
         Payload(Key("status", ToString(status)), Key("progression", progression), Key("score", score)));
}

void AnalyticsSdk::AddDesignEvent(std::string_view eventId) {
  Record("AddDesignEvent", Payload(Key("eventId", eventId)));
}

void AnalyticsSdk::AddDesignEvent(std::string_view eventId, float value) {
  Record("AddDesignEvent", Payload(Key("eventId", eventId), Key("value", value)));
}

void AnalyticsSdk::AddAdEvent(AdAction action, AdType type, std::string_view adSdkName, std::string_view placement) {
  // A braced list whose items are all pairs led by a string becomes a JSON object, not an array.
  Record("AddAdEvent",
         {{"action", ToString(action)}, {"type", ToString(type)}, {"adSdkName", adSdkName}, {"placement", placement}});
}

void AnalyticsSdk::ScriptTrackingAnswers(std::deque<TrackingAuthorizationStatus> answers) {
  // Replaces the script, dropping answers not yet used.
  S().answers = std::move(answers);
}

// Switching this off doesn't release listeners already waiting; they still need
// DeliverTrackingAnswer, and a new request is then answered ahead of them.
void AnalyticsSdk::SetTrackingAnswersDeferred(bool deferred) { S().deferred = deferred; }

bool AnalyticsSdk::DeliverTrackingAnswer() {
  State& s = S();
  if (s.waiting.empty()) return false;
  ITrackingAuthorizationListener* listener = s.waiting.front();
  // Removed before the callback, which may queue the same listener again or call Reset.
  s.waiting.pop_front();
  Answer(*listener);
  return true;
}

int AnalyticsSdk::PendingTrackingRequests() { return static_cast<int>(S().waiting.size()); }

// Waiting listeners are dropped without a callback; entries already recorded are not touched here.
void AnalyticsSdk::Reset() { S() = State{}; }
