#pragma once
// Small value types shared by the path classes.
#include <cstdint>

#include "platform/base/Math.h"

/// What a query by distance does with a distance outside [0, length].
enum class EndOfPathInstruction : int32_t {
  Loop = 0,     ///< wraps to the start: the distance is taken modulo the length
  Reverse = 1,  ///< ping-pong: runs back from the end, then forward again from the start
  Stop = 2,     ///< clamps to the start or the end
};

/// Local-to-world placement of a path: scale first, then rotation, then position.
struct PathTransform {
  Vector3 position = Vector3::Zero();
  Quaternion rotation = Quaternion::Identity();
  Vector3 scale = Vector3::One();

  Vector3 TransformPoint(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
};
