// The three singleton bases: registration order, duplicates, the created holder, the log
// lines, surviving scene loads, and the asset singleton's lookups.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/Singleton.h"
#include "foundation/SingletonAsset.h"
#include "platform/core/Engine.h"
#include "platform/data/Assets.h"
#include "platform/data/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/data/EngineScenes.h"
#include "platform/data/SceneFile.h"

namespace {
class Referee : public Singleton<Referee> {
  MR_OBJECT(Referee, Singleton<Referee>)
 public:
  int awakes = 0;
  void OnAwakeEvent() override { ++awakes; }
  bool isDestroyed() const { return m_IsDestroyed; }
  // The flag is static, so it outlives any one Engine. A test that sets it has to clear it again,
  // or later lookups in the same process would still act as if the application were quitting.
  static void SetQuitting(bool q) { applicationIsQuitting = q; }
};
MR_REGISTER(Referee);

/// Reads Referee::Instance() in its own creation step.
class Asker : public Behaviour {
  MR_OBJECT(Asker, Behaviour)
 public:
  Handle<Referee> seen;
  // Runs while the scene is still being created. With the Asker listed before the Referee, this
  // read comes before the Referee's own creation step.
  void OnCreate() override { seen = Referee::Instance(); }
};
MR_REGISTER(Asker);

// Counterpart of Referee for the MonoSingleton base, where inits counts the Init() calls of each
// component separately.
class Board : public OrvaneLibrary::Core::MonoSingleton<Board> {
  MR_OBJECT_NAMED(Board, OrvaneLibrary::Core::MonoSingleton<Board>, "OrvaneLibrary.Core.Board")
 public:
  int inits = 0;
  void Init() override { ++inits; }
};
MR_REGISTER(Board);

class Setter : public SingletonAsset<Setter> {
  MR_OBJECT_NAMED(Setter, SingletonAsset<Setter>, "Tests.Setter")
 public:
  // Filled by name through Reflect; the fixture asset sets it to 12, so a value of 0 would mean
  // the field was not read.
  int32_t Blocks = 0;
  static void Reflect(Reflector& r) { r.Field("Blocks", &Setter::Blocks); }
};
MR_REGISTER(Setter);

// Looks at root objects only, so an object of that name under a parent is not counted. Each
// comparison adds 0 or 1.
int CountNamed(Engine& engine, const std::string& name) {
  int n = 0;
  for (SceneObject* o : engine.RootObjects()) n += o->Name() == name;
  return n;
}
}  // namespace

TEST(SingletonTest, InstanceWithoutAComponentCreatesOneHolderAndLogsOnce) {
  Engine engine;
  LogCapture cap;
  // No frame is run in this test, so the holder, its component and the OnAwakeEvent call must all
  // be complete when Instance() returns.
  Referee* made = Referee::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->sceneObject().Name(), "[Singleton] Referee");
  EXPECT_EQ(made->awakes, 1);
  EXPECT_EQ(Referee::Instance(), made);
  EXPECT_FALSE(Referee::IsInstanceNull());
  EXPECT_EQ(CountNamed(engine, "[Singleton] Referee"), 1);
  // Compares the whole list of info lines, so the second Instance() call above must not have
  // logged anything more.
  EXPECT_EQ(cap.Texts(LogLevel::Info), std::vector<std::string>{"[Singleton] An instance of 'Referee' was created: " +
                                                                made->sceneObject().ToString()});
}

TEST(SingletonTest, WhileQuittingALookupThatFindsNothingCreatesNothing) {
  Engine engine;
  Referee::SetQuitting(true);
  LogCapture cap;
  Referee* r = Referee::Instance();
  // Put back before the expectations, so that their outcome has no bearing on whether the static
  // flag is cleared.
  Referee::SetQuitting(false);
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(engine.ObjectCount(), 0u);
  EXPECT_EQ(cap.Texts(LogLevel::Warning),
            std::vector<std::string>{"[Singleton] IsQuitting Instance 'Referee' is null, returning."});
}

TEST(SingletonTest, ADestroyedInstanceCountsAsAbsent) {
  Engine engine;
  Referee* first = Referee::Instance();
  // Takes effect without a frame being run, unlike the end-of-frame removal of a duplicate. After
  // this line the pointer first must not be used.
  engine.DestroyImmediate(&first->sceneObject());
  EXPECT_TRUE(Referee::IsInstanceNull());
  Referee* second = Referee::Instance();
  ASSERT_NE(second, nullptr);
  // A count of 1 shows two things at once: the old holder has left the scene, and the second read
  // made just one new holder.
  EXPECT_EQ(CountNamed(engine, "[Singleton] Referee"), 1);
}

