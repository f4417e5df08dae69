/*
 * Tests IOManager from a reflected object down to the file and back. Settings stands in for a game
 * asset: its Reflect names the fields, Save turns them into JSON inside a save stream, and Load
 * fills an object from that stream. The fixture points the process-wide DataFolder at a temporary
 * folder, so saves land in its Scriptables subfolder. Some tests write there directly, or through
 * SaveFileStore, to present contents that IOManager would not produce.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "game/persistence/IOManager.h"
#include "game/persistence/SaveFileStore.h"
#include "game/persistence/SaveStream.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/DataFolder.h"

namespace fs = std::filesystem;

namespace {
// Has one field of each kind under test: integer, float, text and list. The initial values matter,
// because a freshly made object must differ from the saved one for a load to prove anything.
class Settings : public DataAsset {
  MR_OBJECT(Settings, DataAsset)
 public:
  int Level = 0;
  float Volume = 1.0f;
  std::string Title;
  std::vector<int32_t> Scores;
  static void Reflect(Reflector& r) {
    // These strings become the member names in the JSON, so changing one breaks the tests that
    // spell out the text and makes older saves skip that field.
    r.Field("Level", &Settings::Level)
        .Field("Volume", &Settings::Volume)
        .Field("Title", &Settings::Title)
        .Field("Scores", &Settings::Scores);
  }
};

class IOManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("mr-io-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The seed in the name is 0 unless tests are shuffled, so a folder from an earlier run may
    // have the same name and has to go first.
    fs::remove_all(dir_);
    // Set before the component is created, so that whatever it does on start already sees the test
    // folder.
    DataFolder::SetPath(dir_);
    io_ = engine_.CreateObject("IO")->AddComponent<IOManager>();
  }
  void TearDown() override {
    // The path is shared by the whole process and would otherwise carry over into the next test.
    DataFolder::Reset();
    fs::remove_all(dir_);
  }
  Engine engine_;
  // Not owned here: the component belongs to an object made by engine_, which outlives TearDown.
  IOManager* io_ = nullptr;
  fs::path dir_;
};
}  // namespace

TEST_F(IOManagerTest, IsTheRegisteredInstance) { EXPECT_EQ(IOManager::Instance(), io_); }

TEST_F(IOManagerTest, SaveThenLoadRestoresEveryField) {
  Settings saved;
  saved.Level = 7;
  // 0.25 is exact in binary, so the text form is short and the comparison does not depend on
  // rounding.
  saved.Volume = 0.25f;
  saved.Title = "Überholen";
  saved.Scores = {3, 1, 4};
  ASSERT_TRUE(io_->Save("settings", saved));
  EXPECT_TRUE(fs::exists(dir_ / "Scriptables" / "settings"));

  Settings loaded;
  ASSERT_TRUE(io_->Load("settings", loaded));
  EXPECT_EQ(loaded.Level, 7);
  EXPECT_FLOAT_EQ(loaded.Volume, 0.25f);
  EXPECT_EQ(loaded.Title, "Überholen");
  EXPECT_EQ(loaded.Scores, (std::vector<int32_t>{3, 1, 4}));
}

TEST_F(IOManagerTest, TheFileIsTheStreamOfTheFieldsAsOneLineOfJson) {
  Settings saved;
  saved.Level = 7;
  saved.Volume = 0.25f;
  saved.Title = "Éole";
  saved.Scores = {3, 1, 4};
  ASSERT_TRUE(io_->Save("settings", saved));
  std::ifstream in(dir_ / "Scriptables" / "settings", std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const SaveStreamDecode decoded = DecodeSaveStream(file);
  ASSERT_TRUE(decoded.ok) << decoded.error;
  const std::string& text = decoded.text;
  // One object of exactly these members, in whatever order, with no whitespace between them.
  static constexpr const char* kMembers[] = {R"("Level":7)", R"("Volume":0.25)", R"("Title":"Éole")",
                                             R"("Scores":[3,1,4])"};
  // Counts the fixed characters: two braces and three commas make 5. The members add 9, 13, 15 and
  // 16 bytes (É takes two), so the text must be 58 bytes long. With each member found and the
  // total equal, there is no room for an extra field or a space.
  size_t length = 2 + std::size(kMembers) - 1;  // the braces and the commas
  for (const char* member : kMembers) {
    SCOPED_TRACE(member);
    EXPECT_NE(text.find(member), std::string::npos) << text;
    length += std::string_view(member).size();
  }
  EXPECT_EQ(text.front(), '{');
  EXPECT_EQ(text.back(), '}');
  EXPECT_EQ(text.size(), length) << text;
}

TEST_F(IOManagerTest, FieldsTheFileDoesNotNameKeepTheirValues) {
  // A save written before the type had Volume and Title.
  ASSERT_TRUE(SaveFileStore::InDataFolder().Save("old", R"({"Level":9})"));
  Settings target;
  // Both values differ from the defaults of 1.0 and an empty title, so a load that reset unnamed
  // fields would be noticed.
  target.Volume = 0.5f;
  target.Title = "keep";
  ASSERT_TRUE(io_->Load("old", target));
  EXPECT_EQ(target.Level, 9);
  EXPECT_FLOAT_EQ(target.Volume, 0.5f);
  EXPECT_EQ(target.Title, "keep");
}

TEST_F(IOManagerTest, UnknownNameOnlyWarns) {
  LogCapture cap;
  Settings s;
  s.Level = 3;
  EXPECT_FALSE(io_->Load("nothing", s));
  EXPECT_EQ(s.Level, 3);
  EXPECT_TRUE(fs::is_directory(dir_ / "Scriptables"));
  EXPECT_FALSE(io_->Delete("nothing"));
  // One warning comes from Load and one from Delete.
  EXPECT_EQ(cap.Count(LogLevel::Warning, "Le nom de sauvegarde n'existe pas"), 2);
}

TEST_F(IOManagerTest, GarbageFileLeavesTheObjectUnchanged) {
  fs::create_directories(dir_ / "Scriptables");
  std::ofstream(dir_ / "Scriptables" / "bad", std::ios::binary) << "not a stream at all";
  Settings s;
  s.Level = 4;
  LogCapture cap;
  EXPECT_FALSE(io_->Load("bad", s));
  EXPECT_EQ(s.Level, 4);
  // Damaged contents are reported as an error, whereas an unknown name gives only a warning.
  EXPECT_FALSE(cap.Texts(LogLevel::Error).empty());
}

TEST_F(IOManagerTest, SecondSaveReplacesTheFirst) {
  Settings a, b, out;
  a.Level = 1;
  b.Level = 2;
  ASSERT_TRUE(io_->Save("x", a));
  ASSERT_TRUE(io_->Save("x", b));
  ASSERT_TRUE(io_->Load("x", out));
  EXPECT_EQ(out.Level, 2);
}

TEST_F(IOManagerTest, DeleteRemovesTheFile) {
  Settings a;
  ASSERT_TRUE(io_->Save("gone", a));
  EXPECT_TRUE(io_->Delete("gone"));
  EXPECT_FALSE(fs::exists(dir_ / "Scriptables" / "gone"));
}

// A value that JSON cannot hold (text that is not UTF-8, a NaN or infinite float) is refused at
// save time with an error line; Save returns false and the earlier save stays as it was.
TEST_F(IOManagerTest, AValueTheFileCannotHoldIsRefusedAndTheOldSaveKept) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to a plain function pointer.
    void (*spoil)(Settings&);
    const char* why;  // part of the error line
  };
  const Case cases[] = {
      {"text not UTF-8", [](Settings& s) { s.Title = "bad \xff byte"; }, "UTF-8"},
      {"NaN float", [](Settings& s) { s.Volume = std::numeric_limits<float>::quiet_NaN(); }, "field /Volume"},
      {"infinite float", [](Settings& s) { s.Volume = std::numeric_limits<float>::infinity(); }, "field /Volume"},
      {"minus infinity", [](Settings& s) { s.Volume = -std::numeric_limits<float>::infinity(); }, "field /Volume"},
  };
  Settings good;
  good.Level = 3;
  good.Volume = 0.5f;
  good.Title = "kept";
  ASSERT_TRUE(io_->Save("settings", good));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings bad;
    // Valid fields are changed too, so a partly written save would show up as level 99 when the
    // file is loaded below.
    bad.Level = 99;
    bad.Title = "changed";
    c.spoil(bad);
    LogCapture cap;
    EXPECT_FALSE(io_->Save("settings", bad));
    auto errors = cap.Texts(LogLevel::Error);
    // The one line has to name both the save and the cause; for floats the cause includes the path
    // of the field, such as /Volume.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("settings"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
    Settings loaded;
    ASSERT_TRUE(io_->Load("settings", loaded));
    EXPECT_EQ(loaded.Level, 3);
    EXPECT_EQ(loaded.Title, "kept");
  }
}
