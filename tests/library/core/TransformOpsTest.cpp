// Moves, rotations and scales of the facade: spaces, clamps of curved moves, added offsets,
// start-value overloads and the end-of-scale object handling.
#include "library/core/Easing.h"
#include "tests/library/core/OpsFixture.h"

namespace {

using namespace ops_test;
using OrvaneLibrary::Core::OrvaneTools;
using OrvaneLibrary::Core::EasingTools::Easing;
using OrvaneLibrary::Core::MathTools::BezierCurve;

using TransformOps = OpsTest;

// A move from the parent's origin to x = 10, the curve lifted by 5 in y: x = 10 w^3 along it,
// so x leaves [0, 10] exactly when the weight used leaves [0, 1].
TEST_F(TransformOps, CurvedAndStraightMovesClampAsTheirSpaceRequires) {
  enum class Space { Local, World };
  struct Case {
    const char* name;
    Space space;
    bool curved;
    float (*ease)(float);
    // These two flags say whether x is expected to go above 10 or below 0 on the way.
    bool passesEnd;
    bool passesStart;
  };
  // The expected pattern: a curved world move uses the eased weight as it comes, a curved local
  // move is held at the end but may still swing behind its start, and the straight moves listed
  // are held at both ends.
  static constexpr Case kCases[] = {
      {"world curved out-back", Space::World, true, &Easing::EaseOutBack, true, false},
      {"local curved out-back", Space::Local, true, &Easing::EaseOutBack, false, false},
      {"world straight out-back", Space::World, false, &Easing::EaseOutBack, false, false},
      {"local straight out-back", Space::Local, false, &Easing::EaseOutBack, false, false},
      {"world curved in-back", Space::World, true, &Easing::EaseInBack, false, true},
      {"local curved in-back", Space::Local, true, &Easing::EaseInBack, false, true},
      {"local straight in-back", Space::Local, false, &Easing::EaseInBack, false, false},
  };
  // With the parent 100 away, world x = 110 is local x = 10. A target taken in the wrong space
  // would miss by 100, while localPosition can still measure both kinds of move.
  const Vector3 origin{100, 0, 0};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Transform* parent = Make("parent", origin);
    Transform* t = Make("mover", {}, parent);
    std::optional<BezierCurve> curve;
    if (c.curved) curve = BezierCurve({0, 5, 0}, {0, 5, 0});
    int done = 0;
    auto onDone = [&] { ++done; };
    if (c.space == Space::World)
      OrvaneTools::Position(t, origin + Vector3{10, 0, 0}, 1.0f, 0.0f, curve, c.ease, onDone);
    else OrvaneTools::LocalPosition(t, Vector3{10, 0, 0}, 1.0f, 0.0f, curve, c.ease, onDone);
    float minX = 0, maxX = 0;
    // The value is read before each frame, so the step taken inside the facade call is sampled
    // too. The loop stops at the callback, and the limit of 20 keeps a move that never ends from
    // hanging the test.
    for (int i = 0; i < 20 && done == 0; ++i) {
      float x = t->localPosition().x;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      Frame();
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(c.passesEnd, maxX > 10.0f + 1e-4f) << maxX;
    EXPECT_EQ(c.passesStart, minX < -1e-4f) << minX;
    EXPECT_TRUE(Near(t->localPosition(), {10, 0, 0}, 1e-4f));
    // The exact comparison is made in the space the operation writes. Reading a world move back as
    // a local position goes through the parent and may round, hence the tolerance above.
    if (c.space == Space::World) {
      EXPECT_EQ(t->position(), (origin + Vector3{10, 0, 0}));
    } else {
      EXPECT_EQ(t->localPosition(), (Vector3{10, 0, 0}));
    }
  }
}

TEST_F(TransformOps, CurvedMoveFollowsTheCurveFromTheStartOffsets) {
  // Start and end share x = 2, so x must stay at 2. Control points taken as absolute positions
  // would pull it to (2 + 2) / 8 = 0.5 at half way.
  Transform* t = Make("curved", {2, 0, 0});
  // Both offsets count from the start: at weight 0.5 the path is 3.75 up and 4 / 8 along z.
  OrvaneTools::LocalPosition(t, Vector3{2, 0, 4}, 1.0f, 0.0f, BezierCurve({0, 5, 0}, {0, 5, 0}));
  // The call has already taken the first step of 0.1, so four more frames are enough.
  Frames(4);  // weight 0.5
  EXPECT_TRUE(Near(t->localPosition(), {2, 3.75f, 0.5f}, 1e-4f));
}

TEST_F(TransformOps, AddedMovesEndAtTheOffsetFromTheirOwnStart) {
  Transform* t = Make("adder", {2, 0, 0});
  OrvaneTools::LocalPositionAdd(t, Vector3{0, 1, 0}, 0.5f);
  // Each step is 0.2 of the move, so after the call and two frames y is about 0.6. The second move
  // starts there and overlaps the first, but it ends later, so its end of about 1.6 is the value
  // that stays.
  Frames(2);
  const Vector3 atSecondCall = t->localPosition();
  ASSERT_GT(atSecondCall.y, 0.0f);
  OrvaneTools::LocalPositionAdd(t, Vector3{0, 1, 0}, 0.5f);
  Frames(10);
  EXPECT_EQ(t->localPosition(), (atSecondCall + Vector3{0, 1, 0}));

  Transform* parent = Make("parent", {5, 0, 0});
  Transform* w = Make("world adder", {1, 0, 0}, parent);
  OrvaneTools::PositionAdd(w, Vector3{0, 0, 3}, 0.3f);
  Frames(5);
  // The child stands at world x = 5 + 1 = 6, and the offset is added to that world position.
  EXPECT_EQ(w->position(), (Vector3{6, 0, 3}));
}

TEST_F(TransformOps, StartValueOverloadsIgnoreTheCurrentValue) {
  Transform* t = Make("turner");
  t->SetLocalEulerAngles({0, 45, 0});
  OrvaneTools::LocalEuler(t, Vector3{0, 0, 0}, Vector3{0, 90, 0}, 1.0f);
  // Weight 0.1 from 0 degrees: below 9 degrees (normalised interpolation), far from the 45
  // the object had.
  const float angle = AngleBetween(t->localRotation(), Quaternion::Identity());
  // Normalised interpolation gives about 8.3 degrees here. The lower bound shows that the first
  // step is already written when the call returns.
  EXPECT_GT(angle, 6.0f);
  EXPECT_LT(angle, 9.0f);
  Frames(10);
  // The transform normalises what it stores, so the expected rotation goes through a probe
  // transform first. Only then can the two be compared exactly.
  EXPECT_EQ(t->localRotation(), Shown(Quaternion::Euler(0, 90, 0)));

  Transform* m = Make("placed", {7, 7, 7});
  OrvaneTools::Position(m, Vector3{0, 0, 0}, Vector3{0, 10, 0}, 1.0f);
  // A move from the present (7, 7, 7) would show (6.3, 7.3, 6.3) after this first step.
  EXPECT_TRUE(Near(m->position(), {0, 1, 0}));
  Transform* s = Make("sized");
  OrvaneTools::Scale(s, Vector3{4, 4, 4}, Vector3{2, 2, 2}, 1.0f);
  // The first tenth of the way from 4 to 2 is 4 - 0.2 = 3.8, whereas starting from the object's
  // own scale of 1 would give 1.1.
  EXPECT_TRUE(Near(s->localScale(), {3.8f, 3.8f, 3.8f}));
}

// An object lying on its side under a turned parent: the added turn is about the parent's
// vertical axis (local) or the world's (world), never about the object's own.
TEST_F(TransformOps, AddedEulerTurnsAboutParentOrWorldAxes) {
  struct Case {
    const char* name;
    bool world;
  };
  static constexpr Case kCases[] = {{"LocalEulerAdd", false}, {"EulerAdd", true}};
  const Quaternion turn = Quaternion::Euler(0, 90, 0);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Transform* parent = Make("parent");
    // The parent's tilt separates its vertical axis from the world's. Without it the local and
    // world cases would expect the same result and could not be told apart.
    parent->SetLocalEulerAngles({30, 0, 0});
    Transform* t = Make("lying", {}, parent);
    t->SetLocalEulerAngles({0, 0, 90});
    // Both rotations are saved before the call, because the call itself already writes the first
    // step.
    const Quaternion local0 = t->localRotation(), world0 = t->rotation();
    if (c.world) OrvaneTools::EulerAdd(t, Vector3{0, 90, 0}, 0.5f);
    else OrvaneTools::LocalEulerAdd(t, Vector3{0, 90, 0}, 0.5f);
    Frames(10);
    if (c.world) {
      // Multiplying the turn on the left rotates about the fixed axes of the space. On the right
      // it would rotate about the object's own axes, which the last check excludes.
      EXPECT_LT(AngleBetween(t->rotation(), turn * world0), 0.05f);
    } else {
      EXPECT_LT(AngleBetween(t->localRotation(), turn * local0), 0.05f);
    }
    // Not the same as turning about the object's own vertical axis.
    EXPECT_GT(AngleBetween(t->localRotation(), local0 * turn), 10.0f);
  }
}

