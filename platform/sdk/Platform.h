#pragma once
// The platform the game believes it runs on. The build always runs on Linux; tests and tools set
// another value to exercise the mobile branches of the SDK layers (e.g. the iOS tracking prompt).
#include <cstdint>

enum class Platform : int32_t { Editor = 0, Linux = 1, Android = 2, IOS = 3 };

namespace CurrentPlatform {
/// The platform set by Set(), Linux by default.
Platform Get();
void Set(Platform platform);
/// Back to the default (Linux).
void Reset();
/// "Editor", "Linux", "Android" or "iOS".
const char* Name(Platform platform);
}  // namespace CurrentPlatform
