#pragma once
// Credentials of the SDKs. They are build configuration, never source text: the environment
// variable wins, else the compiled default from the CMake cache variable of the same name, else
// the credential is missing (empty) and the SDK that needs it stays disabled.
// The values are secrets: callers pass them to the SDKs only, never to the log or to files.
#include <string>
#include <string_view>

enum class SdkKey { AttributionApiKey, SocialAppId, SocialClientToken };

namespace SdkKeys {
/// The configured value, or an empty text when neither environment nor build supplies one.
std::string Get(SdkKey key);
/// "MR_ATTRIBUTION_API_KEY", "MR_SOCIAL_APP_ID" or "MR_SOCIAL_CLIENT_TOKEN".
const char* VariableName(SdkKey key);
/// Whether the build carries a compiled default for the key.
bool HasBuildDefault(SdkKey key);
/// The attribution API key form: exactly 32 upper-case ASCII letters and digits.
bool IsWellFormedAttributionKey(std::string_view key);
}  // namespace SdkKeys
