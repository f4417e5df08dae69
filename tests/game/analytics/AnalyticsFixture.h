#pragma once
// A fresh engine with its own stored preferences and data folder, every SDK reset, the
// credential variables unset and the analytics shared state forgotten.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/analytics/OrvaneAnalytics.h"
#include "platform/core/Engine.h"
#include "platform/data/DataFolder.h"
#include "platform/prefs/StoredPreferences.h"
#include "platform/sdk/Sdk.h"

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "mr_analytics_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    DataFolder::SetPath(folder_);
    engine.Get<PreferencesStore>().SetFile(folder_ / "prefs.json");
    for (size_t i = 0; i < kKeys.size(); ++i) {
      const char* name = SdkKeys::VariableName(kKeys[i]);
      if (const char* old = std::getenv(name)) saved_[i] = old;
      unsetenv(name);
    }
    Sdk::ResetAll();
    OrvaneAnalytics::ResetShared();
  }
  void TearDown() override {
    Sdk::ResetAll();
    OrvaneAnalytics::ResetShared();
    DataFolder::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
    for (size_t i = 0; i < kKeys.size(); ++i) {
      const char* name = SdkKeys::VariableName(kKeys[i]);
      if (saved_[i]) setenv(name, saved_[i]->c_str(), 1);
      else unsetenv(name);
    }
  }

  /// The entries of one SDK with one operation, in call order.
  static std::vector<SdkEntry> Of(const std::string& sdk, const std::string& operation) {
    std::vector<SdkEntry> out;
    for (const SdkEntry& e : SdkRecorder::EntriesOf(sdk))
      if (e.operation == operation) out.push_back(e);
    return out;
  }
  /// "sdk.operation" of every entry except the metrics SDK's shared-instance lookups.
  static std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (const std::string& c : SdkRecorder::Calls())
      if (c != "metrics.SharedInstance") out.push_back(c);
    return out;
  }

  static constexpr std::array<SdkKey, 3> kKeys = {SdkKey::AttributionApiKey, SdkKey::SocialAppId,
                                                  SdkKey::SocialClientToken};
  static constexpr const char* kGoodKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  Engine engine;
  std::filesystem::path folder_;
  std::array<std::optional<std::string>, 3> saved_;
};