// Objects are created in file order, so "One" registers first and "Two" finds the place taken.
TEST(SingletonTest, TheDuplicateDestroysItselfWithoutAwakeOrLog) {
  Engine engine;
  LogCapture cap;
  ASSERT_TRUE(SceneFile::LoadSceneText(engine, R"({"objects": [
      {"name": "One", "components": [{"type": "Referee"}]},
      {"name": "Two", "components": [{"type": "Referee"}]}]})",
                                       "dup.json"));
  Referee* one = engine.FindObject("One")->GetComponent<Referee>();
  // Held as a Handle because the object is destroyed later in the test: a Handle then tests false,
  // where a raw pointer would dangle.
  Handle<Referee> two(engine.FindObject("Two")->GetComponent<Referee>());
  EXPECT_EQ(Referee::Instance(), one);
  EXPECT_EQ(one->awakes, 1);
  EXPECT_FALSE(one->isDestroyed());
  // Rejection has two stages. After the load the duplicate is marked destroyed but still exists;
  // the next RunFrame removes it.
  ASSERT_TRUE(two);
  EXPECT_TRUE(two->isDestroyed());
  EXPECT_EQ(two->awakes, 0);
  engine.RunFrame(1.0f / 60);
  EXPECT_FALSE(two) << "the duplicate's object goes at the end of the frame";
  EXPECT_EQ(Referee::Instance(), one);
  EXPECT_TRUE(cap.lines.empty());
}

// The lookup has to search the scene for a component that has not registered yet. If it made a
// holder instead, the scene's own Referee would arrive second and be rejected as the duplicate.
TEST(SingletonTest, AnEarlyReadFindsTheScenesComponentBeforeItsCreationStep) {
  Engine engine;
  ASSERT_TRUE(SceneFile::LoadSceneText(engine, R"({"objects": [
      {"name": "Asker", "components": [{"type": "Asker"}]},
      {"name": "Ref", "components": [{"type": "Referee"}]}]})",
                                       "early.json"));
  Referee* scenes = engine.FindObject("Ref")->GetComponent<Referee>();
  EXPECT_EQ(engine.FindObject("Asker")->GetComponent<Asker>()->seen.Get(), scenes);
  EXPECT_EQ(Referee::Instance(), scenes);
  EXPECT_EQ(scenes->awakes, 1) << "its own creation step went on normally";
  EXPECT_FALSE(scenes->isDestroyed());
  // No holder was made on the side, neither by the Asker's early read nor by the later one.
  EXPECT_EQ(CountNamed(engine, "[Singleton] Referee"), 0);
}

// Each case pairs the log switch with the number of lines one lookup should write: off gives 0, on
// gives 1.
TEST(SingletonTest, FoundInstanceLogsOnlyWhenEnabled) {
  struct Case {
    bool logs;
    int lines;
  };
  static constexpr Case kCases[] = {{false, 0}, {true, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.logs);
    Engine engine;
    engine.BeginCreation();  // the component exists but has not registered itself yet
    Referee* r = engine.CreateObject("Ref")->AddComponent<Referee>();
    r->SetIsSingletonLogsEnabled(c.logs);
    EXPECT_EQ(r->IsSingletonLogsEnabled(), c.logs);
    // Starts after the component is added and switched, so only lines written by the lookup or
    // later are captured.
    LogCapture cap;
    EXPECT_EQ(Referee::Instance(), r);
    EXPECT_EQ(cap.Count(LogLevel::Info, "[Singleton] Found instance of 'Referee': Ref"), c.lines);
    EXPECT_EQ(cap.lines.size(), size_t(c.lines));
    // Lets the held-back creation step run. The earlier lookup must not have replaced it or run it
    // twice, hence exactly one awake.
    engine.EndCreation();
    EXPECT_EQ(r->awakes, 1);
  }
}

