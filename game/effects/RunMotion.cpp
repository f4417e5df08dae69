#include "game/effects/RunMotion.h"

#include <algorithm>
#include <cmath>

#include "game/effects/Juice.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Effects.h"

namespace {
/// A type's way of running: bob height in metres at "Run" 1, a bounce (each step lands) or a
/// float (a smooth rise and fall once a stride), the forward lean and the side wobble in degrees,
/// and its pace against the figure's strides per second.
struct Style {
  float bob;
  bool floats;
  float lean, wobble, pace;
};

Style StyleOf(MonsterType i_Type) {
  switch (i_Type) {
    case MonsterType::Fire: return {0.09f, false, 10, 6, 1.3f};    // flickering sprint
    case MonsterType::Earth: return {0.05f, false, 3, 9, 0.8f};    // heavy stomp, side to side
    case MonsterType::Water: return {0.07f, false, 4, 11, 1.0f};   // jelly sway
    case MonsterType::Ice: return {0.03f, false, 13, 3, 0.9f};     // a skater's glide
    case MonsterType::Poison: return {0.08f, false, 2, 12, 1.1f};  // bubbling blob
    case MonsterType::Void: return {0.12f, true, 0, 4, 0.8f};      // hovering ring
    case MonsterType::Ghost: return {0.16f, true, 8, 6, 0.7f};     // drifting
    case MonsterType::Flying: return {0.20f, true, 15, 4, 1.4f};   // flapping
    case MonsterType::Stairs: return {0.12f, false, 0, 3, 1.0f};   // step by step
    case MonsterType::Spider: return {0.03f, false, 4, 7, 1.8f};   // skittering
    case MonsterType::None: break;
  }
  return {0.10f, false, 6, 5, 1.0f};  // the stick man's jog
}

// The motion fades in and out over about a tenth of a second rather than jumping.
constexpr float kFadePerSecond = 12.0f;
constexpr float kMaxRun = 1.5f;
constexpr float kSquashDepth = 0.28f;

/// Height factor of the squash at t in [0, 1]: down first, then up, settling on 1 at t = 1.
float SquashHeight(float t) { return 1.0f - kSquashDepth * std::sin(2 * Mathf::PI * t) * (1.0f - t); }
}  // namespace

void RunMotion::Reflect(Reflector& r) {
  r.Field("MonsterType", &RunMotion::MonsterType)
      .Field("StridesPerSecond", &RunMotion::StridesPerSecond)
      .Field("FeetHeight", &RunMotion::FeetHeight);
}

AnimationController* RunMotion::Animator() const { return GetComponent<AnimationController>(); }

float RunMotion::Rate() const {
  const AnimationController* animator = Animator();
  if (!animator || !animator->enabled()) return 0.0f;
  const float run = std::clamp(animator->GetFloat("Run"), 0.0f, kMaxRun);
  return run * animator->speed * StridesPerSecond * StyleOf(MonsterType).pace;
}

void RunMotion::TakeRestPoses() {
  m_Rest.clear();
  const Transform& self = transform();
  for (int i = 0; i < self.childCount(); ++i) {
    Transform* child = self.GetChild(i);
    m_Rest.push_back({child, child->localPosition(), child->localScale(), child->localRotation()});
  }
  m_HasRest = true;
}

void RunMotion::OnEnable() {
  if (!m_HasRest) TakeRestPoses();
  // The figure draws its own run now; the renderer's plain bob would come on top of it.
  if (AnimationController* animator = Animator()) animator->drawsRunCycle = false;
  m_Amplitude = 0;
  m_SquashLeft = 0;
  WriteRest();
}

void RunMotion::OnDisable() {
  m_Amplitude = 0;
  m_SquashLeft = 0;
  WriteRest();
}

void RunMotion::SquashAndStretch() {
  if (!Juice::MotionAllowed()) return;
  if (!m_HasRest) TakeRestPoses();
  m_SquashLeft = kSquashSeconds;
}

void RunMotion::OnFrame() {
  const float dt = Time::deltaTime();
  const float rate = Rate();
  m_Phase = std::fmod(m_Phase + dt * rate * 2 * Mathf::PI, 2 * Mathf::PI);
  const AnimationController* animator = Animator();
  const float run = rate > 0 && animator ? std::clamp(animator->GetFloat("Run"), 0.0f, kMaxRun) : 0.0f;
  const float target = Juice::MotionAllowed() ? run : 0.0f;
  m_Amplitude += (target - m_Amplitude) * std::min(1.0f, dt * kFadePerSecond);
  if (target == 0 && m_Amplitude < 0.01f) m_Amplitude = 0;

  // Motion reduced mid-squash (the pause panel's toggle): the figure settles at once.
  if (!Juice::MotionAllowed()) m_SquashLeft = 0;
  float height = 1.0f;
  if (m_SquashLeft > 0) {
    m_SquashLeft = std::max(0.0f, m_SquashLeft - dt);
    height = SquashHeight(1.0f - m_SquashLeft / kSquashSeconds);
  }
  if (m_Amplitude == 0 && m_SquashLeft == 0) {
    if (!m_AtRest) WriteRest();
    return;
  }
  const Style style = StyleOf(MonsterType);
  const float a = m_Amplitude;
  const float bob =
      style.floats ? style.bob * a * 0.5f * (1 + std::sin(m_Phase)) : style.bob * a * std::abs(std::sin(m_Phase));
  // A step to each side per stride; the lean nods a little with each step.
  const float wobble = style.wobble * a * std::sin(m_Phase);
  const float lean = style.lean * a * (1 + 0.2f * std::cos(2 * m_Phase));
  const float width = 1.0f / std::sqrt(height);  // the squash keeps the figure's volume
  WritePose({0, bob, 0}, Quaternion::Euler(lean, 0, wobble), {width, height, width});
}

void RunMotion::WriteRest() {
  for (const Rest& rest : m_Rest)
    if (Transform* t = rest.transform.Get()) {
      t->SetLocalPosition(rest.position);
      t->SetLocalRotation(rest.rotation);
      t->SetLocalScale(rest.scale);
    }
  m_AtRest = true;
}

void RunMotion::WritePose(Vector3 i_Offset, Quaternion i_Turn, Vector3 i_Scale) {
  const Vector3 feet{0, FeetHeight, 0};
  for (const Rest& rest : m_Rest)
    if (Transform* t = rest.transform.Get()) {
      const Vector3 fromFeet = rest.position - feet;
      const Vector3 squashed{fromFeet.x * i_Scale.x, fromFeet.y * i_Scale.y, fromFeet.z * i_Scale.z};
      t->SetLocalPosition(feet + i_Offset + i_Turn * squashed);
      t->SetLocalRotation(i_Turn * rest.rotation);
      t->SetLocalScale({rest.scale.x * i_Scale.x, rest.scale.y * i_Scale.y, rest.scale.z * i_Scale.z});
    }
  m_AtRest = false;
}
