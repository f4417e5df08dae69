/*
 * Checks the helpers that work on scene objects, transforms and components, along with a random
 * vector and a nearest-transform search. Most tests build a small fixed hierarchy in an engine of
 * their own, act on it through a helper and read the result back from the transforms or
 * components. A probe component with marked and unmarked fields shows what component copying
 * carries over, and also serves as the host for delayed calls. Those calls need frames to be run
 * by hand, as time passes only when the test advances it.
 */
#include <gtest/gtest.h>

#include <string>

#include "library/utilities/ComponentExtensions.h"
#include "library/utilities/LINQExtensions.h"
#include "library/utilities/SceneObjectExtensions.h"
#include "library/utilities/TransformExtensions.h"
#include "library/utilities/VectorExtensions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
class CopyProbe : public Behaviour {
  MR_OBJECT(CopyProbe, Behaviour)
 public:
  int Visible = 1;  // public, not marked: not copied
  SceneObject* Peek() const { return m_Target.Get(); }
  int Marked() const { return m_Marked; }
  void Set(int marked, SceneObject* target) {
    m_Marked = marked;
    m_Target = target;
  }
  // Visible is listed here as well, but without the Authored flag. The copy test can therefore
  // show that the flag decides what is copied, not the listing.
  static void Reflect(Reflector& r) {
    r.Field("Visible", &CopyProbe::Visible)
        .Field("m_Marked", &CopyProbe::m_Marked, FieldFlags::Authored)
        .Field("m_Target", &CopyProbe::m_Target, FieldFlags::Authored);
  }

 private:
  int m_Marked = 0;
  Handle<SceneObject> m_Target;
};

/// root: [A: [x, Units], Units, C]
struct Tree {
  // Members are initialised in the order they are declared, so the engine must stay first and each
  // parent must stand before its children. That order also sets the child indices the tests use: A
  // is 0, Units is 1 and C is 2 under the root.
  Engine engine;
  SceneObject* root = engine.CreateObject("Root");
  SceneObject* a = Child(root, "A");
  SceneObject* ax = Child(a, "x");
  SceneObject* deepUnits = Child(a, "Units");
  SceneObject* units = Child(root, "Units");
  SceneObject* c = Child(root, "C");
  SceneObject* Child(SceneObject* parent, const char* name) { return engine.CreateObject(name, &parent->transform()); }
};
}  // namespace

TEST(TransformDeepChild, BreadthFindsTheShallowestDepthTheFirstInPreOrder) {
  Tree t;
  Transform& root = t.root->transform();
  // The breadth search looks at A, Units and C before any grandchild, so it meets the shallow
  // Units first. The depth search goes down into A before it reaches A's siblings, and so finds
  // the deeper one.
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(root, "Units"), &t.units->transform());
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChildDepth(root, "Units"), &t.deepUnits->transform());
  // The parent itself is a candidate only breadth-first.
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(root, "Root"), &root);
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChildDepth(root, "Root"), nullptr);
  // Names must match in case: the tree has "Units" but no "units".
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChildBreadth(root, "units"), nullptr);
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChildDepth(root, "nothing"), nullptr);
}

