// Template copies. A copy is made in two passes: the hierarchy with every component first (so
// each original maps to its copy), then the reflected fields with references into the copied
// hierarchy remapped. Creation steps run after both passes.
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/FieldCopy.h"

namespace {
struct Copier {
  Engine& engine;
  std::unordered_map<const Object*, Object*> map;
  std::vector<std::pair<const Component*, Component*>> comps;

  SceneObject* Copy(const SceneObject& src, Transform* parent) {
    SceneObject* dst = engine.CreateObject(src.Name(), nullptr);
    if (parent) dst->transform().SetParent(parent, false);
    dst->SetTag(src.Tag());
    dst->SetLayer(src.Layer());
    const Transform& st = src.transform();
    dst->transform().SetLocalPosition(st.localPosition());
    dst->transform().SetLocalRotation(st.localRotation());
    dst->transform().SetLocalScale(st.localScale());
    map[&src] = dst;
    map[&st] = &dst->transform();
    for (const auto& c : src.Components()) {
      if (c.get() == &st) continue;
      Component* copy = dst->AddComponent(c->Type());
      if (!copy) continue;
      if (auto* b = dynamic_cast<const Behaviour*>(c.get())) static_cast<Behaviour*>(copy)->SetEnabled(b->enabled());
      map[c.get()] = copy;
      comps.emplace_back(c.get(), copy);
    }
    for (Transform* child : st.children()) Copy(child->sceneObject(), &dst->transform());
    if (!src.activeSelf()) dst->SetActive(false);
    return dst;
  }
};
}  // namespace

namespace {
struct Placement {
  Vector3 position;
  Quaternion rotation;
};

// The world placement, when given, is applied before the creation steps run, so they see it.
SceneObject* CopyHierarchy(Engine& engine, const SceneObject& original, Transform* parent, const Placement* at) {
  engine.MakeCurrent();
  engine.BeginCreation();
  Copier c{engine, {}, {}};
  SceneObject* root = c.Copy(original, parent);
  root->SetName(original.Name() + "(Clone)");
  if (at) root->transform().SetPositionAndRotation(at->position, at->rotation);
  auto remap = [&c](Object* o) -> Object* {
    auto it = c.map.find(o);
    return it == c.map.end() ? nullptr : it->second;
  };
  for (auto& [src, dst] : c.comps) {
    CopyReflectedFields(*src, *dst, remap);
    if (dst->Type().afterLoad) dst->Type().afterLoad(ReflectPointer(dst));
  }
  engine.EndCreation();
  return Handle<SceneObject>(root).Get();  // a creation step may have destroyed it
}
}  // namespace

SceneObject* Engine::Instantiate(const SceneObject& original, Transform* parent) {
  return CopyHierarchy(*this, original, parent, nullptr);
}

SceneObject* Engine::Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                                 Transform* parent) {
  Placement at{position, rotation};
  return CopyHierarchy(*this, original, parent, &at);
}
