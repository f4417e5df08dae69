// The lifecycle order, written down once per situation and compared step by step.
#include <gtest/gtest.h>

#include "tests/common/Spy.h"
#include "platform/core/Engine.h"

namespace {
// Spy behaviours write their steps into a shared log, and the tests compare that log with the full
// expected order. Situations are built by creating, enabling, parenting or destroying objects
// between frames, or from inside a step through the onStep callback. Several tests clear the log
// or stop recording ticks once the setup is done, so the comparison covers just the change being
// tested.
constexpr float kFrame = 0.02f;  // one physics step per frame at the default step length

class Lifecycle : public ::testing::Test {
 protected:
  Engine engine;
  StepLog log;
};

TEST_F(Lifecycle, OneObjectRunsEveryStepInOrder) {
  Spy* spy = AddSpy(engine, "A");
  spy->onStep = [this](Spy& s, const std::string& step) {
    // Destruction is asked for in the middle of the second frame. The disable and destroy steps
    // follow that frame's tick, and the third frame adds nothing.
    if (step == "frame" && engine.frameCount() == 2) engine.Destroy(&s.sceneObject());
  };
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  const Steps expected{{"A", "create"},  {"A", "enable"}, {"A", "start"},   {"A", "physics"}, {"A", "frame"},
                       {"A", "physics"}, {"A", "frame"},  {"A", "disable"}, {"A", "destroy"}};
  EXPECT_EQ(log.steps, expected);
}

TEST_F(Lifecycle, StartRunsOnceAcrossDisableAndEnable) {
  Spy* spy = AddSpy(engine, "A");
  engine.RunFrame(kFrame);
  // From here the physics and frame steps are left out, so the single pair in the expected list
  // comes from the first frame.
  log.recordTicks = false;
  spy->SetEnabled(false);
  engine.RunFrame(kFrame);
  spy->SetEnabled(true);
  engine.RunFrame(kFrame);
  EXPECT_EQ(log.Of("A"),
            (std::vector<std::string>{"create", "enable", "start", "physics", "frame", "disable", "enable"}));
}

TEST_F(Lifecycle, DisabledBehaviourGetsNoTicks) {
  Spy* spy = AddSpy(engine, "A");
  spy->SetEnabled(false);
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  // The behaviour was disabled before its first frame, so start has not run. It stays owed until
  // the first frame in which the behaviour is enabled.
  EXPECT_EQ(log.Of("A"), (std::vector<std::string>{"create", "enable", "disable"}));
  spy->SetEnabled(true);
  engine.RunFrame(kFrame);
  EXPECT_EQ(log.Of("A"),
            (std::vector<std::string>{"create", "enable", "disable", "enable", "start", "physics", "frame"}));
}

TEST_F(Lifecycle, CreationBatchRunsAllCreatesThenAllEnablesInCreationOrder) {
  engine.BeginCreation();
  Spy* root = AddSpy(engine, "Root");
  AddSpy(engine, "Child", &root->transform());
  Spy* second = AddSpy(engine, "Second");
  AddSpy(engine, "Grandchild", &second->transform());
  EXPECT_TRUE(log.steps.empty()) << "nothing runs before the batch ends";
  engine.EndCreation();
  // With a batch, the last object is created before the first is enabled, so an enable step can
  // rely on the whole batch having been created.
  const Steps expected{{"Root", "create"}, {"Child", "create"}, {"Second", "create"}, {"Grandchild", "create"},
                       {"Root", "enable"}, {"Child", "enable"}, {"Second", "enable"}, {"Grandchild", "enable"}};
  EXPECT_EQ(log.steps, expected);
  log.Clear();
  engine.RunFrame(kFrame);
  EXPECT_EQ(log.Only({"start"}),
            (Steps{{"Root", "start"}, {"Child", "start"}, {"Second", "start"}, {"Grandchild", "start"}}));
}

TEST_F(Lifecycle, DeactivatingAParentReachesEveryActiveDescendant) {
  Spy* parent = AddSpy(engine, "P");
  Spy* child = AddSpy(engine, "C", &parent->transform());
  AddSpy(engine, "G", &child->transform());
  Spy* off = AddSpy(engine, "Off", &parent->transform());
  // Off is switched off by its own flag before the log is cleared, so it must stay silent when its
  // parent goes off and comes back.
  off->sceneObject().SetActive(false);
  engine.RunFrame(kFrame);
  log.Clear();
  log.recordTicks = false;

  parent->sceneObject().SetActive(false);
  // The parent comes first and then its descendants downwards, for disabling as well as for
  // enabling.
  EXPECT_EQ(log.steps, (Steps{{"P", "disable"}, {"C", "disable"}, {"G", "disable"}}));
  EXPECT_FALSE(child->isActiveAndEnabled());
  log.Clear();
  engine.RunFrame(kFrame);
  EXPECT_TRUE(log.steps.empty()) << "inactive objects get no steps";

  parent->sceneObject().SetActive(true);
  EXPECT_EQ(log.steps, (Steps{{"P", "enable"}, {"C", "enable"}, {"G", "enable"}}));
  EXPECT_FALSE(off->sceneObject().activeInHierarchy());
}

TEST_F(Lifecycle, ObjectCreatedInactiveIsCreatedWhenFirstActivated) {
  SceneObject* obj = engine.CreateObject("Late");
  obj->SetActive(false);
  // The object is already inactive when the behaviour is added, which is what holds back its
  // create step.
  obj->AddComponent<Spy>();
  Spy* child = AddSpy(engine, "LateChild", &obj->transform());
  engine.RunFrame(kFrame);
  EXPECT_TRUE(log.steps.empty());
  EXPECT_FALSE(child->isActiveAndEnabled());

  obj->SetActive(true);
  // Outside a batch an object is created and enabled before its child is created, unlike the order
  // after EndCreation.
  EXPECT_EQ(log.steps,
            (Steps{{"Late", "create"}, {"Late", "enable"}, {"LateChild", "create"}, {"LateChild", "enable"}}));
  obj->SetActive(false);
  obj->SetActive(true);
  // One creation for Late and one for LateChild; the second activation adds none.
  EXPECT_EQ(log.Only({"create"}).size(), 2u) << "creation runs once per behaviour";
}

TEST_F(Lifecycle, InactiveObjectInACreationBatchWaitsForActivation) {
  engine.BeginCreation();
  Spy* a = AddSpy(engine, "A");
  Spy* b = AddSpy(engine, "B");
  // Inside the batch B's create step has not run yet, so EndCreation has to pass over it.
  b->sceneObject().SetActive(false);
  engine.EndCreation();
  EXPECT_EQ(log.steps, (Steps{{"A", "create"}, {"A", "enable"}}));
  b->sceneObject().SetActive(true);
  EXPECT_EQ(log.Of("B"), (std::vector<std::string>{"create", "enable"}));
  EXPECT_TRUE(a->isActiveAndEnabled());
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveObjectDisables) {
  Spy* a = AddSpy(engine, "A");
  SceneObject* hidden = engine.CreateObject("Hidden");
  hidden->SetActive(false);
  // A's own active flag is untouched. The inactive parent alone takes it out of the active
  // hierarchy, and moving back to the root restores it.
  a->transform().SetParent(&hidden->transform());
  EXPECT_EQ(log.Of("A"), (std::vector<std::string>{"create", "enable", "disable"}));
  a->transform().SetParent(nullptr);
  EXPECT_EQ(log.Of("A").back(), "enable");
}

TEST_F(Lifecycle, ObjectsAddedDuringAFrameStartOnTheNextFrame) {
  Spy* maker = AddSpy(engine, "Maker");
  maker->onStep = [this](Spy&, const std::string& step) {
    // The frame check makes exactly one object. Its create and enable steps run at once, but start
    // waits for frame 2 even though frame 1 is still going on.
    if (step == "frame" && engine.frameCount() == 1) AddSpy(engine, "Made");
  };
  engine.RunFrame(kFrame);
  EXPECT_EQ(log.Of("Made"), (std::vector<std::string>{"create", "enable"}));
  engine.RunFrame(kFrame);
  EXPECT_EQ(log.Of("Made"), (std::vector<std::string>{"create", "enable", "start", "physics", "frame"}));
}
}  // namespace
