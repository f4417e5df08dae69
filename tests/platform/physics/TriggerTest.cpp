// Trigger contacts: a kinematic body with a box walks through a trigger box, one unit per step.
#include <gtest/gtest.h>

#include "tests/common/Spy.h"
#include "platform/core/Engine.h"

namespace {
// Drives a scene through real engine frames and checks which contact steps each object hears, and
// in what order. The fixture sets up a still trigger box and a box that walks through it but adds
// no body, so each test decides which object gets one. Tests then run a number of frames and
// compare the log, filtered by step kind, with an exact list. The last test builds its own engine
// for each case, because it destroys one of the two objects during the contact.
constexpr float kFrame = 0.02f;

/// Moves its object one unit along +z in every physics step.
class Walker : public Behaviour {
  MR_OBJECT(Walker, Behaviour)
 public:
  void OnPhysicsStep() override { transform().Translate({0, 0, 1}, true); }
};

class Triggers : public ::testing::Test {
 protected:
  // Trigger box of size 2 at the origin; the walker's unit box starts at z = -5, so the boxes
  // overlap after steps 4, 5 and 6 (z = -1, 0, 1) and part after step 7.
  Triggers() {
    // Some tests compare an object's whole log, so per-frame tick entries would break the exact
    // match.
    log.recordTicks = false;
    gate = AddSpy(engine, "Gate");
    auto* box = gate->sceneObject().AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    walker = AddSpy(engine, "Walker");
    walker->sceneObject().AddComponent<Walker>();
    walker->sceneObject().AddComponent<BoxCollider>();
    walker->transform().SetPosition({0, 0, -5});
  }
  Body* GiveBody(Spy* spy) { return spy->sceneObject().AddComponent<Body>(); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
  }
  Engine engine;
  StepLog log;
  Spy* gate;
  Spy* walker;
};

TEST_F(Triggers, EnterStayExitOverSeveralStepsOnBothSides) {
  GiveBody(walker);
  std::vector<std::pair<uint64_t, std::string>> seen;
  walker->onStep = [&](Spy&, const std::string& step) {
    // Contact steps carry the other object's name after a colon; plain ones such as "start" have
    // none and are skipped.
    if (step.find(':') != std::string::npos) seen.emplace_back(engine.frameCount(), step);
  };
  Run(10);
  // At frame 3 the walker is at z = -2 and its front face at -1.5, short of the gate's face at -1.
  // At frame 7 it is at z = 2, its rear face at 1.5, past the gate's at 1.
  const std::vector<std::pair<uint64_t, std::string>> expected{
      {4, "enter:Gate"}, {5, "stay:Gate"}, {6, "stay:Gate"}, {7, "exit:Gate"}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(log.Of("Gate"), (std::vector<std::string>{"create", "enable", "start", "enter:Walker", "stay:Walker",
                                                      "stay:Walker", "exit:Walker"}));
}

TEST_F(Triggers, NoEventsWithoutABodyOnEitherSide) {
  Run(10);
  EXPECT_TRUE(log.Only({"enter", "stay", "exit"}).empty());
}

TEST_F(Triggers, BodyOnTheTriggerSideIsEnough) {
  GiveBody(gate);
  Run(10);
  EXPECT_EQ(
      log.Only({"enter", "exit"}),
      (Steps{{"Gate", "enter:Walker"}, {"Walker", "enter:Gate"}, {"Gate", "exit:Walker"}, {"Walker", "exit:Gate"}}));
}

TEST_F(Triggers, TwoPlainCollidersNeverTrigger) {
  GiveBody(walker);
  // The walker keeps its body, so the missing trigger flag alone must silence the contact.
  gate->sceneObject().GetComponent<BoxCollider>()->isTrigger = false;
  Run(10);
  EXPECT_TRUE(log.Only({"enter", "stay", "exit"}).empty());
}

TEST_F(Triggers, BodyOnAnAncestorHearsItsChildsContacts) {
  Spy* rider = AddSpy(engine, "Rider");
  GiveBody(rider);
  walker->transform().SetParent(&rider->transform());
  Run(5);
  // The gate is told of the collider's object, not of the parent that holds the body.
  EXPECT_EQ(log.Only({"enter"}), (Steps{{"Gate", "enter:Walker"}, {"Walker", "enter:Gate"}, {"Rider", "enter:Gate"}}));
}

TEST_F(Triggers, DeactivatingInsideSendsExitToTheOtherSide) {
  GiveBody(walker);
  Run(5);
  walker->sceneObject().SetActive(false);
  // Five frames leave the walker at z = 0, inside the gate. Clearing after the deactivation means
  // the exit must arrive in the next frame to be counted.
  log.Clear();
  Run(1);
  EXPECT_EQ(log.Only({"enter", "stay", "exit"}), (Steps{{"Gate", "exit:Walker"}}));
}

TEST_F(Triggers, DestroyingInsideEnterIsSafe) {
  struct Case {
    const char* name;
    bool immediate;
    bool destroyGate;
  };
  static constexpr Case kCases[] = {{"deferred walker", false, false},
                                    {"immediate walker", true, false},
                                    {"deferred gate", false, true},
                                    {"immediate gate", true, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Engine local;
    StepLog steps;
    steps.recordTicks = false;
    Spy* g = AddSpy(local, "Gate");
    auto* box = g->sceneObject().AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    Spy* w = AddSpy(local, "Walker");
    w->sceneObject().AddComponent<Walker>();
    w->sceneObject().AddComponent<BoxCollider>();
    w->sceneObject().AddComponent<Body>();
    w->transform().SetPosition({0, 0, -5});
    Spy* victim = c.destroyGate ? g : w;
    Handle<SceneObject> hv(&victim->sceneObject());
    // The first side to hear of the contact destroys the victim.
    auto killer = [&](Spy&, const std::string& step) {
      // The handle turns false once the victim is gone, so a later enter doesn't destroy it again.
      if (step.rfind("enter:", 0) != 0 || !hv) return;
      if (c.immediate) local.DestroyImmediate(hv.Get());
      else local.Destroy(hv.Get());
    };
    g->onStep = killer;
    w->onStep = killer;
    // Ten frames run past step 7, where a contact still alive would have reported its exit.
    for (int i = 0; i < 10; ++i) local.RunFrame(kFrame);
    EXPECT_FALSE(hv);
    EXPECT_EQ(local.ObjectCount(), 1u);
    EXPECT_EQ(steps.Only({"stay", "exit"}).size(), 0u) << "a destroyed side ends the contact silently";
    EXPECT_EQ(steps.Only({"destroy"}).size(), 1u);
  }
}
}  // namespace
