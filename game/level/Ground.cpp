/*
 * Names the fields of Ground for the reflection layer, so that a block's shape, terrain and path
 * anchors can be held as data.
 */
#include "game/level/Ground.h"

void Ground::Reflect(Reflector& r) {
  r.Field("BlockType", &Ground::BlockType)
      .Field("BlockMonsterType", &Ground::BlockMonsterType)
      .Field("Collider", &Ground::Collider)
      .Field("Size", &Ground::Size)
      .Field("PivotOffset", &Ground::PivotOffset)
      .Field("Normal", &Ground::Normal)
      .Field("AnchorOffset", &Ground::AnchorOffset)
      .Field("ControlPointAOffset", &Ground::ControlPointAOffset)
      .Field("ControlPointBOffset", &Ground::ControlPointBOffset);
}
