// The renderer's shader program cache in the data folder: from every state the file can be
// in, the renderer starts, draws the same picture as one that compiles everything, and leaves
// a file the next start takes all its programs from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Effects.h"
#include "platform/core/Log.h"
#include "platform/data/DataFolder.h"
#include "platform/render/GlCommon.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ProgramCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/render/RenderFixture.h"

namespace {
namespace fs = std::filesystem;

// Both scene programs (plain and greyed) and both interface programs (a plain image and a filled one).
constexpr int kPrograms = 4;

// Reads the whole file as it lies on disk. A file that is missing or cannot be opened gives an
// empty vector, which the cases below count on.
std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
// Makes the folder when needed and replaces the file's old content. The stream is a temporary, so
// the file is flushed and closed when the statement ends and can be read back at once.
void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// What one start did. The counters stay 0 when the renderer has no cache.
struct StartResult {
  bool started = false;
  RenderImage frame;
  int reused = 0, compiled = 0, warnings = 0;
};

class ProgramCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!window.Open({.hidden = true})) GTEST_SKIP() << "no display or GL context";
    if (!gl::HasProgramBinaries()) GTEST_SKIP() << "this GL hands out no program binaries";
    // Each test has a folder named after itself, emptied here, so the first start finds no file
    // from an earlier run.
    file = DataFolder::Path() / "program-cache-test" / ::testing::UnitTest::GetInstance()->current_test_info()->name() /
           "programs.bin";
    fs::remove_all(file.parent_path());
  }

  // One start of a renderer with the cache at `at` (none when empty), to its first frame.
  StartResult Start(const fs::path& at) {
    StartResult r;
    // Made before the renderer, so that warnings from its Init are captured too.
    LogCapture log;
    Engine engine;
    // Declared after the engine and so destroyed before it, which is why the engine must let go of
    // the renderer before this function returns.
    GlRenderer renderer(window);
    if (!at.empty()) renderer.SetProgramCacheFile(at);
    r.started = renderer.Init();
    if (!r.started) return r;
    renderer.SetReadBack(true);
    engine.Attach(&renderer);
    // The effect's default intensity is not 0, so it draws with the grayscale shader; at 0 it
    // would make a plain copy.
    AddBoxScene(engine)->sceneObject().AddComponent<TestBlackAndWhite>();
    SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // One image of each type, so that the frame needs both interface programs.
    for (bool filled : {false, true}) {
      SceneObject* o = engine.CreateObject(filled ? "Dial" : "Panel", &canvas->transform());
      auto* rt = o->AddComponent<RectTransform>();
      rt->anchorMin = rt->anchorMax = {0, 0};
      rt->anchoredPosition = {filled ? 400.0f : 140.0f, 800};
      rt->sizeDelta = {160, 160};
      Image* image = o->AddComponent<Image>();
      image->color = filled ? Color{1, 1, 0, 1} : Color{0, 1, 1, 1};
      if (filled) {
        image->type = ImageType::Filled;
        image->SetFillAmount(0.6f);
      }
    }
    engine.RunFrame(1.0f / 60);
    EXPECT_TRUE(renderer.ReadFrame(r.frame));
    engine.Attach<GlRenderer>(nullptr);
    // Without a cache file the pointer is null and both counters keep their 0.
    if (const gl::ProgramCache* cache = renderer.programCache()) r.reused = cache->reused, r.compiled = cache->compiled;
    r.warnings = int(log.Texts(LogLevel::Warning).size());
    return r;
  }

  Window window;
  fs::path file;
};

// The file as each state leaves it, from a good file written by a start before.
enum class State { None, Good, Truncated, Garbage, OtherDriver, UnknownFormat, DamagedBinary, OldProgram, Unwritable };
// One row of the table: the state to prepare and what the start from it must show.
struct CacheCase {
  const char* name;
  State state;
  bool fromCache;  // every program taken from the file
  // The start must leave other bytes than it found. Independent of fromCache: with an old program
  // in the file, all four are reused and the file still changes. Not looked at for Unwritable.
  bool rewritten;
  int warnings;
};
constexpr CacheCase kCases[] = {
    {"no file", State::None, false, true, 0},
    {"good file", State::Good, true, false, 0},
    {"truncated file", State::Truncated, false, true, 1},
    {"garbage", State::Garbage, false, true, 1},
    {"another driver's file", State::OtherDriver, false, true, 0},
    {"binaries in a format the driver does not know", State::UnknownFormat, false, true, 0},
    {"binaries the driver refuses", State::DamagedBinary, false, true, 0},
    {"a program no longer built beside the good ones", State::OldProgram, true, true, 0},
    {"a folder that cannot be made", State::Unwritable, false, false, 1},
};

