// Scene loads by build index: survivors, requested and immediate loads, unknown indices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/EngineScenes.h"
#include "platform/prefs/StoredPreferences.h"
#include "tests/common/Spy.h"

namespace {
// Drives EngineScenes with scenes built in code instead of files, so that a load's effects can be
// followed step by step. Scene sources are callbacks registered under a build index; a load
// destroys the objects not marked as survivors and then calls the new scene's callback. Spy
// components write their steps to a StepLog, from which the tests read order and counts.
// LoadSceneNow acts during the call, while LoadScene and LoadSceneAsync need a RunFrame to take
// effect.
constexpr float kFrame = 0.02f;

class SceneLoads : public ::testing::Test {
 protected:
  SceneLoads() {
    // With frame steps in the log, the check below that a survivor logged nothing during the load
    // would fail, because Keeper is stepped in that frame. SceneLoadSteps keeps its own log at the
    // default, since it counts frame steps.
    log.recordTicks = false;
    engine.Get<EngineScenes>().SetSceneSource(0, "First", [](Engine& e) {
      AddSpy(e, "Keeper");
      // The inner AddSpy is an argument, so Parent is created before Child. With Keeper the scene
      // has two roots and one child.
      AddSpy(e, "Child", &AddSpy(e, "Parent")->transform());
      return true;
    });
    engine.Get<EngineScenes>().SetSceneSource(1, "Second", [](Engine& e) {
      AddSpy(e, "Newcomer");
      return true;
    });
  }
  Engine engine;
  StepLog log;
};

TEST_F(SceneLoads, SurvivorsKeepTheirStateAndOthersAreDestroyed) {
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  SceneObject* keeper = engine.FindObject("Keeper");
  ASSERT_NE(keeper, nullptr);
  engine.MarkSurvivesLoad(keeper);
  keeper->SetTag("Kept");
  // Lets the first scene's opening steps pass, so that after Clear the log holds what the load
  // itself causes.
  engine.RunFrame(kFrame);
  log.Clear();

  engine.Get<EngineScenes>().LoadScene(1);
  EXPECT_EQ(engine.FindObject("Parent")->Name(), "Parent") << "a requested load waits for the next frame";
  engine.RunFrame(kFrame);
  // Pins the whole order: the old objects are first all disabled, then destroyed, each time the
  // child before its parent, and the new scene is created last. Keeper must not appear.
  EXPECT_EQ(log.Only({"disable", "destroy", "create"}), (Steps{{"Child", "disable"},
                                                               {"Parent", "disable"},
                                                               {"Child", "destroy"},
                                                               {"Parent", "destroy"},
                                                               {"Newcomer", "create"}}));
  // The same pointer, so the object was kept and not rebuilt under the same name.
  EXPECT_EQ(engine.FindObject("Keeper"), keeper);
  EXPECT_EQ(keeper->Tag(), "Kept");
  EXPECT_TRUE(log.Of("Keeper").empty()) << "a survivor is not created again";
  EXPECT_EQ(engine.Get<EngineScenes>().activeSceneIndex(), 1);
  EXPECT_EQ(engine.Get<EngineScenes>().activeSceneName(), "Second");
  // Keeper and Newcomer; Parent and Child are gone.
  EXPECT_EQ(engine.ObjectCount(), 2u);
}

TEST_F(SceneLoads, OnlyRootsCanSurvive) {
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  SceneObject* child = engine.FindObject("Child");
  LogCapture cap;
  // The mark is refused and not passed on to the root, so Parent does not survive in Child's
  // place.
  engine.MarkSurvivesLoad(child);
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Only root objects survive scene loads: Child"));
  EXPECT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(1));
  EXPECT_EQ(engine.FindObject("Child"), nullptr);
  // Keeper has the same name as in the test above but is not marked here, so it goes with its
  // scene.
  EXPECT_EQ(engine.FindObject("Keeper"), nullptr);
}

TEST_F(SceneLoads, ChildrenOfASurvivorSurvive) {
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  engine.MarkSurvivesLoad(engine.FindObject("Parent"));
  EXPECT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(1));
  ASSERT_NE(engine.FindObject("Child"), nullptr);
  // The mark was set on Parent alone; a child answers for the root it hangs under.
  EXPECT_TRUE(engine.FindObject("Child")->SurvivesSceneLoad());
}

TEST_F(SceneLoads, UnknownBuildIndexIsAnErrorAndKeepsTheScene) {
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  LogCapture cap;
  EXPECT_FALSE(engine.Get<EngineScenes>().LoadSceneNow(7));
  // LoadScene returns nothing, so a refused request can be seen only in the log; a negative index
  // is refused like one that is too high.
  engine.Get<EngineScenes>().LoadScene(-1);
  engine.RunFrame(kFrame);
  EXPECT_EQ(
      cap.Count(LogLevel::Error,
                "Scene with build index 7 couldn't be loaded because it has not been added to the build settings"),
      1);
  // One line for index 7 and one for -1.
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 2u);
  EXPECT_NE(engine.FindObject("Keeper"), nullptr);
  EXPECT_EQ(engine.Get<EngineScenes>().activeSceneIndex(), 0);
}
}  // namespace

