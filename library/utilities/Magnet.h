#pragma once
// Pulls the objects of chosen layers that are within reach towards this object, faster each
// frame, and destroys them on arrival. The attractable objects are listed once, at start.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace OrvaneLibrary::Tools::Physics {

/// One attractable object and its present pull speed.
struct MagnetItem {
  explicit MagnetItem(SceneObject* _target);
  Handle<SceneObject> itemObject;
  Handle<Transform> transform;
  float speed = 3;
};

class Magnet : public Behaviour {
  MR_OBJECT_NAMED(Magnet, Behaviour, "OrvaneLibrary.Tools.Physics.Magnet")
 public:
  /// Layers that are attracted: bit (layer % 32).
  int32_t layerMask() const { return m_LayerMask; }
  void SetLayerMask(int32_t mask) { m_LayerMask = mask; }
  /// The magnet acts only while this is true.
  bool enableMagnet() const { return m_enableMagnet; }
  void SetEnableMagnet(bool value) { m_enableMagnet = value; }

  /// Attraction radius.
  float distanceToMagnet = 5;
  /// Arrival radius: closer than this, an item is destroyed.
  float distanceToDestroy = 0.1f;
  /// Every item's pull speed at start.
  float speedMagnet = 3;
  /// Added to an item's speed after each frame it is pulled.
  float speedIncreaseMagnet = 0.1f;

  const std::vector<MagnetItem>& items() const { return m_listItems; }

  /// Lists the active objects of the chosen layers, except the magnet's own hierarchy.
  void OnStart() override;
  void OnFrame() override { MagnetProcess(); }

  static void Reflect(Reflector& r);

 private:
  void MagnetProcess();
  bool InOwnHierarchy(const SceneObject& object) const;

  int32_t m_LayerMask = -1;  // every bit set
  bool m_enableMagnet = false;
  std::vector<MagnetItem> m_listItems;
};

}  // namespace OrvaneLibrary::Tools::Physics
