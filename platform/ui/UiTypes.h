#pragma once
// Small value types shared by the UI components.
#include <cstdint>

#include "platform/core/Reflect.h"

/// Where content sits inside a rectangle: rows top to bottom, columns left to right.
enum class TextAnchor : int32_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
MR_ENUM_NAMES(TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
              {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8})

/// Horizontal share of the free space left of the content: 0, 0.5 or 1.
inline float AnchorAlignX(TextAnchor a) { return float(int32_t(a) % 3) * 0.5f; }
/// Vertical share of the free space above the content (from the top): 0, 0.5 or 1.
inline float AnchorAlignY(TextAnchor a) { return float(int32_t(a) / 3) * 0.5f; }

/// Inner margins in pixels of the parent's units.
struct RectOffset {
  static constexpr const char* kStructName = "RectOffset";
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int32_t horizontal() const { return left + right; }
  int32_t vertical() const { return top + bottom; }
  static void Reflect(Reflector& r) {
    r.Field("left", &RectOffset::left).Field("right", &RectOffset::right);
    r.Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
  }
};
