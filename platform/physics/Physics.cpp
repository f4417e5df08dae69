// Trigger pass. Requirements: enter / stay / exit for every overlapping pair in which one
// collider is a trigger and one side has a Body; not quadratic for a track laid along one
// axis; no allocation once the scratch vectors are warm.
// Algorithm: a list of colliders kept sorted by their lower bound on the axis along which they
// spread most. When colliders come or go, the list is sorted again and swept whole; otherwise
// only the colliders that changed since the last step (moved, re-parented, switched on or
// off, a field changed) are placed again and queried, and the pairs between unchanged ones
// carry over. A merge of this step's sorted pair list with the last step's tells enter, stay
// and exit apart.
// Callbacks run after the pairs are known, through handles, so they may destroy anything.
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cstring>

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

Bounds Collider::RecomputeBounds() const {
  const uint64_t stamp = transform().changeStamp();
  const Vector3 shape = ShapeNow();
  if (!boundsValid_ || boundsStamp_ != stamp || !(cachedCenter_ == center) || !(cachedShape_ == shape)) {
    cachedBounds_ = ComputeBounds();
    boundsStamp_ = stamp;
    cachedCenter_ = center;
    cachedShape_ = shape;
    boundsValid_ = true;
  }
  return cachedBounds_;
}

Body* Collider::attachedBody() const {
  const uint64_t stamp = transform().structureStamp();
  if (!bodyValid_ || bodyStamp_ != stamp) {
    cachedBody_ = GetComponentInParent<Body>();
    bodyStamp_ = stamp;
    bodyValid_ = true;
  }
  return cachedBody_;
}

