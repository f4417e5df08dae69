/*
 * Gives the racers small stateless helpers: whatever they need of the level or the game state is
 * looked up at each call. RunRate turns a speed into the value that SetRun writes to the
 * controller FindAnimator returned. A null slider, follower, model or controller counts as a
 * missing part and is skipped.
 */
#include "game/race/RacerSupport.h"

#include "game/core/GameFlow.h"
#include "game/core/Level.h"
#include "game/race/PathFollower.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/physics/Physics.h"

namespace racer {

float RunRate(float i_Speed) {
  const Level* level = Level::Instance();
  // Keeps the division below away from a zero reference. A speed of 6 against a reference of 8
  // gives 0.75.
  if (!level || level->SpeedSameType <= 0.0f) return 0.0f;
  return i_Speed / level->SpeedSameType;
}

void SetRun(AnimationController* i_Animator, float i_Value) {
  if (i_Animator) i_Animator->SetFloat(kRun, i_Value);
}

AnimationController* FindAnimator(const SceneObject* i_Model) {
  return i_Model ? i_Model->GetComponentInChildren<AnimationController>() : nullptr;
}

void UpdateSlider(Slider* i_Slider, const PathFollower* i_Follower) {
  if (!i_Slider || !i_Follower) return;
  const GameFlow* manager = GameFlow::Instance();
  if (!manager || manager->GameState() != GameStates::Playing) return;
  const Level* level = manager->PlayedLevel();
  // Without a generated track there is no fraction to show; the slider keeps its value.
  if (!level || level->LevelDistanceLength <= 0.0f) return;
  // At distance 50 on a track of 200 the value is 0.25. The distance is not clamped, so the
  // fraction passed on can exceed 1.
  i_Slider->SetValue(i_Follower->distanceTravelled / level->LevelDistanceLength);
}

bool IsPlaying() {
  const GameFlow* manager = GameFlow::Instance();
  return manager && manager->GameState() == GameStates::Playing;
}

std::string TypeName(MonsterType i_Type) {
  // The null pointer is passed for its type alone, to select the description of MonsterType.
  const char* name = DescribeEnum(static_cast<MonsterType*>(nullptr))->NameOf(static_cast<int32_t>(i_Type));
  return name ? std::string(name) : std::to_string(static_cast<int32_t>(i_Type));
}

const Ground* GroundOf(const Collider& i_Other) { return i_Other.sceneObject().GetComponentInChildren<Ground>(); }

}  // namespace racer
