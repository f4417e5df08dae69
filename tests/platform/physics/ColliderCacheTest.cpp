// The caches behind the trigger pass: collider bounds, the collider's body and the broad phase
// that only looks again at what changed. Each test changes the scene the way a cache could miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "tests/common/Spy.h"

namespace {
constexpr float kFrame = 0.02f;  // one physics step per frame

// Trigger messages look like "enter:Gate", so the colon tells them from the other entries logged
// under the same name. Their order is kept, and the tests compare it.
std::vector<std::string> TriggerSteps(const StepLog& log, const std::string& name) {
  std::vector<std::string> out;
  for (const auto& s : log.Of(name))
    if (s.find(':') != std::string::npos) out.push_back(s);
  return out;
}

TEST(ColliderCache, MovedParentMovesTheChildsBounds) {
  Engine engine;
  SceneObject* parent = engine.CreateObject("Parent");
  SceneObject* child = engine.CreateObject("Child", &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  auto* box = child->AddComponent<BoxCollider>();
  box->size = {2, 2, 2};
  EXPECT_EQ(box->bounds().center, (Vector3{1, 0, 0}));  // cached from here on
  parent->transform().SetPosition({0, 0, 10});
  EXPECT_EQ(box->bounds().center, (Vector3{1, 0, 10}));
  // The parent's scale stretches the child's offset as well as its box: local x 1 becomes 3, and
  // width 2 becomes 6.
  parent->transform().SetLocalScale({3, 1, 1});
  EXPECT_EQ(box->bounds().center, (Vector3{3, 0, 10}));
  EXPECT_EQ(box->bounds().size, (Vector3{6, 2, 2}));
  // Only the collider's own value changes here and no transform moves, so a cache that watched
  // transforms alone would return the old center.
  box->center = {0, 1, 0};
  EXPECT_EQ(box->bounds().center, (Vector3{3, 1, 10}));
  box->size = {2, 4, 2};
  EXPECT_EQ(box->bounds().size, (Vector3{6, 4, 2}));
  // A grandparent's turn reaches the grandchild.
  SceneObject* top = engine.CreateObject("Top");
  parent->transform().SetParent(&top->transform(), false);
  // A quarter turn about y takes (x, z) to (z, -x), so the center (3, 1, 10) goes to (10, 1, -3).
  // The long side of 6 moves from x to z, leaving 2 on x.
  top->transform().SetRotation(Quaternion::Euler({0, 90, 0}));
  Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 10, 1e-4f);
  EXPECT_NEAR(b.center.z, -3, 1e-4f);
  EXPECT_NEAR(b.size.x, 2, 1e-4f);
  EXPECT_NEAR(b.size.z, 6, 1e-4f);
}

TEST(ColliderCache, MovedParentCarriesTheChildsColliderIntoATrigger) {
  Engine engine;
  StepLog log;
  log.recordTicks = false;
  Spy* gate = AddSpy(engine, "Gate");
  auto* trigger = gate->sceneObject().AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  gate->transform().SetPosition({0, 0, 20});
  Spy* carrier = AddSpy(engine, "Carrier");
  // The body sits on the parent and the collider on the child, so the pair exists only through the
  // collider's attached body, and moving the carrier is the only thing that moves the collider.
  carrier->sceneObject().AddComponent<Body>();
  Spy* rider = AddSpy(engine, "Rider", &carrier->transform());
  rider->sceneObject().AddComponent<BoxCollider>();
  // Several quiet frames let the bounds be cached at the old place before the parent moves.
  for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
  EXPECT_TRUE(TriggerSteps(log, "Rider").empty());
  carrier->transform().SetPosition({0, 0, 20});  // only the parent moves
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  carrier->transform().SetPosition({0, 0, 0});
  engine.RunFrame(kFrame);
  // Both objects hear the same three messages: the rider because it holds the collider, the
  // carrier because it holds the body that collider belongs to.
  EXPECT_EQ(TriggerSteps(log, "Rider"), (std::vector<std::string>{"enter:Gate", "stay:Gate", "exit:Gate"}));
  EXPECT_EQ(TriggerSteps(log, "Carrier"), (std::vector<std::string>{"enter:Gate", "stay:Gate", "exit:Gate"}));
}

TEST(ColliderCache, ReparentedColliderReportsTheNewBody) {
  Engine engine;
  StepLog log;
  log.recordTicks = false;
  Spy* first = AddSpy(engine, "First");
  Body* firstBody = first->sceneObject().AddComponent<Body>();
  Spy* second = AddSpy(engine, "Second");
  Body* secondBody = second->sceneObject().AddComponent<Body>();
  // Nothing in this test is moved away from the origin, so the sensor and the gate overlap
  // throughout and only the choice of body changes.
  Spy* sensor = AddSpy(engine, "Sensor", &first->transform());
  auto* box = sensor->sceneObject().AddComponent<BoxCollider>();
  Spy* gate = AddSpy(engine, "Gate");
  gate->sceneObject().AddComponent<BoxCollider>()->isTrigger = true;

  EXPECT_EQ(box->attachedBody(), firstBody);
  engine.RunFrame(kFrame);
  sensor->transform().SetParent(&second->transform());
  EXPECT_EQ(box->attachedBody(), secondBody);
  engine.RunFrame(kFrame);
  // The pair is tracked by its two colliders, not by the body. Changing parents therefore neither
  // ends nor restarts it: the first body's object hears no exit, and the second one's starts with
  // a stay.
  EXPECT_EQ(TriggerSteps(log, "First"), (std::vector<std::string>{"enter:Gate"}));
  EXPECT_EQ(TriggerSteps(log, "Second"), (std::vector<std::string>{"stay:Gate"}));

  // Its own body, then none: the cache follows bodies coming and going too.
  Body* own = sensor->sceneObject().AddComponent<Body>();
  // The nearest body wins: one on the collider's own object comes before one on its parent.
  EXPECT_EQ(box->attachedBody(), own);
  engine.DestroyImmediate(own);
  EXPECT_EQ(box->attachedBody(), secondBody);
  // The Second object stays as the parent and loses only its body, so the cached body has to be
  // dropped although the hierarchy is unchanged.
  engine.DestroyImmediate(secondBody);
  EXPECT_EQ(box->attachedBody(), nullptr);
  engine.RunFrame(kFrame);  // neither side has a body now: the pair ends
  // No frame runs while the body is added and removed, so those states in between leave no
  // message. The sensor hears one message for each of the three frames.
  EXPECT_EQ(TriggerSteps(log, "Sensor"), (std::vector<std::string>{"enter:Gate", "stay:Gate", "exit:Gate"}));
}

TEST(ColliderCache, BlockDestroyedMidRaceLeavesTheTriggerLists) {
  Engine engine;
  StepLog log;
  log.recordTicks = false;
  Spy* racer = AddSpy(engine, "Racer");
  racer->sceneObject().AddComponent<Body>();
  racer->sceneObject().AddComponent<BoxCollider>();
  std::vector<Spy*> blocks;
  for (int i = 0; i < 4; ++i) {
    Spy* b = AddSpy(engine, "Block" + std::to_string(i));
    auto* box = b->sceneObject().AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    // The blocks touch end to end along z: the first spans -1 to 1, the second 1 to 3, and so on.
    // A racer of size 1 at z 2 spans 1.5 to 2.5 and touches only the second.
    b->transform().SetPosition({0, 0, float(2 * i)});
    blocks.push_back(b);
  }
  engine.RunFrame(kFrame);  // inside Block0
  engine.Destroy(&blocks[0]->sceneObject());
  engine.RunFrame(kFrame);  // the stay of this step came before the end-of-frame destruction
  engine.RunFrame(kFrame);
  engine.Destroy(&blocks[3]->sceneObject());  // far ahead: nothing to tell
  racer->transform().SetPosition({0, 0, 2});  // into Block1 only
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  // No exit for Block0 is expected: when a collider is destroyed, its pair ends without a message.
  // That differs from losing a body or being disabled, where both colliders still exist and an
  // exit is sent.
  EXPECT_EQ(TriggerSteps(log, "Racer"),
            (std::vector<std::string>{"enter:Block0", "stay:Block0", "enter:Block1", "stay:Block1"}));
  EXPECT_EQ(TriggerSteps(log, "Block1"), (std::vector<std::string>{"enter:Racer", "stay:Racer"}));
  EXPECT_TRUE(TriggerSteps(log, "Block2").empty());
}

TEST(ColliderCache, FieldChangesBetweenStepsAreSeen) {
  Engine engine;
  StepLog log;
  log.recordTicks = false;
  Spy* racer = AddSpy(engine, "Racer");
  racer->sceneObject().AddComponent<Body>();
  auto* own = racer->sceneObject().AddComponent<BoxCollider>();
  Spy* gate = AddSpy(engine, "Gate");
  auto* box = gate->sceneObject().AddComponent<BoxCollider>();
  box->isTrigger = true;
  gate->transform().SetPosition({0, 0, 3});
  engine.RunFrame(kFrame);  // apart
  // The gate now spans z 0.5 to 5.5 and the racer -0.5 to 0.5, so the two faces just touch.
  // Touching counts as overlapping, here and in the brute-force test below.
  box->size = {1, 1, 5};    // now reaches the racer
  engine.RunFrame(kFrame);  // enter
  // Switching a collider off ends its pair with an exit, unlike destroying it.
  box->enabled = false;
  engine.RunFrame(kFrame);  // exit
  box->enabled = true;
  engine.RunFrame(kFrame);  // enter
  box->isTrigger = false;
  engine.RunFrame(kFrame);  // two plain colliders: exit
  // One trigger on either side is enough; here it is the racer's own collider while the gate's is
  // a plain one.
  own->isTrigger = true;
  engine.RunFrame(kFrame);  // enter
  own->center = {0, 0, -10};
  engine.RunFrame(kFrame);  // exit
  EXPECT_EQ(TriggerSteps(log, "Racer"), (std::vector<std::string>{"enter:Gate", "exit:Gate", "enter:Gate", "exit:Gate",
                                                                  "enter:Gate", "exit:Gate"}));
}

/// World bounds of a box straight from the transform chain, without any cache.
Bounds FreshBounds(const BoxCollider& box) {
  const Transform& t = box.transform();
  Vector3 e = box.size * 0.5f;
  // Each half edge goes through the whole chain of rotations and scales. Adding the absolute parts
  // per axis gives the half size of the enclosing world box, whatever the signs. A box of size 2
  // turned 45 degrees about y gets 0.707 + 0.707 = 1.414 on x, so its world width is 2.83.
  Vector3 ax = t.TransformVector({e.x, 0, 0}), ay = t.TransformVector({0, e.y, 0}), az = t.TransformVector({0, 0, e.z});
  Vector3 ext{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
              std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  return {t.TransformPoint(box.center), ext * 2.0f};
}

/// Many colliders moved, switched, resized and re-parented at random: every step, each object
/// hears exactly the pairs that a brute-force test of all pairs finds, with uncached values.
TEST(ColliderCache, RandomChangesMatchABruteForcePairTest) {
  Engine engine;
  StepLog log;
  log.recordTicks = false;
  // A fixed seed makes each run repeat the same changes, so a failing step number can be
  // reproduced.
  Random::InitState(7);
  constexpr int kCount = 40;
  std::vector<Spy*> spies;
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < kCount; ++i) {
    Spy* s = AddSpy(engine, "O" + std::to_string(i));
    auto* box = s->sceneObject().AddComponent<BoxCollider>();
    // Triggers fall on every third index and bodies on 1, 5, 9 and so on, which gives pairs with
    // both, one or neither. Pairs lacking a trigger or a body must stay silent.
    box->isTrigger = i % 3 == 0;
    box->size = {1, 1, Random::Range(0.5f, 3.0f)};
    if (i % 4 == 1) s->sceneObject().AddComponent<Body>();
    s->transform().SetPosition({Random::Range(-2.0f, 2.0f), 0, Random::Range(0.0f, 40.0f)});
    spies.push_back(s);
    boxes.push_back(box);
  }
  // Boxes are apart only if a strict gap separates them on some axis, so equal faces count as
  // overlapping. This has to agree with the broad phase, or boxes that just touch would give false
  // mismatches.
  auto overlap = [](const Bounds& a, const Bounds& b) {
    Vector3 amin = a.Min(), amax = a.Max(), bmin = b.Min(), bmax = b.Max();
    return !(amin.x > bmax.x || bmin.x > amax.x || amin.y > bmax.y || bmin.y > amax.y || amin.z > bmax.z ||
             bmin.z > amax.z);
  };
  // Starts at the collider's own object and climbs the parents, so the nearest body is found
  // first. Null means that no object on the way up has one.
  auto bodyOf = [](const BoxCollider* c) -> const Body* {
    for (const Transform* t = &c->transform(); t; t = t->parent())
      for (const auto& comp : t->sceneObject().Components())
        if (auto* b = dynamic_cast<const Body*>(comp.get())) return b;
    return nullptr;
  };
  // Pairs are stored as indices with the smaller first, so a pair has one form and can be looked
  // up from step to step.
  std::set<std::pair<size_t, size_t>> before;
  int events = 0;
  for (int step = 0; step < 300; ++step) {
    for (int k = 0; k < 4; ++k) {
      const size_t i = size_t(Random::Range(0, kCount));
      // Of the ten values, six move the object, and one each toggles the collider, toggles the
      // object, changes its length or changes its parent. A new parent is refused if it lies below
      // the object, since that would close a loop; then, or when the coin toss says no, the object
      // is detached instead.
      const int what = Random::Range(0, 10);
      Transform& t = spies[i]->transform();
      if (what < 6) t.Translate({0, 0, Random::Range(-1.5f, 1.5f)}, true);
      else if (what == 6) boxes[i]->enabled = !boxes[i]->enabled;
      else if (what == 7) spies[i]->sceneObject().SetActive(!spies[i]->sceneObject().activeSelf());
      else if (what == 8) boxes[i]->size.z = Random::Range(0.5f, 3.0f);
      else if (Transform& p = spies[size_t(Random::Range(0, kCount))]->transform();
               !p.IsChildOf(t) && Random::Range(0, 2))
        t.SetParent(&p);
      else t.SetParent(nullptr);
    }
    std::set<std::pair<size_t, size_t>> now;
    for (size_t a = 0; a < boxes.size(); ++a)
      for (size_t b = a + 1; b < boxes.size(); ++b) {
        BoxCollider *ca = boxes[a], *cb = boxes[b];
        auto live = [](BoxCollider* c) { return c->enabled && c->sceneObject().activeInHierarchy(); };
        // A pair counts if both colliders are live, at least one is a trigger and at least one has
        // a body. It is worked out before the frame runs, so the comparison relies on the frame
        // itself moving nothing.
        if (!live(ca) || !live(cb) || !(ca->isTrigger || cb->isTrigger) || !(bodyOf(ca) || bodyOf(cb))) continue;
        if (overlap(FreshBounds(*ca), FreshBounds(*cb))) now.insert({a, b});
      }
    // A multiset, because the same text can be due twice: a body with two child colliders in one
    // gate hears the gate once for each. Comparing multisets ignores the order of messages within
    // a step.
    std::multiset<std::string> expected;
    auto hear = [&](size_t self, size_t other, const char* kind) {
      // On the collider's object and on its body's object, if that one is another.
      if (spies[self]->isActiveAndEnabled()) expected.insert(spies[self]->Name() + " " + kind + spies[other]->Name());
      const Body* body = bodyOf(boxes[self]);
      if (body && &body->sceneObject() != &spies[self]->sceneObject())
        if (auto* spy = body->sceneObject().GetComponent<Spy>(); spy && spy->isActiveAndEnabled())
          expected.insert(spy->Name() + " " + kind + spies[other]->Name());
    };
    // Having been in the previous step's set is what separates a stay from an enter. Each side is
    // told about the other.
    for (auto [a, b] : now) {
      const char* kind = before.count({a, b}) ? "stay:" : "enter:";
      hear(a, b, kind);
      hear(b, a, kind);
    }
    // An exit is due for a pair that was there and is gone, whatever ended it. If an object was
    // switched off, only the other side hears it, because hear skips inactive spies.
    for (auto [a, b] : before)
      if (!now.count({a, b})) {
        hear(a, b, "exit:");
        hear(b, a, "exit:");
      }
    // Cleared just before the frame, so what is heard below comes from this step alone.
    log.Clear();
    engine.RunFrame(kFrame);
    std::multiset<std::string> heard;
    for (const auto& [who, what] : log.steps)
      if (what.find(':') != std::string::npos) heard.insert(who + " " + what);
    // Fatal, because the changes are random and pile up: one wrong step would tend to drag later
    // ones along.
    ASSERT_EQ(heard, expected) << "step " << step;
    events += int(heard.size());
    before = now;
  }
  EXPECT_GT(events, 300);  // the scene is busy enough to test something
}
}  // namespace
