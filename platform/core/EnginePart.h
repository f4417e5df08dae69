#pragma once
// A part of the engine that a library above core adds (the physics world, the scene loader).
// Core drives parts through these hooks only, so it never includes the libraries above it.
// A library registers its part's factory in its registration function, and every engine made
// afterwards owns one of each registered part.
#include <memory>

class Component;
class Engine;

class EnginePart {
 public:
  virtual ~EnginePart() = default;
  /// Every component that joins the engine, before any of its steps run.
  virtual void OnComponentAdded(Component&) {}
  /// A destroyed component leaving the engine (its object is about to be freed).
  virtual void OnComponentRemoved(Component&) {}
  /// At the start of a frame that is not paused, after input is sampled.
  virtual void OnFrameStart() {}
  /// In each physics step, after every behaviour's physics step.
  virtual void OnPhysicsStep() {}
  /// The end-of-frame sweep of dead entries.
  virtual void Compact() {}
};

/// One slot per part: Engine::physics() and Engine::scenes() reach theirs by slot.
enum class EnginePartSlot : int { Physics, Scenes, Count };

using EnginePartFactory = std::unique_ptr<EnginePart> (*)(Engine&);
/// Called by the part's library registration function; returns true.
bool RegisterEnginePart(EnginePartSlot slot, EnginePartFactory make);
