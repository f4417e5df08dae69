#pragma once
// What the player's racer and the computer racers share: the "Run" rate of the shown model,
// the position slider and the block under a trigger contact.
#include <string>
#include <string_view>

#include "game/level/Ground.h"
#include "platform/graphics/Effects.h"
#include "platform/physics/Physics.h"

class PathFollower;
class Slider;
class SceneObject;

namespace racer {
inline constexpr std::string_view kRun = "Run";
inline constexpr std::string_view kBlockTag = "Block";
inline constexpr std::string_view kObstacleTag = "Obstacle";
inline constexpr std::string_view kFinishLineTag = "FinishLine";

/// The animation rate for a speed: speed / Level::SpeedSameType; 0 (standing) when the level
/// is missing or its reference speed is not positive.
float RunRate(float i_Speed);
/// Writes "Run" when there is an animation controller.
void SetRun(AnimationController* i_Animator, float i_Value);
/// The animation controller of a shown model, searched in it and its children.
AnimationController* FindAnimator(const SceneObject* i_Model);
/// While the game is played, sets the slider to the fraction of the track travelled.
void UpdateSlider(Slider* i_Slider, const PathFollower* i_Follower);
/// True while a game manager exists and its state is Playing.
bool IsPlaying();
/// The type's name for log lines ("Fire"), or its number when it has none.
std::string TypeName(MonsterType i_Type);
/// The Ground of a "Block" contact: on the collider's object or its children.
const Ground* GroundOf(const Collider& i_Other);
}  // namespace racer
