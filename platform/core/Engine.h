#pragma once
// The engine: owns the scene objects, time, input, the scheduler of routines and delayed calls,
// and its parts (the subsystems of the libraries above core, see EnginePart.h), and runs exactly
// one frame per RunFrame call, so every host (app, tests) owns its own loop.
//
// Frame order: advance time; sample input; apply a requested scene load; first-frame steps;
// physics steps (each: OnPhysicsStep of every behaviour, bodies, trigger pass) while the
// accumulated scaled time covers the step length; per-frame steps; due routines and delayed
// calls; the parts' frame hooks (the tween engine); render, then end-of-frame routines;
// deferred destructions.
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
#include "platform/core/Time.h"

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
  static Engine& Current() { return g_current ? *g_current : CurrentOrFallback(); }
  static Engine* CurrentOrNull() { return g_current; }
  /// Whether Current() may make a process-wide engine when none exists (it may by default).
  /// When forbidden, Current() without an engine writes an error and aborts, so code that
  /// leans on the fallback shows up (the test main forbids it).
  static void SetFallbackAllowed(bool allowed);
  static bool FallbackAllowed();
  void MakeCurrent() { g_current = this; }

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
  /// The first component whose reflected type is `type` or derives from it, on an active
  /// object, in creation order (the same answer as FindFirstObjectOfType for reflected types).
  Component* FindFirstComponent(const TypeInfo& type) const;
  /// Bumped whenever an object or a component comes, is asked to go or goes, or an object's
  /// active state, parent or hide flags change: the answers of the type queries above change
  /// only with it.
  uint64_t sceneVersion() const { return sceneVersion_; }
  size_t ObjectCount() const;

  /// Objects created between BeginCreation and EndCreation run all creation steps first,
  /// then all enable steps, in creation order (scene loads and template copies use this).
  void BeginCreation();
  void EndCreation();
  /// Destroys the root objects not marked to survive scene loads (the scene loader's unload).
  void UnloadScene();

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
  /// The part of type T (the physics world, the scene loader, the asset registry, the stored
  /// preferences...). An engine without one writes an error line naming the part and aborts:
  /// its library's registration function was not called before the engine was made.
  template <class T>
  T& Get() const {
    if (EnginePart* part = FindPart(PartKeyOf<T>())) return static_cast<T&>(*part);
    MissingPart(PartKeyOf<T>(), typeid(T));
  }
  /// The part of type T, or null when this engine has none.
  template <class T>
  T* Find() const {
    return static_cast<T*>(FindPart(PartKeyOf<T>()));
  }
  /// The part of type T, made on first use from the engine (`T(Engine&)`) and owned by it.
  template <class T>
  T& Service() {
    if (EnginePart* part = FindPart(PartKeyOf<T>())) return static_cast<T&>(*part);
    return static_cast<T&>(AddPart(PartKeyOf<T>(), std::make_unique<T>(*this)));
  }
  /// Adds a part that its owner keeps (the renderer): `part` must outlive its attachment.
  /// Null takes the part of that type away again.
  template <class T>
  void Attach(T* part) {
    AttachPart(PartKeyOf<T>(), part);
  }

  // ---- Systems ----
  Input& input() { return input_; }
  Screen& screen() { return screen_; }
  /// Scratch lists for walks that must not allocate once warm (activation changes).
  std::vector<Handle<SceneObject>> AcquireObjectList();
  void ReleaseObjectList(std::vector<Handle<SceneObject>> list);
  /// Behaviours implementing OnImageRendered on active objects, in creation order.
  void CollectImageSteps(std::vector<Behaviour*>& out) const;

 private:
  static inline Engine* g_current = nullptr;
  static Engine& CurrentOrFallback();
  friend class SceneObject;
  friend class Behaviour;
  friend class Transform;
  friend class Scheduler;

  // The type queries: each answer is kept until the scene changes. Under it a query keeps its
  // candidates, every component of its type on a scene object (active or not) in the order of
  // the walk, found by one walk over every component of every object; a later answer filters
  // them. The candidates are walked for again only when a component that may be of the type
  // came or went since: the engine notes the record of every component that comes or goes,
  // and a type with its own record reads the notes since its last look (a type without one,
  // answered by dynamic_cast, walks again after any note).
  struct TypeQuery {
    uint64_t version = ~uint64_t(0);  // a version no scene has had: the first ask walks
    std::vector<void*> found;
    std::vector<std::pair<const Component*, void*>> candidates;
    uint64_t notesSeen = 0;  // the notes read so far (a count from the first note on)
    bool walked = false;
  };
  /// A number of the process's own for each type asked about: its queries' place in queries_.
  static size_t NextQueryIndex();
  template <class T>
  static size_t QueryIndex() {
    static const size_t index = NextQueryIndex();
    return index;
  }
  template <class T>
  const std::vector<void*>& OfType(bool includeInactive) const {
    TypeQuery& q = QueryFor(QueryIndex<T>() * 2 + (includeInactive ? 1 : 0));
    if (q.version == sceneVersion_) return q.found;
    const TypeInfo* record = nullptr;
    if constexpr (HasOwnRecord<T>) record = &TypeOf<T>();
    if (!CandidatesHold(q, record)) {
      q.candidates.clear();
      for (const auto& o : objects_) {
        if (!o || o->IsTemplate()) continue;
        for (const auto& c : o->Components())
          if (auto* t = ObjectCast<T>(c.get())) q.candidates.emplace_back(c.get(), static_cast<void*>(t));
      }
      q.walked = true;
    }
    q.notesSeen = notesBase_ + notes_.size();
    q.found.clear();
    for (const auto& [c, t] : q.candidates) {
      const SceneObject& o = c->sceneObject();
      if (o.IsInternal() || (!includeInactive && !o.activeInHierarchy())) continue;
      q.found.push_back(t);
    }
    q.version = sceneVersion_;
    return q.found;
  }
  /// Whether no component that may be of the query's type (of `record`, or any when null) came
  /// or went since the query's candidates were taken.
  bool CandidatesHold(const TypeQuery& q, const TypeInfo* record) const;
  /// Notes the record of a component that came or went, for the type queries' candidates.
  void NoteComponent(const Component& c);
  TypeQuery& QueryFor(size_t slot) const {
    if (slot < queries_.size() && queries_[slot]) return *queries_[slot];
    return MakeQuery(slot);
  }
  TypeQuery& MakeQuery(size_t slot) const;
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
  EnginePart* FindPart(EnginePartKey key) const {
    for (const PartEntry& entry : parts_)
      if (entry.key == key) return entry.part;
    return nullptr;
  }
  [[noreturn]] static void MissingPart(EnginePartKey key, const std::type_info& type);
  EnginePart& AddPart(EnginePartKey key, std::unique_ptr<EnginePart> part);
  void AttachPart(EnginePartKey key, EnginePart* part);
  /// Rebuilds the per-hook lists after a part came or went.
  void IndexParts();

  EngineSettings settings_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // owning; nulls are compacted
  std::vector<Transform*> roots_;
  std::vector<Transform*> templateRoots_;
  std::vector<Behaviour*> behaviours_;  // creation order; nulls compacted
  // Places in behaviours_ of those with a per-frame or physics step, in creation order: the
  // steps walk these, not every behaviour (a track's blocks have neither step).
  std::vector<uint32_t> frameSteps_, physicsSteps_;
  // For each place in behaviours_: 1 while its behaviour is started and enabled (the steps run
  // it), kept with its flags.
  std::vector<uint8_t> stepsDue_;
  static uint8_t StepsDue(const Behaviour& b) { return b.started_ && b.enableCalled_ ? 1 : 0; }
  void NoteStepsDue(const Behaviour& b) {
    if (b.listIndex_ >= 0) stepsDue_[size_t(b.listIndex_)] = StepsDue(b);
  }
  std::vector<Handle<Behaviour>> startQueue_;
  // Handles taken when asked: an entry destroyed at once meanwhile must not name a later object
  // that took its memory.
  std::vector<HandleBase> destroyQueue_;
  std::vector<Handle<Behaviour>> creationBatch_;
  int creationDepth_ = 0;
  bool needsCompaction_ = false;
  uint64_t sceneVersion_ = 0;
  mutable std::vector<std::unique_ptr<TypeQuery>> queries_;  // owned boxes: kept answers stay put
  // The records of the components that came or went, from note notesBase_ on (older notes
  // are dropped at compactions: a query that has not read them walks again).
  std::vector<const TypeInfo*> notes_;
  uint64_t notesBase_ = 0;

  std::unique_ptr<Scheduler> scheduler_;
  // The parts in the order they came (registered ones first); `owned` is empty for an attached one.
  struct PartEntry {
    EnginePartKey key;
    EnginePart* part;
    std::unique_ptr<EnginePart> owned;
  };
  std::vector<PartEntry> parts_;
  // The parts that use each hook, in the order of parts_ (the frame walks these).
  std::vector<EnginePart*> componentParts_, frameStartParts_, physicsParts_, frameParts_, renderParts_, compactParts_;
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
