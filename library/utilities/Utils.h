#pragma once
// Utils: the in-place list shuffle the level generator uses.
#include <ranges>

#include "library/utilities/CollectionConcepts.h"
#include "library/utilities/RandomSources.h"

class Utils {
 public:
  Utils() = delete;

  /// Shuffles in place, every order equally likely: backward Fisher-Yates, for i from n - 1
  /// down to 1 swap elements i and j = draw in [0, i + 1). Draws n - 1 integers from a fresh
  /// generator (Random underneath); 0 or 1 element: no draw, no change.
  template <class L>
  requires OrvaneLibrary::Helpers::detail::Shufflable<L>
  static void ShuffleMe(L&& list) {
    OrvaneLibrary::Helpers::detail::FreshGenerator random;
    const int n = static_cast<int>(std::ranges::size(list));
    auto first = std::ranges::begin(list);
    for (int i = n - 1; i >= 1; --i) {
      const int j = random.Next(i + 1);
      std::ranges::iter_swap(first + i, first + j);
    }
  }
};
