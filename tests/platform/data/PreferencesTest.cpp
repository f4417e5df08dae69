// Stored preferences: values survive a new store on the same file, writes are atomic, and a
// corrupt file is kept aside while the game starts from defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/prefs/StoredPreferences.h"
#include "tests/platform/data/DataTypes.h"
#include "tests/common/Files.h"

namespace fs = std::filesystem;

namespace {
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
  engine.Get<PreferencesStore>().SetFile(file);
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
  s.Flush();  // the write ends on the writer's thread; its error line comes with it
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

// A value the store cannot keep as it is (beyond int or float range) is refused at load with a
// warning naming it; every other key is kept and the next write reads back without loss.
TEST_F(Preferences, OutOfRangeValuesAreRefusedAtLoadKeepingEveryOtherKey) {
  for (const char* bad : {"1e39", "-3.5e38", "4294967301", "-2147483649", "18446744073709551615"}) {
    SCOPED_TRACE(bad);
    { std::ofstream(file, std::ios::binary) << R"({"LevelIndex": 4, "Name": "x", "Bad": )" << bad << "}"; }
    LogCapture cap;
    PreferencesStore s = Fresh();
    EXPECT_EQ(s.GetInt("LevelIndex"), 4);
    EXPECT_FALSE(s.HasKey("Bad"));
    auto warnings = cap.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"Bad\""), std::string::npos) << warnings[0];
    s.SetFloat("MusicVolume", 0.25f);
    PreferencesStore again = Fresh();
    EXPECT_EQ(again.GetInt("LevelIndex"), 4);
    EXPECT_EQ(again.GetString("Name"), "x");
    EXPECT_FLOAT_EQ(again.GetFloat("MusicVolume"), 0.25f);
    EXPECT_TRUE(Backups(dir.path()).empty());
  }
}

// A file that exists but cannot be read is not corrupt: the reason is said, the file stays
// where it is and nothing this run writes replaces it.
TEST_F(Preferences, AnUnreadableFileIsKeptAndNeverWrittenOver) {
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    const char* reason;
  };
  const Case cases[] = {
      {"a folder in its place", [](const fs::path& f) { fs::create_directory(f); }, "Is a directory"},
      {"a pipe in its place", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
      {"no read permission",
       [](const fs::path& f) {
         std::ofstream(f) << R"({"LevelIndex": 8})";
         fs::permissions(f, fs::perms::none);
       },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(file);
    c.make(file);
    if (std::string(c.reason) == "Permission denied" && ::geteuid() == 0) continue;  // root reads anyway
    LogCapture cap;
    PreferencesStore s = Fresh();
    EXPECT_EQ(s.GetInt("LevelIndex", -1), -1);
    s.SetInt("LevelIndex", 1);
    auto errors = cap.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_TRUE(Backups(dir.path()).empty());
    EXPECT_TRUE(fs::exists(file));
    fs::permissions(file, fs::perms::owner_all);
    if (fs::is_regular_file(file)) {
      EXPECT_EQ(ReadAll(file), R"({"LevelIndex": 8})");
    }
  }
}

TEST_F(Preferences, AFileAboveTheSizeLimitIsKeptAsideWithItsSize) {
  const std::string big = R"({"LevelIndex": 5, "Pad": ")" + std::string(PreferencesStore::kMaxFileBytes, 'x') + "\"}";
  { std::ofstream(file, std::ios::binary) << big; }
  LogCapture cap;
  PreferencesStore s = Fresh();
  EXPECT_EQ(s.GetInt("LevelIndex", -1), -1);
  auto backups = Backups(dir.path());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(fs::file_size(backups[0]), big.size());
  ASSERT_EQ(cap.Texts(LogLevel::Warning).size(), 1u);
  EXPECT_NE(cap.Texts(LogLevel::Warning)[0].find(std::to_string(big.size()) + " bytes"), std::string::npos)
      << cap.Texts(LogLevel::Warning)[0];
  s.SetInt("LevelIndex", 1);
  s.Flush();
  EXPECT_LT(fs::file_size(file), 100u);
}

