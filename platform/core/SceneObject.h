#pragma once
// A scene object: name, tag, layer, active flag, a transform and its other components.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class Engine;

class SceneObject : public Object {
  MR_OBJECT(SceneObject, Object)
 public:
  SceneObject(Engine& engine, std::string name, bool isTemplate);
  ~SceneObject() override;

  const std::string& Name() const override { return name_; }
  void SetName(std::string name) override { name_ = std::move(name); }
  Engine& engine() const { return *engine_; }
  Transform& transform() const { return *transform_; }
  const std::string& Tag() const { return *tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return *tag_ == tag; }
  int32_t Layer() const { return layer_; }
  void SetLayer(int32_t layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active; templates are never active in a hierarchy.
  /// Kept until the transform's structure stamp moves (an activation or a parent change here
  /// or above).
  bool activeInHierarchy() const {
    if (activeStamp_ == transform_->structureStamp()) return activeCached_;
    return ComputeActiveInHierarchy();
  }
  /// Runs enable or disable steps of the components whose state changes.
  void SetActive(bool active);

  /// Adds a component; in an active object its OnCreate and OnEnable run inside the call.
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(TypeOf<T>()));
  }
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ObjectCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = ObjectCast<T>(c.get())) out.push_back(t);
    return out;
  }
  /// Depth first, this object before its children, children in order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy() && !isTemplate_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (auto* t = child->sceneObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->sceneObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// Hide flags; kHideInHierarchy makes the object internal to the engine (an operation host):
  /// it is stepped as usual, but the scene queries (FindObject, FindWithTag, FindFirstObjectOfType,
  /// FindObjectsOfType, RootObjects), and the ray casts and layer-mask walks built on them, skip it.
  static constexpr int32_t kHideInHierarchy = 1;
  int32_t hideFlags() const { return hideFlags_; }
  void SetHideFlags(int32_t flags);
  bool IsInternal() const { return (hideFlags_ & kHideInHierarchy) != 0; }

  bool IsTemplate() const { return isTemplate_; }
  bool IsDestroyRequested() const { return destroyRequested_; }
  /// Marked objects (and their children) survive the loading of another scene.
  bool SurvivesSceneLoad() const;

 private:
  friend class Engine;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy() && !isTemplate_) return;
    for (const auto& c : components_)
      if (auto* t = ObjectCast<T>(c.get())) out.push_back(t);
    for (Transform* child : transform_->children()) child->sceneObject().CollectInChildren<T>(out, includeInactive);
  }
  void PropagateActive(bool becameActive);
  bool ComputeActiveInHierarchy() const;

  std::string name_;
  Engine* engine_;
  Transform* transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // Shared text of the tag: a content has a handful of tags among thousands of objects.
  const std::string* tag_;
  int32_t layer_ = 0;
  int32_t hideFlags_ = 0;
  bool activeSelf_ = true;
  bool isTemplate_;
  bool destroyRequested_ = false;
  bool survivesLoad_ = false;
  int32_t storageIndex_ = -1;
  mutable bool activeCached_ = false;
  mutable uint64_t activeStamp_ = ~uint64_t(0);  // no structure stamp has this value
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return owner_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}
