/*
 * Keeps one shared instance whose enabled_ flag follows the form of the last key given, and
 * records each call with that flag inverted as "suppressed". GetInstance sets the flag; Connect
 * and SendEvent only read it, and SendEvent does not check connected_.
 */
#include "platform/sdk/AttributionSdk.h"

#include "platform/core/Log.h"
#include "platform/sdk/SdkKeys.h"
#include "platform/sdk/SdkRecorder.h"

AttributionSdk& AttributionSdk::Shared() {
  static AttributionSdk instance;
  return instance;
}

AttributionSdk& AttributionSdk::GetInstance(std::string_view apiKey) {
  AttributionSdk& sdk = Shared();
  sdk.enabled_ = SdkKeys::IsWellFormedAttributionKey(apiKey);
  // A bad key after a good one also drops the connection; a second good key leaves connected_ as
  // it was.
  if (!sdk.enabled_) sdk.connected_ = false;
  // warned_ survives a good key in between, so bad, good, bad warns once; only Reset() re-arms it.
  if (!sdk.enabled_ && !sdk.warned_) {
    sdk.warned_ = true;
    // The text names the variable, never the value that was given.
    if (apiKey.empty()) Log::Warning("Attribution SDK disabled: no API key configured (set MR_ATTRIBUTION_API_KEY)");
    else Log::Warning("Attribution SDK disabled: the configured API key is not 32 upper-case letters and digits");
  }
  nlohmann::ordered_json payload;
  payload["apiKey"] = apiKey.empty() ? "" : "<redacted>";
  SdkRecorder::Record({"attribution", "GetInstance", std::move(payload), !sdk.enabled_});
  return sdk;
}

void AttributionSdk::Connect() {
  if (enabled_) connected_ = true;
  SdkRecorder::Record({"attribution", "Connect", nlohmann::ordered_json::object(), !enabled_});
}

void AttributionSdk::SendEvent(std::string_view eventName) {
  SdkRecorder::Record({"attribution", "SendEvent", {{"name", eventName}}, !enabled_});
}

void AttributionSdk::SendEvent(std::string_view eventName, std::string_view value) {
  SdkRecorder::Record({"attribution", "SendEvent", {{"name", eventName}, {"value", value}}, !enabled_});
}

void AttributionSdk::Reset() {
  AttributionSdk& sdk = Shared();
  sdk.enabled_ = false;
  sdk.connected_ = false;
  sdk.warned_ = false;
}
