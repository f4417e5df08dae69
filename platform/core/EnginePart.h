#pragma once
// The engine's one seam. Every subsystem above core (the physics world, the scene loader, the
// asset registry, the stored preferences, the tween engine, the renderer...) is a part that the
// engine holds in one registry keyed by the part's type, and that code reaches with
// `engine.Get<PhysicsWorld>()`. Core drives parts through these hooks only, so it never names
// the libraries above it. A part comes to an engine in one of three ways: its library registers
// a factory in its registration function (every engine made afterwards owns one, made in the
// order registered), `Engine::Service<T>()` makes it on first use, or its owner attaches it
// (`Engine::Attach`, the renderer).
#include <memory>

class Component;
class Engine;

class EnginePart {
 public:
  /// The hooks a part may use; the engine calls only those the part names in hooks().
  enum Hook : unsigned {
    Components = 1u << 0,  // OnComponentAdded and OnComponentRemoved
    FrameStart = 1u << 1,
    PhysicsStep = 1u << 2,
    Frame = 1u << 3,
    Render = 1u << 4,
    Compaction = 1u << 5,
    AllHooks = (1u << 6) - 1,
  };

  virtual ~EnginePart() = default;
  /// The hooks this part uses, read once when it joins the engine.
  virtual unsigned hooks() const { return AllHooks; }
  /// Every component that joins the engine, before any of its steps run.
  virtual void OnComponentAdded(Component&) {}
  /// A destroyed component leaving the engine (its object is about to be freed).
  virtual void OnComponentRemoved(Component&) {}
  /// At the start of a frame that is not paused, after input is sampled.
  virtual void OnFrameStart() {}
  /// In each physics step, after every behaviour's physics step.
  virtual void OnPhysicsStep() {}
  /// After the frame's routines and delayed calls (the tween engine advances here).
  virtual void OnFrame() {}
  /// Draws the frame, before the end-of-frame routines.
  virtual void OnRender(Engine&) {}
  /// The end-of-frame sweep of dead entries.
  virtual void OnCompact() {}
};

/// A part type's key: the address of a variable made once per type for the whole program.
using EnginePartKey = const void*;
template <class T>
inline constexpr char kEnginePartTag = 0;
template <class T>
constexpr EnginePartKey PartKeyOf() {
  return &kEnginePartTag<T>;
}

using EnginePartFactory = std::unique_ptr<EnginePart> (*)(Engine&);
/// Called by a part's library registration function (`name` is for error lines); a key
/// registered again keeps its first factory. Returns true.
bool RegisterEnginePart(EnginePartKey key, const char* name, EnginePartFactory make);
template <class T>
bool RegisterEnginePart(const char* name) {
  return RegisterEnginePart(PartKeyOf<T>(), name,
                            [](Engine& engine) -> std::unique_ptr<EnginePart> { return std::make_unique<T>(engine); });
}
