#pragma once
// The attribution SDK layer: one shared instance made for an API key, connected, then sent
// events with an optional value text. Calls are recorded (SdkRecorder, sdk "attribution") and
// written to the event log; the key is recorded as "<redacted>". A missing or malformed key
// (see SdkKeys::IsWellFormedAttributionKey) leaves the instance disabled: one warning line until
// Reset, and Connect/SendEvent are recorded as suppressed.
#include <string>
#include <string_view>

class AttributionSdk {
 public:
  /// The shared instance, (re)configured for apiKey. The reference stays valid for the whole run.
  static AttributionSdk& GetInstance(std::string_view apiKey);

  void Connect();
  void SendEvent(std::string_view eventName);
  void SendEvent(std::string_view eventName, std::string_view value);

  bool IsEnabled() const { return enabled_; }
  bool IsConnected() const { return connected_; }

  static void Reset();

 private:
  AttributionSdk() = default;
  static AttributionSdk& Shared();
  bool enabled_ = false;
  bool connected_ = false;
  bool warned_ = false;
};
