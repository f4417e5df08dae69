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

namespace {
/// The file loaded into a new engine: each root object's scene-file form, or the error lines.
std::vector<std::string> Built(const fs::path& file) {
  Engine engine;
  LogCapture cap;
  std::vector<std::string> out;
  if (!SceneFile::LoadScene(engine, file)) return cap.Texts(LogLevel::Error);
  for (SceneObject* o : engine.RootObjects()) out.push_back(SceneFile::WriteObject(*o));
  return out;
}

/// Parses the file in pieces of `pieceBytes`; the number of pieces.
size_t ParseInPieces(const fs::path& file, size_t pieceBytes) {
  SceneFile::PieceParse parse(file, pieceBytes);
  for (int k = 0; k < 10000 && !parse.Step(); ++k) {
  }
  return parse.piecesParsed();
}
}  // namespace

// Parsed in pieces, a file builds exactly as parsed whole, references across pieces included;
// text that cannot be split safely is one piece.
TEST_F(ParsedScenes, AFileParsedInPiecesBuildsAsTheFileParsedWhole) {
  const std::string nested = R"({"name": "Scene", "objects": [
    {"id": 1, "name": "Root", "position": [1, 2, 3], "components": [{"type": "Gadget", "fields": {"Count": 4, "Target": {"ref": 5}}}],
     "children": [{"id": 2, "name": "Child", "children": [{"id": 5, "name": "Grandchild", "tag": "Deep"},
                                                           {"name": "Second", "children": []}]},
                  {"name": "Sibling", "active": false}]},
    {"name": "Plain"}, {"name": "Last", "children": [{"name": "Only"}]} ]})";
  struct Case {
    const char* what;
    std::string text;
    size_t pieceBytes;
    size_t pieces;  // 0: more than one
  };
  const Case cases[] = {
      {"every object a piece", nested, 1, 0},
      {"large objects split, small ones whole", nested, 120, 0},
      {"small enough to be one piece each", nested, 100000, 0},
      {"no objects", R"({"objects": []})", 1, 1},
      {"a key written with escapes", R"({"objects": [{"name": "A", "childr\u0065n": [{"name": "B"}]}]})", 1, 1},
      {"children named twice",
       R"({"objects": [{"name": "A", "children": [{"name": "B"}], "children": [{"name": "C"}]}]})", 1, 2},
      {"objects named twice", R"({"objects": [{"name": "A"}], "objects": [{"name": "B"}]})", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneFile::ClearParseCache();
    Write(c.text);
    const std::vector<std::string> whole = Built(file);
    SceneFile::ClearParseCache();
    const size_t pieces = ParseInPieces(file, c.pieceBytes);
    if (c.pieces) EXPECT_EQ(pieces, c.pieces);
    else EXPECT_GT(pieces, 1u);
    Write("{}");  // only the parse ahead can still build the scene
    EXPECT_EQ(Built(file), whole);
  }
  SceneFile::ClearParseCache();
  Write(nested);
  EXPECT_EQ(Built(file).size(), 3u) << "the three root objects, built";
}

// A file that is not well formed gives the load's own error line, as if nothing had been parsed
// ahead, and nothing is built.
TEST_F(ParsedScenes, AFileThatCannotBeParsedInPiecesIsLeftToItsLoad) {
  const char* cases[] = {
      R"({"objects": [{"name": "A"} {"name": "B"}]})",                             // a comma missing between objects
      R"({"objects": [{"name": "A", "children": [{"name": "B", "tag": tru}]}]})",  // a bad value deep in a child
      R"({"objects": [{"name": "A", "children": [{"name": "B"},]}]})",             // a trailing comma
      R"({"objects": [{"name": "A"}]} trailing)",                                  // text after the document
      R"({"objects": [{"name": "A", "children": [{"name": "B"})",                  // cut short
      R"({"objects": [{"name": 1}]})",                                             // parses, does not build
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    SceneFile::ClearParseCache();
    Write(text);
    const std::vector<std::string> whole = Built(file);
    ASSERT_EQ(whole.size(), 1u) << "one error line";
    SceneFile::ClearParseCache();
    ParseInPieces(file, 1);
    EXPECT_EQ(Built(file), whole);
  }
  SceneFile::ClearParseCache();
  std::error_code ec;
  fs::remove(file, ec);
  LogCapture cap;
  ParseInPieces(file, 1);
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty()) << "a missing file is the load's to report";
}
