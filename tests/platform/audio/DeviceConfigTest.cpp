// The shorter output buffer is asked for only where nothing of the player's or the system's sets
// the periods and no ALSOFT_CONF is given; it asks through a file that is gone once the device
// has opened. The homes and config folders here are the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/audio/DeviceConfig.h"
#include "platform/data/DataFolder.h"

namespace fs = std::filesystem;

namespace {
/// The environment OpenAL Soft reads its config files from, pointed into the test's folder and
/// put back afterwards.
struct ConfigHomes : ::testing::Test {
  fs::path root;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  void SetUp() override {
    root = DataFolder::Path() / "alsoft-homes" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    fs::create_directories(root / "home" / ".config");
    fs::create_directories(root / "xdg");
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "ALSOFT_CONF"}) {
      const char* value = std::getenv(name);
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("HOME", (root / "home").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_DIRS", (root / "xdg").c_str(), 1);
    unsetenv("ALSOFT_CONF");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved)
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
  }
  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
};

TEST_F(ConfigHomes, ThePeriodsCountAsSetOnlyWhereALineSetsThem) {
  struct Case {
    const char* name;
    const char* file;  // under the test's root
    const char* text;
    bool sets;
  };
  static constexpr Case kCases[] = {
      {"no config at all", nullptr, "", false},
      {"the sample's commented defaults", "home/.alsoftrc", "[general]\n#period_size = 1024\n  # periods = 3\n", false},
      {"other settings only", "home/.config/alsoft.conf", "[general]\nfrequency = 48000\ndrivers = pulse,\n", false},
      {"a longer key", "home/.alsoftrc", "[general]\nperiod_size_max = 1\n", false},
      {"the player's period size", "home/.alsoftrc", "[general]\nperiod_size=2048\n", true},
      {"the player's periods, XDG home", "home/.config/alsoft.conf", "[general]\n  periods = 4\n", true},
      {"a device block of the system's", "xdg/alsoft.conf", "[alsa/My Card]\nperiods\t= 2\n", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root / "home");
    fs::remove_all(root / "xdg");
    if (c.file) Write(root / c.file, c.text);
    EXPECT_EQ(DeviceConfig::SetsPeriods(DeviceConfig::ConfigFiles()), c.sets);
    DeviceConfig::ScopedLowLatency scope;
    EXPECT_EQ(scope.active(), !c.sets);
  }
}

TEST_F(ConfigHomes, TheRequestLastsForTheDevicesOpeningOnly) {
  fs::path file;
  {
    DeviceConfig::ScopedLowLatency scope;
    ASSERT_TRUE(scope.active());
    const char* conf = std::getenv("ALSOFT_CONF");
    ASSERT_NE(conf, nullptr);
    file = conf;
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, DeviceConfig::LowLatencyLines());
    EXPECT_NE(text.find("period_size = 512"), std::string::npos);
  }
  EXPECT_EQ(std::getenv("ALSOFT_CONF"), nullptr);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(ConfigHomes, TheRequestsFileIsFreshAndPrivateWhateverTheSharedTemporaryFolderHolds) {
  // Another user's link planted where a name made from the process id would land, aimed at a
  // file of the player's: it must not be written through or read as the request.
  const fs::path victim = root / "victim.txt";
  Write(victim, "the player's own\n");
  std::error_code ec;
  const fs::path planted = fs::temp_directory_path() / ("monster-race-alsoft-" + std::to_string(::getpid()) + ".conf");
  fs::remove(planted, ec);
  fs::create_symlink(victim, planted, ec);
  ASSERT_FALSE(ec) << ec.message();
  {
    DeviceConfig::ScopedLowLatency scope;
    ASSERT_TRUE(scope.active());
    const fs::path file = std::getenv("ALSOFT_CONF");
    EXPECT_NE(file, planted);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  }
  std::ifstream in(victim);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "the player's own\n");
  fs::remove(planted, ec);
}

TEST_F(ConfigHomes, AnAlsoftConfGivenAlreadyIsLeftAsItIs) {
  const fs::path own = root / "own.conf";
  Write(own, "[general]\ndrivers = wave\n");
  setenv("ALSOFT_CONF", own.c_str(), 1);
  {
    DeviceConfig::ScopedLowLatency scope;
    EXPECT_FALSE(scope.active());
    EXPECT_STREQ(std::getenv("ALSOFT_CONF"), own.c_str());
  }
  EXPECT_STREQ(std::getenv("ALSOFT_CONF"), own.c_str());
  EXPECT_TRUE(fs::exists(own));
}
}  // namespace
