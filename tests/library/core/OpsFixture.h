#pragma once
// A small engine for the operation tests: frames of a fixed length, the calling frame already
// stepped so that a facade call made between frames sees that frame's delta time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/core/OrvaneTools.h"
#include "library/core/RoutineHost.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace ops_test {

inline ::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-5f) {
  if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

/// Angle in degrees between two rotations, small when they are the same turn.
inline float AngleBetween(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

class OpsTest : public ::testing::Test {
 protected:
  explicit OpsTest(float frame = 0.1f) : frame_(frame) {}
  void SetUp() override { engine.RunFrame(frame_); }

  Transform* Make(const std::string& name, Vector3 localPosition = {}, Transform* parent = nullptr) {
    Transform* t = &engine.CreateObject(name, parent)->transform();
    t->SetLocalPosition(localPosition);
    return t;
  }
  /// What a transform shows after `q` is written to it (the transform normalises).
  Quaternion Shown(Quaternion q) {
    Transform& probe = engine.CreateObject("probe")->transform();
    probe.SetLocalRotation(q);
    return probe.localRotation();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(frame_);
  }
  void Frame() { engine.RunFrame(frame_); }

  Engine engine;
  float frame_;
};

}  // namespace ops_test
