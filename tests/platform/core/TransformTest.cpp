// World and local placement through parents, re-parenting, sibling order and lookup by name.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
// Expected placements are worked out by hand and compared within a tolerance, since rotations
// leave small rounding errors. Most of the tests hang transforms under one shared parent that is
// moved, turned and scaled, so that a step applied in the wrong order or left out gives a visibly
// different number. The rest look at sibling and root order, lookup by path, refused parents and a
// very deep chain.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class Transforms : public ::testing::Test {
 protected:
  Transforms() {
    // A child offset is doubled, turned by 90 degrees and then moved by (1, 2, 3). Local +z
    // becomes world +x, and local +x becomes world -z.
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
  }
  Transform& Make(const char* name, Transform* under = nullptr) {
    return engine.CreateObject(name, under)->transform();
  }
  Engine engine;
  // Made through Make, which needs the engine, so it must stay declared after it. The constructor
  // body then finds both ready.
  Transform& parent = Make("Parent");
};

TEST_F(Transforms, ChildPlacementComposesRotationAndScale) {
  Transform& child = Make("Child", &parent);
  child.SetLocalPosition({1, 0, 0});
  child.SetLocalRotation(Quaternion::Euler(0, 90, 0));
  // A yaw of 90 turns +x into -z; the parent's scale doubles the offset.
  ExpectNear(child.position(), {1, 2, 1});
  EXPECT_NEAR(Quaternion::Angle(child.rotation(), Quaternion::Euler(0, 180, 0)), 0.0f, 0.01f);
  ExpectNear(child.lossyScale(), {2, 2, 2});
  // The two yaws of 90 add up to 180, which turns forward from +z to -z.
  ExpectNear(child.forward(), {0, 0, -1});

  child.SetPosition({5, 2, 3});
  // The world offset from the parent is (4, 0, 0). Undoing the yaw makes it (0, 0, 4), and undoing
  // the scale of 2 leaves (0, 0, 2).
  ExpectNear(child.localPosition(), {0, 0, 2});
  ExpectNear(child.position(), {5, 2, 3});
  child.SetRotation(Quaternion::Identity());
  // The child has to cancel the parent's yaw of 90 to face along the world axes.
  EXPECT_NEAR(Quaternion::Angle(child.localRotation(), Quaternion::Euler(0, -90, 0)), 0.0f, 0.01f);
}

TEST_F(Transforms, TransformPointRoundTrips) {
  Transform& child = Make("Child", &parent);
  child.SetLocalPosition({0.5f, -1, 2});
  child.SetLocalRotation(Quaternion::Euler(30, -40, 15));
  child.SetLocalScale({1, 3, 0.5f});
  static constexpr Vector3 kPoints[] = {{0, 0, 0}, {1, 2, 3}, {-7, 0.25f, 11}};
  for (Vector3 p : kPoints) {
    ExpectNear(child.InverseTransformPoint(child.TransformPoint(p)), p);
    ExpectNear(child.TransformPoint(child.InverseTransformPoint(p)), p);
    ExpectNear(child.InverseTransformVector(child.TransformVector(p)), p);
    ExpectNear(child.InverseTransformDirection(child.TransformDirection(p)), p);
  }
  ExpectNear(child.TransformPoint({0, 0, 0}), child.position());
  // One unit along local +z becomes two along world +x, so x goes from 1 to 3.
  ExpectNear(parent.TransformPoint({0, 0, 1}), {3, 2, 3});
}

TEST_F(Transforms, SetParentKeepsOrResetsWorldPlacement) {
  struct Case {
    bool worldStays;
    Vector3 local, world;
  };
  // When the local values are kept, (5, 2, 3) is scaled to (10, 4, 6), turned to (6, 4, -10) and
  // moved by (1, 2, 3), which gives (7, 6, -7).
  static constexpr Case kCases[] = {{true, {0, 0, 2}, {5, 2, 3}}, {false, {5, 2, 3}, {7, 6, -7}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.worldStays);
    Transform& t = Make("Loose");
    t.SetPosition({5, 2, 3});
    t.SetLocalScale({4, 4, 4});
    t.SetParent(&parent, c.worldStays);
    ExpectNear(t.localPosition(), c.local);
    ExpectNear(t.position(), c.world);
    // Keeping the world size means the local scale drops to 2 under the parent's 2; otherwise the
    // two multiply, 4 times 2.
    ExpectNear(t.lossyScale(), c.worldStays ? Vector3{4, 4, 4} : Vector3{8, 8, 8});
    t.SetParent(nullptr, true);
    ExpectNear(t.position(), c.world);
    EXPECT_EQ(t.parent(), nullptr);
  }
}

