#pragma once
// A bot's own random draws. A bot must not draw from the game's generator: a replay has no bot,
// and the game's draws would shift without the bot's in between.
#include <cmath>
#include <cstdint>

class BotRandom {
 public:
  explicit BotRandom(uint64_t seed = 0) : state_(seed ^ 0xB07B07B07ull) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// In [0, 1).
  double Value() { return double(Next() >> 11) * 0x1.0p-53; }
  double Range(double a, double b) { return a + (b - a) * Value(); }
  /// In [a, b); a when b <= a.
  int Range(int a, int b) { return b <= a ? a : a + int(Next() % uint64_t(b - a)); }
  /// Normal with the given mean and standard deviation (Box-Muller).
  double Normal(double mean, double spread) {
    double u = 1.0 - Value(), v = Value();
    return mean + spread * std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
  }

 private:
  uint64_t state_;
};
