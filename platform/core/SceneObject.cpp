#include "platform/core/SceneObject.h"

#include <mutex>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
/// The one stored copy of each tag text ever set, kept for the process (a set's elements never
/// move). Sessions may run on several threads.
const std::string* InternTag(std::string tag) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> tags;
  const std::lock_guard<std::mutex> lock(mutex);
  return &*tags.insert(std::move(tag)).first;
}
const std::string* Untagged() {
  static const std::string* const untagged = InternTag("Untagged");
  return untagged;
}
}  // namespace

SceneObject::SceneObject(Engine& engine, std::string name, bool isTemplate)
    : name_(std::move(name)), engine_(&engine), tag_(Untagged()), isTemplate_(isTemplate) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->owner_ = this;
  components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string tag) {
  if (*tag_ != tag) tag_ = InternTag(std::move(tag));
}

bool SceneObject::ComputeActiveInHierarchy() const {
  // A loop, not recursion: a hierarchy may be deeper than the stack. An ancestor's kept answer
  // ends the walk.
  bool active = true;
  for (const SceneObject* o = this; o;
       o = o->transform_->parent() ? &o->transform_->parent()->sceneObject() : nullptr) {
    if (o != this && o->activeStamp_ == o->transform_->structureStamp()) {
      active = o->activeCached_;
      break;
    }
    if (o->isTemplate_ || !o->activeSelf_) {
      active = false;
      break;
    }
  }
  activeCached_ = active;
  activeStamp_ = transform_->structureStamp();
  return active;
}

void SceneObject::SetHideFlags(int32_t flags) {
  if (hideFlags_ == flags) return;
  hideFlags_ = flags;
  engine_->SceneChanged();
}

bool SceneObject::SurvivesSceneLoad() const { return transform_->root().sceneObject().survivesLoad_; }

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool was = activeInHierarchy();
  activeSelf_ = active;
  transform_->Changed(true);
  bool now = activeInHierarchy();
  if (was != now) PropagateActive(now);
}

namespace {
// Parents before children, depth first, only objects whose own flag is on.
void CollectActiveSubtree(const SceneObject& o, std::vector<Handle<SceneObject>>& out) {
  out.emplace_back(&o);
  for (Transform* child : o.transform().children())
    if (child->sceneObject().activeSelf()) CollectActiveSubtree(child->sceneObject(), out);
}
}  // namespace

void SceneObject::PropagateActive(bool becameActive) {
  // Collect first: the steps may change the hierarchy under us. The list comes from the
  // engine's pool, so switching models on and off during a race allocates nothing.
  std::vector<Handle<SceneObject>> subtree = engine_->AcquireObjectList();
  CollectActiveSubtree(*this, subtree);
  for (auto& h : subtree) {
    SceneObject* o = h.Get();
    if (!o) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      auto* b = TypeCast<Behaviour>(o->components_[i].get());
      if (!b) continue;
      if (becameActive) {
        if (!o->activeInHierarchy()) break;
        if (!b->created_) engine_->RunCreation(b);
        if (b->enabled_ && o->activeInHierarchy()) engine_->RunEnable(b);
      } else {
        engine_->RunDisable(b);
        engine_->scheduler().StopAllRoutines(*b);
      }
      if (!h) break;  // a step destroyed the object
    }
  }
  engine_->ReleaseObjectList(std::move(subtree));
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
