/*
 * Forwards each call to the engine that is current at that moment, so no clock state is kept here.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace Time {
float deltaTime() { return Engine::Current().deltaTime(); }
float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
float timeScale() { return Engine::Current().timeScale(); }
void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
float fixedDeltaTime() { return Engine::Current().fixedDeltaTime(); }
void SetFixedDeltaTime(float s) { Engine::Current().SetFixedDeltaTime(s); }
// The cast narrows to float: past 100000 seconds neighbouring floats lie about 0.008 apart, so
// short differences blur.
float time() { return float(Engine::Current().time()); }
float unscaledTime() { return float(Engine::Current().unscaledTime()); }
uint64_t frameCount() { return Engine::Current().frameCount(); }
void SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }
}  // namespace Time
