#pragma once
// The engine: owns the scene objects, time, input and its parts (the scheduler of routines
// and delayed calls, the physics world, the scene loader), and runs exactly one frame per
// RunFrame call, so every host (app, tests) owns its own loop.
//
// Frame order: advance time; sample input; apply a requested scene load; first-frame steps;
// physics steps (each: OnPhysicsStep of every behaviour, bodies, trigger pass) while the
// accumulated scaled time covers the step length; per-frame steps; due routines and delayed
// calls; frame systems (the tween engine); render, then end-of-frame routines; deferred
// destructions.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/EnginePart.h"
#include "platform/core/Input.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scheduler.h"

class AssetRegistry;
class PreferencesStore;
class PhysicsWorld;
class EngineScenes;

/// A background scene load; the scene becomes active once allowed and the frame applies it.
struct SceneLoadOperation {
  int buildIndex = -1;
  bool allowSceneActivation = true;
  bool isDone = false;
  float progress = 0.0f;
};

/// Something the renderer implements; the headless engine has none.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Render(Engine& engine) = 0;
};

struct EngineSettings {
  float fixedDeltaTime = 0.02f;
  /// Cap on the real time one frame may count (so a stall runs a bounded number of steps).
  float maximumDeltaTime = 1.0f / 3.0f;
  int maxPhysicsStepsPerFrame = 64;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine facades (Time, Random users, singletons) talk to: the last one made current.
  static Engine& Current();
  static Engine* CurrentOrNull();
  /// Whether Current() may make a process-wide engine when none exists (it may by default).
  /// When forbidden, Current() without an engine writes an error and aborts, so code that
  /// leans on the fallback shows up (the test main forbids it).
  static void SetFallbackAllowed(bool allowed);
  static bool FallbackAllowed();
  void MakeCurrent();

  /// Runs one whole frame for `realSeconds` of elapsed real time.
  void RunFrame(float realSeconds);

