/*
 * Keeps one process-wide generator state, from which Next makes every draw; the other draws are
 * built on it. An extra draw anywhere therefore shifts all later results until InitState restarts
 * the sequence.
 */
#include "platform/base/Random.h"

namespace {
// xoshiro256** seeded through splitmix64: fast, small state, good statistics.
struct State {
  uint64_t s[4];
};
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// SplitMix advances the local seed on each pass, so the four words differ and can't all be zero, a
// state xoshiro would never leave.
State Seeded(uint64_t seed) {
  State st;
  for (auto& v : st.s) v = SplitMix(seed);
  return st;
}
State& Global() {
  static State state = Seeded(0x5EEDull);
  return state;
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) { Global() = Seeded(seed); }

uint64_t Random::Next() {
  uint64_t* s = Global().s;
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Widened to 64 bits because b - a can overflow int. Range(3, 7) has span 4 and yields 3 to 6.
  uint64_t span = uint64_t(int64_t(b) - int64_t(a));
  return int(int64_t(a) + int64_t(Next() % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return float(Next() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

// Redraws points that fall in the square's corners, so the number of draws used varies per call.
Vector2 Random::InsideUnitCircle() {
  for (;;) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}
