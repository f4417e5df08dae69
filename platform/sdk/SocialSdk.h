#pragma once
// The social SDK layer: initialised with an application id and a client token, then the app is
// activated. Calls are recorded (SdkRecorder, sdk "social") and written to the event log; the id
// and token are recorded as "<redacted>". Without both credentials the SDK stays disabled: one
// warning line (until Reset), IsInitialized() stays false and ActivateApp() is suppressed.
#include <functional>
#include <string>
#include <string_view>

struct SocialInitOptions {
  std::string locale = "en_US";
};

class SocialSdk {
 public:
  /// Called with false when the SDK would cover the game with its own interface; never in this
  /// build, which has no such interface.
  using HideCallback = std::function<void(bool gameShown)>;
  /// Called once initialisation has ended, successfully or not; read IsInitialized() to know.
  using InitCompleteCallback = std::function<void()>;

  static bool IsInitialized();
  /// Starts the SDK. The completion callback runs before Init returns, also when the SDK is
  /// disabled or initialisation fails.
  static void Init(std::string_view appId, std::string_view clientToken, const SocialInitOptions& options,
                   HideCallback onHide, InitCompleteCallback onInitComplete);
  /// Reports an app activation; suppressed while not initialised.
  static void ActivateApp();

  /// Tests: make the next initialisations fail although the credentials are present.
  static void ScriptInitFailure(bool fail);
  static void Reset();
};
