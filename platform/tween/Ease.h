#pragma once
// Ease curves of the tween engine: Linear, the Penner set (In, Out and InOut forms of Sine,
// Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce) and the Flash forms.
// Every curve maps 0 to exactly 0; every curve but an even-count Flash maps 1 to exactly 1.
#include <cstdint>

#include "platform/core/Reflect.h"

/// Values follow the common tween-engine numbering so integer-authored data keeps its meaning;
/// `Unset` stands for the engine's default ease (OutQuad).
enum class Ease : int32_t {
  Unset = 0,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int32_t kEaseCount = int32_t(Ease::InOutFlash) + 1;

/// What a tween does after a pass: start over, run back, or continue from where it ended.
enum class LoopType : int32_t { Restart = 0, Yoyo = 1, Incremental = 2 };

/// Shape parameters; a value of 0 picks the curve's own default.
/// Back: overshoot (default 1.70158). Elastic: amplitude (default 1, values below 1 count as 1)
/// and period (default 0.3, InOut 0.45). Flash: number of half swings between start and end
/// (default 3; rounded; an odd count ends at the end value, an even one back at the start).
struct EaseParams {
  float overshootOrAmplitude = 0;
  float period = 0;
};

/// The eased fraction for `t` in [0, 1] (t is clamped). Back and Elastic leave [0, 1] inside.
float Evaluate(Ease ease, float t, EaseParams params = {});

MR_ENUM_NAMES(Ease, {"Unset", 0}, {"Linear", 1}, {"InSine", 2}, {"OutSine", 3}, {"InOutSine", 4}, {"InQuad", 5},
              {"OutQuad", 6}, {"InOutQuad", 7}, {"InCubic", 8}, {"OutCubic", 9}, {"InOutCubic", 10}, {"InQuart", 11},
              {"OutQuart", 12}, {"InOutQuart", 13}, {"InQuint", 14}, {"OutQuint", 15}, {"InOutQuint", 16},
              {"InExpo", 17}, {"OutExpo", 18}, {"InOutExpo", 19}, {"InCirc", 20}, {"OutCirc", 21}, {"InOutCirc", 22},
              {"InElastic", 23}, {"OutElastic", 24}, {"InOutElastic", 25}, {"InBack", 26}, {"OutBack", 27},
              {"InOutBack", 28}, {"InBounce", 29}, {"OutBounce", 30}, {"InOutBounce", 31}, {"Flash", 32},
              {"InFlash", 33}, {"OutFlash", 34}, {"InOutFlash", 35})
MR_ENUM_NAMES(LoopType, {"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2})
