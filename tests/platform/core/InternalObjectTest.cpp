// Internal objects (hidden from the hierarchy) are the engine's own: scene queries do not see
// them, while they keep their steps and die with the scene like any other object.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/Engine.h"
#include "tests/common/Spy.h"
#include "platform/data/EngineScenes.h"

namespace {

// A table of scene queries is run against one object, first ordinary and then hidden from the
// hierarchy, and a query must find it exactly when it is not hidden. A second test follows a
// hidden object through its steps and a scene change. Both set the hide flag after creating the
// object, and the first one also after giving it its tag and component.
struct Query {
  const char* name;
  std::function<bool(Engine&, SceneObject&)> finds;
};

template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// An entry answers whether the query returned this very object, by comparing pointers.
// GetComponent asks the object itself, so the expected pointer is at hand for a hidden object too.
const Query kQueries[] = {
    {"FindObject", [](Engine& e, SceneObject& o) { return e.FindObject("host") == &o; }},
    {"FindWithTag", [](Engine& e, SceneObject& o) { return e.FindWithTag("HostTag") == &o; }},
    {"FindFirstObjectOfType",
     [](Engine& e, SceneObject& o) { return e.FindFirstObjectOfType<Spy>() == o.GetComponent<Spy>(); }},
    {"FindFirstObjectOfType inactive included",
     [](Engine& e, SceneObject& o) { return e.FindFirstObjectOfType<Spy>(true) == o.GetComponent<Spy>(); }},
    {"FindObjectsOfType",
     [](Engine& e, SceneObject& o) { return Contains(e.FindObjectsOfType<Transform>(), &o.transform()); }},
    {"FindObjectsOfType inactive included",
     [](Engine& e, SceneObject& o) { return Contains(e.FindObjectsOfType<Spy>(true), o.GetComponent<Spy>()); }},
    {"RootObjects", [](Engine& e, SceneObject& o) { return Contains(e.RootObjects(), &o); }},
};

TEST(InternalObject, SceneQueriesSkipItAndOnlyIt) {
  for (const Query& q : kQueries) {
    // The ordinary case is the control: it proves the query can find the host, so a miss in the
    // internal case comes from the flag.
    for (bool internal : {false, true}) {
      SCOPED_TRACE(std::string(q.name) + (internal ? " internal" : " ordinary"));
      Engine engine;
      SceneObject* o = engine.CreateObject("host");
      o->SetTag("HostTag");
      o->AddComponent<Spy>();
      if (internal) o->SetHideFlags(SceneObject::kHideInHierarchy);
      EXPECT_EQ(o->IsInternal(), internal);
      EXPECT_EQ(q.finds(engine, *o), !internal);
    }
  }
}

TEST(InternalObject, KeepsItsStepsAndGoesWithTheScene) {
  StepLog log;
  Engine engine;
  engine.Get<EngineScenes>().SetSceneSource(0, "one", [](Engine&) { return true; });
  engine.Get<EngineScenes>().SetSceneSource(1, "two", [](Engine&) { return true; });
  // Scene 0 is loaded before the host is made, so that the later load of scene 1 has a scene to
  // replace.
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  SceneObject* o = engine.CreateObject("host");
  o->SetHideFlags(SceneObject::kHideInHierarchy);
  o->AddComponent<Spy>();
  // The handle can be tested after the object is gone, which the raw pointer o cannot.
  Handle<SceneObject> h(o);
  engine.RunFrame(0.02f);
  EXPECT_EQ(log.Of("host"), (std::vector<std::string>{"create", "enable", "start", "physics", "frame"}));
  engine.Get<EngineScenes>().LoadScene(1);
  engine.RunFrame(0.02f);
  EXPECT_FALSE(h);
}

}  // namespace
