// Trigger pass. Requirements: enter / stay / exit for every overlapping pair in which one
// collider is a trigger and one side has a Body; not quadratic for a track laid along one
// axis; no allocation once the scratch vectors are warm.
// Algorithm: sort-and-sweep on the axis along which the colliders spread most, then a merge
// of this step's sorted pair list with the last step's to tell enter, stay and exit apart.
// Callbacks run after the pairs are known, through handles, so they may destroy anything.
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

void Collider::Reflect(Reflector& r) {
  r.Field("isTrigger", &Collider::isTrigger).Field("enabled", &Collider::enabled).Field("center", &Collider::center);
}
void BoxCollider::Reflect(Reflector& r) { r.Field("size", &BoxCollider::size); }
void SphereCollider::Reflect(Reflector& r) { r.Field("radius", &SphereCollider::radius); }
void Body::Reflect(Reflector& r) {
  r.Field("isKinematic", &Body::isKinematic)
      .Field("useGravity", &Body::useGravity)
      .Field("mass", &Body::mass)
      .Field("drag", &Body::drag)
      .Field("velocity", &Body::velocity)
      .Field("constantForce", &Body::constantForce);
}

Bounds BoxCollider::bounds() const {
  const Transform& t = transform();
  Vector3 c = t.TransformPoint(center);
  Vector3 e = size * 0.5f;
  // World extents of a rotated, scaled box: sum of the absolute axis contributions.
  Vector3 ax = t.TransformVector({e.x, 0, 0}), ay = t.TransformVector({0, e.y, 0}), az = t.TransformVector({0, 0, e.z});
  Vector3 ext{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
              std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  return {c, ext * 2.0f};
}

Bounds SphereCollider::bounds() const {
  const Transform& t = transform();
  Vector3 s = t.lossyScale();
  float r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return {t.TransformPoint(center), Vector3{r, r, r} * 2.0f};
}

Body* Collider::attachedBody() const { return GetComponentInParent<Body>(); }

Vector3 Physics::gravity() { return Engine::Current().physics().gravity(); }
void Physics::SetGravity(Vector3 g) { Engine::Current().physics().SetGravity(g); }

namespace {
struct TriggerPair {
  uint64_t a, b;  // instance ids, a < b
  Handle<Collider> ca, cb;
  bool operator<(const TriggerPair& o) const { return a != o.a ? a < o.a : b < o.b; }
};

}  // namespace

struct PhysicsWorld::Scratch {
  struct Item {
    Collider* collider;
    Vector3 min, max;
    bool trigger, body;
  };
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    Handle<Collider> a, b;
  };
  std::vector<Item> items;
  std::vector<TriggerPair> current, previous;
  std::vector<Event> events;
};