  // ---- Objects ----
  /// A new active root (or child) object in the scene; components added later.
  SceneObject* CreateObject(std::string name = "New Object", Transform* parent = nullptr);
  /// An object kept outside the scene as a template (never stepped).
  SceneObject* CreateTemplate(std::string name);
  /// Deferred: the object or component stays until the end of the frame.
  void Destroy(Object* object);
  void DestroyImmediate(Object* object);
  void MarkSurvivesLoad(SceneObject* object);
  /// Copies a template or a scene object with all reflected fields, remapping references
  /// inside the copied hierarchy. Placed under `parent` keeping the local placement, or at
  /// the root. Named after the original with a "(Clone)" suffix.
  SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
  SceneObject* Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                           Transform* parent = nullptr);
  /// Root objects of the loaded scene, in order. Here and in the Find queries below internal
  /// objects (SceneObject::IsInternal) are left out.
  std::vector<SceneObject*> RootObjects() const;
  /// First object with that name, searching active objects only (in creation order).
  SceneObject* FindObject(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindFirstObjectOfType(bool includeInactive = false) const {
    const std::vector<void*>& found = OfType<T>(includeInactive);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    const std::vector<void*>& found = OfType<T>(includeInactive);
    std::vector<T*> out(found.size());
    for (size_t i = 0; i < found.size(); ++i) out[i] = static_cast<T*>(found[i]);
    return out;
  }
  /// Bumped whenever an object or a component comes or goes, or an object's active state,
  /// parent or hide flags change: the answers of the type queries above change only with it.
  uint64_t sceneVersion() const { return sceneVersion_; }
  size_t ObjectCount() const;

  /// Objects created between BeginCreation and EndCreation run all creation steps first,
  /// then all enable steps, in creation order (scene loads and template copies use this).
  void BeginCreation();
  void EndCreation();

  // ---- Time ----
  float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s < 0 ? 0 : s; }
  float maximumDeltaTime() const { return settings_.maximumDeltaTime; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  uint64_t frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  bool inPhysicsStep() const { return inPhysicsStep_; }
  /// Number of physics steps the last frame ran.
  int physicsStepsLastFrame() const { return stepsLastFrame_; }

  /// The application lost (true) or regained (false) focus: game time stops while paused.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }

  // ---- Parts ----
  Scheduler& scheduler() { return *scheduler_; }
  const Scheduler& scheduler() const { return *scheduler_; }
  /// Bodies, colliders, the trigger pass and ray casts (platform/physics/Physics.h).
  PhysicsWorld& physics();
  /// Scenes by build index, assets and stored preferences (platform/data/EngineScenes.h).
  EngineScenes& scenes();

  // ---- Scenes (forward to the scene loader; defined by the data library) ----
  using SceneBuilder = std::function<bool(Engine&)>;
  /// Makes a scene loadable by build index; the builder creates its objects.
  void SetSceneSource(int buildIndex, std::string name, SceneBuilder builder);
  /// Replaces the loaded scene at the start of the next frame; survivors are kept.
  void LoadScene(int buildIndex);
  /// Loads now (used at start-up and by tests).
  bool LoadSceneNow(int buildIndex);
  /// Background load; applied at a frame start once allowSceneActivation is true.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
  int activeSceneIndex() const;
  /// Whether the most recent scene load (now or requested) failed on bad content.
  bool lastSceneLoadFailed() const;
  const std::string& activeSceneName() const;
  /// Destroys the root objects not marked to survive scene loads (the scene loader's unload).
  void UnloadScene();

  // ---- Systems ----
  Input& input() { return input_; }
  Screen& screen() { return screen_; }
  /// The scene part's asset registry and stored preferences (defined by the data library).
  AssetRegistry& assets();
  PreferencesStore& prefs();
  /// Called every frame after routines, in the order added (the tween engine is one).
  int AddFrameSystem(std::function<void()> step);
  void RemoveFrameSystem(int id);
  void SetRenderBackend(RenderBackend* backend) { renderer_ = backend; }
  RenderBackend* renderBackend() const { return renderer_; }
  /// Per-engine services keyed by type (the tween engine, SDK hosts...), owned by the engine.
  template <class T>
  T& Service() {
    for (auto& s : services_)
      if (auto* t = dynamic_cast<T*>(s.get())) return *t;
    services_.push_back(std::make_unique<T>(*this));
    return static_cast<T&>(*services_.back());
  }
  struct ServiceBase {
    virtual ~ServiceBase() = default;
  };
  /// Scratch lists for walks that must not allocate once warm (activation changes).
  std::vector<Handle<SceneObject>> AcquireObjectList();
  void ReleaseObjectList(std::vector<Handle<SceneObject>> list);
  /// Behaviours implementing OnImageRendered on active objects, in creation order.
  void CollectImageSteps(std::vector<Behaviour*>& out) const;
  /// The transforms that report changes and changed since the last call, each once, in the
  /// order of their first change; swapped into `out` (cleared first).
  void TakeChangedTransforms(std::vector<Transform*>& out);

 private:
  friend class SceneObject;
  friend class Behaviour;
  friend class Transform;
  friend class Scheduler;

  // The type queries walk and cast every component of every object; renderers ask several
  // times a frame, so each answer is kept until the scene changes.
  struct TypeQuery {
    const std::type_info* type;
    bool includeInactive;
    uint64_t version;
    std::vector<void*> found;
  };
  template <class T>
  const std::vector<void*>& OfType(bool includeInactive) const {
    TypeQuery& q = QueryFor(typeid(T), includeInactive);
    if (q.version == sceneVersion_) return q.found;
    q.found.clear();
    for (const auto& o : objects_) {
      if (!o || o->IsTemplate() || o->IsInternal() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (const auto& c : o->Components())
        if (auto* t = dynamic_cast<T*>(c.get())) q.found.push_back(static_cast<void*>(t));
    }
    q.version = sceneVersion_;
    return q.found;
  }
  TypeQuery& QueryFor(const std::type_info& type, bool includeInactive) const;
  void SceneChanged() { ++sceneVersion_; }

  void AdoptComponent(Component* c);
  void RunCreation(Behaviour* b);
  void RunEnable(Behaviour* b);
  void RunDisable(Behaviour* b);
  void RunStarts();
  void PhysicsStep();
  void FlushDestroyed();
  void DestroyObjectNow(SceneObject* o);
  void DestroyComponentNow(Component* c);
  /// Takes a destroyed component out of the step lists, the scheduler and the parts.
  void DetachComponent(Component* c);
  void Compact();
  /// The part in that slot; aborts with a clear line when its library was never registered.
  EnginePart& Part(EnginePartSlot slot) const;

  EngineSettings settings_;
  std::vector<Transform*> changedTransforms_;  // before objects_: transforms leave it as they go
  std::vector<std::unique_ptr<SceneObject>> objects_;  // owning; nulls are compacted
  std::vector<Transform*> roots_;
  std::vector<Transform*> templateRoots_;
  std::vector<Behaviour*> behaviours_;                 // creation order; nulls compacted
  // Places in behaviours_ of those with a per-frame or physics step, in creation order: the
  // steps walk these, not every behaviour (a track's blocks have neither step).
  std::vector<uint32_t> frameSteps_, physicsSteps_;
  std::vector<Handle<Behaviour>> startQueue_;
  std::vector<Object*> destroyQueue_;
  std::vector<Handle<Behaviour>> creationBatch_;
  int creationDepth_ = 0;
  bool needsCompaction_ = false;
  uint64_t sceneVersion_ = 0;
  mutable std::vector<std::unique_ptr<TypeQuery>> queries_;  // owned boxes: kept answers stay put

  std::unique_ptr<Scheduler> scheduler_;
  // The parts the linked libraries registered, by slot (a slot stays empty without its library).
  std::unique_ptr<EnginePart> parts_[size_t(EnginePartSlot::Count)];

  struct FrameSystem {
    int id;
    std::function<void()> step;
  };
  std::vector<FrameSystem> frameSystems_;
  int nextSystemId_ = 1;
  RenderBackend* renderer_ = nullptr;
  std::vector<std::unique_ptr<ServiceBase>> services_;
  std::vector<std::vector<Handle<SceneObject>>> listPool_;

  Input input_;
  Screen screen_;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1, fixedDeltaTime_;
  double time_ = 0, unscaledTime_ = 0, accumulator_ = 0;
  uint64_t frameCount_ = 0;
  int targetFrameRate_ = -1;
  int stepsLastFrame_ = 0;
  bool inPhysicsStep_ = false;
  bool inSteps_ = false;  // from the starts to the end of a frame: the step lists are being walked
  bool paused_ = false;
};

/// Facade over the current engine's clock.
namespace Time {
inline float deltaTime() { return Engine::Current().deltaTime(); }
inline float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
inline float timeScale() { return Engine::Current().timeScale(); }
inline void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
inline float fixedDeltaTime() { return Engine::Current().fixedDeltaTime(); }
inline void SetFixedDeltaTime(float s) { Engine::Current().SetFixedDeltaTime(s); }
inline float time() { return float(Engine::Current().time()); }
inline float unscaledTime() { return float(Engine::Current().unscaledTime()); }
inline uint64_t frameCount() { return Engine::Current().frameCount(); }
}  // namespace Time
