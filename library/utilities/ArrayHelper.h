#pragma once
// ArrayHelper: array stock of the makers' library that nothing
// in the game calls. Shuffle returns a shuffled copy (forward Fisher-Yates over the shared
// generator); Print and GetRandom behave as ShuffleListExtensions' Print and RandomItem.
#include <ranges>
#include <stdexcept>
#include <vector>

#include "library/utilities/CollectionConcepts.h"
#include "library/utilities/RandomSources.h"
#include "library/utilities/ShuffleListExtensions.h"

namespace OrvaneLibrary::Helpers {

class ArrayHelper {
 public:
  ArrayHelper() = delete;

  /// A copy of the array in a uniformly random order; the argument is not changed.
  template <class A>
  requires detail::Indexed<A>
  static std::vector<detail::Element<A>> Shuffle(const A& array) {
    std::vector<detail::Element<A>> result(std::ranges::begin(array), std::ranges::end(array));
    const int n = static_cast<int>(result.size());
    for (int i = 0; i + 1 < n; ++i) {
      const int j = detail::SharedRange(i, n);
      std::ranges::iter_swap(result.begin() + i, result.begin() + j);
    }
    return result;
  }

  /// Writes one information line "[e1, e2, ...]"; "[]" when empty.
  template <std::ranges::input_range A>
  static void Print(const A& array) {
    ShuffleListExtensions::Print(array);
  }

  /// Element at a shared-generator draw in [0, length). Empty: std::out_of_range.
  template <class A>
  requires detail::Indexed<A>
  static detail::Element<A> GetRandom(const A& array) {
    const int count = static_cast<int>(std::ranges::size(array));
    if (count == 0) throw std::out_of_range("Cannot select a random item from an empty array");
    return std::ranges::begin(array)[detail::SharedRange(0, count)];
  }
};

}  // namespace OrvaneLibrary::Helpers
