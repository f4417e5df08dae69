/*
 * Sets single components of a transform's vectors and finds descendants by index path or by name.
 * The setters share one pattern: read the whole vector, replace one component through With, write
 * the vector back. The searches return null when nothing matches.
 */
#include "library/utilities/TransformExtensions.h"

#include <deque>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {
template <int Axis>
Vector3 With(Vector3 v, float value) {
  // Axis is a compile-time choice; v is a by-value copy, so the caller's vector stays unchanged.
  if constexpr (Axis == 0) v.x = value;
  else if constexpr (Axis == 1) v.y = value;
  else v.z = value;
  return v;
}
}  // namespace

void TransformExtensions::setPosX(Transform& t, float x) { t.SetPosition(With<0>(t.position(), x)); }
void TransformExtensions::setPosY(Transform& t, float y) { t.SetPosition(With<1>(t.position(), y)); }
void TransformExtensions::setPosZ(Transform& t, float z) { t.SetPosition(With<2>(t.position(), z)); }
void TransformExtensions::setPosLocX(Transform& t, float x) { t.SetLocalPosition(With<0>(t.localPosition(), x)); }
void TransformExtensions::setPosLocY(Transform& t, float y) { t.SetLocalPosition(With<1>(t.localPosition(), y)); }
void TransformExtensions::setPosLocZ(Transform& t, float z) { t.SetLocalPosition(With<2>(t.localPosition(), z)); }
void TransformExtensions::setRotX(Transform& t, float x) { t.SetEulerAngles(With<0>(t.eulerAngles(), x)); }
void TransformExtensions::setRotY(Transform& t, float y) { t.SetEulerAngles(With<1>(t.eulerAngles(), y)); }
void TransformExtensions::setRotZ(Transform& t, float z) { t.SetEulerAngles(With<2>(t.eulerAngles(), z)); }
void TransformExtensions::setRotLocX(Transform& t, float x) { t.SetLocalEulerAngles(With<0>(t.localEulerAngles(), x)); }
void TransformExtensions::setRotLocY(Transform& t, float y) { t.SetLocalEulerAngles(With<1>(t.localEulerAngles(), y)); }
void TransformExtensions::setRotLocZ(Transform& t, float z) { t.SetLocalEulerAngles(With<2>(t.localEulerAngles(), z)); }
void TransformExtensions::setScaleX(Transform& t, float x) { t.SetLocalScale(With<0>(t.localScale(), x)); }
void TransformExtensions::setScaleY(Transform& t, float y) { t.SetLocalScale(With<1>(t.localScale(), y)); }
void TransformExtensions::setScaleZ(Transform& t, float z) { t.SetLocalScale(With<2>(t.localScale(), z)); }

void TransformExtensions::ResetTransformation(Transform& trans) {
  // This is the world position, while rotation and scale are reset relative to the parent. Under a
  // parent that is away from the origin, the local position therefore does not become zero.
  trans.SetPosition(Vector3::Zero());
  trans.SetLocalRotation(Quaternion::Identity());
  trans.SetLocalScale(Vector3::One());
}

Transform* TransformExtensions::GetChild(Transform& trans, std::span<const int> childrenIndex) {
  // The path 2, 0 leads to the first child of the third child. An empty path returns trans itself.
  Transform* at = &trans;
  for (int index : childrenIndex) {
    // Checked at each level, so the error names the transform where the path breaks.
    if (index < 0 || index >= at->childCount()) {
      Log::Error("TransformExtensions.GetChild: index " + std::to_string(index) + " is outside the " +
                     std::to_string(at->childCount()) + " children of " + at->Name(),
                 at);
      return nullptr;
    }
    at = at->GetChild(index);
  }
  return at;
}

Transform* TransformDeepChildExtension::FindDeepChildBreadth(Transform& aParent, std::string_view aName) {
  std::deque<Transform*> queue{&aParent};
  while (!queue.empty()) {
    Transform* c = queue.front();
    queue.pop_front();
    // The starting transform is tested too, unlike in FindDeepChildDepth.
    if (c->Name() == aName) return c;
    // Children join the back of the queue, so a whole level is tested before the next and the
    // match nearest to the root wins.
    for (Transform* child : c->children()) queue.push_back(child);
  }
  return nullptr;
}

Transform* TransformDeepChildExtension::FindDeepChildDepth(Transform& aParent, std::string_view aName) {
  for (Transform* child : aParent.children()) {
    if (child->Name() == aName) return child;
    // A child's whole subtree is searched before its next sibling. If the first child contains a
    // match and the second child is one, this returns the deeper one, whereas the breadth search
    // returns the second child.
    if (Transform* found = FindDeepChildDepth(*child, aName)) return found;
  }
  return nullptr;
}
