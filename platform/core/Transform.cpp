/*
 * Derives world placement from local values through the parent chain and edits the hierarchy.
 * World setters convert their input into the parent's space and store it as local values through
 * Assign, which marks the subtree dirty; the next read of a world value composes all three again
 * and draws a new stamp. Point and vector conversions walk the chain on local values instead of
 * the cache. Sibling order lives in the parent's child list or, for roots, in the engine's lists.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
// An axis scaled to nearly nothing inverts to 0 rather than to infinity: scale (2, 0, 4) gives
// (0.5, 0, 0.25).
Vector3 SafeInverseScale(Vector3 s) {
  auto inv = [](float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; };
  return {inv(s.x), inv(s.y), inv(s.z)};
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
  return parent_ ? parent_->TransformPoint(local) : local;
}

// The recursion reaches the root first, then each level undoes translation, rotation and scale in
// that order: for an unrotated root at (1, 0, 0) with scale 2, (5, 0, 0) becomes (2, 0, 0).
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  return Vector3::Scale(SafeInverseScale(localScale_),
                        Quaternion::Inverse(localRotation_) * (inParent - localPosition_));
}

Vector3 Transform::TransformVector(Vector3 v) const {
  Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
  return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  return Vector3::Scale(SafeInverseScale(localScale_), Quaternion::Inverse(localRotation_) * inParent);
}

namespace {
uint64_t gStamp = 0;  // one counter for every engine: stamps only ever need to differ
}  // namespace

void Transform::MarkSubtree(bool structural) {
  // A placement change marks the clean transforms below; a structural change reaches every
  // descendant, for their structure stamps.
  const uint64_t stamp = structural ? ++gStamp : 0;
  if (structural) engine().SceneChanged();
  // Nodes beyond 64 pending spill into the vector, so small subtrees need no allocation. Visiting
  // order is free because every node gets the same mark.
  Transform* stack[64];
  std::vector<Transform*> deep;
  int top = 0;
  stack[top++] = this;
  while (top > 0 || !deep.empty()) {
    Transform* t;
    if (top > 0) t = stack[--top];
    else {
      t = deep.back();
      deep.pop_back();
    }
    if (structural) t->structureStamp_ = stamp;
    t->worldDirty_ = true;
    for (Transform* c : t->children_) {
      if (!structural && c->worldDirty_) continue;
      if (top < 64) stack[top++] = c;
      else deep.push_back(c);
    }
  }
}

void Transform::UpdateWorld() const {
  // Composed exactly as the uncached chain would, so cached and uncached values are equal.
  if (parent_) {
    worldPosition_ = parent_->TransformPoint(localPosition_);
    // Reading the parent's rotation also cleans a dirty parent, which TransformPoint does not. A
    // clean transform under a dirty one would miss later changes, since Changed stops at the dirty
    // parent.
    worldRotation_ = parent_->rotation() * localRotation_;
    worldScale_ = Vector3::Scale(parent_->lossyScale(), localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  changeStamp_ = ++gStamp;
  worldDirty_ = false;
}

Vector3 Transform::position() const {
  if (worldDirty_) UpdateWorld();
  return worldPosition_;
}

void Transform::SetPosition(Vector3 p) { Assign(localPosition_, parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const {
  if (worldDirty_) UpdateWorld();
  return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
  q = q.Normalized();
  Assign(localRotation_, parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).Normalized() : q);
}

Vector3 Transform::lossyScale() const {
  if (worldDirty_) UpdateWorld();
  return worldScale_;
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 eulerDeg, bool worldSpace) {
  Quaternion r = Quaternion::Euler(eulerDeg);
  // Multiplying on the left turns about the world axes, on the right about the transform's own.
  if (worldSpace) SetRotation(r * rotation());
  else {
    Assign(localRotation_, (localRotation_ * r).Normalized());
  }
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
  Vector3 d = worldPoint - position();
  if (d.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

std::vector<Transform*>& Transform::Siblings() {
  if (parent_) return parent_->children_;
  return sceneObject().IsTemplate() ? engine().templateRoots_ : engine().roots_;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= int(children_.size())) {
    Log::Error("Transform child out of bounds", this);
    return nullptr;
  }
  return children_[size_t(index)];
}

// Siblings may share a name, so a failed path backtracks: "a/b" tries each child named a until one
// has a child b.
Transform* Transform::Find(std::string_view name) const {
  auto slash = name.find('/');
  std::string_view head = name.substr(0, slash);
  for (Transform* c : children_) {
    if (c->Name() != head) continue;
    if (slash == std::string_view::npos) return c;
    if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("Cannot parent " + Name() + " under its own descendant " + newParent->Name(), this);
    return;
  }
  if (newParent && newParent->sceneObject().IsTemplate() != sceneObject().IsTemplate()) {
    Log::Error("Cannot mix template and scene objects in one hierarchy: " + Name(), this);
    return;
  }
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  bool wasActive = sceneObject().activeInHierarchy();
  auto& oldList = Siblings();
  oldList.erase(std::find(oldList.begin(), oldList.end(), this));
  parent_ = newParent;
  Siblings().push_back(this);
  // Has to come before the active state is read again below: without a new structure stamp the
  // object would answer from its cache and PropagateActive would be skipped.
  Changed(true);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // Divides per axis: world scale 6 under a parent scale of 3 gives 2, and a parent axis of 0
    // gives 0.
    localScale_ = parent_ ? Vector3::Scale(ws, SafeInverseScale(parent_->lossyScale())) : ws;
    Changed(false);
  }
  bool nowActive = sceneObject().activeInHierarchy();
  if (wasActive != nowActive) sceneObject().PropagateActive(nowActive);
}

int Transform::GetSiblingIndex() const {
  auto& list = const_cast<Transform*>(this)->Siblings();
  return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = Siblings();
  list.erase(std::find(list.begin(), list.end(), this));
  // Clamped after the removal, so the upper bound is the end of the list: with 4 siblings 3
  // remain, and index 4 or 10 becomes 3.
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, this);
  engine().SceneChanged();  // the order of the children is part of the scene (a layout's)
}

void Transform::SetAsLastSibling() { SetSiblingIndex(int(Siblings().size())); }

// Each SetParent call removes the front child from children_, so the loop ends and the children
// become roots in their order.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.front()->SetParent(nullptr, true);
}