// A stored value of another kind read as an integer gives one warning that shows the value as
// stored, not one per read: a number with an integral value within int range is read as that
// integer, anything else gives the fallback.
TEST_F(Preferences, AnIntegerKeyHoldingAnotherKindWarnsOnceWithTheValue) {
  struct Case {
    const char* stored;
    int read;
    const char* warning;
  };
  const Case cases[] = {
      {R"("12")", -1, R"("LevelIndex" is "12", not an integer; using -1)"},
      {"5.0", 5, R"("LevelIndex" is 5.0, a number with an integral value; read as 5)"},
      {"5e0", 5, R"("LevelIndex" is 5.0, a number with an integral value; read as 5)"},
      {"-6.0", -6, R"("LevelIndex" is -6.0, a number with an integral value; read as -6)"},
      {"2147483647.0", 2147483647,
       R"("LevelIndex" is 2147483647.0, a number with an integral value; read as 2147483647)"},
      {"16777217.0", 16777217, "read as 16777217"},  // beyond a float's exact integers
      {"5.5", -1, R"("LevelIndex" is 5.5, not an integer; using -1)"},
      {"2147483648.0", -1, R"("LevelIndex" is 2147483648.0, not an integer; using -1)"},
      {"-2147483649.0", -1, R"("LevelIndex" is -2147483649.0, not an integer; using -1)"},
      {"4294967301.0", -1, R"("LevelIndex" is 4294967301.0, not an integer; using -1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    { std::ofstream(file, std::ios::binary) << R"({"LevelIndex": )" << c.stored << "}"; }
    LogCapture cap;
    PreferencesStore s = Fresh();
    EXPECT_EQ(s.GetInt("LevelIndex", -1), c.read);
    EXPECT_EQ(s.GetInt("LevelIndex", -1), c.read);
    auto warnings = cap.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
  }
}

// The integral reading belongs to the number the file held: once the key is written again, the
// new value decides.
TEST_F(Preferences, AnIntegralNumberIsReadOnlyUntilTheKeyIsWrittenAgain) {
  { std::ofstream(file, std::ios::binary) << R"({"LevelIndex": 5.0, "Volume": 3.0})"; }
  PreferencesStore s = Fresh();
  EXPECT_EQ(s.GetInt("LevelIndex", -1), 5);
  EXPECT_FLOAT_EQ(s.GetFloat("Volume", -1.0f), 3.0f) << "a float key still reads as a float";
  s.SetFloat("LevelIndex", 7.5f);
  EXPECT_EQ(s.GetInt("LevelIndex", -1), -1);
  s.SetInt("LevelIndex", 8);
  EXPECT_EQ(s.GetInt("LevelIndex", -1), 8);
  s.DeleteKey("Volume");
  s.SetString("Volume", "loud");
  EXPECT_EQ(s.GetInt("Volume", -1), -1);
}

// Writing other keys keeps a stored number as the file held it, also where a float cannot hold
// it exactly, so the next start reads the same integer.
TEST_F(Preferences, AStoredNumberSurvivesWritesOfOtherKeys) {
  { std::ofstream(file, std::ios::binary) << R"({"LevelIndex": 2147483647.0, "Big": 16777217.0, "Volume": 0.1})"; }
  Fresh().SetInt("Other", 1);
  const std::string text = ReadAll(file);
  for (const char* kept : {"\"LevelIndex\": 2147483647.0", "\"Big\": 16777217.0", "\"Volume\": 0.1\n"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept << " in " << text;
  PreferencesStore s = Fresh();
  EXPECT_EQ(s.GetInt("LevelIndex", -1), 2147483647);
  EXPECT_EQ(s.GetInt("Big", -1), 16777217);
  EXPECT_FLOAT_EQ(s.GetFloat("Volume"), 0.1f);
}

// The temporary file is unique to the write: something left at the old fixed name does not stop
// a write, and a failed write says why.
TEST_F(Preferences, WritesUseTheirOwnTemporaryFileAndFailuresSayWhy) {
  fs::create_directory(dir.path() / "prefs.json.tmp");
  Fresh().SetInt("LevelIndex", 6);
  EXPECT_EQ(Fresh().GetInt("LevelIndex"), 6);
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();

  { std::ofstream(dir.path() / "plain") << "a file where a folder should be"; }
  PreferencesStore s;
  s.SetFile(dir.path() / "plain" / "prefs.json");
  LogCapture cap;
  s.SetInt("LevelIndex", 1);
  s.Flush();
  auto errors = cap.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(": Not a directory"), std::string::npos) << errors[0];
}

TEST_F(Preferences, TemporaryFilesOfAWriteThatAKillCutShortAreClearedAtTheNextLoad) {
  { std::ofstream(file) << R"({"LevelIndex": 3})"; }
  const fs::path stale = dir.path() / "prefs.json.tmp-4194304-7";  // beyond the largest process id
  const fs::path live = dir.path() / ("prefs.json.tmp-" + std::to_string(::getpid()) + "-9");
  const fs::path other = dir.path() / "prefs.json.tmp-notes";
  for (const fs::path& p : {stale, live, other}) std::ofstream(p) << "{\"LevelIndex\": 9";
  EXPECT_EQ(Fresh().GetInt("LevelIndex"), 3);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live)) << "a write of a running process may still be renamed";
  EXPECT_TRUE(fs::exists(other)) << "not a temporary file of a write";
}
