#pragma once
// Point lists with known shapes shared by the path tests.
#include <cmath>
#include <random>
#include <vector>

#include "platform/base/Math.h"

namespace path_tracks {

/// `count` points on a circle of `radius` in the xz plane, the first repeated at the end.
inline std::vector<Vector3> Circle(float radius, int count) {
  std::vector<Vector3> points;
  for (int i = 0; i <= count; ++i) {
    float a = 2.0f * Mathf::PI * static_cast<float>(i % count) / static_cast<float>(count);
    points.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
  }
  return points;
}

/// A block-like track along +z that weaves sideways and climbs.
inline std::vector<Vector3> Weave(int blocks, float blockLength = 10.0f) {
  std::vector<Vector3> points;
  for (int i = 0; i < blocks; ++i) {
    float f = static_cast<float>(i);
    points.push_back({4.0f * std::sin(0.7f * f), 0.5f * f, blockLength * f});
  }
  return points;
}

/// Runs 20 units along +z, turns round and runs back `gap` units beside the first leg.
inline std::vector<Vector3> Hairpin(float gap) {
  return {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {gap * 0.5f, 0, 20 + gap * 0.5f}, {gap, 0, 20}, {gap, 0, 10}, {gap, 0, 0}};
}

/// A figure eight whose second lobe crosses the first one `lift` units higher.
inline std::vector<Vector3> FigureEight(float lift) {
  std::vector<Vector3> points;
  for (int i = 0; i <= 16; ++i) {
    float a = 2.0f * Mathf::PI * static_cast<float>(i) / 16.0f;
    points.push_back({10.0f * std::sin(a), lift * static_cast<float>(i) / 16.0f, 6.0f * std::sin(2.0f * a)});
  }
  return points;
}

/// A wandering 3D walk with sharp turns, seeded.
inline std::vector<Vector3> RandomWalk(unsigned seed, int count) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> step(-3.0f, 3.0f);
  std::vector<Vector3> points{{0, 0, 0}};
  for (int i = 1; i < count; ++i) {
    points.push_back(points.back() + Vector3{step(rng), 0.3f * step(rng), step(rng) + 1.0f});
  }
  return points;
}

}  // namespace path_tracks
