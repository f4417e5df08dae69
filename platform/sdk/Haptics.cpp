/*
 * Records each haptic pattern in memory, marked suppressed when the shared switch is off at the
 * moment of the call.
 */
#include "platform/sdk/Haptics.h"

#include "platform/sdk/SdkRecorder.h"

namespace {
bool& Enabled() {
  static bool enabled = true;
  return enabled;
}

void Play(const char* pattern) {
  SdkRecorder::Observe({"haptics", pattern, nlohmann::ordered_json::object(), !Enabled()});
}
}  // namespace

void Haptics::Success() { Play("Success"); }
void Haptics::Failure() { Play("Failure"); }
void Haptics::Warning() { Play("Warning"); }
void Haptics::Vibrate() { Play("Vibrate"); }

void Haptics::SetEnabled(bool enabled) {
  Enabled() = enabled;
  // Not suppressed even when switching off, because the switch itself took effect.
  SdkRecorder::Observe({"haptics", "SetEnabled", {{"enabled", enabled}}, false});
}

bool Haptics::IsEnabled() { return Enabled(); }

void Haptics::Reset() { Enabled() = true; }
