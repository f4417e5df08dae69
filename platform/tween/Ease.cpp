// Each family is written once as its In form; Out and InOut are derived by mirroring, except
// Elastic, whose Out form is a phase-shifted curve of its own.
#include "platform/tween/Ease.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDefaultOvershoot = 1.70158f;
constexpr float kDefaultFlashes = 3;

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float Bounce(float t) {  // the Out form
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

/// The In form of a family (Bounce is defined by its Out form and mirrored here).
float In(Ease family, float t, float overshoot) {
  switch (family) {
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::InQuad: return Power(t, 2);
    case Ease::InCubic: return Power(t, 3);
    case Ease::InQuart: return Power(t, 4);
    case Ease::InQuint: return Power(t, 5);
    case Ease::InExpo: return t <= 0 ? 0 : std::exp2(10 * t - 10);
    case Ease::InCirc: return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
    case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::InBounce: return 1 - Bounce(1 - t);
    default: return t;
  }
}

float Elastic(int form, float t, EaseParams p) {  // form: 0 In, 1 Out, 2 InOut
  float period = p.period > 0 ? p.period : (form == 2 ? 0.45f : 0.3f);
  float amplitude = p.overshootOrAmplitude;
  float shift = period / 4;
  if (amplitude < 1) amplitude = 1;
  else shift = period / (2 * kPi) * std::asin(1 / amplitude);
  auto wave = [&](float u) { return std::sin((u - shift) * 2 * kPi / period); };
  if (form == 0) return -amplitude * std::exp2(10 * (t - 1)) * wave(t - 1);
  if (form == 1) return amplitude * std::exp2(-10 * t) * wave(t) + 1;
  float u = 2 * t - 1;
  if (u < 0) return -0.5f * amplitude * std::exp2(10 * u) * wave(u);
  return 0.5f * amplitude * std::exp2(-10 * u) * wave(u) + 1;
}

/// A triangle wave of `count` half swings over the eased phase.
float Flash(Ease ease, float t, EaseParams p) {
  float phase = t;
  if (ease == Ease::InFlash) phase = t * t;
  else if (ease == Ease::OutFlash) phase = 1 - (1 - t) * (1 - t);
  else if (ease == Ease::InOutFlash) phase = t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  int count = int(std::lround(p.overshootOrAmplitude > 0 ? p.overshootOrAmplitude : kDefaultFlashes));
  if (count < 1) count = 1;
  float s = phase * float(count);
  int swing = int(std::floor(s));
  if (swing >= count) return count % 2 ? 1.0f : 0.0f;
  float f = s - float(swing);
  return swing % 2 ? 1 - f : f;
}

}  // namespace

float Evaluate(Ease ease, float t, EaseParams params) {
  if (ease == Ease::Unset || int32_t(ease) < 0 || int32_t(ease) >= kEaseCount) ease = kDefaultEase;
  bool flash = ease >= Ease::Flash;
  if (!(t > 0)) return 0;  // NaN counts as the start
  if (t >= 1) return flash ? Flash(ease, 1, params) : 1;
  if (flash) return Flash(ease, t, params);
  if (ease == Ease::Linear) return t;
  if (ease >= Ease::InElastic && ease <= Ease::InOutElastic)
    return Elastic(int(ease) - int(Ease::InElastic), t, params);

  // Families come in triples In, Out, InOut starting at InSine.
  int offset = (int(ease) - int(Ease::InSine)) % 3;
  Ease family = Ease(int(ease) - offset);
  float overshoot = params.overshootOrAmplitude != 0 ? params.overshootOrAmplitude : kDefaultOvershoot;
  if (offset == 0) return In(family, t, overshoot);
  if (offset == 1) return 1 - In(family, 1 - t, overshoot);
  if (family == Ease::InBack) overshoot *= 1.525f;  // keeps the InOut overshoot as deep as the In one
  return t < 0.5f ? In(family, 2 * t, overshoot) / 2 : 1 - In(family, 2 - 2 * t, overshoot) / 2;
}
