// The engine's registry of parts: lookups, parts made on first use, attached parts, the hooks
// a part names, the order parts go in, and a clear end for a part that no library registered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EnginePart.h"

namespace {

// These tests drive the engine's typed part registry and judge it by a list of strings. The
// fixture points gCalls at its own vector before a test body runs, and the parts add lines through
// Note from constructors, destructors and hooks. The body then compares the whole list, so an
// extra call fails as surely as a missing one. Engines are locals of the test bodies, so their
// parts are freed while the list is still there.
std::vector<std::string>* gCalls = nullptr;

void Note(const std::string& what) {
  if (gCalls) gCalls->push_back(what);
}

class NeverRegistered : public EnginePart {
 public:
  explicit NeverRegistered(Engine&) {}
};

class RegisteredLate : public EnginePart {
 public:
  explicit RegisteredLate(Engine&) {}
  unsigned hooks() const override { return 0; }
};

// Made on first use; only its frame hook is named, so the others must never be called.
class FramePart : public EnginePart {
 public:
  explicit FramePart(Engine&) { Note("made frame part"); }
  ~FramePart() override { Note("freed frame part"); }
  unsigned hooks() const override { return Frame; }
  void OnFrame() override { Note("frame"); }
  void OnFrameStart() override { Note("unnamed frame start"); }
  void OnRender(Engine&) override { Note("unnamed render"); }
};

class SecondPart : public EnginePart {
 public:
  explicit SecondPart(Engine&) {}
  ~SecondPart() override { Note("freed second part"); }
  unsigned hooks() const override { return 0; }
};

// Kept by its owner, as the renderer is.
class DrawPart : public EnginePart {
 public:
  // The named hooks are joined as bit flags, so one part can ask for several.
  unsigned hooks() const override { return FrameStart | Render; }
  void OnFrameStart() override { Note("frame start"); }
  void OnRender(Engine&) override { Note("render"); }
};

class EnginePartsTest : public ::testing::Test {
 protected:
  void SetUp() override { gCalls = &calls; }
  void TearDown() override { gCalls = nullptr; }
  std::vector<std::string> calls;
};

TEST_F(EnginePartsTest, APartThatNoLibraryRegisteredEndsWithALineNamingIt) {
  Engine engine;
  EXPECT_EQ(engine.Find<NeverRegistered>(), nullptr);
  EXPECT_DEATH(engine.Get<NeverRegistered>(),
               "has no .*NeverRegistered part: the registration function of its library was not called");
}

TEST_F(EnginePartsTest, APartRegisteredAfterTheEngineWasMadeNamesItsRegistration) {
  Engine engine;
  RegisterEnginePart<RegisteredLate>("RegisterLateTypes()");
  // The text is a regular expression, so the parentheses of the registration call are escaped. The
  // death happens in a child process, and this one goes on.
  EXPECT_DEATH(engine.Get<RegisteredLate>(),
               "has no .*RegisteredLate part: it was made before RegisterLateTypes\\(\\)");
  // Registration outlasts the first engine's construction, so an engine made afterwards has the
  // part.
  Engine later;
  EXPECT_NE(later.Find<RegisteredLate>(), nullptr);
  EXPECT_EQ(&later.Get<RegisteredLate>(), later.Find<RegisteredLate>());
}

TEST_F(EnginePartsTest, AServiceIsMadeOnceAndCalledOnlyOnTheHooksItNames) {
  Engine engine;
  FramePart& part = engine.Service<FramePart>();
  EXPECT_EQ(&engine.Service<FramePart>(), &part);
  EXPECT_EQ(&engine.Get<FramePart>(), &part);
  engine.RunFrame(1.0f / 60);
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"made frame part", "frame", "frame"}));
}

TEST_F(EnginePartsTest, AnAttachedPartRunsUntilItIsTakenAway) {
  Engine engine;
  DrawPart draw;
  engine.Attach(&draw);
  EXPECT_EQ(&engine.Get<DrawPart>(), &draw);
  engine.RunFrame(1.0f / 60);
  // The type is spelled out because nullptr gives nothing to deduce it from. Detaching also
  // matters for lifetime: draw is declared after engine and so is destroyed before it.
  engine.Attach<DrawPart>(nullptr);
  EXPECT_EQ(engine.Find<DrawPart>(), nullptr);
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"frame start", "render"}));
}

TEST_F(EnginePartsTest, PartsGoInTheReverseOrderOfTheirComing) {
  {
    Engine engine;
    engine.Service<FramePart>();
    engine.Service<SecondPart>();
    // Drops "made frame part", so that the list holds just what the engine's destruction adds.
    calls.clear();
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"freed second part", "freed frame part"}));
}

}  // namespace