TEST(SingletonTest, DontDestroyLoadUnderAParentIsDetachedAndSurvives) {
  Engine engine;
  // The Referee starts as a child of "Holder", which lets the test tell the fate of the kept
  // object from that of its former parent.
  engine.Get<EngineScenes>().SetSceneSource(0, "First", [](Engine& e) {
    return SceneFile::LoadSceneText(e, R"({"objects": [{"name": "Holder", "children": [
        {"name": "Keeper", "components": [{"type": "Referee", "fields": {"DontDestroyLoad": true}}]}]}]})",
                                    "first.json");
  });
  engine.Get<EngineScenes>().SetSceneSource(1, "Second", [](Engine& e) {
    e.CreateObject("Other");
    return true;
  });
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  Referee* keeper = Referee::Instance();
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->sceneObject().Name(), "Keeper");
  // Detaching happens during the load itself, as no frame has run yet. Without it the Keeper would
  // still hang under Holder, which goes away with the first scene.
  EXPECT_EQ(keeper->transform().parent(), nullptr);
  EXPECT_TRUE(keeper->sceneObject().SurvivesSceneLoad());
  Handle<SceneObject> holder(engine.FindObject("Holder"));
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->transform().childCount(), 0);

  // LoadScene only asks for the change and the following frame carries it out, whereas
  // LoadSceneNow above finished before returning.
  engine.Get<EngineScenes>().LoadScene(1);
  engine.RunFrame(1.0f / 60);
  EXPECT_FALSE(holder);
  EXPECT_NE(engine.FindObject("Other"), nullptr);
  EXPECT_EQ(Referee::Instance(), keeper);
  // Still 1: crossing into the second scene did not awaken the kept component again.
  EXPECT_EQ(keeper->awakes, 1);
}

// Opposite rule to Singleton: a later component takes over the registration, the earlier one is
// left alive, and a read with none registered reports an error and creates nothing.
TEST(MonoSingletonTest, TheLastCreatedIsRegisteredAndNoneIsAnError) {
  Engine engine;
  LogCapture cap;
  EXPECT_EQ(Board::Instance(), nullptr);
  EXPECT_EQ(cap.Texts(LogLevel::Error), std::vector<std::string>{"OrvaneLibrary.Core.Board is NULL"});
  Board* first = engine.CreateObject("First")->AddComponent<Board>();
  Board* second = engine.CreateObject("Second")->AddComponent<Board>();
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(Board::Instance(), second);
  EXPECT_NE(engine.FindObject("First"), nullptr) << "the earlier one stays alive";
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(second->inits, 1);
  engine.DestroyImmediate(&second->sceneObject());
  // Drops the error from the first read, so the count of 1 below belongs to the last read alone.
  cap.Clear();
  EXPECT_EQ(Board::Instance(), nullptr) << "the earlier one is not registered again";
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
}

// The engine is a member, so each test gets a new one with no assets loaded. The content path is
// static and would carry over, so TearDown resets it.
class SingletonAssetTest : public ::testing::Test {
 protected:
  void TearDown() override { ContentFolder::SetPath({}); }
  Engine engine;
};

// A failed lookup is not remembered: two reads search twice and give two identical errors.
TEST_F(SingletonAssetTest, MissingAssetIsAnErrorOnEveryRead) {
  ContentFolder::SetPath("/nonexistent/content");
  LogCapture cap;
  EXPECT_EQ(Setter::Instance(), nullptr);
  EXPECT_EQ(Setter::Instance(), nullptr);
  EXPECT_EQ(cap.Count(LogLevel::Error, "[SingletonAsset] Something is wrong. Can't find the object - Tests.Setter. "
                                       "Make sure it's on the Resources folder."),
            2);
}

TEST_F(SingletonAssetTest, SeveralLoadedAssetsChooseTheFirstWithAnError) {
  // A folder that does not exist keeps files out of the result, leaving only the two assets added
  // by hand.
  ContentFolder::SetPath("/nonexistent/content");
  auto* a = engine.Get<AssetRegistry>().Add(std::make_unique<Setter>(), "A");
  engine.Get<AssetRegistry>().Add(std::make_unique<Setter>(), "B");
  LogCapture cap;
  EXPECT_EQ(Setter::Instance(), a);
  // The second read returns the same asset without a second error, so the list below holds one
  // line for two reads. "A" wins because it was added first.
  EXPECT_EQ(Setter::Instance(), a);
  EXPECT_EQ(
      cap.Texts(LogLevel::Error),
      std::vector<std::string>{"[SingletonAsset] You have more than 1 object of type - Tests.Setter. Choosing first."});
}

// With nothing registered by hand, the value 12 can only come from the fixture folder. The second
// read must give the same object, and neither read may log.
TEST_F(SingletonAssetTest, TheResourcesFolderIsReadWhenNothingIsLoaded) {
  ContentFolder::SetPath(std::filesystem::path(MR_FOUNDATION_FIXTURES) / "content");
  LogCapture cap;
  Setter* s = Setter::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Blocks, 12);
  EXPECT_EQ(Setter::Instance(), s);
  EXPECT_TRUE(cap.lines.empty());
}