// Puts the file into the given state, starting from the good bytes each time, so no case depends
// on the one before. It returns void because the ASSERT macros need that.
void Prepare(State state, const fs::path& file, const std::vector<uint8_t>& good) {
  gl::ProgramCache cache(file, gl::DriverName());
  switch (state) {
    case State::None: fs::remove_all(file.parent_path()); return;
    case State::Good: return WriteBytes(file, good);
    case State::Truncated: return WriteBytes(file, {good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)});
    case State::Garbage: {
      std::vector<uint8_t> bytes(good.size());
      // A fixed pattern as long as the good file, so the length does not give it away: 7, 138,
      // then 269 cut to 13.
      for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 131 + 7);
      return WriteBytes(file, bytes);
    }
    case State::OldProgram:
    case State::OtherDriver:
    case State::UnknownFormat:
    // These four go through the cache class instead of changing raw bytes: any changed byte would
    // make the file read as Damaged, while here it must stay well formed and differ only in
    // driver, format, binary or entries.
    case State::DamagedBinary: {
      WriteBytes(file, good);
      ASSERT_EQ(cache.Load(), gl::ProgramCache::FileState::Loaded);
      // A second cache on the same file, never loaded, so it holds just what is put into it below.
      gl::ProgramCache rewritten(file,
                                 state == State::OtherDriver ? "Another vendor\nAnother GL\n1.0\n1.0" : cache.driver());
      for (gl::ProgramCache::Entry& e : cache.entries()) {
        if (state == State::UnknownFormat) e.format ^= 0x5a5a;
        // Length, format and first half stay as they were: of 10 bytes, 5 to 9 change.
        if (state == State::DamagedBinary)
          for (size_t i = e.binary.size() / 2; i < e.binary.size(); ++i) e.binary[i] ^= 0xa5;
        rewritten.Put(e.source, e.format, e.binary);
      }
      // No program of this build has this source, so the start must drop the entry and keep the
      // good ones.
      if (state == State::OldProgram) rewritten.Put("an old shader text", 1, {1, 2, 3, 4});
      ASSERT_TRUE(rewritten.Save());
      return;
    }
    case State::Unwritable:
      fs::remove_all(file.parent_path());
      // A plain file stands where the cache's folder would have to be, so making the folder fails
      // even for a user whom permissions would not stop.
      WriteBytes(file.parent_path().parent_path() / "blocked", {1, 2, 3});
      return;
  }
}

TEST_F(ProgramCacheTest, EveryStateOfTheFileStartsAndDrawsTheSamePicture) {
  const StartResult reference = Start({});
  ASSERT_TRUE(reference.started);
  ASSERT_EQ(reference.reused + reference.compiled, 0) << "no cache without a file";
  ASSERT_TRUE(Start(file).started);
  // Kept in memory, because the cases overwrite the file itself.
  const std::vector<uint8_t> good = ReadBytes(file);
  ASSERT_FALSE(good.empty()) << "the first start writes the cache";

  for (const CacheCase& c : kCases) {
    SCOPED_TRACE(c.name);
    fs::path at = file;
    Prepare(c.state, file, good);
    if (c.state == State::Unwritable) at = file.parent_path().parent_path() / "blocked" / "programs.bin";
    // Read before the start; empty for the states without a file, so a newly written one counts as
    // changed.
    const std::vector<uint8_t> prepared = ReadBytes(at);
    const StartResult r = Start(at);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.reused, c.fromCache ? kPrograms : 0);
    EXPECT_EQ(r.compiled, c.fromCache ? 0 : kPrograms);
    EXPECT_EQ(r.warnings, c.warnings);
    ASSERT_EQ(r.frame.pixels.size(), reference.frame.pixels.size());
    // Compared exactly, without a tolerance.
    EXPECT_TRUE(r.frame.pixels == reference.frame.pixels) << "the same picture as compiled programs draw";
    if (c.state == State::Unwritable) {
      EXPECT_FALSE(fs::exists(at));
      // The checks below list the parent folder, which here is a plain file.
      continue;
    }
    EXPECT_EQ(ReadBytes(at) != prepared, c.rewritten);
    gl::ProgramCache written(at, gl::DriverName());
    EXPECT_EQ(written.Load(), gl::ProgramCache::FileState::Loaded);
    // For the old program's case this shows the entry is gone: five were prepared, four remain.
    EXPECT_EQ(written.entries().size(), size_t(kPrograms)) << "this build's programs and nothing else";
    for (const fs::directory_entry& e : fs::directory_iterator(at.parent_path()))
      EXPECT_EQ(e.path().filename(), "programs.bin") << "no temporary file is left";
    // The file is whole again: the next start takes every program from it.
    const StartResult next = Start(at);
    EXPECT_EQ(next.reused, kPrograms);
    EXPECT_EQ(next.compiled, 0);
    EXPECT_EQ(next.warnings, 0);
  }
}

