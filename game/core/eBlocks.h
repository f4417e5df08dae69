#pragma once
// Block shapes. Only Hill changes how blocks are laid (the block after a hill is raised).
#include <cstdint>

#include "platform/core/Reflect.h"

enum class eBlocks : int32_t {
  Normal = 0,
  SmallLeft = 1,
  SmallRight = 2,
  BigLeft = 3,
  BigRight = 4,
  Hill = 5,
  ZCurve = 6,
  UpAndDown = 7,
  Separator = 8,
  End = 9,
};

MR_ENUM_NAMES(eBlocks, {"Normal", 0}, {"SmallLeft", 1}, {"SmallRight", 2}, {"BigLeft", 3}, {"BigRight", 4}, {"Hill", 5},
              {"ZCurve", 6}, {"UpAndDown", 7}, {"Separator", 8}, {"End", 9})
