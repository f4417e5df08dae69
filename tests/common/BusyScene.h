#pragma once
// A steady scene for allocation checks and frame benchmarks: objects laid along z, each with
// one behaviour stepping every frame and physics step; some carry colliders (static boxes,
// triggers, and kinematic bodies that swing back and forth through their neighbours).
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

class BusyTicker : public Behaviour {
  MR_OBJECT(BusyTicker, Behaviour)
 public:
  float baseZ = 0;
  float phase = 0;
  bool swings = false;
  int enters = 0, exits = 0;
  void OnFrame() override { transform().Rotate({0, 30.0f * Time::deltaTime(), 0}); }
  void OnPhysicsStep() override {
    phase += Time::deltaTime();
    if (swings) transform().SetLocalPosition({0, 0, baseZ + 3.0f * std::sin(phase * 4.0f)});
  }
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

struct BusySceneDef {
  int objects = 500;
  int colliders = 200;
  float spacing = 2.0f;
  bool behaviours = true;
};

/// Enter and exit events heard by every ticker so far.
inline int BusyContactEvents(const Engine& engine) {
  int n = 0;
  for (auto* t : engine.FindObjectsOfType<BusyTicker>()) n += t->enters + t->exits;
  return n;
}

/// Builds the scene into `engine`; every fourth collider is a swinging kinematic body, every
/// fourth (offset by one) a trigger, the rest plain boxes.
inline void BuildBusyScene(Engine& engine, const BusySceneDef& def) {
  engine.BeginCreation();
  for (int i = 0; i < def.objects; ++i) {
    SceneObject* o = engine.CreateObject("Busy");
    float z = float(i) * def.spacing;
    o->transform().SetLocalPosition({0, 0, z});
    BusyTicker* ticker = def.behaviours ? o->AddComponent<BusyTicker>() : nullptr;
    if (ticker) ticker->baseZ = z;
    if (i >= def.colliders) continue;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {1.5f, 1.5f, 1.5f};
    if (i % 4 == 0) {
      o->AddComponent<Body>();
      if (ticker) ticker->swings = true;
    } else if (i % 4 == 1) {
      box->isTrigger = true;
    }
  }
  engine.EndCreation();
}