namespace {
TEST_F(SceneLoads, BackgroundLoadParksUntilActivationIsAllowed) {
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  auto op = engine.Get<EngineScenes>().LoadSceneAsync(1);
  op->allowSceneActivation = false;
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame(kFrame);
  EXPECT_FALSE(op->isDone);
  // A held load stops at 0.9 and keeps that value however many frames pass; the last tenth belongs
  // to the activation.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(engine.Get<EngineScenes>().activeSceneIndex(), 0);
  EXPECT_NE(engine.FindObject("Keeper"), nullptr);
  op->allowSceneActivation = true;
  engine.RunFrame(kFrame);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(engine.Get<EngineScenes>().activeSceneIndex(), 1);
  EXPECT_EQ(engine.Get<EngineScenes>().activeSceneName(), "Second");
  EXPECT_EQ(engine.FindObject("Keeper"), nullptr);
  EXPECT_NE(engine.FindObject("Newcomer"), nullptr);
}

TEST_F(SceneLoads, EachEngineHasItsOwnScenesAssetsAndPreferences) {
  Engine other;
  EXPECT_NE(&other.Get<EngineScenes>(), &engine.Get<EngineScenes>());
  EXPECT_NE(&other.Get<AssetRegistry>(), &engine.Get<AssetRegistry>());
  EXPECT_NE(&other.Get<PreferencesStore>(), &engine.Get<PreferencesStore>());
  LogCapture cap;
  EXPECT_FALSE(other.Get<EngineScenes>().LoadSceneNow(0)) << "the scene sources were set on the fixture's engine only";
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
  // -1 means that no scene has been loaded; the failed load must not leave index 0 behind.
  EXPECT_EQ(other.Get<EngineScenes>().activeSceneIndex(), -1);
  EXPECT_EQ(other.Get<EngineScenes>().activeSceneName(), "");
}
}  // namespace

namespace {
// A load drops the old scene's behaviours from the engine's step lists: at a frame start at
// once, during the frame's steps only after them, so no behaviour is skipped or stepped twice.
TEST(SceneLoadSteps, SurvivorsStepOncePerFrameWhereverTheLoadHappens) {
  // The same scenes and expectations run twice, since a load at the frame start and one in the
  // middle of the steps take different ways through the step lists.
  for (const bool fromAStep : {false, true}) {
    SCOPED_TRACE(fromAStep ? "loaded from a behaviour's frame step" : "loaded at the frame start");
    Engine engine;
    StepLog log;
    // The loader's callback holds this by reference, so the test can switch it on after the scene
    // is built.
    bool armed = false;  // the loader loads from its step once all have started
    engine.Get<EngineScenes>().SetSceneSource(0, "First", [&](Engine& e) {
      // The doomed objects and the loader are created ahead of the keepers. In a list in creation
      // order, erasing those four during the walk would move the keepers from places 4 to 7 down
      // to 0 to 3, and the walk would miss some of them.
      for (int i = 0; i < 3; ++i) AddSpy(e, "Doomed" + std::to_string(i));
      Spy* loader = AddSpy(e, "Loader");
      if (fromAStep)
        loader->onStep = [&e, &armed](Spy&, const std::string& step) {
          if (step == "frame" && armed) e.Get<EngineScenes>().LoadSceneNow(1);
        };
      for (int i = 0; i < 4; ++i) e.MarkSurvivesLoad(&AddSpy(e, "Keeper" + std::to_string(i))->sceneObject());
      return true;
    });
    engine.Get<EngineScenes>().SetSceneSource(1, "Second", [](Engine& e) {
      AddSpy(e, "Newcomer");
      return true;
    });
    ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
    engine.RunFrame(kFrame);  // starts them all
    log.Clear();
    armed = true;
    // The request is carried out at the start of the next frame, before the behaviours step.
    if (!fromAStep) engine.Get<EngineScenes>().LoadScene(1);
    engine.RunFrame(kFrame);
    engine.RunFrame(kFrame);
    EXPECT_EQ(engine.Get<EngineScenes>().activeSceneIndex(), 1);
    for (int i = 0; i < 4; ++i) {
      const std::vector<std::string> steps = log.Of("Keeper" + std::to_string(i));
      // Two frames were run since Clear, so 2 is the right count: 1 would be a skipped step, 3 a
      // doubled one.
      EXPECT_EQ(std::count(steps.begin(), steps.end(), "frame"), 2) << "Keeper" << i;
    }
    const std::vector<std::string> newcomer = log.Of("Newcomer");
    // Loaded from a step, Newcomer appears when the first frame is already under way and steps in
    // the second alone; loaded at the frame start, it steps in both.
    EXPECT_EQ(std::count(newcomer.begin(), newcomer.end(), "frame"), fromAStep ? 1 : 2);
    const std::vector<std::string> doomed = log.Of("Doomed0");
    // back() on an empty vector is undefined, so the list is checked first.
    ASSERT_FALSE(doomed.empty());
    EXPECT_EQ(doomed.back(), "destroy") << "no step after its destruction";
  }
}
}  // namespace
