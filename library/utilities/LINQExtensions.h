#pragma once
// LINQExtensions (spec Part 11.1): smallest derived value, the whole-range shuffle, random
// element and one-line text. Nearest (the component nearest to a point) needs components with
// transforms and joins this class with the scene objects.
#include <compare>
#include <functional>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "library/utilities/CollectionConcepts.h"
#include "library/utilities/RandomSources.h"
#include "library/utilities/TextForm.h"

class LINQExtensions {
  template <class R, class Converter>
  using Value = std::remove_cvref_t<std::invoke_result_t<Converter&, std::ranges::range_reference_t<R>>>;

 public:
  LINQExtensions() = delete;

  /// The element whose valueConverter(element) is smallest (strict three-way less; ties keep the
  /// earlier element), among those whose value predicateValue accepts when one is given;
  /// a value-initialised element when the sequence is empty or every value is rejected.
  /// A throwing converter or predicate propagates to the caller.
  template <std::ranges::input_range R, class Converter>
    requires std::three_way_comparable<Value<R, Converter>>
  static OrvaneLibrary::Helpers::detail::Element<R> FirstByGeneratedValue(
      R&& list, Converter valueConverter, std::function<bool(const Value<R, Converter>&)> predicateValue = {}) {
    using E = OrvaneLibrary::Helpers::detail::Element<R>;
    E best{};
    std::optional<Value<R, Converter>> bestValue;
    for (auto&& element : list) {
      auto value = std::invoke(valueConverter, element);
      if (predicateValue && !predicateValue(value)) continue;
      if (!bestValue || std::compare_three_way{}(value, *bestValue) < 0) {
        best = element;
        bestValue.emplace(std::move(value));
      }
    }
    return best;
  }

  /// Shuffles an array or a list in place with the shared generator: for i from 0 to n - 1 swap
  /// elements i and j = draw in [0, n). Not every order is equally likely (the spec's stock).
  template <class L>
    requires OrvaneLibrary::Helpers::detail::Shufflable<L>
  static void Shuffle(L&& list) {
    const int n = static_cast<int>(std::ranges::size(list));
    auto first = std::ranges::begin(list);
    for (int i = 0; i < n; ++i) {
      const int j = OrvaneLibrary::Helpers::detail::SharedRange(0, n);
      std::ranges::iter_swap(first + i, first + j);
    }
  }

  /// Element at a shared-generator draw in [0, count). Empty: std::out_of_range.
  template <class R>
    requires OrvaneLibrary::Helpers::detail::Indexed<R>
  static OrvaneLibrary::Helpers::detail::Element<R> RandomElement(const R& list) {
    const int count = static_cast<int>(std::ranges::size(list));
    const int index = OrvaneLibrary::Helpers::detail::SharedRange(0, count);
    if (index >= count) throw std::out_of_range("Index was outside the bounds of the array.");
    return std::ranges::begin(list)[index];
  }

  /// Elements' text forms in order, each between two copies of encapsulate (when it is not
  /// empty), separated by separator once the text built so far is not empty: ("a", "b", "c")
  /// gives "a", "b", "c" with the defaults. An empty element adds only its encapsulation.
  template <std::ranges::input_range R>
  static std::string ToOneLineString(R&& list, std::string_view separator = ", ",
                                     std::string_view encapsulate = "\"") {
    const bool encapsulated = !encapsulate.empty();
    std::string text;
    for (auto&& element : list) {
      if (!text.empty()) text += separator;
      if (encapsulated) text += encapsulate;
      text += OrvaneLibrary::Helpers::detail::TextForm(element);
      if (encapsulated) text += encapsulate;
    }
    return text;
  }

  /// As above; a null encapsulate is the missing argument: std::invalid_argument, nothing read.
  template <std::ranges::input_range R>
  static std::string ToOneLineString(R&& list, std::string_view separator, const char* encapsulate) {
    if (encapsulate == nullptr) throw std::invalid_argument("encapsulate");
    return ToOneLineString(std::forward<R>(list), separator, std::string_view(encapsulate));
  }
};
