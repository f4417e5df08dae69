#include "library/utilities/TextForm.h"

#include <charconv>
#include <cmath>

namespace OrvaneLibrary::Helpers::detail {

namespace {
template <class F>
std::string ShortestText(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

std::string IntegerText(long long value) { return std::to_string(value); }
std::string UnsignedText(unsigned long long value) { return std::to_string(value); }
std::string FloatText(float value) { return ShortestText(value); }
std::string DoubleText(double value) { return ShortestText(value); }

}  // namespace OrvaneLibrary::Helpers::detail