// The file's own reading: what it holds comes back, and a file cut at any place is refused.
TEST(ProgramCacheFile, WhatIsSavedLoadsAgainAndAnyCutIsDamaged) {
  // Needs no window or GL: the driver is just a string here.
  const fs::path file = DataFolder::Path() / "program-cache-file" / "programs.bin";
  fs::remove_all(file.parent_path());
  gl::ProgramCache written(file, "driver");
  written.Put("first program", 7, {1, 2, 3});
  written.Put("second program", 9, {});
  written.Put("first program", 8, {4, 5});  // replaces the first
  ASSERT_TRUE(written.Save());
  EXPECT_FALSE(written.changed());

  gl::ProgramCache read(file, "driver");
  ASSERT_EQ(read.Load(), gl::ProgramCache::FileState::Loaded);
  ASSERT_EQ(read.entries().size(), 2u);
  // Finding an entry also marks it as used, which decides what DropUnused keeps further down.
  const gl::ProgramCache::Entry* first = read.Find("first program");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->format, 8u);
  EXPECT_EQ(first->binary, (std::vector<uint8_t>{4, 5}));
  EXPECT_EQ(read.Find("third program"), nullptr);
  EXPECT_FALSE(read.changed());
  // Changes only the entries in memory. It is not saved, so the file read below still holds both
  // programs.
  read.DropUnused();
  EXPECT_TRUE(read.changed()) << "the second program was not asked for";
  ASSERT_EQ(read.entries().size(), 1u);
  EXPECT_EQ(read.entries()[0].source, "first program");
  EXPECT_EQ(gl::ProgramCache(file, "other driver").Load(), gl::ProgramCache::FileState::OtherDriver);

  const std::vector<uint8_t> whole = ReadBytes(file);
  // Starts at 0: an empty file is Damaged, not Missing.
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    WriteBytes(file, {whole.begin(), whole.begin() + std::ptrdiff_t(cut)});
    // A new capture for each cut, so the count of one warning belongs to this load alone.
    LogCapture log;
    gl::ProgramCache cache(file, "driver");
    ASSERT_EQ(cache.Load(), gl::ProgramCache::FileState::Damaged) << "cut at " << cut;
    EXPECT_TRUE(cache.entries().empty());
    EXPECT_TRUE(cache.changed()) << "a damaged file is written again";
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  }
  // One bit is flipped in each byte in turn, always from the whole file. Even where the byte
  // belongs to the driver's name, the answer must be Damaged and not OtherDriver.
  for (size_t at = 0; at < whole.size(); ++at) {
    std::vector<uint8_t> flipped = whole;
    flipped[at] ^= 0x10;
    WriteBytes(file, flipped);
    gl::ProgramCache cache(file, "driver");
    EXPECT_EQ(cache.Load(), gl::ProgramCache::FileState::Damaged) << "byte " << at << " changed";
  }
  fs::remove(file);
  EXPECT_EQ(gl::ProgramCache(file, "driver").Load(), gl::ProgramCache::FileState::Missing);
}

}  // namespace
