#pragma once
// The value text of the progress bar and circle: a fraction in [0, 1] as a whole percentage
// ("50%") or as a decimal fraction with two decimals ("0.25").
#include <cstdio>
#include <string>

inline std::string ProgressValueText(float value, bool percentMode) {
  char text[48];
  if (percentMode) std::snprintf(text, sizeof text, "%.0f%%", double(value * 100));
  else std::snprintf(text, sizeof text, "%.2f", double(value));
  return text;
}
