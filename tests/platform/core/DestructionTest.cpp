// Deferred and immediate destruction, handles to destroyed objects, and scene loads.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/common/Spy.h"

namespace {
constexpr float kFrame = 0.02f;

class Destruction : public ::testing::Test {
 protected:
  Destruction() { log.recordTicks = false; }
  Engine engine;
  StepLog log;
};

TEST_F(Destruction, DeferredDestructionWaitsForTheEndOfTheFrame) {
  Spy* parent = AddSpy(engine, "P");
  Spy* child = AddSpy(engine, "C", &parent->transform());
  Spy* watcher = AddSpy(engine, "W");  // steps after P in the same frame
  Handle<SceneObject> hp(&parent->sceneObject());
  Handle<Spy> hc(child);
  bool seenAlive = false;
  parent->onStep = [&](Spy& s, const std::string& step) {
    if (step == "frame" && engine.frameCount() == 2) engine.Destroy(&s.sceneObject());
  };
  watcher->onStep = [&](Spy&, const std::string& step) {
    if (step == "frame" && engine.frameCount() == 2) seenAlive = hp && hc && hp->IsDestroyRequested();
  };
  engine.RunFrame(kFrame);
  log.Clear();
  engine.RunFrame(kFrame);
  EXPECT_TRUE(seenAlive) << "the object stays until the frame ends";
  EXPECT_EQ(log.steps, (Steps{{"C", "disable"}, {"P", "disable"}, {"C", "destroy"}, {"P", "destroy"}}));
  EXPECT_FALSE(hp);
  EXPECT_TRUE(hc == nullptr);
  EXPECT_EQ(engine.ObjectCount(), 1u);
}

TEST_F(Destruction, ImmediateDestructionRunsStepsInsideTheCall) {
  Spy* parent = AddSpy(engine, "P");
  AddSpy(engine, "C", &parent->transform());
  Handle<Spy> h(parent);
  engine.DestroyImmediate(&parent->sceneObject());
  EXPECT_EQ(log.steps, (Steps{{"P", "create"}, {"P", "enable"}, {"C", "create"}, {"C", "enable"},
                              {"C", "disable"}, {"P", "disable"}, {"C", "destroy"}, {"P", "destroy"}}));
  EXPECT_TRUE(h == nullptr);
  EXPECT_EQ(engine.ObjectCount(), 0u);
  engine.RunFrame(kFrame);
}

TEST_F(Destruction, DestroyingTwiceRunsTheStepsOnce) {
  Spy* spy = AddSpy(engine, "A");
  engine.Destroy(&spy->sceneObject());
  engine.Destroy(&spy->sceneObject());
  engine.RunFrame(kFrame);
  EXPECT_EQ(log.Only({"destroy"}).size(), 1u);
}

TEST_F(Destruction, DestroyingOneComponentKeepsTheObject) {
  Spy* spy = AddSpy(engine, "A");
  SceneObject* obj = &spy->sceneObject();
  Handle<Spy> h(spy);
  engine.Destroy(spy);
  EXPECT_TRUE(h);
  engine.RunFrame(kFrame);
  EXPECT_FALSE(h);
  EXPECT_EQ(obj->GetComponent<Spy>(), nullptr);
  EXPECT_EQ(log.Of("A").back(), "destroy");
  EXPECT_EQ(engine.FindObject("A"), obj);
}

TEST_F(Destruction, TransformCannotBeDestroyedAlone) {
  SceneObject* obj = engine.CreateObject("A");
  LogCapture cap;
  engine.Destroy(&obj->transform());
  engine.RunFrame(kFrame);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "A transform cannot be destroyed on its own; destroy its scene object"));
  EXPECT_EQ(engine.FindObject("A"), obj);
}