TEST(TransformExtensions, IndexPathWalksChildren) {
  Tree t;
  t.Child(t.a, "third");
  // The path is followed one index per level: child 0 of the root is A, and child 2 of A is the
  // object just added.
  EXPECT_EQ(TransformExtensions::GetChild(t.root->transform(), {0, 2})->Name(), "third");
  // An empty path takes no step and gives back the starting transform.
  EXPECT_EQ(TransformExtensions::GetChild(t.root->transform(), {}), &t.root->transform());
  EXPECT_EQ(SceneObjectExtensions::GetChild(*t.root, 2), &t.c->transform());
  EXPECT_EQ(SceneObjectExtensions::GetChild(*t.root, {0, 1}), &t.deepUnits->transform());
  LogCapture log;
  // A has three children here, so index 5 ends the walk with null and a single error line.
  EXPECT_EQ(TransformExtensions::GetChild(t.root->transform(), {0, 5}), nullptr);
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST(TransformExtensions, ResetAndOneAxisSetters) {
  Tree t;
  // The root is moved off the origin so that world and local positions differ in the checks below.
  t.root->transform().SetPosition({5, 6, 7});
  t.a->transform().SetLocalPosition({1, 1, 1});
  t.a->transform().SetLocalScale({2, 3, 4});
  t.a->transform().SetLocalEulerAngles({10, 20, 30});
  TransformExtensions::ResetTransformation(t.a->transform());
  // The reset clears the world position, while rotation and scale are checked as local values.
  // Clearing the local position instead would leave A at its parent's place, (5, 6, 7).
  EXPECT_NEAR(Vector3::Distance(t.a->transform().position(), Vector3::Zero()), 0.0f, 1e-5f);
  EXPECT_EQ(t.a->transform().localRotation(), Quaternion::Identity());
  EXPECT_EQ(t.a->transform().localScale(), Vector3::One());

  Transform& c = t.c->transform();
  TransformExtensions::setRotY(c, 90.0f);
  EXPECT_NEAR(Vector3::Distance(c.eulerAngles(), {0, 90, 0}), 0.0f, 1e-3f);
  TransformExtensions::setPosZ(c, 3.0f);
  // C sits at its parent's position, (5, 6, 7), so changing only the world z gives (5, 6, 3).
  EXPECT_NEAR(Vector3::Distance(c.position(), {5, 6, 3}), 0.0f, 1e-4f);
  TransformExtensions::setPosLocX(c, -1.0f);
  EXPECT_EQ(c.localPosition().x, -1.0f);
  TransformExtensions::setScaleY(c, 0.5f);
  EXPECT_EQ(c.localScale(), (Vector3{1, 0.5f, 1}));
}

TEST(SceneObjectExtensions, CopyComponentCopiesOnlyMarkedPrivateFields) {
  Tree t;
  CopyProbe* original = t.a->AddComponent<CopyProbe>();
  // Both 42 and the 7 below differ from the probe's defaults of 1 and 0, so a copied field can be
  // told from an untouched one.
  original->Visible = 42;
  original->Set(7, t.c);
  CopyProbe* copy = SceneObjectExtensions::CopyComponent(*t.units, *original);
  // Stops the test on null, because the lines below dereference the copy.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(&copy->sceneObject(), t.units);
  EXPECT_EQ(copy->Visible, 1);
  EXPECT_EQ(copy->Marked(), 7);
  EXPECT_EQ(copy->Peek(), t.c);  // the same object, not a copy of it
}

TEST(VectorExtensions, RandomVectorStaysInItsBox) {
  Engine engine;
  // With all three extents at zero the result is the zero vector, not (9, 9, 9), so the first
  // argument does not act as an offset.
  EXPECT_EQ(VectorExtensions::RandomVector3({9, 9, 9}, 0, 0, 0), Vector3::Zero());
  for (int i = 0; i < 200; ++i) {
    // The numbers are a lower and an upper bound for each axis in turn. Equal bounds, as for z,
    // must give exactly that value.
    const Vector3 v = VectorExtensions::RandomVector3({}, 1, 2, -3, -1, 5, 5);
    ASSERT_TRUE(v.x >= 1 && v.x <= 2 && v.y >= -3 && v.y <= -1 && v.z == 5) << v.x << " " << v.y << " " << v.z;
  }
}

TEST(ComponentExtensions, InvokeRunsLaterAndDiesWithItsComponent) {
  Engine engine;
  Behaviour* host = engine.CreateObject("Host")->AddComponent<CopyProbe>();
  int calls = 0;
  // Even without a delay the action does not run inside this call; it waits for the next frame.
  ComponentExtensions::Invoke(*host, [&calls] { ++calls; });
  EXPECT_EQ(calls, 0);
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(calls, 1);
  ComponentExtensions::Invoke(
      *host, [&calls] { ++calls; }, 0.5f);
  // Only 0.25 s of the 0.5 s delay has passed, so the action is not due yet.
  engine.RunFrame(0.25f);
  EXPECT_EQ(calls, 1);
  engine.Destroy(&host->sceneObject());
  engine.RunFrame(0.05f);  // the destruction lands at the end of this frame, before the wait ends
  // The time since the request reaches 0.55 s here and 0.8 s after the next frame, past the 0.5 s
  // delay. A call that outlived its host would have raised the count by then.
  engine.RunFrame(0.25f);
  engine.RunFrame(0.25f);
  EXPECT_EQ(calls, 1);
}

TEST(LINQExtensionsNearest, DistanceBandIsInclusive) {
  Tree t;
  // The root is placed first, since moving it afterwards would carry its children along.
  t.root->transform().SetPosition({0, 0, 0});
  t.a->transform().SetPosition({1, 0, 0});
  t.units->transform().SetPosition({0, 2, 0});
  t.c->transform().SetPosition({0, 0, 2});  // as near as units, but later
  const std::vector<Transform*> all{&t.a->transform(), &t.units->transform(), &t.c->transform()};
  EXPECT_EQ(LINQExtensions::Nearest(all, Vector3::Zero()), &t.a->transform());
  // The lower bound of 2 drops A at distance 1 but keeps the two transforms at exactly 2, and the
  // earlier one in the list wins the tie.
  EXPECT_EQ(LINQExtensions::Nearest(all, Vector3::Zero(), 2.0f), &t.units->transform());
  EXPECT_EQ(LINQExtensions::Nearest(all, Vector3::Zero(), 2.5f), nullptr);
  // Here the last argument is the upper bound, and even the closest transform, at distance 1, lies
  // beyond 0.5.
  EXPECT_EQ(LINQExtensions::Nearest(all, Vector3::Zero(), 0.0f, 0.5f), nullptr);
}
