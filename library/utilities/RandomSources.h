#pragma once
// The collection extensions' two random sources, both drawn from the engine's one seedable Random
// (platform/base/Random.h), so that a seeded run repeats exactly:
// - the shared generator, integer form: Random::Range(min, max);
// - the "fresh generator" made at every call: here a value object with no state of
//   its own that draws from Random too (the seed is the shared state).

namespace OrvaneLibrary::Helpers::detail {

/// Shared generator: uniform integer in [min, max); min when max <= min.
int SharedRange(int min, int max);

/// The per-call generator of ShuffleMe and the ShuffleListExtensions shuffles.
class FreshGenerator {
 public:
  /// Uniform integer in [0, maxExclusive); 0 when maxExclusive <= 0. One draw.
  int Next(int maxExclusive);
  /// Uniform real in [0, 1), 1 never included. One draw.
  double NextDouble();
};

}  // namespace OrvaneLibrary::Helpers::detail
