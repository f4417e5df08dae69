// Heap traffic of the operations: the per-frame step of a running operation allocates
// nothing, and starting one allocates the operation and its routine (plus the completion
// list when a callback is given). This binary's only replacement of operator new.
#include <gtest/gtest.h>

#include "library/core/Easing.h"
#include "library/core/OrvaneTools.h"
#include "library/core/RoutineHost.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Rendering.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/common/CountingAllocatorDefinitions.h"

namespace {

using OrvaneLibrary::Core::OrvaneTools;
using OrvaneLibrary::Core::RoutineHost;
using OrvaneLibrary::Core::EasingTools::Easing;
using OrvaneLibrary::Core::MathTools::BezierCurve;

constexpr int kOperations = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// Every kind of step: straight and curved moves, turns, scales, both bounce legs' first leg,
// shakes, value reports, and operations still waiting for (then leaving) their delay.
void StartOne(int i, Transform* t, float* sink) {
  const float d = 1000.0f;
  switch (i % 8) {
    case 0: OrvaneTools::LocalPosition(t, Vector3{1, 2, 3}, d); break;
    case 1:
      OrvaneTools::Position(t, Vector3{1, 2, 3}, d, 0.0f, BezierCurve({0, 1, 0}, {0, 1, 0}), &Easing::EaseOutBack);
      break;
    case 2: OrvaneTools::LocalEuler(t, Vector3{0, 90, 0}, d); break;
    case 3: OrvaneTools::Scale(t, Vector3{2, 2, 2}, d, 0.0f, &Easing::EaseInOutQuad); break;
    case 4: OrvaneTools::Bounce(t, Vector3{2, 2, 2}, d, d); break;
    case 5: OrvaneTools::Shaking(t, Vector3{0, 0, 1}, 10.0f, 50, d); break;
    case 6: OrvaneTools::Interp([sink](float v) { *sink += v; }, 0.0f, 1.0f, d); break;
    default: OrvaneTools::LocalPosition(t, Vector3{3, 2, 1}, d, 0.5f); break;
  }
}

TEST(OperationAllocations, RunningStepsAllocateNothing) {
  Engine engine;
  engine.RunFrame(kFrame);
  std::vector<Transform*> targets;
  for (int i = 0; i < kOperations; ++i) targets.push_back(&engine.CreateObject("t")->transform());
  float sink = 0;
  for (int i = 0; i < kOperations; ++i) StartOne(i, targets[size_t(i)], &sink);
  const Vector3 delayedBefore = targets[7]->localPosition();
  const float sinkBefore = sink;

  const int64_t before = alloc_count::Allocations();
  for (int frame = 0; frame < 100; ++frame) engine.RunFrame(kFrame);
  EXPECT_EQ(alloc_count::Allocations() - before, 0);

  // The operations did run, the delayed ones included.
  EXPECT_NE(targets[7]->localPosition(), delayedBefore);
  EXPECT_GT(sink, sinkBefore);
}

TEST(OperationAllocations, StartingAllocatesTheOperationAndItsRoutine) {
  Engine engine;
  engine.RunFrame(kFrame);
  std::vector<Transform*> targets;
  for (int i = 0; i < 2 * kOperations; ++i) targets.push_back(&engine.CreateObject("t")->transform());
  RoutineHost::Instance();
  // The engine's routine list grows by doubling: a few allocations for the whole batch.
  constexpr long kListGrowth = 16;

  int64_t before = alloc_count::Allocations();
  for (int i = 0; i < kOperations; ++i) OrvaneTools::LocalPosition(targets[size_t(i)], Vector3{1, 0, 0}, 5.0f, 0.5f);
  EXPECT_LE(alloc_count::Allocations() - before, 2L * kOperations + kListGrowth);

  int done = 0;
  before = alloc_count::Allocations();
  for (int i = kOperations; i < 2 * kOperations; ++i)
    OrvaneTools::Scale(targets[size_t(i)], Vector3{2, 2, 2}, 5.0f, 0.0f, nullptr, [&done] { ++done; });
  EXPECT_LE(alloc_count::Allocations() - before, 3L * kOperations + kListGrowth);
}

// The interface, colour, fill and material steps write in place too.
TEST(OperationAllocations, InterfaceStepsAllocateNothing) {
  Engine engine;
  engine.RunFrame(kFrame);
  constexpr int kEach = 200;
  std::vector<Image*> images;
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < kEach; ++i) {
    SceneObject* o = engine.CreateObject("ui");
    o->AddComponent<RectTransform>();
    images.push_back(o->AddComponent<Image>());
    renderers.push_back(engine.CreateObject("mesh")->AddComponent<MeshRenderer>());
  }
  const float d = 1000.0f;
  for (int i = 0; i < kEach; ++i) {
    Transform* t = &images[size_t(i)]->transform();
    switch (i % 4) {
      case 0: OrvaneTools::PositionUI(t, Vector2{5, 5}, d); break;
      case 1: OrvaneTools::EulerUI(t, 90.0f, d); break;
      case 2: OrvaneTools::OpacityImageUI(t, 0.0f, d); break;
      default: OrvaneTools::FillImageUI(t, d, 0.0f, &Easing::EaseOutBounce); break;
    }
    OrvaneTools::ColorMaterial(&renderers[size_t(i)]->transform(), Color::Red(), d);
  }
  const Color colorBefore = images[2]->color;

  const int64_t before = alloc_count::Allocations();
  for (int frame = 0; frame < 100; ++frame) engine.RunFrame(kFrame);
  EXPECT_EQ(alloc_count::Allocations() - before, 0);
  EXPECT_NE(images[2]->color, colorBefore);
  EXPECT_NE(renderers[0]->activeMaterial()->color(), Color::White());
}

}  // namespace
