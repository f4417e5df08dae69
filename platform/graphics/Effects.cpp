#include "platform/core/SceneObject.h"
#include "platform/graphics/Effects.h"
#include "platform/core/Time.h"

#include <algorithm>


// ---- ParticleEffect ----

void ParticleEffect::Reflect(Reflector& r) {
  r.Field("playOnAwake", &ParticleEffect::playOnAwake);
  r.Field("loop", &ParticleEffect::loop);
  r.Field("duration", &ParticleEffect::duration);
  r.Field("emissionRate", &ParticleEffect::emissionRate);
  r.Field("burstCount", &ParticleEffect::burstCount);
  r.Field("startLifetime", &ParticleEffect::startLifetime);
  r.Field("maxParticles", &ParticleEffect::maxParticles);
  r.Field("startColor", &ParticleEffect::startColor);
  r.Field("startSize", &ParticleEffect::startSize);
  r.Field("texture", &ParticleEffect::texture);
}

void ParticleEffect::OnEnable() {
  // Room for what a typical effect keeps alive, taken once here rather than mid-race.
  if (ages_.capacity() < size_t(std::clamp(maxParticles, 0, 256)))
    ages_.reserve(size_t(std::clamp(maxParticles, 0, 256)));
  if (playOnAwake && !awoken_) Play();
  awoken_ = true;
}

void ParticleEffect::Play() {
  awoken_ = true;  // an explicit Play before the first enable stands in for play-on-awake
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  Emit(burstCount);
}


void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Clear() { ages_.clear(); }

void ParticleEffect::Emit(int count) {
  int room = std::max(0, maxParticles - int(ages_.size()));
  ages_.insert(ages_.end(), size_t(std::clamp(count, 0, room)), 0.0f);
}

void ParticleEffect::Simulate(float seconds) {
  if (seconds <= 0 || (ages_.empty() && !playing_)) return;  // most effects wait, idle
  for (float& a : ages_) a += seconds;
  // Every particle ages by the same steps and new ones join at the back, so the ages never
  // grow along the list (float addition keeps their order): the dead ones are its front.
  const auto firstAlive = std::find_if(ages_.begin(), ages_.end(), [this](float a) { return !(a >= startLifetime); });
  ages_.erase(ages_.begin(), firstAlive);
  if (!playing_) return;
  // Emit for the part of the step that lies inside the cycle; a looping cycle restarts with
  // its burst. Bounded: a zero or negative duration ends the cycle at once.
  float left = seconds;
  for (int guard = 0; left > 0 && playing_ && guard < 64; ++guard) {
    float cycleLeft = std::max(0.0f, duration - cycleTime_);
    float span = std::min(left, cycleLeft);
    emitDebt_ += span * std::max(0.0f, emissionRate);
    int whole = int(emitDebt_);
    emitDebt_ -= float(whole);
    Emit(whole);
    cycleTime_ += span;
    left -= span;
    if (cycleTime_ >= duration) {
      if (!loop || duration <= 0) {
        playing_ = false;
      } else {
        cycleTime_ = 0;
        Emit(burstCount);
      }
    }
  }
}

// ---- AnimationController ----

void AnimationController::FloatParameter::Reflect(Reflector& r) {
  r.Field("name", &FloatParameter::name).Field("value", &FloatParameter::value);
}
void AnimationController::BoolParameter::Reflect(Reflector& r) {
  r.Field("name", &BoolParameter::name).Field("value", &BoolParameter::value);
}
void AnimationController::Reflect(Reflector& r) {
  r.Field("speed", &AnimationController::speed);
  r.Field("floats", &AnimationController::floats_, FieldFlags::Authored);
  r.Field("bools", &AnimationController::bools_, FieldFlags::Authored);
}

namespace {
template <class V>
V* Named(std::vector<V>& list, std::string_view name) {
  for (auto& v : list)
    if (v.name == name) return &v;
  return nullptr;
}
template <class V>
const V* Named(const std::vector<V>& list, std::string_view name) {
  for (const auto& v : list)
    if (v.name == name) return &v;
  return nullptr;
}
}  // namespace

void AnimationController::SetFloat(std::string_view name, float value) {
  if (auto* p = Named(floats_, name)) p->value = value;
  else floats_.push_back({std::string(name), value});
}
float AnimationController::GetFloat(std::string_view name) const {
  auto* p = Named(floats_, name);
  return p ? p->value : 0.0f;
}
void AnimationController::SetBool(std::string_view name, bool value) {
  if (auto* p = Named(bools_, name)) p->value = value;
  else bools_.push_back({std::string(name), value});
}
bool AnimationController::GetBool(std::string_view name) const {
  auto* p = Named(bools_, name);
  return p && p->value;
}
bool AnimationController::HasParameter(std::string_view name) const {
  return Named(floats_, name) || Named(bools_, name);
}
