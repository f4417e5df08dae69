#pragma once
// The level caption of the screens: "Level " and the one-based level number.
#include <cstdint>
#include <string>

/// "Level 1" for index 0; computed in 64 bits so the largest stored index cannot overflow.
inline std::string LevelCaption(int32_t i_LevelIndex) { return "Level " + std::to_string(int64_t(i_LevelIndex) + 1); }
