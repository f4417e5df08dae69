#pragma once
// The text form of an element as the collection extensions write it (ToOneLineString, Print):
// - an empty element (null pointer, empty handle, empty optional, null C string) gives "";
// - texts as they are; bool as "True" / "False"; a char as itself;
// - integers in decimal; floats in their shortest round-trip form ("1.5", "1", "1e+20"),
//   NaN and infinities as "NaN", "Infinity" and "-Infinity";
// - enumerations as their integer value (the engine has no enumeration names);
// - anything with a ToString() member (every engine Object) by that member;
// - anything else that writes itself to a std::ostream.
#include <concepts>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace OrvaneLibrary::Helpers::detail {

std::string IntegerText(long long value);
std::string UnsignedText(unsigned long long value);
std::string FloatText(float value);
std::string DoubleText(double value);

template <class T>
concept HasToString = requires(const T& value) {
  { value.ToString() } -> std::convertible_to<std::string_view>;
};

/// Pointer-like: tests as a bool and dereferences (pointers, handles, optional, smart pointers).
template <class T>
concept Nullable = !std::is_arithmetic_v<T> && requires(const T& value) {
  static_cast<bool>(value);
  *value;
};

template <class T>
concept Streamable = requires(std::ostream& os, const T& value) {
  os << value;
};

template <class T>
inline constexpr bool kIsCharPointer = std::is_pointer_v<T> &&
                                       (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>);

template <class T>
std::string TextForm(const T& value) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, std::nullptr_t>) {
    return {};
  } else if constexpr (kIsCharPointer<U>) {
    return value ? std::string(value) : std::string();
  } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<U, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<U, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
    return IntegerText(value);
  } else if constexpr (std::is_integral_v<U>) {
    return UnsignedText(value);
  } else if constexpr (std::is_same_v<U, float>) {
    return FloatText(value);
  } else if constexpr (std::is_floating_point_v<U>) {
    return DoubleText(static_cast<double>(value));
  } else if constexpr (std::is_enum_v<U>) {
    return TextForm(static_cast<std::underlying_type_t<U>>(value));
  } else if constexpr (HasToString<U>) {
    return std::string(std::string_view(value.ToString()));
  } else if constexpr (Nullable<U>) {
    return value ? TextForm(*value) : std::string();
  } else if constexpr (Streamable<U>) {
    std::ostringstream os;
    os << value;
    return os.str();
  } else {
    static_assert(sizeof(U) == 0, "TextForm: the element type has no text form");
  }
}

}  // namespace OrvaneLibrary::Helpers::detail
