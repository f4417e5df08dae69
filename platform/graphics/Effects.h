#pragma once
// Particle effects and animation controllers as the game drives them. The particle effect
// counts live particles (emission over time, fixed lifetime) so play / stop / clear behave as
// in the window build; the controller keeps named parameters for the model's animation.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Time.h"
#include "platform/base/Math.h"

class ParticleEffect : public Behaviour {
  MR_OBJECT(ParticleEffect, Behaviour)
 public:
  bool playOnAwake = true;
  bool loop = true;
  float duration = 1;       // seconds of emission per cycle
  float emissionRate = 10;  // particles per second
  int32_t burstCount = 0;   // particles emitted at once when a cycle starts
  float startLifetime = 1;  // seconds
  int32_t maxParticles = 1000;
  Color startColor = Color::White();
  float startSize = 1;
  /// Picture of each particle (an image file under the content folder), tinted by startColor;
  /// empty draws plain squares.
  std::string texture;

  /// Starts emitting (from the start of a cycle when not already playing).
  void Play();
  /// Stops emitting; live particles run out their lifetime.
  void Stop();
  /// Removes every live particle; emission state unchanged.
  void Clear();
  /// True while emitting (after Play, until Stop or the end of a non-looping cycle).
  bool isPlaying() const { return playing_; }
  /// True while emitting or while particles are still alive.
  bool IsAlive() const { return playing_ || !ages_.empty(); }
  int particleCount() const { return int(ages_.size()); }
  /// Advances emission and ages by `seconds` (the frame step calls it with the frame time).
  void Simulate(float seconds);

  void OnEnable() override;
  void OnFrame() override {
    if (ages_.empty() && !playing_) return;  // most effects wait, idle: no time to read
    Simulate(Time::deltaTime());
  }

  static void Reflect(Reflector& r);

 private:
  void Emit(int count);
  std::vector<float> ages_;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  bool playing_ = false;
  bool awoken_ = false;
};

/// Named float and bool parameters of a model's animation. Setting a name that does not exist
/// yet adds it; reading an unknown name gives 0 / false.
class AnimationController : public Behaviour {
  MR_OBJECT(AnimationController, Behaviour)
 public:
  // Room for a controller's few parameters up front, so the first "Run" of a model shown
  // mid-race does not allocate.
  AnimationController() {
    floats_.reserve(4);
    bools_.reserve(4);
  }
  float speed = 1;
  /// Whether the renderer draws its plain bob for "Run"; off for a model that moves its own
  /// parts to run. Not authored: the part that animates the model clears it.
  bool drawsRunCycle = true;

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  struct FloatParameter {
    std::string name;
    float value = 0;
    static void Reflect(Reflector& r);
  };
  struct BoolParameter {
    std::string name;
    bool value = false;
    static void Reflect(Reflector& r);
  };
  static void Reflect(Reflector& r);

 private:
  std::vector<FloatParameter> floats_;
  std::vector<BoolParameter> bools_;
};
