#pragma once
// LINQExtensions: smallest derived value, the component nearest to a point, the whole-range
// shuffle, random element and one-line text.
#include <compare>
#include <functional>
#include <limits>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "library/utilities/CollectionConcepts.h"
#include "library/utilities/RandomSources.h"
#include "library/utilities/TextForm.h"
#include "platform/core/Transform.h"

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

  /// The component (pointer or handle) whose transform's world position is nearest to
  /// referencePoint, the earlier one on equal distances; with a band given, only components at
  /// a distance d with minDistance <= d <= maxDistance count. Null when none qualifies.
  template <std::ranges::input_range R>
  static OrvaneLibrary::Helpers::detail::Element<R> Nearest(
      R&& list, Vector3 referencePoint, float minDistance = 0.0f,
      float maxDistance = std::numeric_limits<float>::infinity()) {
    auto squared = [referencePoint](const auto& component) -> float {
      if (!component) return std::numeric_limits<float>::infinity();
      return (component->transform().position() - referencePoint).SqrMagnitude();
    };
    std::function<bool(const float&)> band;
    if (minDistance != 0.0f || maxDistance != std::numeric_limits<float>::infinity()) {
      const float low = minDistance * minDistance, high = maxDistance * maxDistance;
      band = [low, high](const float& d2) { return low <= d2 && d2 <= high; };
    }
    return FirstByGeneratedValue(std::forward<R>(list), squared, band);
  }

  /// Shuffles an array or a list in place with the shared generator: for i from 0 to n - 1 swap
  /// elements i and j = draw in [0, n). Not every order is equally likely (the makers' stock, kept as it is).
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
  static std::string ToOneLineString(R&& list, std::string_view separator = ", ", std::string_view encapsulate = "\"") {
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
