/*
 * Plain records for routines, delayed calls and trigger events between colliders.
 */
#pragma once
// Engine bookkeeping records shared by the engine's source files.
#include "platform/core/Engine.h"

struct Engine::RoutineEntry {
  uint64_t id;
  Routine::Handle handle;
  Handle<Behaviour> owner;
  bool dead = false;
};

struct Engine::InvokeEntry {
  Handle<Behaviour> owner;
  size_t callIndex;
  double due;
  bool dead = false;
};

struct Engine::TriggerPair {
  uint64_t a, b;  // instance ids, a < b
  Handle<Collider> ca, cb;
  // Orders by a, then b, so (1, 9) comes before (2, 3). Because a is the smaller id, two colliders
  // make the same pair whichever is met first.
  bool operator<(const TriggerPair& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool SameAs(const TriggerPair& o) const { return a == o.a && b == o.b; }
};

struct Engine::PhysicsScratch {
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

