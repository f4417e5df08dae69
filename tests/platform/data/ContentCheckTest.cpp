// Checking a whole content folder before a run: every scene, template and asset file is built in
// a scratch engine, nothing of it runs or stays, the first bad file fails the check with one
// error line, and the run's own loads reuse what the check parsed.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/DataFolder.h"
#include "platform/data/SceneFile.h"
#include "tests/platform/data/DataTypes.h"

namespace fs = std::filesystem;

namespace {
using Files = std::map<std::string, std::string>;  // path under the content folder -> text

// The sound folder from which the damaged ones are made. The Gadget in 1_Next.json names the Crate
// template, so the check has to resolve references between files, and notes.txt, which is no JSON,
// must be passed over.
const Files kGood = {
    {"scenes/0_Start.json",
     R"({"objects": [{"name": "Starter", "components": [{"type": "Recorder", "fields": {"Value": 4}}]}]})"},
    {"scenes/1_Next.json",
     R"({"objects": [{"name": "Crate user", "components": [{"type": "Gadget", "fields": {"Target": {"asset": "Crate"}}}]}]})"},
    {"templates/Crate.json",
     R"({"objects": [{"name": "Crate", "components": [{"type": "Recorder", "fields": {"Value": 1}}]}]})"},
    {"assets/Speeds.json", R"({"type": "Tuning", "fields": {"Speed": 2.5, "Laps": 3}})"},
    {"resources/Colours.json", R"({"type": "Palette", "fields": {"Main": "#FF8000"}})"},
    {"scenes/notes.txt", "not a scene"},
};

class ContentCheck : public ::testing::Test {
 protected:
  // The parse cache and the Recorder's list are static and outlive a test, so both are emptied
  // before each one.
  void SetUp() override {
    SceneFile::ClearParseCache();
    Recorder::Order().clear();
  }
  // Runs before the fixture's members are destroyed, so the content path is reset while the
  // temporary folder still exists.
  void TearDown() override {
    ContentFolder::SetPath({});
    SceneFile::ClearParseCache();
  }
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // before the content folder is pointed at them.
  void Write(const Files& files) {
    for (const auto& [name, text] : files) {
      fs::create_directories((dir.path() / name).parent_path());
      std::ofstream(dir.path() / name, std::ios::binary | std::ios::trunc) << text;
    }
    ContentFolder::SetPath(dir.path());
  }
  // Rewrites a file with text of the same size and modification time: only a kept parsed form
  // still gives the old content.
  void ReplaceUnseen(const std::string& name, std::string text) {
    const fs::path file = dir.path() / name;
    // The time has to be read before the write changes it, and is put back only after the stream
    // has closed.
    const auto stamp = fs::last_write_time(file);
    // Pads with spaces, which JSON allows after the last brace. A text longer than the old file
    // would be cut off and no longer parse, so replacements must not be longer. For Speeds.json,
    // 2.5 becomes 9, which is two characters shorter and gives two spaces.
    text.resize(fs::file_size(file), ' ');
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    fs::last_write_time(file, stamp);
  }
  TempDir dir;
};
}  // namespace

TEST_F(ContentCheck, AGoodFolderPassesLeavingNothingAndRunningNoStep) {
  Write(kGood);
  Engine engine;
  LogCapture cap;
  EXPECT_TRUE(SceneFile::CheckContent());
  // The streamed message is evaluated only when the expectation fails, so front() is never called
  // on an empty list. The same holds for the next check.
  EXPECT_TRUE(cap.lines.empty()) << cap.lines.front().text;
  EXPECT_TRUE(Recorder::Order().empty()) << "a creation step ran: " << Recorder::Order().front();
  // The check builds content in an engine of its own, yet the engine that was current before must
  // be current again afterwards.
  EXPECT_EQ(Engine::CurrentOrNull(), &engine);
  EXPECT_EQ(engine.ObjectCount(), 0u);
  EXPECT_TRUE(engine.Get<AssetRegistry>().FindLoaded<Object>().empty());
}

TEST_F(ContentCheck, TheRunsOwnLoadsReuseWhatTheCheckParsed) {
  Write(kGood);
  ASSERT_TRUE(SceneFile::CheckContent());
  // The replacements are valid files, so a second read from disk would succeed and show up as
  // wrong names and values instead of as a parse error.
  ReplaceUnseen("scenes/0_Start.json", R"({"objects": [{"name": "Changed"}]})");
  ReplaceUnseen("assets/Speeds.json", R"({"type": "Tuning", "fields": {"Speed": 9, "Laps": 9}})");
  ReplaceUnseen("templates/Crate.json", R"({"objects": [{"name": "Changed"}]})");
  Engine engine;
  ASSERT_TRUE(SceneFile::LoadScene(engine, dir.path() / "scenes/0_Start.json"));
  ASSERT_EQ(engine.RootObjects().size(), 1u);
  EXPECT_EQ(engine.RootObjects()[0]->Name(), "Starter");
  // Only the parsed form is shared with the check. The creation steps it left out do run in a real
  // load, create before enable.
  EXPECT_EQ(Recorder::Order(), (std::vector<std::string>{"Starter:create", "Starter:enable"}));
  Tuning* speeds = engine.Get<AssetRegistry>().Find<Tuning>("Speeds");
  ASSERT_NE(speeds, nullptr);
  EXPECT_FLOAT_EQ(speeds->Speed, 2.5f);
  auto* crate = engine.Get<AssetRegistry>().Find<SceneObject>("Crate");
  ASSERT_NE(crate, nullptr);
  ASSERT_NE(crate->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(crate->GetComponent<Recorder>()->Value, 1);
}

// Wherever the bad file lies, the check fails with the one line that names it; a file that names
// a broken one adds no line of its own.
TEST_F(ContentCheck, TheFirstBadFileFailsItWithOneLineNamingIt) {
  struct Case {
    const char* what;
    Files damage;
    const char* line;  // the error line after the content folder
  };
  // Each damage replaces or adds files in kGood, and the expected line is compared as a prefix, so
  // rows ending in "byte " leave the parser's position and wording open. 1e999 is too large for a
  // double, whose maximum is about 1.8e308. Template A is reached before Z, but the one error must
  // name Z, where the fault lies. With two bad files only the one under assets is reported, as it
  // is checked before the scenes.
  const Case cases[] = {
      {"a truncated scene", {{"scenes/1_Next.json", R"({"objects": [)"}}, "scenes/1_Next.json: byte "},
      {"an unknown component in a scene",
       {{"scenes/0_Start.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})"}},
       "scenes/0_Start.json: /objects/0/components/0: unknown component type \"Nope\""},
      {"a number beyond double range in a template",
       {{"templates/Crate.json", R"({"objects": [{"name": "Crate", "position": [1e999, 0, 0]}]})"}},
       "templates/Crate.json: byte "},
      {"a wrong kind in an asset",
       {{"assets/Speeds.json", R"({"type": "Tuning", "fields": {"Laps": "x"}})"}},
       "assets/Speeds.json: /fields/Laps: expected an integer"},
      {"a resource nobody asks for",
       {{"resources/Colours.json", R"({"type": "Palette", "fields": {"Main": 3}})"}},
       "resources/Colours.json: /fields/Main"},
      {"a template naming a broken one that sorts after it",
       {{"templates/A.json",
         R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"Target": {"asset": "Z"}}}]}]})"},
        {"templates/Z.json", R"({"objects": [{"name": "Z", "layer": "x"}]})"}},
       "templates/Z.json: /objects/0: \"layer\" must be an integer"},
      {"a scene naming an asset that does not exist",
       {{"scenes/1_Next.json",
         R"({"objects": [{"name": "U", "components": [{"type": "Gadget", "fields": {"Target": {"asset": "Nowhere"}}}]}]})"}},
       "scenes/1_Next.json: /fields of U.Gadget/Target: no asset \"Nowhere\" of type SceneObject"},
      {"two bad files", {{"assets/Speeds.json", "{"}, {"scenes/0_Start.json", "{"}}, "assets/Speeds.json: byte "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's steps are run by hand to give each row a clean start: without the cleared
    // cache, forms parsed for an earlier row could still be used.
    TearDown();
    SetUp();
    // Write only adds and overwrites, so files that one row added, such as templates/Z.json, would
    // otherwise still be there for the next.
    fs::remove_all(dir.path());
    Files files = kGood;
    for (const auto& [name, text] : c.damage) files[name] = text;
    Write(files);
    Engine engine;
    LogCapture cap;
    EXPECT_FALSE(SceneFile::CheckContent());
    const auto errors = cap.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << errors.front() << "\n" << errors.back();
    // The joined text starts with the full path of the file, because the error line names the file
    // that way.
    const std::string expected = (dir.path() / c.line).string();
    EXPECT_EQ(errors[0].substr(0, expected.size()), expected) << errors[0];
    // A failed check must leave as little behind as a passed one: no creation step has run and the
    // caller's engine holds no objects.
    EXPECT_TRUE(Recorder::Order().empty());
    EXPECT_EQ(engine.ObjectCount(), 0u);
  }
}
