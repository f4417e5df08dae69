#pragma once
// Sets the relative force of the constant-force component of its object at start: an upward
// push of `gravityFactor`, or with `isFloating` exactly the push that cancels gravity.
#include "platform/core/Component.h"

namespace OrvaneLibrary::Tools::Physics {

class GravityModifier : public Behaviour {
  MR_OBJECT_NAMED(GravityModifier, Behaviour, "OrvaneLibrary.Tools.Physics.GravityModifier")
 public:
  bool isFloating = false;
  float gravityFactor = 0;

  /// Without a ConstantForce on the object: an error line, and nothing is set.
  void OnStart() override;

  static void Reflect(Reflector& r) {
    r.Field("isFloating", &GravityModifier::isFloating).Field("gravityFactor", &GravityModifier::gravityFactor);
  }
};

}  // namespace OrvaneLibrary::Tools::Physics
