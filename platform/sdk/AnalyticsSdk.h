#pragma once
// The analytics SDK layer: progression, design and ad events, and on iOS the tracking
// authorisation prompt. There is no analytics backend in this build: every call is recorded
// (SdkRecorder, sdk "analytics") and written to the event log at once. Events sent before
// Initialize() are recorded like any other; the SDK does not drop them.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

enum class ProgressionStatus : int32_t { Start = 0, Complete = 1, Fail = 2 };

enum class AdAction : int32_t {
  Undefined = 0,
  Clicked = 1,
  Show = 2,
  FailedShow = 3,
  RewardReceived = 4,
  Request = 5,
  Loaded = 6
};

enum class AdType : int32_t {
  Undefined = 0,
  Video = 1,
  RewardedVideo = 2,
  Playable = 3,
  Interstitial = 4,
  OfferWall = 5,
  Banner = 6
};

enum class TrackingAuthorizationStatus : int32_t { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

/// "Start", "Complete", "Fail".
const char* ToString(ProgressionStatus status);
/// The kind's name as written in the enumeration, e.g. "RewardReceived".
const char* ToString(AdAction action);
/// The type's name as written in the enumeration, e.g. "RewardedVideo".
const char* ToString(AdType type);
/// "NotDetermined", "Restricted", "Denied", "Authorized".
const char* ToString(TrackingAuthorizationStatus status);

/// Receives the answer to RequestTrackingAuthorization(): exactly one callback per request.
class ITrackingAuthorizationListener {
 public:
  virtual ~ITrackingAuthorizationListener() = default;
  virtual void OnTrackingNotDetermined() = 0;
  virtual void OnTrackingRestricted() = 0;
  virtual void OnTrackingDenied() = 0;
  virtual void OnTrackingAuthorized() = 0;
};

class AnalyticsSdk {
 public:
  static void Initialize();
  static bool IsInitialized();

  /// Asks the player for tracking permission; iOS only. The answer arrives through one callback
  /// of the listener, at once or, when answers are deferred, at DeliverTrackingAnswer(). The
  /// listener must outlive a deferred request. On other platforms there is no prompt: the call is
  /// recorded as suppressed and no callback runs.
  static void RequestTrackingAuthorization(ITrackingAuthorizationListener& listener);
  /// Listens to the ad-mediation SDK's impression reports (none arrive in this build).
  static void SubscribeAdMediationImpressions();

  static void AddProgressionEvent(ProgressionStatus status, std::string_view progression);
  static void AddProgressionEvent(ProgressionStatus status, std::string_view progression, int32_t score);
  static void AddDesignEvent(std::string_view eventId);
  static void AddDesignEvent(std::string_view eventId, float value);
  static void AddAdEvent(AdAction action, AdType type, std::string_view adSdkName, std::string_view placement);

  // Test controls for the authorisation prompt.
  /// Queues the answers the "player" gives to the next requests, in order. When the queue is
  /// empty a request is answered NotDetermined (the prompt was never decided).
  static void ScriptTrackingAnswers(std::deque<TrackingAuthorizationStatus> answers);
  /// Deferred: a request waits until DeliverTrackingAnswer(), like the real asynchronous prompt.
  static void SetTrackingAnswersDeferred(bool deferred);
  /// Answers the oldest waiting request; false when none waits.
  static bool DeliverTrackingAnswer();
  /// Number of requests still waiting for an answer.
  static int PendingTrackingRequests();

  /// Forgets initialisation, scripted answers and waiting requests.
  static void Reset();
};
