#pragma once
// ShuffleListExtensions: unbiased shuffles, random picks and removals, removal
// by index and one-line logging. "Array" and "list" are told apart as CollectionConcepts.h says:
// Shuffle(vector) is the list shuffle, Shuffle(std::span(vector)) the array shuffle.
#include <cstdint>
#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "library/utilities/CollectionConcepts.h"
#include "library/utilities/RandomSources.h"
#include "library/utilities/TextForm.h"
#include "platform/core/Log.h"

class ShuffleListExtensions {
 public:
  ShuffleListExtensions() = delete;

  /// Indexed list, in place, every order equally likely: for m from n down to 2 swap elements
  /// j = draw in [0, m) and m - 1. n - 1 integer draws from a fresh generator (Random underneath).
  template <class L>
  requires OrvaneLibrary::Helpers::detail::IndexedList<L> && OrvaneLibrary::Helpers::detail::Shufflable<L>
  static void Shuffle(L& list) {
    OrvaneLibrary::Helpers::detail::FreshGenerator random;
    int m = static_cast<int>(std::ranges::size(list));
    auto first = std::ranges::begin(list);
    while (m > 1) {
      const int j = random.Next(m);
      --m;
      std::ranges::iter_swap(first + j, first + m);
    }
  }

  /// Array, in place, every order equally likely: for i from 0 to n - 1 swap elements i and
  /// j = i + int(draw in [0, 1) * (n - i)). n real draws from a fresh generator, one even for n = 1.
  template <class A>
  requires OrvaneLibrary::Helpers::detail::Array<A> && OrvaneLibrary::Helpers::detail::Shufflable<A>
  static void Shuffle(A&& arr) {
    OrvaneLibrary::Helpers::detail::FreshGenerator random;
    const int n = static_cast<int>(std::ranges::size(arr));
    auto first = std::ranges::begin(arr);
    for (int i = 0; i < n; ++i) {
      int j = i + static_cast<int>(random.NextDouble() * (n - i));
      if (j > n - 1) j = n - 1;  // unreachable with a draw below 1; kept as a bound
      std::ranges::iter_swap(first + j, first + i);
    }
  }

  /// Element at a shared-generator draw in [0, count) of a list or an array.
  /// Empty: std::out_of_range "Cannot select a random item from an empty list", no draw.
  template <class R>
  requires OrvaneLibrary::Helpers::detail::Indexed<R>
  static OrvaneLibrary::Helpers::detail::Element<R> RandomItem(const R& list) {
    const int count = static_cast<int>(std::ranges::size(list));
    if (count == 0) throw std::out_of_range("Cannot select a random item from an empty list");
    return std::ranges::begin(list)[OrvaneLibrary::Helpers::detail::SharedRange(0, count)];
  }

  /// Removes and returns the element at a shared-generator draw in [0, count); later elements
  /// move down by one. Empty: std::out_of_range "Cannot remove a random item from an empty list".
  template <class L>
  requires OrvaneLibrary::Helpers::detail::GrowableList<L>
  static OrvaneLibrary::Helpers::detail::Element<L> RemoveRandom(L& list) {
    const int count = static_cast<int>(std::ranges::size(list));
    if (count == 0) throw std::out_of_range("Cannot remove a random item from an empty list");
    const int index = OrvaneLibrary::Helpers::detail::SharedRange(0, count);
    auto position = std::ranges::begin(list) + index;
    OrvaneLibrary::Helpers::detail::Element<L> item = std::move(*position);
    list.erase(position);
    return item;
  }

  /// Array: a new array without the element at a shared-generator draw in [0, length), paired
  /// with that element; the argument is not changed. Empty: std::out_of_range as for the list.
  template <class A>
  requires OrvaneLibrary::Helpers::detail::Array<A>
  static std::pair<std::vector<OrvaneLibrary::Helpers::detail::Element<A>>, OrvaneLibrary::Helpers::detail::Element<A>>
  RemoveRandom(const A& arr) {
    const int count = static_cast<int>(std::ranges::size(arr));
    if (count == 0) throw std::out_of_range("Cannot remove a random item from an empty list");
    const int index = OrvaneLibrary::Helpers::detail::SharedRange(0, count);
    return {RemoveAt(arr, index), std::ranges::begin(arr)[index]};
  }

  /// A new array of length - 1: elements [0, index) then (index, length). The source is not
  /// changed. index outside [0, length): std::out_of_range (the copy's argument error).
  template <class A>
  requires OrvaneLibrary::Helpers::detail::Indexed<A>
  static std::vector<OrvaneLibrary::Helpers::detail::Element<A>> RemoveAt(const A& source, int32_t index) {
    const auto length = static_cast<int64_t>(std::ranges::size(source));
    if (index < 0 || index >= length) throw std::out_of_range("RemoveAt: index outside [0, length)");
    auto first = std::ranges::begin(source);
    std::vector<OrvaneLibrary::Helpers::detail::Element<A>> result;
    result.reserve(static_cast<std::size_t>(length - 1));
    result.insert(result.end(), first, first + index);
    result.insert(result.end(), first + index + 1, first + length);
    return result;
  }

  /// Writes one information line "[e1, e2, ...]" of the elements' text forms; "[]" when empty.
  template <std::ranges::input_range R>
  static void Print(R&& list) {
    std::string text = "[";
    bool firstElement = true;
    for (auto&& element : list) {
      if (!firstElement) text += ", ";
      firstElement = false;
      text += OrvaneLibrary::Helpers::detail::TextForm(element);
    }
    text += "]";
    Log::Info(text);
  }
};
