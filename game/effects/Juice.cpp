/*
 * Holds the motion switch and a small random generator as process-wide state. A stored setting
 * outranks the system's wish, which takes effect only when ApplyStoredMotionSetting runs, so set
 * the wish before that call.
 */
#include "game/effects/Juice.h"

#include "platform/prefs/StoredPreferences.h"

namespace {
bool g_MotionAllowed = true;
bool g_SystemPrefersReduced = false;
uint64_t g_State = 0x9E3779B97F4A7C15ull;

// splitmix64: small, and good enough for where confetti lands.
uint64_t Next() {
  uint64_t z = (g_State += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

namespace Juice {
bool MotionAllowed() { return g_MotionAllowed; }
void SetMotionAllowed(bool i_Allowed) { g_MotionAllowed = i_Allowed; }

void SetSystemPrefersReducedMotion(bool i_Reduced) { g_SystemPrefersReduced = i_Reduced; }

void ApplyStoredMotionSetting() {
  const bool reduced = StoredPreferences::HasKey(kReducedMotionKey)
                           ? StoredPreferences::GetInt(kReducedMotionKey, 0) != 0
                           : g_SystemPrefersReduced;
  g_MotionAllowed = !reduced;
}

void StoreMotionAllowed(bool i_Allowed) {
  StoredPreferences::SetInt(kReducedMotionKey, i_Allowed ? 0 : 1);
  g_MotionAllowed = i_Allowed;
}

float Range(float a, float b) {
  // The top 24 bits fit a float exactly, and dividing by 2^24 - 1 lets the unit reach both 0 and
  // 1.
  const float unit = float(Next() >> 40) / float((1u << 24) - 1);
  return a + (b - a) * unit;
}

void Reseed(uint64_t i_Seed) { g_State = i_Seed; }
}  // namespace Juice
