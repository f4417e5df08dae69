#pragma once
// The level caption of the screens: "Level " and the one-based level number, in the player's
// language.
#include <cstdint>
#include <string>

#include "game/core/Texts.h"

/// The one-based number of index `i_LevelIndex`, in 64 bits so the largest stored index cannot overflow.
inline std::string LevelNumber(int32_t i_LevelIndex) { return std::to_string(int64_t(i_LevelIndex) + 1); }
/// "Level 1" for index 0.
inline std::string LevelCaption(int32_t i_LevelIndex) {
  return Texts::Get("Level", {{"level", LevelNumber(i_LevelIndex)}});
}
