#pragma once
// Colour distances as viewers with a dichromacy see them, for pixels read back from the screen:
// the matrices of Machado, Oliveira and Fernandes (2009, severity 1.0) on linear RGB, CIELAB
// (D65) and the CIE 1976 distance, the same computation tools/colour_vision.py runs on the
// palette. Pixels are taken as sRGB values in [0, 1].
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace vision {

enum class Sight { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr Sight kSights[] = {Sight::Normal, Sight::Protanopia, Sight::Deuteranopia, Sight::Tritanopia};
inline constexpr double kMinDeltaE = 15.0;

inline const char* Name(Sight s) {
  switch (s) {
    case Sight::Protanopia: return "protanopia";
    case Sight::Deuteranopia: return "deuteranopia";
    case Sight::Tritanopia: return "tritanopia";
    default: return "normal vision";
  }
}

using Vec = std::array<double, 3>;
using Matrix = std::array<Vec, 3>;

inline Vec Mul(const Matrix& m, const Vec& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}
inline double ToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
inline double ToScreen(double v) { return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055; }
inline Vec Linear(const Vec& c) { return {ToLinear(c[0]), ToLinear(c[1]), ToLinear(c[2])}; }

/// The screen colour a viewer sees, clipped to [0, 1].
inline Vec Simulate(const Vec& rgb, Sight s) {
  static const Matrix kMachado[] = {
      {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
      {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
      {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}};
  if (s == Sight::Normal) return rgb;
  const Vec l = Mul(kMachado[int(s) - 1], Linear(rgb));
  return {ToScreen(std::clamp(l[0], 0.0, 1.0)), ToScreen(std::clamp(l[1], 0.0, 1.0)),
          ToScreen(std::clamp(l[2], 0.0, 1.0))};
}

inline Vec Lab(const Vec& rgb) {
  static const Matrix kXyz = {
      {{0.4124564, 0.3575761, 0.1804375}, {0.2126729, 0.7151522, 0.0721750}, {0.0193339, 0.1191920, 0.9503041}}};
  static const Vec kWhite = {0.95047, 1.0, 1.08883};
  constexpr double d = 6.0 / 29;
  auto f = [&](double t) { return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29; };
  const Vec xyz = Mul(kXyz, Linear(rgb));
  const double fx = f(xyz[0] / kWhite[0]), fy = f(xyz[1] / kWhite[1]), fz = f(xyz[2] / kWhite[2]);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

/// CIE 1976 distance of two colours as a viewer with the given sight sees them.
inline double DeltaE(const Vec& a, const Vec& b, Sight s) {
  const Vec p = Lab(Simulate(a, s)), q = Lab(Simulate(b, s));
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

struct Closest {
  double distance;
  Sight sight;
};
/// The smallest distance over normal vision and the three dichromacies.
inline Closest Worst(const Vec& a, const Vec& b) {
  Closest out{DeltaE(a, b, Sight::Normal), Sight::Normal};
  for (Sight s : kSights)
    if (const double d = DeltaE(a, b, s); d < out.distance) out = {d, s};
  return out;
}

inline Vec FromColor(const Color& c) { return {c.r, c.g, c.b}; }

/// A colour seen on the screen, with what it is ("Fire block Surface", "EnvSnow ground").
struct Sample {
  std::string name;
  Vec rgb;
};
/// The block surfaces of one monster type, and whether its symbol tells it from another's.
struct TypeSamples {
  std::string type;
  std::vector<Sample> surfaces;
};

/// Why the colours fail: every block surface must stand kMinDeltaE apart from every
/// surrounding under every sight; two types that may meet on one track must stand apart by
/// colour, or their symbols must differ (`symbolsDiffer(a, b)`).
template <class SymbolsDiffer>
std::vector<std::string> SeparationProblems(const std::vector<TypeSamples>& types,
                                            const std::vector<Sample>& surroundings,
                                            const std::vector<std::pair<size_t, size_t>>& pairs,
                                            SymbolsDiffer symbolsDiffer) {
  std::vector<std::string> problems;
  auto describe = [](const Sample& a, const Sample& b, const Closest& c) {
    return a.name + " and " + b.name + " are " + std::to_string(c.distance) + " apart under " + Name(c.sight);
  };
  for (const TypeSamples& t : types)
    for (const Sample& s : t.surfaces)
      for (const Sample& around : surroundings)
        if (const Closest c = Worst(s.rgb, around.rgb); c.distance < kMinDeltaE)
          problems.push_back(describe(s, around, c));
  for (const auto& [a, b] : pairs) {
    if (symbolsDiffer(a, b)) continue;
    for (const Sample& p : types[a].surfaces)
      for (const Sample& q : types[b].surfaces)
        if (const Closest c = Worst(p.rgb, q.rgb); c.distance < kMinDeltaE)
          problems.push_back(describe(p, q, c) + ", with symbols alike");
  }
  return problems;
}

}  // namespace vision
