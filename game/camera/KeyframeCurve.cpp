/*
 * Finds a curve's value by binary search between neighbouring keys, sorting a copy only when the
 * stored keys are out of order.
 */
#include "game/camera/KeyframeCurve.h"

#include <algorithm>

namespace {
bool Earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float EvaluateSorted(const std::vector<Keyframe>& keys, float time) {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto after = std::upper_bound(keys.begin(), keys.end(), Keyframe{time, 0}, Earlier);
  const Keyframe& a = *(after - 1);
  const Keyframe& b = *after;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // Between keys (0, 0) and (2, 10), time 0.5 is a quarter of the way and gives 2.5.
  return a.value + (b.value - a.value) * ((time - a.time) / span);
}
}  // namespace

float KeyframeCurve::Evaluate(float time) const {
  if (keys.empty()) return 1.0f;
  if (std::is_sorted(keys.begin(), keys.end(), Earlier)) return EvaluateSorted(keys, time);
  std::vector<Keyframe> sorted = keys;
  // A stable sort keeps keys that share a time in their authored order.
  std::stable_sort(sorted.begin(), sorted.end(), Earlier);
  return EvaluateSorted(sorted, time);
}
