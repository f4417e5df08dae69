#pragma once
// What the game's looks share: one switch for the motion that a reduced-motion setting turns off
// (the camera shake and the racers' run bobbing), and a random stream of their own, so that no
// effect ever takes a draw from the game's generator and moves a race's outcome.
#include <cstdint>

namespace Juice {
/// Whether shakes and run bobbing play; on unless a setting has cleared it.
bool MotionAllowed();
void SetMotionAllowed(bool i_Allowed);

/// Float in [a, b] from the looks' own stream, never the game's.
float Range(float a, float b);
/// Restarts the looks' stream (tests, and a replay that wants the same picture).
void Reseed(uint64_t i_Seed);
}  // namespace Juice
