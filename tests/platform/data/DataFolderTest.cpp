// Where the game keeps its data: an explicit folder, else $XDG_DATA_HOME/monster-race, else
// ~/.local/share/monster-race, else ./.monster-race; the folder is made on first use. Every
// case runs on folders of its own, and the test binary's own data folder is put back after.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/DataFolder.h"

namespace fs = std::filesystem;

namespace {
struct Case {
  const char* name;
  bool explicitPath;
  const char* xdg;       // nullptr: unset
  const char* home;      // nullptr: unset
  const char* expected;  // relative to the case's root
};

constexpr Case kCases[] = {
    {"explicit folder wins", true, "xdg", "home", "explicit"},
    {"XDG_DATA_HOME", false, "xdg", "home", "xdg/monster-race"},
    {"empty XDG_DATA_HOME falls to HOME", false, "", "home", "home/.local/share/monster-race"},
    {"HOME alone", false, nullptr, "home", "home/.local/share/monster-race"},
    {"neither: the working folder", false, nullptr, nullptr, "cwd/.monster-race"},
};

std::optional<std::string> Get(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

void Put(const char* name, const std::optional<std::string>& value) {
  if (value) setenv(name, value->c_str(), 1);
  else unsetenv(name);
}

/// Saves the environment, the explicit folder and the working folder, and puts them back.
class DataFolderRules : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = DataFolder::Path();
    root_ = saved_.parent_path() / "rules";
    fs::create_directories(root_ / "cwd");
    previousCwd_ = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(previousCwd_);
    Put("XDG_DATA_HOME", xdg_);
    Put("HOME", home_);
    DataFolder::SetPath(saved_);
    fs::remove_all(root_);
  }
  fs::path root_, saved_, previousCwd_;
  std::optional<std::string> xdg_ = Get("XDG_DATA_HOME"), home_ = Get("HOME");
};
}  // namespace

TEST_F(DataFolderRules, FollowsTheOrderOfItsSources) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    DataFolder::Reset();
    if (c.explicitPath) DataFolder::SetPath(root_ / "explicit");
    Put("XDG_DATA_HOME", c.xdg ? std::optional<std::string>((*c.xdg ? (root_ / c.xdg).string() : "")) : std::nullopt);
    Put("HOME", c.home ? std::optional<std::string>((root_ / c.home).string()) : std::nullopt);
    fs::current_path(root_ / "cwd");
    const fs::path got = DataFolder::Path();
    EXPECT_EQ(got, root_ / c.expected);
    EXPECT_TRUE(fs::is_directory(got)) << "made on first use";
  }
}

// Every access resolves the folder; a folder that cannot be made is reported once, not on each.
TEST_F(DataFolderRules, AFolderThatCannotBeMadeIsReportedOnce) {
  { std::ofstream(root_ / "plain") << "a file"; }
  DataFolder::SetPath(root_ / "plain" / "data");
  LogCapture cap;
  for (int i = 0; i < 3; ++i) DataFolder::Path();
  auto errors = cap.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("progress is not saved: " + (root_ / "plain" / "data").string()), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[0].find("Not a directory"), std::string::npos) << errors[0];
}
