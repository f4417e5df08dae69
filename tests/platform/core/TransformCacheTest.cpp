// The cached world placement: after any change of a transform or of an ancestor, the cached
// position, rotation and scale equal the values composed afresh from the parent chain.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/base/Random.h"
#include "platform/core/SceneObject.h"

namespace {
// A random walk changes a small tree of transforms and, after each change, compares a few world
// values with ones composed from the parents. The fresh rotation and scale recurse up to the root,
// while the fresh position goes up one level and leaves the rest to the parent's TransformPoint. A
// second test checks the stamps that tell whether a transform's placement or chain has changed.
Vector3 FreshPosition(const Transform& t) {
  return t.parent() ? t.parent()->TransformPoint(t.localPosition()) : t.localPosition();
}
Quaternion FreshRotation(const Transform& t) {
  return t.parent() ? FreshRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
Vector3 FreshScale(const Transform& t) {
  return t.parent() ? Vector3::Scale(FreshScale(*t.parent()), t.localScale()) : t.localScale();
}

TEST(TransformCache, WorldValuesFollowEveryChangeUpAndDownTheChain) {
  Engine engine;
  // A fixed seed makes the walk repeat, so a failing step number can be reached again.
  Random::InitState(11);
  std::vector<Transform*> ts;
  // A parent is drawn from the transforms made so far, so T5 goes under one of T0 to T4 and T0 is
  // the root.
  for (int i = 0; i < 12; ++i)
    ts.push_back(
        &engine.CreateObject("T" + std::to_string(i), i > 0 ? ts[size_t(Random::Range(0, i))] : nullptr)->transform());
  auto v = [] { return Vector3{Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f)}; };
  for (int step = 0; step < 400; ++step) {
    Transform& t = *ts[size_t(Random::Range(0, int(ts.size())))];
    // The draw gives 0 to 8: eight kinds of placement change, and 8 falls to the default, which
    // changes the parent.
    switch (Random::Range(0, 9)) {
      case 0: t.SetLocalPosition(v()); break;
      case 1: t.SetPosition(v()); break;
      case 2: t.SetLocalRotation(Quaternion::Euler(v() * 30.0f)); break;
      case 3: t.SetRotation(Quaternion::Euler(v() * 30.0f)); break;
      case 4: t.SetLocalScale({Random::Range(0.5f, 2.0f), Random::Range(0.5f, 2.0f), Random::Range(0.5f, 2.0f)}); break;
      case 5: t.Rotate(v() * 10.0f); break;
      case 6: t.Translate(v(), Random::Range(0, 2) == 0); break;
      case 7: t.LookAt(v()); break;
      default: {
        Transform& p = *ts[size_t(Random::Range(0, int(ts.size())))];
        // A target below t would close a cycle, so that step changes nothing. Otherwise one draw
        // in four moves t to the root, and half of the moves keep the world placement.
        if (!p.IsChildOf(t)) t.SetParent(Random::Range(0, 4) ? &p : nullptr, Random::Range(0, 2) == 0);
      }
    }
    // Read a few so that some caches are clean and some dirty before the next change.
    for (int k = 0; k < 3; ++k) {
      const Transform& r = *ts[size_t(Random::Range(0, int(ts.size())))];
      ASSERT_EQ(r.position(), FreshPosition(r)) << "step " << step;
      ASSERT_EQ(r.rotation(), FreshRotation(r)) << "step " << step;
      ASSERT_EQ(r.lossyScale(), FreshScale(r)) << "step " << step;
    }
  }
  // The walk samples three transforms a step, so this last pass also reads those whose latest
  // change was not looked at.
  for (const Transform* r : ts) {
    EXPECT_EQ(r->position(), FreshPosition(*r));
    EXPECT_EQ(r->rotation(), FreshRotation(*r));
  }
}

TEST(TransformCache, StampsChangeForTheSubtreeOnly) {
  Engine engine;
  Transform& a = engine.CreateObject("A")->transform();
  Transform& b = engine.CreateObject("B", &a)->transform();
  Transform& other = engine.CreateObject("Other")->transform();
  const uint64_t bStamp = b.changeStamp(), bStructure = b.structureStamp(), otherStamp = other.changeStamp();
  a.SetLocalPosition({1, 2, 3});
  // The move was made on the parent, yet the child's stamp must show it.
  EXPECT_NE(b.changeStamp(), bStamp);
  EXPECT_EQ(b.structureStamp(), bStructure);  // a move is not a change of the chain
  EXPECT_EQ(other.changeStamp(), otherStamp);
  // Switching the parent's active flag counts as a change of structure for the child, although no
  // parent link changed.
  a.sceneObject().SetActive(false);
  EXPECT_NE(b.structureStamp(), bStructure);
  EXPECT_EQ(b.position(), (Vector3{1, 2, 3}));
}
}  // namespace
