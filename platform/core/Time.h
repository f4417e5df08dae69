#pragma once
// The clock of the current engine as plain functions, so a behaviour that only reads the time
// does not compile the engine header.
#include <cstdint>

namespace Time {
float deltaTime();
float unscaledDeltaTime();
float timeScale();
void SetTimeScale(float s);
float fixedDeltaTime();
void SetFixedDeltaTime(float s);
float time();
float unscaledTime();
uint64_t frameCount();
/// The frames per second the host's loop aims for (-1: as fast as it goes).
void SetTargetFrameRate(int fps);
}  // namespace Time