Bounds BoxCollider::ComputeBounds() const {
  const Transform& t = transform();
  Vector3 c = t.TransformPoint(center);
  // The extents kept hold while the chain, its rotations and scales and the size are the same
  // bits: the same arithmetic on the same bits gives the same extents.
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  Extents& kept = extents_;
  bool hold = kept.depth >= 0 && same(kept.size, size);
  int depth = 0;
  for (const Transform* level = &t; level; level = level->parent(), ++depth) {
    if (depth == kChain) {
      hold = false;
      depth = -1;
      break;
    }
    if (hold && (depth >= kept.depth || kept.chain[depth] != level ||
                 !same(kept.rotation[depth], level->localRotation()) || !same(kept.scale[depth], level->localScale())))
      hold = false;
  }
  if (hold && depth == kept.depth) return {c, kept.extents * 2.0f};
  Vector3 e = size * 0.5f;
  // World extents of a rotated, scaled box: sum of the absolute axis contributions.
  Vector3 ax = t.TransformVector({e.x, 0, 0}), ay = t.TransformVector({0, e.y, 0}), az = t.TransformVector({0, 0, e.z});
  Vector3 ext{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
              std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  kept.depth = depth;
  if (depth >= 0) {
    int i = 0;
    for (const Transform* level = &t; level; level = level->parent(), ++i) {
      kept.chain[i] = level;
      kept.rotation[i] = level->localRotation();
      kept.scale[i] = level->localScale();
    }
    kept.size = size;
    kept.extents = ext;
  }
  return {c, ext * 2.0f};
}

Bounds SphereCollider::ComputeBounds() const {
  const Transform& t = transform();
  Vector3 s = t.lossyScale();
  float r = radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return {t.TransformPoint(center), Vector3{r, r, r} * 2.0f};
}

Vector3 Physics::gravity() { return Engine::Current().Get<PhysicsWorld>().gravity(); }
void Physics::SetGravity(Vector3 g) { Engine::Current().Get<PhysicsWorld>().SetGravity(g); }

namespace {
struct TriggerPair {
  uint64_t a, b;  // instance ids, a < b
  Handle<Collider> ca, cb;
  Collider *pa, *pb;  // read only while no collider went since the pair was found
  bool operator<(const TriggerPair& o) const { return a != o.a ? a < o.a : b < o.b; }
};

}  // namespace

struct PhysicsWorld::Scratch {
  struct Item {
    Collider* collider;
    bool live, trigger, body, changed;
    Vector3 min, max;
  };
  /// What a collider was when placed (center and shape as bits): a difference means it
  /// changed. Apart from the items, so the per-step comparison reads a short dense list.
  struct Watch {
    const Collider* collider;
    const Transform* transform;
    uint64_t moveStamp;       // the transform's change stamp when placed (a live collider)
    uint64_t structureStamp;  // and its structure stamp: the active state, the chain
    uint32_t fields[6];
    bool enabled, isTrigger;
    bool live;          // a collider that is not live is placed again only for a change of
                        // its fields or its structure: where it is does not matter until then
    uint8_t shapeKind;  // 0 box, 1 sphere, 2 another shape (read through ShapeKey)
  };
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    Handle<Collider> a, b;
  };
  std::vector<Item> items;
  std::vector<Watch> watches;  // in the order of colliders_
  std::vector<TriggerPair> current, previous;
  std::vector<Event> events;
  std::vector<Collider*> changed;
  int axis = 2;
  float maxExtent = 0;  // largest extent of a live item on the axis since the last rebuild
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), scratch_(std::make_unique<Scratch>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnComponentAdded(Component& c) {
  if (auto* col = TypeCast<Collider>(&c)) {
    colliders_.push_back(col);
    rebuild_ = true;
  }
  if (auto* body = TypeCast<Body>(&c)) {
    bodies_.push_back(body);
    body->transform().Changed(true);  // colliders below now find it
  }
}

void PhysicsWorld::OnComponentRemoved(Component& c) {
  if (auto* col = TypeCast<Collider>(&c)) {
    std::replace(colliders_.begin(), colliders_.end(), col, (Collider*)nullptr);
    rebuild_ = true;
  }
  if (auto* body = TypeCast<Body>(&c)) {
    std::replace(bodies_.begin(), bodies_.end(), body, (Body*)nullptr);
    body->transform().Changed(true);
  }
}

void PhysicsWorld::OnCompact() {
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
  // A callback may destroy either object at once; stop as soon as one side is gone. Only a
  // callback can, so the two are looked up after each one.
  Handle<SceneObject> targetAlive(&target);
  Handle<Collider> otherAlive(&other);
  const TypeInfo& behaviourType = TypeOf<Behaviour>();
  for (size_t i = 0; i < target.Components().size(); ++i) {
    // The reflection record tells a behaviour apart faster than a dynamic_cast.
    Component* c = target.Components()[i].get();
    const TypeInfo& type = c->Type();
    if (!(type.stepMask & StepMask::Trigger) || !type.IsA(behaviourType)) continue;
    auto* b = static_cast<Behaviour*>(c);
    if (!b->isActiveAndEnabled()) continue;
    if (kind == 0) b->OnTriggerEnter(other);
    else if (kind == 1) b->OnTriggerStay(other);
    else b->OnTriggerExit(other);
    if (!targetAlive || !otherAlive) return;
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

namespace {
constexpr float kUnplaced = 1e30f;  // lower bound of a collider never live: the list's end

uint8_t ShapeKind(const Collider& c) {
  const TypeInfo& t = c.Type();
  return &t == &TypeOf<BoxCollider>() ? 0 : (&t == &TypeOf<SphereCollider>() ? 1 : 2);
}

/// The center and shape fields as bits, without a virtual call for the two built-in shapes.
inline void ReadFields(const Collider& c, uint8_t kind, uint32_t out[6]) {
  std::memcpy(out, &c.center, 12);
  if (kind == 0) std::memcpy(out + 3, &static_cast<const BoxCollider&>(c).size, 12);
  else if (kind == 1) {
    std::memcpy(out + 3, &static_cast<const SphereCollider&>(c).radius, 4);
    out[4] = out[5] = 0;
  } else {
    Vector3 key = c.ShapeKey();
    std::memcpy(out + 3, &key, 12);
  }
}

template <class WatchT>
bool ShapeDiffers(const Collider& c, const WatchT& w) {
  uint32_t fields[6];
  ReadFields(c, w.shapeKind, fields);
  return std::memcmp(fields + 3, w.fields + 3, 12) != 0;
}

template <class ItemT, class WatchT>
void Place(ItemT& it, WatchT& w) {
  Collider* c = it.collider;
  w.enabled = c->enabled;
  w.isTrigger = c->isTrigger;
  ReadFields(*c, w.shapeKind, w.fields);
  w.structureStamp = w.transform->structureStamp();
  it.live = w.live = c->enabled && c->sceneObject().activeInHierarchy();
  if (!it.live) return;  // keeps its place in the list, skipped, until it is live again
  Bounds b = c->bounds();
  w.moveStamp = w.transform->changeStamp();  // composed by the bounds' read
  it.min = b.Min();
  it.max = b.Max();
  it.trigger = c->isTrigger;
  it.body = c->attachedBody() != nullptr;
}

template <class ItemT>
bool PairWanted(const ItemT& a, const ItemT& b) {
  if (!(a.trigger || b.trigger) || !(a.body || b.body)) return false;
  return !(a.min.x > b.max.x || b.min.x > a.max.x || a.min.y > b.max.y || b.min.y > a.max.y || a.min.z > b.max.z ||
           b.min.z > a.max.z);
}

template <class ItemT>
void AddPair(std::vector<TriggerPair>& out, const ItemT& a, const ItemT& b) {
  uint64_t ia = a.collider->InstanceId(), ib = b.collider->InstanceId();
  if (ia < ib)
    out.push_back({ia, ib, Handle<Collider>(a.collider), Handle<Collider>(b.collider), a.collider, b.collider});
  else out.push_back({ib, ia, Handle<Collider>(b.collider), Handle<Collider>(a.collider), b.collider, a.collider});
}
}  // namespace

void PhysicsWorld::Rebuild() {
  Scratch& s = *scratch_;
  s.items.clear();
  s.watches.clear();
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (Collider* c : colliders_) {
    if (!c) continue;
    Scratch::Item it{};
    it.collider = c;
    it.min = it.max = {kUnplaced, kUnplaced, kUnplaced};
    Scratch::Watch w{};
    w.collider = c;
    w.transform = &c->transform();
    w.shapeKind = ShapeKind(*c);
    c->watchIndex_ = s.watches.size();
    Place(it, w);
    s.watches.push_back(w);
    if (it.live) {
      Vector3 center = (it.min + it.max) * 0.5f;
      lo = Vector3::Min(lo, center);
      hi = Vector3::Max(hi, center);
    }
    s.items.push_back(it);
  }
  Vector3 spread = hi - lo;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  s.axis = axis;
  std::sort(s.items.begin(), s.items.end(),
            [axis](const auto& p, const auto& q) { return Axis(p.min, axis) < Axis(q.min, axis); });
  s.maxExtent = 0;
  for (size_t i = 0; i < s.items.size(); ++i) {
    s.items[i].collider->broadIndex_ = i;
    if (s.items[i].live) s.maxExtent = std::max(s.maxExtent, Axis(s.items[i].max, axis) - Axis(s.items[i].min, axis));
  }
  // Pair lists sized from the collider count: they grow with the scene, not with the race.
  if (size_t want = s.items.size() * 2; s.current.capacity() < want) {
    s.current.reserve(want);
    s.previous.reserve(want);
    s.events.reserve(want * 2);
    s.changed.reserve(want);
  }
  s.current.clear();
  for (size_t i = 0; i < s.items.size(); ++i) {
    const auto& a = s.items[i];
    if (!a.live) continue;
    float end = Axis(a.max, axis);
    for (size_t j = i + 1; j < s.items.size() && Axis(s.items[j].min, axis) <= end; ++j) {
      const auto& b = s.items[j];
      if (b.live && PairWanted(a, b)) AddPair(s.current, a, b);
    }
  }
  rebuild_ = false;
}

void PhysicsWorld::Update() {
  Scratch& s = *scratch_;
  const int axis = s.axis;
  s.changed.clear();
  auto mark = [&](Collider* c) {
    auto& it = s.items[c->broadIndex_];
    if (!it.changed) {
      it.changed = true;
      s.changed.push_back(c);
    }
  };
  // A collider is placed again when its transform moved (a live one), its chain or active
  // state changed, or one of its public fields, which may change at any time, differs from
  // what it was placed with.
  for (const auto& w : s.watches) {
    const Collider* c = w.collider;
    const Transform& t = *w.transform;
    if ((w.live && !t.UnchangedSince(w.moveStamp)) || t.structureStamp() != w.structureStamp ||
        c->enabled != w.enabled || c->isTrigger != w.isTrigger || std::memcmp(&c->center, w.fields, 12) != 0 ||
        (w.shapeKind == 0 ? std::memcmp(&static_cast<const BoxCollider*>(c)->size, w.fields + 3, 12) != 0
                          : ShapeDiffers(*c, w)))
      mark(const_cast<Collider*>(c));
  }
  if (s.changed.empty()) {
    s.current = s.previous;
    return;
  }
  for (Collider* c : s.changed) {
    size_t i = c->broadIndex_;
    Place(s.items[i], s.watches[c->watchIndex_]);
    if (s.items[i].live) s.maxExtent = std::max(s.maxExtent, Axis(s.items[i].max, axis) - Axis(s.items[i].min, axis));
    // Back into order by neighbour swaps: a collider moves little from one step to the next.
    while (i > 0 && Axis(s.items[i - 1].min, axis) > Axis(s.items[i].min, axis)) {
      std::swap(s.items[i - 1], s.items[i]);
      s.items[i].collider->broadIndex_ = i;
      --i;
    }
    while (i + 1 < s.items.size() && Axis(s.items[i + 1].min, axis) < Axis(s.items[i].min, axis)) {
      std::swap(s.items[i + 1], s.items[i]);
      s.items[i].collider->broadIndex_ = i;
      ++i;
    }
    c->broadIndex_ = i;
  }
  s.current.clear();
  for (const auto& p : s.previous)
    if (!s.items[p.pa->broadIndex_].changed && !s.items[p.pb->broadIndex_].changed) s.current.push_back(p);
  for (Collider* c : s.changed) {
    const size_t i = c->broadIndex_;
    const auto& a = s.items[i];
    if (!a.live) continue;
    const float lo = Axis(a.min, axis) - s.maxExtent, hi = Axis(a.max, axis);
    auto consider = [&](const Scratch::Item& b) {
      if (!b.live) return;
      // A pair of two changed colliders is found from both: keep it from one side.
      if (b.changed && b.collider->InstanceId() < a.collider->InstanceId()) return;
      if (PairWanted(a, b)) AddPair(s.current, a, b);
    };
    for (size_t k = i; k-- > 0 && Axis(s.items[k].min, axis) >= lo;) consider(s.items[k]);
    for (size_t k = i + 1; k < s.items.size() && Axis(s.items[k].min, axis) <= hi; ++k) consider(s.items[k]);
  }
  for (Collider* c : s.changed) s.items[c->broadIndex_].changed = false;
}

void PhysicsWorld::TriggerPass() {
  Scratch& s = *scratch_;
  if (rebuild_) Rebuild();
  else Update();
  std::sort(s.current.begin(), s.current.end());
  s.events.clear();
  size_t i = 0, j = 0;
  while (i < s.current.size() || j < s.previous.size()) {
    if (j >= s.previous.size() || (i < s.current.size() && s.current[i] < s.previous[j])) {
      s.events.push_back({Scratch::Kind::Enter, s.current[i].ca, s.current[i].cb});
      ++i;
    } else if (i >= s.current.size() || s.previous[j] < s.current[i]) {
      if (s.previous[j].ca && s.previous[j].cb)
        s.events.push_back({Scratch::Kind::Exit, s.previous[j].ca, s.previous[j].cb});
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