TEST_F(TransformOps, EulerWritesTheWorldRotation) {
  Transform* parent = Make("parent");
  parent->SetLocalEulerAngles({0, 40, 0});
  Transform* t = Make("child", {}, parent);
  OrvaneTools::Euler(t, Vector3{0, 10, 0}, 0.3f);
  Frames(4);
  EXPECT_LT(AngleBetween(t->rotation(), Quaternion::Euler(0, 10, 0)), 0.01f);
  // The parent supplies 40 degrees, so a world angle of 10 needs 10 - 40 = -30 locally. Writing 10
  // as the local angle would show 50 in the world.
  EXPECT_LT(AngleBetween(t->localRotation(), Quaternion::Euler(0, -30, 0)), 0.01f);
}

TEST_F(TransformOps, ScaleMultiplyReadsTheScaleOnce) {
  Transform* t = Make("grower");
  t->SetLocalScale({1, 2, 3});
  // The end is the scale at the call times the factor. Multiplying the current scale again at each
  // step would compound and go past (2, 4, 6); the unequal axes also show that each one is scaled
  // from its own value.
  OrvaneTools::ScaleMultiply(t, 2.0f, 0.3f);
  Frames(5);
  EXPECT_EQ(t->localScale(), (Vector3{2, 4, 6}));
}

TEST_F(TransformOps, ScaleTo0EndsAtAThousandthAndOptionallyDeactivates) {
  struct Case {
    bool disableObject;
  };
  static constexpr Case kCases[] = {{true}, {false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.disableObject);
    Transform* t = Make("vanishing");
    bool activeInCallback = false;
    int done = 0;
    OrvaneTools::ScaleTo0(t, 0.3f, 0.0f, c.disableObject, nullptr, [&] {
      ++done;
      // The state is recorded inside the callback, since the object must still be active there
      // even when it is deactivated afterwards. Code in the callback can therefore rely on an
      // active object.
      activeInCallback = t->sceneObject().activeSelf();
    });
    Frames(5);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(activeInCallback);
    EXPECT_EQ(t->localScale(), (Vector3{0.001f, 0.001f, 0.001f}));
    EXPECT_EQ(t->sceneObject().activeSelf(), !c.disableObject);
  }
}

}  // namespace
