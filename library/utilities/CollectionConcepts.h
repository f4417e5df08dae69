#pragma once
// How the collection extensions tell an "array" from a "list".
// - An array is a fixed-length view or value: std::span, std::array or a built-in array. To use a
//   std::vector as an array, pass std::span(vector).
// - A list is any other sized random-access range (std::vector in practice); a growable list can
//   also erase an element.
// Functions that behave the same for both accept any suitable range.
#include <array>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <span>
#include <type_traits>

namespace OrvaneLibrary::Helpers::detail {

template <class T>
struct IsArrayType : std::false_type {};
template <class T, std::size_t E>
struct IsArrayType<std::span<T, E>> : std::true_type {};
template <class T, std::size_t N>
struct IsArrayType<std::array<T, N>> : std::true_type {};
template <class T, std::size_t N>
struct IsArrayType<T[N]> : std::true_type {};

/// A sized random-access range, readable by index.
template <class R>
concept Indexed = std::ranges::random_access_range<R> && std::ranges::sized_range<R>;

/// An indexed range whose elements can be swapped in place.
#if defined(__cpp_lib_ranges)
template <class I>
concept Permutable = std::permutable<I>;
#else  // an older libc++ without std::permutable: its definition
template <class I>
concept Permutable =
    std::forward_iterator<I> && std::indirectly_movable_storable<I, I> && std::indirectly_swappable<I, I>;
#endif
template <class R>
concept Shufflable = Indexed<R> && Permutable<std::ranges::iterator_t<R>>;

/// An array: std::span, std::array or a built-in array.
template <class A>
concept Array = IsArrayType<std::remove_cvref_t<A>>::value && Indexed<A>;

/// An indexed list: an indexed range that is not an array.
template <class L>
concept IndexedList = Indexed<L> && !Array<L>;

/// A growable list: an indexed list that can erase an element.
template <class L>
concept GrowableList = IndexedList<L> && requires(L& list) {
  list.erase(list.begin());
};

/// Element type of a range, without const.
template <class R>
using Element = std::remove_cv_t<std::ranges::range_value_t<R>>;

}  // namespace OrvaneLibrary::Helpers::detail
