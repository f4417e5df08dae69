/*
 * Holds the pretended platform in one process-wide variable that Get reads afresh each time, so a
 * Set takes effect from the next call that asks.
 */
#include "platform/sdk/Platform.h"

namespace {
Platform& Current() {
  static Platform platform = Platform::Linux;
  return platform;
}
}  // namespace

Platform CurrentPlatform::Get() { return Current(); }
void CurrentPlatform::Set(Platform platform) { Current() = platform; }
void CurrentPlatform::Reset() { Current() = Platform::Linux; }

const char* CurrentPlatform::Name(Platform platform) {
  switch (platform) {
    case Platform::Editor: return "Editor";
    case Platform::Linux: return "Linux";
    case Platform::Android: return "Android";
    case Platform::IOS: return "iOS";
  }
  return "?";
}
