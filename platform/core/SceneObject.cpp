#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

MR_REGISTER(SceneObject);

SceneObject::SceneObject(Engine& engine, std::string name, bool isTemplate) : engine_(&engine), isTemplate_(isTemplate) {
  SetName(std::move(name));
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->owner_ = this;
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  if (isTemplate_ || !activeSelf_) return false;
  Transform* p = transform_->parent();
  return p ? p->sceneObject().activeInHierarchy() : true;
}

bool SceneObject::SurvivesSceneLoad() const { return transform_->root().sceneObject().survivesLoad_; }

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (was != now) PropagateActive(now);
}

void SceneObject::PropagateActive(bool becameActive) {
  // Collect first: the steps may change the hierarchy under us.
  std::vector<Handle<SceneObject>> subtree;
  std::vector<const SceneObject*> stack{this};
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    subtree.emplace_back(o);
    const auto& kids = o->transform_->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if ((*it)->sceneObject().activeSelf_) stack.push_back(&(*it)->sceneObject());
  }
  for (auto& h : subtree) {
    // A step may destroy the object at once; re-check the handle before each component.
    for (size_t i = 0; h && i < h->components_.size(); ++i) {
      SceneObject* o = h.Get();
      auto* b = dynamic_cast<Behaviour*>(o->components_[i].get());
      if (!b) continue;
      if (becameActive) {
        if (!o->activeInHierarchy()) break;
        if (!b->created_) engine_->RunCreation(b);
        if (b->enabled_ && o->activeInHierarchy()) engine_->RunEnable(b);
      } else {
        engine_->RunDisable(b);
        engine_->StopAllRoutines(*b);
      }
    }
  }
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.create || !type.IsA(TypeOf<Component>())) {
    Log::Error("Cannot add component of type " + type.name + " to " + Name(), this);
    return nullptr;
  }
  if (&type == &TypeOf<Transform>()) return transform_;
  Object* made = type.create();
  auto* c = static_cast<Component*>(made);
  c->owner_ = this;
  components_.emplace_back(c);
  engine_->AdoptComponent(c);
  return c;
}
