#pragma once
// What the game's looks share: one switch for the motion that a reduced-motion setting turns off
// (the camera shake, the racers' run bobbing and their squash on a switch), and a random stream
// of their own, so that no effect ever takes a draw from the game's generator and moves a race's
// outcome.
#include <cstdint>

namespace Juice {
/// Whether shakes, run bobbing and squashes play; on unless a setting has cleared it.
bool MotionAllowed();
void SetMotionAllowed(bool i_Allowed);

/// The player's motion setting in the stored preferences: 1 reduces motion, 0 keeps it; absent,
/// the system's wish decides (the browser's prefers-reduced-motion; on the desktop, motion on).
inline constexpr const char* kReducedMotionKey = "ReducedMotion";
void SetSystemPrefersReducedMotion(bool i_Reduced);
/// Sets MotionAllowed from the stored setting, else from the system's wish.
void ApplyStoredMotionSetting();
/// Stores the player's choice and applies it.
void StoreMotionAllowed(bool i_Allowed);

/// Float in [a, b] from the looks' own stream, never the game's.
float Range(float a, float b);
/// Restarts the looks' stream (tests, and a replay that wants the same picture).
void Reseed(uint64_t i_Seed);
}  // namespace Juice
