#pragma once
// Keeps the materials the library made for the elements of one scene object alive for as
// long as the object: an element's material handle does not own what it points at.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/graphics/Material.h"
#include "platform/core/Object.h"

namespace OrvaneLibrary::Core {

class OwnedMaterials : public Component {
  MR_OBJECT_NAMED(OwnedMaterials, Component, "OrvaneLibrary.Core.OwnedMaterials")
 public:
  /// Takes `material` for `user`, dropping the one kept for `user` before (handles to it then
  /// read empty). Returns the kept material.
  Material* Keep(const Component& user, std::unique_ptr<Material> material);
  /// The material kept for `user`, or null.
  Material* For(const Component& user) const;
  /// Finds or adds the keeper on `object`.
  static OwnedMaterials& On(SceneObject& object);

 private:
  struct Entry {
    Handle<Component> user;
    std::unique_ptr<Material> material;
  };
  std::vector<Entry> entries_;
};

}  // namespace OrvaneLibrary::Core