PhysicsWorld& Engine::physics() { return static_cast<PhysicsWorld&>(Part(EnginePartSlot::Physics)); }

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), scratch_(std::make_unique<Scratch>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnComponentAdded(Component& c) {
  if (auto* col = dynamic_cast<Collider*>(&c)) colliders_.push_back(col);
  if (auto* body = dynamic_cast<Body*>(&c)) bodies_.push_back(body);
}

void PhysicsWorld::OnComponentRemoved(Component& c) {
  if (auto* col = dynamic_cast<Collider*>(&c)) std::replace(colliders_.begin(), colliders_.end(), col, (Collider*)nullptr);
  if (auto* body = dynamic_cast<Body*>(&c)) std::replace(bodies_.begin(), bodies_.end(), body, (Body*)nullptr);
}

void PhysicsWorld::Compact() {
  std::erase(colliders_, nullptr);
  std::erase(bodies_, nullptr);
}

void PhysicsWorld::OnPhysicsStep() {
  StepBodies();
  TriggerPass();
}

void PhysicsWorld::StepBodies() {
  float dt = engine_.fixedDeltaTime();
  for (size_t i = 0, n = bodies_.size(); i < n; ++i) {
    Body* b = bodies_[i];
    if (!b || b->isKinematic || !b->sceneObject().activeInHierarchy()) continue;
    Vector3 accel = (b->constantForce + b->pendingForce_) / (b->mass > 0 ? b->mass : 1.0f);
    if (b->useGravity) accel += gravity_;
    b->pendingForce_ = {};
    b->velocity += accel * dt;
    if (b->drag > 0) b->velocity *= std::max(0.0f, 1.0f - b->drag * dt);
    b->transform().SetPosition(b->transform().position() + b->velocity * dt);
  }
}

namespace {
float Axis(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

void Send(SceneObject& target, int kind, Collider& other) {
  // A callback may destroy either object at once; stop as soon as one side is gone.
  Handle<SceneObject> targetAlive(&target);
  Handle<Collider> otherAlive(&other);
  for (size_t i = 0; targetAlive && otherAlive && i < target.Components().size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(target.Components()[i].get());
    if (!b || !(b->Type().stepMask & StepMask::Trigger) || !b->isActiveAndEnabled()) continue;
    if (kind == 0) b->OnTriggerEnter(other);
    else if (kind == 1) b->OnTriggerStay(other);
    else b->OnTriggerExit(other);
  }
}

void Dispatch(int kind, const Handle<Collider>& ha, const Handle<Collider>& hb) {
  // Each side hears about the other: on the collider's object and on its body's object.
  for (int side = 0; side < 2; ++side) {
    Collider* self = (side == 0 ? ha : hb).Get();
    Collider* other = (side == 0 ? hb : ha).Get();
    if (!self || !other) return;
    SceneObject& obj = self->sceneObject();
    Send(obj, kind, *other);
    if (!(side == 0 ? hb : ha) || !(side == 0 ? ha : hb)) return;
    Body* body = self->attachedBody();
    if (body && &body->sceneObject() != &obj) Send(body->sceneObject(), kind, *other);
  }
}
}  // namespace

void PhysicsWorld::TriggerPass() {
  Scratch& s = *scratch_;
  s.items.clear();
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (Collider* c : colliders_) {
    if (!c || !c->enabled || !c->sceneObject().activeInHierarchy()) continue;
    Bounds b = c->bounds();
    s.items.push_back({c, b.Min(), b.Max(), c->isTrigger, c->attachedBody() != nullptr});
    lo = Vector3::Min(lo, b.center);
    hi = Vector3::Max(hi, b.center);
  }
  Vector3 spread = hi - lo;
  int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  std::sort(s.items.begin(), s.items.end(),
            [axis](const auto& p, const auto& q) { return Axis(p.min, axis) < Axis(q.min, axis); });

  s.current.clear();
  // Pair lists sized from the collider count: they grow with the scene, not with the race.
  if (size_t want = s.items.size() * 2; s.current.capacity() < want) {
    s.current.reserve(want);
    s.previous.reserve(want);
    s.events.reserve(want * 2);
  }
  for (size_t i = 0; i < s.items.size(); ++i) {
    const auto& a = s.items[i];
    float end = Axis(a.max, axis);
    for (size_t j = i + 1; j < s.items.size() && Axis(s.items[j].min, axis) <= end; ++j) {
      const auto& b = s.items[j];
      if (!(a.trigger || b.trigger) || !(a.body || b.body)) continue;
      if (a.min.x > b.max.x || b.min.x > a.max.x || a.min.y > b.max.y || b.min.y > a.max.y || a.min.z > b.max.z ||
          b.min.z > a.max.z)
        continue;
      uint64_t ia = a.collider->InstanceId(), ib = b.collider->InstanceId();
      if (ia < ib) s.current.push_back({ia, ib, Handle<Collider>(a.collider), Handle<Collider>(b.collider)});
      else s.current.push_back({ib, ia, Handle<Collider>(b.collider), Handle<Collider>(a.collider)});
    }
  }
  std::sort(s.current.begin(), s.current.end());

  s.events.clear();
  size_t i = 0, j = 0;
  while (i < s.current.size() || j < s.previous.size()) {
    if (j >= s.previous.size() || (i < s.current.size() && s.current[i] < s.previous[j])) {
      s.events.push_back({Scratch::Kind::Enter, s.current[i].ca, s.current[i].cb});
      ++i;
    } else if (i >= s.current.size() || s.previous[j] < s.current[i]) {
      if (s.previous[j].ca && s.previous[j].cb) s.events.push_back({Scratch::Kind::Exit, s.previous[j].ca, s.previous[j].cb});
      ++j;
    } else {
      s.events.push_back({Scratch::Kind::Stay, s.current[i].ca, s.current[i].cb});
      ++i;
      ++j;
    }
  }
  std::swap(s.current, s.previous);
  for (const auto& e : s.events) Dispatch(int(e.kind), e.a, e.b);
}
