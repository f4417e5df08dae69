// A scene file is parsed once per run: later loads build from the parsed form while the file
// keeps its modification time and size; a file changed on disk is read again, and a bad file
// is never kept. A parsed form is built without checking it first, and one that no longer
// builds is removed whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "tests/platform/data/DataTypes.h"

namespace {
namespace fs = std::filesystem;

class ParsedScenes : public ::testing::Test {
 protected:
  void SetUp() override { SceneFile::ClearParseCache(); }
  void TearDown() override {
    SceneFile::ClearParseCache();
    std::error_code ec;
    fs::remove(file, ec);
  }
  void Write(const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }
  /// Loads the file into a new engine; the names of its root objects.
  std::vector<std::string> Load(bool expectOk = true) {
    Engine engine;
    EXPECT_EQ(SceneFile::LoadScene(engine, file), expectOk);
    std::vector<std::string> names;
    for (SceneObject* o : engine.RootObjects()) names.push_back(o->Name());
    return names;
  }
  fs::path file = fs::temp_directory_path() / ("mr_parsed_" + std::to_string(::getpid()) + ".json");
};

TEST_F(ParsedScenes, ALoadAfterTheFirstUsesTheParsedFormWhileTheFileIsUnchanged) {
  Write(R"({"objects": [{"name": "Alpha"}, {"name": "Beta"}]})");
  EXPECT_EQ(Load(), (std::vector<std::string>{"Alpha", "Beta"}));
  const auto stamp = fs::last_write_time(file);
  // Same size, same time: only the parsed form can still give Alpha and Beta.
  Write(R"({"objects": [{"name": "Gamma"}, {"name": "Zeta"}]})");
  fs::last_write_time(file, stamp);
  EXPECT_EQ(Load(), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(Load(), (std::vector<std::string>{"Alpha", "Beta"}));
  SceneFile::ClearParseCache();
  EXPECT_EQ(Load(), (std::vector<std::string>{"Gamma", "Zeta"}));
}

TEST_F(ParsedScenes, AChangedFileIsReadAgain) {
  Write(R"({"objects": [{"name": "Alpha"}]})");
  EXPECT_EQ(Load(), (std::vector<std::string>{"Alpha"}));
  Write(R"({"objects": [{"name": "Alpha"}, {"name": "Longer"}]})");  // another size
  EXPECT_EQ(Load(), (std::vector<std::string>{"Alpha", "Longer"}));
  const auto stamp = fs::last_write_time(file);
  Write(R"({"objects": [{"name": "Gamma"}, {"name": "Shorter"}]})");  // same size, later time
  fs::last_write_time(file, stamp + std::chrono::seconds(5));
  EXPECT_EQ(Load(), (std::vector<std::string>{"Gamma", "Shorter"}));
}

TEST_F(ParsedScenes, ABadFileIsNotKeptAndGivesItsErrorEveryTime) {
  Write(R"({"objects": [{"name": "Alpha"}]})");
  EXPECT_EQ(Load(), (std::vector<std::string>{"Alpha"}));
  Write(R"({"objects": [{"name": "Alpha"}, )");
  for (int i = 0; i < 2; ++i) {
    LogCapture cap;
    EXPECT_TRUE(Load(false).empty());
    ASSERT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(cap.Texts(LogLevel::Error)[0].rfind(file.string() + ": byte ", 0), 0u);
  }
  // A document that parses but does not load (an unknown type) is not kept either.
  Write(R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  for (int i = 0; i < 2; ++i) {
    LogCapture cap;
    EXPECT_TRUE(Load(false).empty());
    EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
  }
  fs::remove(file);
  LogCapture cap;
  EXPECT_TRUE(Load(false).empty());
  ASSERT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(cap.Texts(LogLevel::Error)[0].rfind(file.string() + ": cannot be read", 0), 0u);
}
// The parsed form was checked when it first built; later loads store its fields in one pass.
// When it no longer builds (an asset it names is missing from this engine), the load still
// fails whole with the error line, before any step ran; where the asset is, it builds in full.
TEST_F(ParsedScenes, AParsedFormThatNoLongerBuildsLeavesNothingBehind) {
  Write(R"({"objects": [{"name": "First", "components": [{"type": "Recorder", "fields": {"Value": 7}}]},
                        {"name": "Second", "components": [{"type": "Gadget", "fields": {"Count": 3, "Target": {"asset": "Stamp"}}}]}]})");
  auto addStamp = [](Engine& e) {
    return SceneFile::LoadAssetText(e, R"({"objects": [{"name": "Stamp"}]})", "stamp.json");
  };
  {
    Engine engine;
    ASSERT_NE(addStamp(engine), nullptr);
    ASSERT_TRUE(SceneFile::LoadScene(engine, file));
  }
  {
    Engine engine;
    Recorder::Order().clear();
    LogCapture cap;
    EXPECT_FALSE(SceneFile::LoadScene(engine, file));
    const auto errors = cap.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], file.string() + ": /fields of Second.Gadget/Target: no asset \"Stamp\" of type SceneObject");
    EXPECT_TRUE(engine.RootObjects().empty());
    EXPECT_TRUE(Recorder::Order().empty());
  }
  Engine engine;
  Object* stamp = addStamp(engine);
  ASSERT_NE(stamp, nullptr);
  Recorder::Order().clear();
  ASSERT_TRUE(SceneFile::LoadScene(engine, file));
  ASSERT_EQ(engine.RootObjects().size(), 2u);
  EXPECT_EQ(engine.RootObjects()[0]->GetComponent<Recorder>()->Value, 7);
  const Gadget* g = engine.RootObjects()[1]->GetComponent<Gadget>();
  EXPECT_EQ(g->Count, 3);
  EXPECT_EQ(static_cast<Object*>(g->Target.Get()), stamp);
  EXPECT_EQ(Recorder::Order(), (std::vector<std::string>{"First:create", "First:enable"}));
}
}  // namespace

// Parsed ahead, a file's next load builds from that parse (the file is not read again) and
// checks it in full: content that does not build fails with its error line and is not kept.
TEST_F(ParsedScenes, AFileParsedAheadIsBuiltOnceAndCheckedInFull) {
  Write(R"({"objects": [{"name": "Alpha"}]})");
  ASSERT_TRUE(SceneFile::ParseAhead(file));
  Write(R"({"objects": [{"name": "Changed"}]})");
  EXPECT_EQ(Load(), (std::vector<std::string>{"Alpha"}));
  SceneFile::ClearParseCache();
  EXPECT_EQ(Load(), (std::vector<std::string>{"Changed"}));

  SceneFile::ClearParseCache();
  Write(R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  ASSERT_TRUE(SceneFile::ParseAhead(file));
  {
    LogCapture cap;
    EXPECT_TRUE(Load(false).empty());
    EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
  }
  Write(R"({"objects": [{"name": "Fixed"}]})");
  EXPECT_EQ(Load(), (std::vector<std::string>{"Fixed"})) << "the bad parse was not kept";
}

TEST_F(ParsedScenes, ParseAheadOfABadFileFailsWithItsErrorLine) {
  struct Case {
    const char* text;  // nullptr: no file
    const char* error;
  };
  const Case cases[] = {{R"({"objects": [)", ": byte "}, {nullptr, ": cannot be read"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::error_code ec;
    fs::remove(file, ec);
    if (c.text) Write(c.text);
    LogCapture cap;
    EXPECT_FALSE(SceneFile::ParseAhead(file));
    const auto errors = cap.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(file.string() + c.error, 0), 0u) << errors[0];
  }
}
