#include "library/utilities/RandomSources.h"

#include "platform/base/Random.h"

namespace OrvaneLibrary::Helpers::detail {

int SharedRange(int min, int max) { return Random::Range(min, max); }

int FreshGenerator::Next(int maxExclusive) { return Random::Range(0, maxExclusive); }

double FreshGenerator::NextDouble() {
  // The top 53 bits over 2^53: every value a multiple of 2^-53 in [0, 1 - 2^-53].
  return static_cast<double>(Random::Next() >> 11) * 0x1.0p-53;
}

}  // namespace OrvaneLibrary::Helpers::detail
