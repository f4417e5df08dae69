/*
 * Keeps at most one material per user component in a list searched from front to back: Keep
 * removes the user's earlier entry before adding the new one, so For can stop at the first match.
 */
#include "library/core/OwnedMaterials.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace OrvaneLibrary::Core {

Material* OwnedMaterials::Keep(const Component& user, std::unique_ptr<Material> material) {
  // Entries of elements since destroyed go too.
  std::erase_if(entries_, [&](const Entry& e) { return !e.user || e.user.Get() == &user; });
  // Taken before the move below, which leaves `material` null.
  Material* kept = material.get();
  entries_.push_back({Handle<Component>(&user), std::move(material)});
  return kept;
}

Material* OwnedMaterials::For(const Component& user) const {
  for (const Entry& e : entries_)
    if (e.user.Get() == &user) return e.material.get();
  return nullptr;
}

OwnedMaterials& OwnedMaterials::On(SceneObject& object) {
  if (auto* keeper = object.GetComponent<OwnedMaterials>()) return *keeper;
  return *object.AddComponent<OwnedMaterials>();
}

}  // namespace OrvaneLibrary::Core
