#pragma once
// Components live on scene objects; behaviours are components the engine calls each step.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

class SceneObject;
class Transform;
class Engine;
class Input;
struct Screen;

class Component : public Object {
  MR_OBJECT(Component, Object)
 public:
  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  /// The input and the screen of this component's engine, for the many behaviours that need
  /// nothing else of it (and so need not compile the engine header).
  Input& input() const;
  Screen& screen() const;
  /// A component is named after its scene object.
  const std::string& Name() const override;
  void SetName(std::string name) override;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  /// True between the destruction request and the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }

 private:
  friend class SceneObject;
  friend class Engine;
  SceneObject* owner_ = nullptr;
  bool destroyRequested_ = false;
};

struct RenderImage;
class Collider;

namespace StepMask {
inline constexpr uint32_t Frame = 1, Physics = 2, Trigger = 4, ImageRendered = 8, Pause = 16;
}

/// A component with lifecycle steps and an enabled flag. Steps, in the order the engine calls
/// them: OnCreate (once, when the object is first active), OnEnable, OnStart (once, before the
/// first OnFrame / OnPhysicsStep), OnPhysicsStep (each physics step), OnFrame (each frame),
/// OnDisable, OnDestroy; trigger steps run in the physics step after every OnPhysicsStep.
class Behaviour : public Component {
  MR_OBJECT(Behaviour, Component)
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  /// Enabled and on an object that is active in its hierarchy.
  bool isActiveAndEnabled() const;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  /// Camera image post-processing: read `source`, write `destination`.
  virtual void OnImageRendered(RenderImage& source, RenderImage& destination);
  /// The application lost (true) or regained (false) focus.
  virtual void OnApplicationPause(bool) {}

  /// Which steps a class overrides, worked out at compile time so the engine skips the rest.
  template <class T>
  static constexpr uint32_t StepMaskOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)()>) m |= StepMask::Frame;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Behaviour::*)()>) m |= StepMask::Physics;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), void (Behaviour::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), void (Behaviour::*)(Collider&)>)
      m |= StepMask::Trigger;
    if constexpr (!std::is_same_v<decltype(&T::OnImageRendered), void (Behaviour::*)(RenderImage&, RenderImage&)>)
      m |= StepMask::ImageRendered;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Behaviour::*)(bool)>) m |= StepMask::Pause;
    return m;
  }

  /// Starts a routine owned by this behaviour; it runs up to its first wait inside this call.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle routine);
  void StopAllRoutines();

  /// Registers a method callable by name through Invoke (once, usually in OnCreate).
  void RegisterCall(const std::string& name, std::function<void()> call);
  /// Calls the registered method `name` after `seconds` of scaled time.
  void Invoke(const std::string& name, float seconds);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

 private:
  friend class Engine;
  friend class Scheduler;
  friend class SceneObject;
  struct Call {
    std::string name;
    std::function<void()> fn;
  };
  const Call& CallAt(size_t index) const { return (*calls_)[index]; }
  // The flags first: they fit in the padding at the end of the component's fields.
  bool enabled_ = true;
  bool created_ = false;       // OnCreate has run
  bool enableCalled_ = false;  // OnEnable ran more recently than OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  uint32_t stepMask_ = ~0u;
  int32_t listIndex_ = -1;  // position in the engine's behaviour list
  // Made on the first registration: most behaviours never register a call.
  std::unique_ptr<std::vector<Call>> calls_;
};
