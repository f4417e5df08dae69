// The type queries keep their answers between scene changes: every kind of change must show
// in the next answer, asked right after a warm one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/common/Spy.h"
#include "platform/core/Engine.h"

namespace {

// a: an active root with a Spy; b: a child of a with a Spy; c: a root without one.
struct Scene {
  // The engine has to stay the first member: members are initialised in declaration order, and the
  // initialisers of a, b and c all call it, with b also reading a's transform.
  Engine engine;
  SceneObject* a = engine.CreateObject("a");
  SceneObject* b = engine.CreateObject("b", &a->transform());
  SceneObject* c = engine.CreateObject("c");
  Scene() {
    a->AddComponent<Spy>();
    b->AddComponent<Spy>();
  }
  // Gives one entry per component found, not per object, so an object with two Spies is listed
  // twice. The order is the query's own and is not sorted here, which makes it part of what the
  // tests compare.
  std::vector<std::string> Owners(bool includeInactive) {
    std::vector<std::string> out;
    for (Spy* s : engine.FindObjectsOfType<Spy>(includeInactive)) out.push_back(s->sceneObject().Name());
    return out;
  }
  std::string First(bool includeInactive) {
    Spy* s = engine.FindFirstObjectOfType<Spy>(includeInactive);
    return s ? s->sceneObject().Name() : "none";
  }
};

using Names = std::vector<std::string>;

struct Change {
  const char* name;
  std::function<void(Scene&)> apply;
  Names active, all;  // owners found without and with inactive objects
};

// Each row runs on a fresh Scene, so rows do not build on each other and can be added or reordered
// freely.
const Change kChanges[] = {
    {"a new object with the type",
     [](Scene& s) { s.engine.CreateObject("d")->AddComponent<Spy>(); },
     {"a", "b", "d"},
     {"a", "b", "d"}},
    {"the type added to an object", [](Scene& s) { s.c->AddComponent<Spy>(); }, {"a", "b", "c"}, {"a", "b", "c"}},
    {"a second one on the same object", [](Scene& s) { s.a->AddComponent<Spy>(); }, {"a", "a", "b"}, {"a", "a", "b"}},
    {"a component destroyed",
     [](Scene& s) {
       // The frame step after Destroy belongs to the change: the expected lists describe the scene
       // once that frame has run, and the row says nothing about the time between the two calls.
       s.engine.Destroy(s.b->GetComponent<Spy>());
       s.engine.RunFrame(0.02f);
     },
     {"a"},
     {"a"}},
    {"an object destroyed with its child",
     [](Scene& s) {
       // b goes with its parent a, so both lists are empty and First gives "none".
       s.engine.Destroy(s.a);
       s.engine.RunFrame(0.02f);
     },
     {},
     {}},
    {"the parent deactivated", [](Scene& s) { s.a->SetActive(false); }, {}, {"a", "b"}},
    {"the child deactivated", [](Scene& s) { s.b->SetActive(false); }, {"a"}, {"a", "b"}},
    {"moved under an inactive parent",
     [](Scene& s) {
       // b keeps its own active flag here; it leaves the active list only because its new parent
       // is inactive.
       s.c->SetActive(false);
       s.b->transform().SetParent(&s.c->transform());
     },
     {"a"},
     {"a", "b"}},
    {"moved out from under an inactive parent",
     [](Scene& s) {
       // Deactivating a hides b as well. The move to the active c brings b back while a stays
       // hidden, hence {"b"} without inactive objects and {"a", "b"} with them.
       s.a->SetActive(false);
       s.b->transform().SetParent(&s.c->transform());
     },
     {"b"},
     {"a", "b"}},
    {"made internal", [](Scene& s) { s.a->SetHideFlags(SceneObject::kHideInHierarchy); }, {"b"}, {"b"}},
};

TEST(TypeQuery, EveryKindOfSceneChangeShowsInTheNextAnswer) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.name);
    Scene s;
    // Warm: both answers kept, and asked twice they stay the same.
    ASSERT_EQ(s.Owners(false), (Names{"a", "b"}));
    ASSERT_EQ(s.Owners(true), (Names{"a", "b"}));
    ASSERT_EQ(s.Owners(false), (Names{"a", "b"}));
    ASSERT_EQ(s.First(false), "a");
    // Read after the warm queries, so a difference further down can only come from the change
    // itself.
    const uint64_t version = s.engine.sceneVersion();
    change.apply(s);
    EXPECT_NE(s.engine.sceneVersion(), version);
    EXPECT_EQ(s.Owners(false), change.active);
    EXPECT_EQ(s.Owners(true), change.all);
    // The single-object query must agree with the front of the list query, also when the list is
    // empty.
    EXPECT_EQ(s.First(false), change.active.empty() ? "none" : change.active.front());
    EXPECT_EQ(s.First(true), change.all.empty() ? "none" : change.all.front());
  }
}

// The counterpart of the table above: a changed position, a changed scale and a frame step must
// leave the scene version alone, and the query must return the same pointers in the same order.
TEST(TypeQuery, MovingAndFrameStepsKeepTheAnswer) {
  Scene s;
  const std::vector<Spy*> before = s.engine.FindObjectsOfType<Spy>();
  const uint64_t version = s.engine.sceneVersion();
  s.a->transform().SetPosition({1, 2, 3});
  s.b->transform().SetLocalScale({2, 2, 2});
  s.engine.RunFrame(0.02f);
  EXPECT_EQ(s.engine.sceneVersion(), version);
  EXPECT_EQ(s.engine.FindObjectsOfType<Spy>(), before);
}

TEST(TypeQuery, EachTypeHasItsOwnAnswer) {
  Scene s;
  EXPECT_EQ(s.engine.FindObjectsOfType<Spy>().size(), 2u);
  // Each of the three objects has a Transform, while only a and b carry a Spy. Spy also counts as
  // a Behaviour, so the base type gives 2 as well.
  EXPECT_EQ(s.engine.FindObjectsOfType<Transform>().size(), 3u);
  EXPECT_EQ(s.engine.FindObjectsOfType<Behaviour>().size(), 2u);
  s.c->AddComponent<Spy>();
  // The new Spy must show in the answer for its base type too, while the Transform count stays at
  // 3.
  EXPECT_EQ(s.engine.FindObjectsOfType<Behaviour>().size(), 3u);
  EXPECT_EQ(s.engine.FindObjectsOfType<Transform>().size(), 3u);
  EXPECT_EQ(s.engine.FindObjectsOfType<Spy>().size(), 3u);
}

}  // namespace
