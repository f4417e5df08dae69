/*
 * Tracks whether the social SDK counts as initialised and records the calls made to it. Init works
 * out the outcome from the credentials and the scripted failure; IsInitialized and ActivateApp
 * then go by that result.
 */
#include "platform/sdk/SocialSdk.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/sdk/SdkRecorder.h"

namespace {
struct State {
  bool initialized = false;
  bool failInit = false;
  bool warned = false;
  SocialSdk::HideCallback onHide;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

bool SocialSdk::IsInitialized() {
  // The query itself leaves an entry, so each check shows up in the call order.
  SdkRecorder::Record({"social", "IsInitialized", {{"result", S().initialized}}, false});
  return S().initialized;
}

void SocialSdk::Init(std::string_view appId, std::string_view clientToken, const SocialInitOptions& options,
                     HideCallback onHide, InitCompleteCallback onInitComplete) {
  State& s = S();
  const bool configured = !appId.empty() && !clientToken.empty();
  nlohmann::ordered_json payload;
  // Only whether a credential was given is recorded, never its text.
  payload["appId"] = appId.empty() ? "" : "<redacted>";
  payload["clientToken"] = clientToken.empty() ? "" : "<redacted>";
  payload["locale"] = options.locale;
  if (!configured && !s.warned) {
    s.warned = true;
    Log::Warning("Social SDK disabled: no application id or client token configured "
                 "(set MR_SOCIAL_APP_ID and MR_SOCIAL_CLIENT_TOKEN)");
  }
  // With both credentials and a scripted failure this is false, yet the entry below is not
  // suppressed, as that mark means missing credentials only. Each Init overwrites the earlier
  // outcome.
  s.initialized = configured && !s.failInit;
  s.onHide = std::move(onHide);
  payload["initialized"] = s.initialized;
  SdkRecorder::Record({"social", "Init", std::move(payload), !configured});
  // Runs last, so IsInitialized called from the callback already gives the new result.
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() {
  SdkRecorder::Record({"social", "ActivateApp", nlohmann::ordered_json::object(), !S().initialized});
}

// Stays in force for later Init calls until set to false or Reset.
void SocialSdk::ScriptInitFailure(bool fail) { S().failInit = fail; }

void SocialSdk::Reset() { S() = State{}; }
