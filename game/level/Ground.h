#pragma once
// The component at the root of every block template and of the finish line: what the generator
// needs to lay the block (shape, collider, anchors) and what the racers read (terrain kind).
#include <vector>

#include "game/core/MonsterType.h"
#include "game/core/eBlocks.h"
#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

class Ground : public Behaviour {
  MR_OBJECT(Ground, Behaviour)
 public:
  eBlocks BlockType = eBlocks::Normal;
  MonsterType BlockMonsterType = MonsterType::Fire;
  /// Its world bounds along z are the block's length on the track; its local centre and size
  /// place the first block and give a hill's top.
  Handle<BoxCollider> Collider;
  Vector3 Size{0, 0, 20};
  Vector3 PivotOffset{0, 0, 0};
  Vector3 Normal{0, 0, 1};
  /// Path anchors in block-local coordinates (rotated with the block, not scaled), travel order.
  std::vector<Vector3> AnchorOffset{Vector3{0, 0, 0}};
  Vector3 ControlPointAOffset{0, 0, 0};
  Vector3 ControlPointBOffset{0, 0, 0};

  static void Reflect(Reflector& r);
};

/// A marker component of block hierarchies; it carries no data.
class Block : public Behaviour {
  MR_OBJECT(Block, Behaviour)
};