TEST_F(Destruction, DestroyStepThatDestroysItsParentIsSafe) {
  Spy* parent = AddSpy(engine, "P");
  Spy* child = AddSpy(engine, "C", &parent->transform());
  child->onStep = [&](Spy& s, const std::string& step) {
    if (step == "destroy") engine.DestroyImmediate(&s.transform().parent()->sceneObject());
  };
  engine.DestroyImmediate(&child->sceneObject());
  EXPECT_EQ(log.Only({"destroy"}), (Steps{{"C", "destroy"}, {"P", "destroy"}}));
  EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(Destruction, DisableStepThatDestroysItsObjectDuringDeactivationIsSafe) {
  Spy* parent = AddSpy(engine, "P");
  Spy* first = AddSpy(engine, "A", &parent->transform());
  first->sceneObject().AddComponent<Spy>();
  first->onStep = [&](Spy& s, const std::string& step) {
    if (step == "disable") engine.DestroyImmediate(&s.sceneObject());
  };
  log.Clear();
  parent->sceneObject().SetActive(false);
  EXPECT_EQ(log.steps, (Steps{{"P", "disable"}, {"A", "disable"}, {"A", "disable"}, {"A", "destroy"}, {"A", "destroy"}}));
  EXPECT_EQ(parent->transform().childCount(), 0);
}

class SceneLoads : public Destruction {
 protected:
  SceneLoads() {
    engine.SetSceneSource(0, "First", [](Engine& e) {
      AddSpy(e, "Keeper");
      AddSpy(e, "Child", &AddSpy(e, "Parent")->transform());
      return true;
    });
    engine.SetSceneSource(1, "Second", [](Engine& e) {
      AddSpy(e, "Newcomer");
      return true;
    });
  }
};

TEST_F(SceneLoads, SurvivorsKeepTheirStateAndOthersAreDestroyed) {
  ASSERT_TRUE(engine.LoadSceneNow(0));
  SceneObject* keeper = engine.FindObject("Keeper");
  ASSERT_NE(keeper, nullptr);
  engine.MarkSurvivesLoad(keeper);
  keeper->SetTag("Kept");
  engine.RunFrame(kFrame);
  log.Clear();

  engine.LoadScene(1);
  EXPECT_EQ(engine.FindObject("Parent")->Name(), "Parent") << "a requested load waits for the next frame";
  engine.RunFrame(kFrame);
  EXPECT_EQ(log.Only({"disable", "destroy", "create"}),
            (Steps{{"Child", "disable"}, {"Parent", "disable"}, {"Child", "destroy"}, {"Parent", "destroy"},
                   {"Newcomer", "create"}}));
  EXPECT_EQ(engine.FindObject("Keeper"), keeper);
  EXPECT_EQ(keeper->Tag(), "Kept");
  EXPECT_TRUE(log.Of("Keeper").empty()) << "a survivor is not created again";
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_EQ(engine.activeSceneName(), "Second");
  EXPECT_EQ(engine.ObjectCount(), 2u);
}

TEST_F(SceneLoads, OnlyRootsCanSurvive) {
  ASSERT_TRUE(engine.LoadSceneNow(0));
  SceneObject* child = engine.FindObject("Child");
  LogCapture cap;
  engine.MarkSurvivesLoad(child);
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "Only root objects survive scene loads: Child"));
  EXPECT_TRUE(engine.LoadSceneNow(1));
  EXPECT_EQ(engine.FindObject("Child"), nullptr);
  EXPECT_EQ(engine.FindObject("Keeper"), nullptr);
}

TEST_F(SceneLoads, ChildrenOfASurvivorSurvive) {
  ASSERT_TRUE(engine.LoadSceneNow(0));
  engine.MarkSurvivesLoad(engine.FindObject("Parent"));
  EXPECT_TRUE(engine.LoadSceneNow(1));
  ASSERT_NE(engine.FindObject("Child"), nullptr);
  EXPECT_TRUE(engine.FindObject("Child")->SurvivesSceneLoad());
}

TEST_F(SceneLoads, UnknownBuildIndexIsAnErrorAndKeepsTheScene) {
  ASSERT_TRUE(engine.LoadSceneNow(0));
  LogCapture cap;
  EXPECT_FALSE(engine.LoadSceneNow(7));
  engine.LoadScene(-1);
  engine.RunFrame(kFrame);
  EXPECT_EQ(cap.Count(LogLevel::Error,
                      "Scene with build index 7 couldn't be loaded because it has not been added to the build settings"),
            1);
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 2u);
  EXPECT_NE(engine.FindObject("Keeper"), nullptr);
  EXPECT_EQ(engine.activeSceneIndex(), 0);
}
}  // namespace
