#pragma once
// Fixture of the SDK tests: a fresh data folder per test, every SDK reset, and the credential
// variables unset (their previous values come back afterwards).
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/DataFolder.h"
#include "platform/sdk/Sdk.h"

class SdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "mr_sdk_test_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so afterwards pattern holds the real path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    DataFolder::SetPath(folder_);
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
      const char* name = SdkKeys::VariableName(kKeys[i]);
      // Copied before unsetenv, which may invalidate the pointer. An unset variable leaves the
      // slot empty, so TearDown unsets it again.
      if (const char* old = std::getenv(name)) saved_[i] = old;
      unsetenv(name);
    }
    Sdk::ResetAll();
  }

  void TearDown() override {
    SdkRecorder::FlushLog();  // the test's lines land in its own folder, before it goes
    Sdk::ResetAll();
    DataFolder::Reset();
    std::filesystem::remove_all(folder_);
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
      const char* name = SdkKeys::VariableName(kKeys[i]);
      if (saved_[i]) setenv(name, saved_[i]->c_str(), 1);
      else unsetenv(name);
    }
  }

  /// What the log holds once every line asked for so far is written (they are written off
  /// the calling thread).
  static std::string EventLogText() {
    SdkRecorder::FlushLog();
    std::ifstream in(SdkRecorder::EventLogPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  /// The event log parsed line by line, keys in file order.
  static std::vector<nlohmann::ordered_json> EventLog() {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(EventLogText());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }

  static constexpr std::array<SdkKey, 3> kKeys = {SdkKey::AttributionApiKey, SdkKey::SocialAppId,
                                                  SdkKey::SocialClientToken};
  std::filesystem::path folder_;
  // Slot i belongs to kKeys[i], so both arrays must keep the same length.
  std::array<std::optional<std::string>, 3> saved_;
};