TEST_F(Transforms, SiblingOrderAndLookup) {
  Transform& a = Make("A", &parent);
  Transform& b = Make("B", &parent);
  Transform& c = Make("C", &parent);
  Transform& deep = Make("Deep", &b);
  EXPECT_EQ(parent.children(), (std::vector<Transform*>{&a, &b, &c}));
  c.SetAsFirstSibling();
  EXPECT_EQ(parent.children(), (std::vector<Transform*>{&c, &a, &b}));
  // An index past the end is taken as the last place, here 2.
  a.SetSiblingIndex(99);
  EXPECT_EQ(parent.children(), (std::vector<Transform*>{&c, &b, &a}));
  EXPECT_EQ(a.GetSiblingIndex(), 2);
  EXPECT_EQ(parent.GetChild(0), &c);
  EXPECT_EQ(parent.childCount(), 3);

  EXPECT_EQ(parent.Find("B"), &b);
  EXPECT_EQ(parent.Find("B/Deep"), &deep);
  EXPECT_EQ(parent.Find("Deep"), nullptr) << "a plain name looks at direct children only";
  EXPECT_EQ(parent.Find("A/Deep"), nullptr);
  EXPECT_EQ(&deep.root(), &parent);
  EXPECT_TRUE(deep.IsChildOf(parent));
  EXPECT_FALSE(parent.IsChildOf(deep));

  LogCapture cap;
  // Three children give the indices 0 to 2, so 3 is the first one out of range. It gives null and
  // an error in the log.
  EXPECT_EQ(parent.GetChild(3), nullptr);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Transform child out of bounds"));
}

TEST_F(Transforms, PathLookupTriesEverySiblingOfThatName) {
  Make("Twin", &parent);
  Transform& second = Make("Twin", &parent);
  Transform& leaf = Make("Leaf", &second);
  // The first Twin has no children, so a search that settled on the first matching name would find
  // nothing.
  EXPECT_EQ(parent.Find("Twin/Leaf"), &leaf);
}

TEST_F(Transforms, RefusesACycleAndKeepsRootOrder) {
  Transform& child = Make("Child", &parent);
  LogCapture cap;
  parent.SetParent(&child);
  // The refused call leaves the parent where it was, at the root.
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(cap.Texts(LogLevel::Error),
            (std::vector<std::string>{"Cannot parent Parent under its own descendant Child"}));

  Transform& other = Make("Other");
  // Child leaves its parent after Other was made and joins the end of the root order, not the
  // place next to its old parent.
  child.SetParent(nullptr);
  auto names = [&] {
    std::vector<std::string> out;
    for (SceneObject* o : engine.RootObjects()) out.push_back(o->Name());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Parent", "Other", "Child"}));
  other.SetAsFirstSibling();
  EXPECT_EQ(names(), (std::vector<std::string>{"Other", "Parent", "Child"}));
}

TEST_F(Transforms, DetachChildrenKeepsWorldPlacement) {
  Transform& child = Make("Child", &parent);
  child.SetLocalPosition({1, 0, 0});
  parent.DetachChildren();
  EXPECT_EQ(parent.childCount(), 0);
  EXPECT_EQ(child.parent(), nullptr);
  ExpectNear(child.position(), {1, 2, 1});
}

TEST_F(Transforms, TranslateAndRotateInLocalOrWorldSpace) {
  Transform& t = Make("T");
  t.SetRotation(Quaternion::Euler(0, 90, 0));
  // Without the flag the move follows the transform's own axes: after a yaw of 90, local +z is
  // world +x.
  t.Translate({0, 0, 1});
  ExpectNear(t.position(), {1, 0, 0});
  t.Translate({0, 0, 1}, true);
  ExpectNear(t.position(), {1, 0, 1});
  // The target lies straight along +z from (1, 0, 1), so the yaw is back at 0 and the turn below
  // ends at exactly 45.
  t.LookAt({1, 0, 5});
  ExpectNear(t.forward(), {0, 0, 1});
  t.Rotate({0, 45, 0}, true);
  EXPECT_NEAR(t.eulerAngles().y, 45.0f, 0.01f);
}
}  // namespace

// The active flag is looked up through every parent without recursion: a hierarchy deeper than
// the stack would allow still answers, and an inactive object far up still counts.
TEST_F(Transforms, ActiveInHierarchyWalksAVeryDeepChainWithoutRecursion) {
  for (bool topActive : {true, false}) {
    SCOPED_TRACE(topActive);
    Transform* top = &Make("Top");
    top->sceneObject().SetActive(topActive);  // before the chain exists: nothing to propagate
    Transform* at = top;
    for (int i = 0; i < 20000; ++i) at = &Make("Link", at);
    // The answer at the bottom depends on the flag 20000 levels up, while the link's own flag
    // stays on in both runs.
    EXPECT_EQ(at->sceneObject().activeInHierarchy(), topActive);
    EXPECT_TRUE(at->sceneObject().activeSelf());
  }
}
