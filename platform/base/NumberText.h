#pragma once
// Shortest round-trip text of a float or double, and reading one back: std::to_chars and
// std::from_chars where the standard library has them for floating point, else (the browser
// build's older libc++) printf and strtod, trying precisions until the text reads back exactly.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace number_text {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kHasFloatCharConv = false;
#else
inline constexpr bool kHasFloatCharConv = true;
#endif

/// The fallback of Shortest: the fewest significant digits that read back as `value`, in
/// plain or exponent form, whichever is shorter (plain on a tie), as std::to_chars chooses.
template <class F>
std::string ShortestByPrintf(F value) {
  auto readsBack = [value](const char* text) { return static_cast<F>(std::strtod(text, nullptr)) == value; };
  char buffer[64];
  int written = 0;
  for (int precision = 1; precision <= std::numeric_limits<F>::max_digits10; ++precision) {
    written = std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, double(value));
    if (readsBack(buffer)) break;
  }
  std::string best(buffer, size_t(written > 0 ? written : 0));
  if (!(value < F(1e17) && value > F(-1e17))) return best;  // plain would be longer
  for (int decimals = 0; decimals < 40; ++decimals) {
    written = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, double(value));
    if (written <= 0 || size_t(written) > best.size()) break;
    if (readsBack(buffer)) return std::string(buffer, size_t(written));
  }
  return best;
}

/// The fallback of Parse, with std::from_chars's rules: no leading blank or '+'.
template <class F>
const char* ParseByStrtod(const char* begin, const char* end, F& out, bool& ok) {
  ok = false;
  if (begin == end || *begin == '+' || *begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r')
    return begin;
  std::string text(begin, end);  // strtod needs the terminating zero
  char* stop = nullptr;
  double value = std::strtod(text.c_str(), &stop);
  if (stop == text.c_str()) return begin;
  out = static_cast<F>(value);
  ok = true;
  return begin + (stop - text.c_str());
}

/// The shortest text that reads back as `value`; what std::to_chars writes where it exists.
template <class F>
std::string Shortest(F value) {
  if constexpr (kHasFloatCharConv) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  } else {
    return ShortestByPrintf(value);
  }
}

/// Reads a number from [begin, end) as std::from_chars does; returns the end of what was read,
/// `begin` with `ok` false when nothing was.
template <class F>
const char* Parse(const char* begin, const char* end, F& out, bool& ok) {
  if constexpr (kHasFloatCharConv) {
    auto [ptr, ec] = std::from_chars(begin, end, out);
    ok = ec == std::errc();
    return ptr;
  } else {
    return ParseByStrtod(begin, end, out, ok);
  }
}

}  // namespace number_text
