// Stored preferences: values survive a new store on the same file, writes are atomic, and a
// corrupt file is kept aside while the game starts from defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/data/StoredPreferences.h"
#include "tests/platform/data/DataTypes.h"

namespace fs = std::filesystem;

namespace {
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<fs::path> Backups(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
  return out;
}

class Preferences : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path file = dir.path() / "prefs.json";
  PreferencesStore Fresh() {
    PreferencesStore s;
    s.SetFile(file);
    return s;
  }
};
}  // namespace

TEST_F(Preferences, ValuesSurviveANewStoreOnTheSameFile) {
  {
    PreferencesStore s = Fresh();
    s.SetInt("LevelIndex", 7);
    s.SetFloat("Volume", 0.25f);
    s.SetString("Name", "Ada \"Quoted\"");
    s.SetInt("Gone", 1);
    s.DeleteKey("Gone");
  }
  PreferencesStore s = Fresh();
  EXPECT_EQ(s.GetInt("LevelIndex"), 7);
  EXPECT_FLOAT_EQ(s.GetFloat("Volume"), 0.25f);
  EXPECT_EQ(s.GetString("Name"), "Ada \"Quoted\"");
  EXPECT_TRUE(s.HasKey("LevelIndex"));
  EXPECT_FALSE(s.HasKey("Gone"));
}

TEST_F(Preferences, MissingKeysAndOtherKindsGiveTheFallback) {
  PreferencesStore s = Fresh();
  s.SetInt("I", 3);
  s.SetString("S", "x");
  EXPECT_EQ(s.GetInt("Nope", -4), -4);
  EXPECT_FLOAT_EQ(s.GetFloat("Nope", 1.5f), 1.5f);
  EXPECT_EQ(s.GetString("Nope", "dflt"), "dflt");
  EXPECT_FLOAT_EQ(s.GetFloat("I", 9.0f), 9.0f);  // an int key is not a float
  EXPECT_EQ(s.GetInt("S", 5), 5);
  EXPECT_EQ(s.GetInt("I", 5), 3);
}

TEST_F(Preferences, DeleteAllEmptiesTheFileToo) {
  Fresh().SetInt("A", 1);
  Fresh().DeleteAll();
  EXPECT_FALSE(Fresh().HasKey("A"));
}

TEST_F(Preferences, FacadeUsesTheCurrentEngine) {
  Engine engine;
  engine.prefs().SetFile(file);
  StoredPreferences::SetInt("level_progress", 12);
  EXPECT_EQ(StoredPreferences::GetInt("level_progress", 0), 12);
  StoredPreferences::DeleteKey("level_progress");
  EXPECT_FALSE(StoredPreferences::HasKey("level_progress"));
  StoredPreferences::SetInt("Vib", 1);
  EXPECT_EQ(Fresh().GetInt("Vib", 0), 1);
}

TEST_F(Preferences, AWriteThatStopsBeforeTheRenameLeavesTheOldFileIntact) {
  Fresh().SetInt("LevelIndex", 4);
  std::string before = ReadAll(file);
  LogCapture cap;
  PreferencesStore s = Fresh();
  PreferencesStore::FailNextWriteBeforeRename();
  s.SetInt("LevelIndex", 5);
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_EQ(Fresh().GetInt("LevelIndex"), 4);
  // The hook fires once: the next write goes through.
  s.SetInt("LevelIndex", 6);
  EXPECT_EQ(Fresh().GetInt("LevelIndex"), 6);
}

TEST_F(Preferences, ACorruptFileIsKeptAsideAndDefaultsAreUsed) {
  static constexpr const char* kCorrupt[] = {"{\"LevelIndex\": 3,", "[1, 2]", "{\"LevelIndex\": [1]}", "\xff\xfe"};
  for (const char* text : kCorrupt) {
    SCOPED_TRACE(text);
    for (const auto& b : Backups(dir.path())) fs::remove(b);
    { std::ofstream(file, std::ios::binary) << text; }
    LogCapture cap;
    PreferencesStore s = Fresh();
    EXPECT_EQ(s.GetInt("LevelIndex", -1), -1);
    auto backups = Backups(dir.path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadAll(backups[0]), text);
    ASSERT_EQ(cap.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_NE(cap.Texts(LogLevel::Warning)[0].find(backups[0].string()), std::string::npos);
    s.SetInt("LevelIndex", 2);  // the store is usable and the backup untouched
    EXPECT_EQ(Fresh().GetInt("LevelIndex"), 2);
    EXPECT_EQ(ReadAll(backups[0]), text);
  }
}

TEST_F(Preferences, ASecondCorruptionDoesNotOverwriteTheFirstBackup) {
  for (const char* text : {"first{", "second{"}) {
    { std::ofstream(file, std::ios::binary) << text; }
    Fresh().HasKey("x");
  }
  auto backups = Backups(dir.path());
  ASSERT_EQ(backups.size(), 2u);
  std::vector<std::string> kept{ReadAll(backups[0]), ReadAll(backups[1])};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first{", "second{"}));
}

TEST_F(Preferences, NonFiniteFloatsAreRefusedSoTheFileStaysReadable) {
  PreferencesStore s = Fresh();
  s.SetInt("LevelIndex", 9);
  s.SetFloat("Volume", 0.5f);
  LogCapture cap;
  s.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
  s.SetFloat("Gain", std::numeric_limits<float>::infinity());
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 2u);
  PreferencesStore again = Fresh();
  EXPECT_EQ(again.GetInt("LevelIndex"), 9);
  EXPECT_FLOAT_EQ(again.GetFloat("Volume"), 0.5f);
  EXPECT_FALSE(again.HasKey("Gain"));
  EXPECT_TRUE(Backups(dir.path()).empty());
}

TEST_F(Preferences, ReloadSeesWhatAnotherStoreWrote) {
  PreferencesStore a = Fresh();
  EXPECT_FALSE(a.HasKey("K"));
  Fresh().SetString("K", "v");
  EXPECT_FALSE(a.HasKey("K"));  // cached until reloaded
  a.Reload();
  EXPECT_EQ(a.GetString("K"), "v");
}
