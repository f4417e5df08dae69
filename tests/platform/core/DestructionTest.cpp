// Deferred and immediate destruction and handles to destroyed objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/common/Spy.h"

namespace {
constexpr float kFrame = 0.02f;

class Destruction : public ::testing::Test {
 protected:
  // Keeps the per-frame steps out of the log so that the expected lists hold just life-cycle
  // steps. The onStep callbacks still receive "frame".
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
    // The first RunFrame makes the count 1, so the request is made in the middle of the second
    // frame.
    if (step == "frame" && engine.frameCount() == 2) engine.Destroy(&s.sceneObject());
  };
  watcher->onStep = [&](Spy&, const std::string& step) {
    // Between the request and the end of the frame both handles still resolve, and the object
    // already reports that its destruction was asked for.
    if (step == "frame" && engine.frameCount() == 2) seenAlive = hp && hc && hp->IsDestroyRequested();
  };
  engine.RunFrame(kFrame);
  log.Clear();
  engine.RunFrame(kFrame);
  EXPECT_TRUE(seenAlive) << "the object stays until the frame ends";
  // The whole subtree is disabled before any of it is destroyed, and in both passes the child
  // comes before its parent.
  EXPECT_EQ(log.steps, (Steps{{"C", "disable"}, {"P", "disable"}, {"C", "destroy"}, {"P", "destroy"}}));
  EXPECT_FALSE(hp);
  EXPECT_TRUE(hc == nullptr);
  // The watcher's object is the one left.
  EXPECT_EQ(engine.ObjectCount(), 1u);
}

TEST_F(Destruction, ImmediateDestructionRunsStepsInsideTheCall) {
  Spy* parent = AddSpy(engine, "P");
  AddSpy(engine, "C", &parent->transform());
  Handle<Spy> h(parent);
  engine.DestroyImmediate(&parent->sceneObject());
  EXPECT_EQ(log.steps, (Steps{{"P", "create"},
                              {"P", "enable"},
                              {"C", "create"},
                              {"C", "enable"},
                              {"C", "disable"},
                              {"P", "disable"},
                              {"C", "destroy"},
                              {"P", "destroy"}}));
  EXPECT_TRUE(h == nullptr);
  EXPECT_EQ(engine.ObjectCount(), 0u);
  engine.RunFrame(kFrame);
}

TEST_F(Destruction, DestroyingTwiceRunsTheStepsOnce) {
  Spy* spy = AddSpy(engine, "A");
  engine.Destroy(&spy->sceneObject());
  // The first request is still pending here, so the second one meets an object that is already
  // marked.
  engine.Destroy(&spy->sceneObject());
  engine.RunFrame(kFrame);
  EXPECT_EQ(log.Only({"destroy"}).size(), 1u);
}

TEST_F(Destruction, DestroyingOneComponentKeepsTheObject) {
  Spy* spy = AddSpy(engine, "A");
  SceneObject* obj = &spy->sceneObject();
  Handle<Spy> h(spy);
  engine.Destroy(spy);
  // Removing a component is deferred like removing an object: the handle holds until the frame
  // ends.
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
  // The request is refused with an error, and the object is still there after a full frame.
  EXPECT_TRUE(cap.Has(LogLevel::Error, "A transform cannot be destroyed on its own; destroy its scene object"));
  EXPECT_EQ(engine.FindObject("A"), obj);
}

TEST_F(Destruction, DestroyStepThatDestroysItsParentIsSafe) {
  Spy* parent = AddSpy(engine, "P");
  Spy* child = AddSpy(engine, "C", &parent->transform());
  child->onStep = [&](Spy& s, const std::string& step) {
    // While C is being destroyed its step destroys P, whose own teardown would reach C again. The
    // list below shows that each still gets its destroy step once.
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
  EXPECT_EQ(log.steps,
            (Steps{{"P", "disable"}, {"A", "disable"}, {"A", "disable"}, {"A", "destroy"}, {"A", "destroy"}}));
  EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(Destruction, HandlesStayTrueAcrossManySlotsAndTheirReuse) {
  // Enough objects for several pages of slots, every third destroyed and its slot reused.
  constexpr int kCount = 1500;
  std::vector<SceneObject*> objects;
  std::vector<Handle<SceneObject>> handles;
  for (int i = 0; i < kCount; ++i) {
    objects.push_back(engine.CreateObject("o" + std::to_string(i)));
    handles.emplace_back(objects.back());
  }
  for (int i = 0; i < kCount; i += 3) engine.DestroyImmediate(objects[size_t(i)]);
  std::vector<SceneObject*> again;
  std::vector<Handle<SceneObject>> againHandles;
  for (int i = 0; i < kCount; ++i) {  // the freed slots first, then new ones past the old end
    again.push_back(engine.CreateObject("n" + std::to_string(i)));
    againHandles.emplace_back(again.back());
  }
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    if (i % 3 == 0)
      EXPECT_EQ(handles[size_t(i)].Get(), nullptr) << "a destroyed object's handle sees its slot's new one";
    else EXPECT_EQ(handles[size_t(i)].Get(), objects[size_t(i)]);
    EXPECT_EQ(againHandles[size_t(i)].Get(), again[size_t(i)]);
  }
  // Destroyed twice over: the slots' second reuse still tells old handles apart.
  for (SceneObject* o : again) engine.DestroyImmediate(o);
  SceneObject* last = engine.CreateObject("last");
  for (const Handle<SceneObject>& h : againHandles) EXPECT_EQ(h.Get(), nullptr);
  EXPECT_EQ(Handle<SceneObject>(last).Get(), last);
}
}  // namespace

// A destruction asked for and then done at once (a scene load, a parent destroyed now) leaves
// nothing behind in the queue: the objects made after it, which may take its memory, outlive
// the frame's end. Once the queue kept the bare pointer, and the newcomer at that address went
// in its place: which object that was depended on what was made and freed before.
TEST_F(Destruction, AnAskedForDestructionDoneAtOnceTakesNoLaterObjectWithIt) {
  struct Case {
    const char* name;
    bool component;  // a component of the object is asked for, not the object
  };
  static constexpr Case kCases[] = {{"an object", false}, {"a component", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Spy* gone = AddSpy(engine, "Gone");
    if (c.component) engine.Destroy(gone);
    else engine.Destroy(&gone->sceneObject());
    engine.DestroyImmediate(&gone->sceneObject());
    std::vector<Handle<Spy>> later;
    for (int i = 0; i < 16; ++i) later.emplace_back(AddSpy(engine, "Later" + std::to_string(i)));
    engine.RunFrame(kFrame);
    for (size_t i = 0; i < later.size(); ++i) EXPECT_TRUE(later[i]) << "Later" << i << " was destroyed";
    EXPECT_EQ(log.Only({"destroy"}), (Steps{{"Gone", "destroy"}}));
    for (const Handle<Spy>& h : later) engine.DestroyImmediate(&h->sceneObject());
    log.Clear();
  }
}
