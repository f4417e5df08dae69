/*
 * Looks up SDK credentials, environment first and compiled default second, and checks the form of
 * the attribution key.
 */
#include "platform/sdk/SdkKeys.h"

#include <cstdlib>

#include "SdkBuildKeys.h"

namespace {
const char* BuildDefault(SdkKey key) {
  switch (key) {
    case SdkKey::AttributionApiKey: return SdkBuildKeys::kAttributionApiKey;
    case SdkKey::SocialAppId: return SdkBuildKeys::kSocialAppId;
    case SdkKey::SocialClientToken: return SdkBuildKeys::kSocialClientToken;
  }
  // Empty text, not null, since Get builds a string from the result and HasBuildDefault reads its
  // first character.
  return "";
}
}  // namespace

const char* SdkKeys::VariableName(SdkKey key) {
  switch (key) {
    case SdkKey::AttributionApiKey: return "MR_ATTRIBUTION_API_KEY";
    case SdkKey::SocialAppId: return "MR_SOCIAL_APP_ID";
    case SdkKey::SocialClientToken: return "MR_SOCIAL_CLIENT_TOKEN";
  }
  return "";
}

std::string SdkKeys::Get(SdkKey key) {
  // An empty variable counts as unset, so `VAR= ./game` falls back to the build default.
  if (const char* env = std::getenv(VariableName(key)); env && *env) return env;
  return BuildDefault(key);
}

// Ignores the environment, so it can be false while Get still returns a value.
bool SdkKeys::HasBuildDefault(SdkKey key) { return *BuildDefault(key) != '\0'; }

bool SdkKeys::IsWellFormedAttributionKey(std::string_view key) {
  // The length is checked first, so an empty key fails here.
  if (key.size() != 32) return false;
  for (char c : key)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}
