/*
 * Turns numbers into text for the TextForm template, with one helper shared by both floating-point
 * widths.
 */
#include "library/utilities/TextForm.h"

#include <cmath>

#include "platform/base/NumberText.h"

namespace OrvaneLibrary::Helpers::detail {

namespace {
template <class F>
std::string ShortestText(F value) {
  // Handled before the formatter, which therefore receives only finite values.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return number_text::Shortest(value);
}
}  // namespace

std::string IntegerText(long long value) { return std::to_string(value); }
std::string UnsignedText(unsigned long long value) { return std::to_string(value); }
// Stays in float: widened to double, 0.1f would need the digits 0.10000000149011612.
std::string FloatText(float value) { return ShortestText(value); }
std::string DoubleText(double value) { return ShortestText(value); }

}  // namespace OrvaneLibrary::Helpers::detail
