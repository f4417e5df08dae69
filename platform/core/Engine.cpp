/*
 * Runs a scene's life: makes and frees its objects, calls their behaviours' steps and drives the
 * engine's parts once per RunFrame. Components enter through AdoptComponent, which lists each
 * behaviour in behaviours_ and, for frame and physics steps, by its place there; RunEnable,
 * RunDisable and RunStarts keep the due flags that the walks test. Destruction calls the steps
 * first, then blanks slots instead of erasing them, so stored places stay valid until Compact
 * renumbers everything. Parts come from a process-wide table of factories that the constructor
 * reads once, so registration has to happen before an engine is made.
 */
#include "platform/core/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace {
bool g_fallbackAllowed = true;

// The name is kept as a pointer and not copied, so the string handed to RegisterEnginePart has to
// outlive the table.
struct PartFactory {
  EnginePartKey key;
  const char* name;
  EnginePartFactory make;
};
// A function-local table, so registrations from other libraries' static initialisers find it.
std::vector<PartFactory>& PartFactories() {
  static std::vector<PartFactory> factories;
  return factories;
}

// With a null buffer __cxa_demangle returns malloc'ed text, hence the free. If demangling fails,
// the raw type name is used instead.
std::string Demangled(const std::type_info& type) {
  int status = 0;
  char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && text ? text : type.name();
  std::free(text);
  return name;
}

// A test with a side effect: it also logs the error, so callers only have to stop when it returns
// true.
bool IsTransform(Component* c) {
  if (!TypeCast<Transform>(c)) return false;
  Log::Error("A transform cannot be destroyed on its own; destroy its scene object", c);
  return true;
}
}  // namespace

// The first registration of a key wins and a repeated one is ignored; both return true, so the
// call can initialise a static. Engines that already exist do not gain the part.
bool RegisterEnginePart(EnginePartKey key, const char* name, EnginePartFactory make) {
  for (const PartFactory& f : PartFactories())
    if (f.key == key) return true;
  PartFactories().push_back({key, name, make});
  return true;
}

// Looks the key up in the process-wide table, not in this engine, to tell a part registered too
// late from one never registered.
void Engine::MissingPart(EnginePartKey key, const std::type_info& type) {
  const char* registered = nullptr;
  for (const PartFactory& f : PartFactories())
    if (f.key == key) registered = f.name;
  const std::string name = Demangled(type);
  if (registered)
    std::fprintf(stderr, "Engine: this engine has no %s part: it was made before %s registered it\n", name.c_str(),
                 registered);
  else
    std::fprintf(stderr,
                 "Engine: this engine has no %s part: the registration function of its library was not called\n",
                 name.c_str());
  Log::Error("Engine: no " + name + " part");
  std::abort();
}

// The part is fully constructed before it is listed. If its constructor asked Service for another
// part, that one already stands earlier in parts_ and so is destroyed later.
EnginePart& Engine::AddPart(EnginePartKey key, std::unique_ptr<EnginePart> part) {
  EnginePart* raw = part.get();
  parts_.push_back({key, raw, std::move(part)});
  IndexParts();
  return *raw;
}

// Replaces an earlier attached part of the same key but leaves an owned one alone; while an owned
// one exists, the new pointer is not added. Null only removes.
void Engine::AttachPart(EnginePartKey key, EnginePart* part) {
  std::erase_if(parts_, [key](const PartEntry& e) { return e.key == key && !e.owned; });
  if (part && !FindPart(key)) parts_.push_back({key, part, nullptr});
  IndexParts();
}

void Engine::IndexParts() {
  // Entry i of lists belongs to entry i of bits, so both arrays must keep the same order. A part
  // that uses several hooks lands in several lists.
  std::vector<EnginePart*>* lists[] = {&componentParts_, &frameStartParts_, &physicsParts_,
                                       &frameParts_,     &renderParts_,     &compactParts_};
  const unsigned bits[] = {EnginePart::Components, EnginePart::FrameStart, EnginePart::PhysicsStep,
                           EnginePart::Frame,      EnginePart::Render,     EnginePart::Compaction};
  for (size_t i = 0; i < std::size(lists); ++i) {
    lists[i]->clear();
    for (const PartEntry& entry : parts_)
      if (entry.part->hooks() & bits[i]) lists[i]->push_back(entry.part);
  }
}

Engine::Engine(EngineSettings settings)
    : settings_(settings), scheduler_(std::make_unique<Scheduler>(*this)), fixedDeltaTime_(settings.fixedDeltaTime) {
  g_current = this;  // a part may reach the engine facades while it is made
  for (const PartFactory& f : PartFactories()) {
    std::unique_ptr<EnginePart> made = f.make(*this);
    EnginePart* raw = made.get();
    // Listed at once, so a later factory can already find this part through Get or Find. The hook
    // lists are built once, after the loop.
    parts_.push_back({f.key, raw, std::move(made)});
  }
  IndexParts();
}

Engine::~Engine() {
  // Scene objects go first (their destruction steps may still use services), then the rest.
  MakeCurrent();
  // A destruction step may create new root objects, so the sweep repeats, but at most three times
  // so that steps which keep creating cannot hold it forever. What is left is freed below without
  // its steps.
  for (int round = 0; round < 3 && !(roots_.empty() && templateRoots_.empty()); ++round) {
    // Works on a copy and through handles: destroying a root edits the root lists, and its steps
    // may take other roots with it.
    auto roots = roots_;
    roots.insert(roots.end(), templateRoots_.begin(), templateRoots_.end());
    std::vector<Handle<SceneObject>> handles;
    for (Transform* t : roots) handles.emplace_back(&t->sceneObject());
    for (auto& h : handles)
      if (SceneObject* o = h.Get()) DestroyObjectNow(o);
  }
  scheduler_->Clear();
  for (auto& o : objects_) o.reset();
  SceneChanged();
  // Parts go last, in the reverse order of their coming (those made on first use before the
  // registered ones they may lean on).
  componentParts_.clear();
  frameStartParts_.clear();
  physicsParts_.clear();
  frameParts_.clear();
  renderParts_.clear();
  compactParts_.clear();
  while (!parts_.empty()) {
    // The entry leaves parts_ before the part is freed, so a lookup from its destructor finds only
    // the parts still alive. For an attached part the pointer is empty and nothing is freed.
    std::unique_ptr<EnginePart> owned = std::move(parts_.back().owned);
    parts_.pop_back();
    owned.reset();
  }
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::CurrentOrFallback() {
  if (!g_current) {
    if (!g_fallbackAllowed) {
      Log::Error("Engine::Current() called with no engine, and the fallback engine is forbidden");
      std::fputs("Engine::Current(): no engine exists and the fallback engine is forbidden; make an Engine first\n",
                 stderr);
      std::abort();
    }
    static Engine fallback;  // code that runs without a host still gets a working engine
    // The fallback is constructed only once, but g_current may become null again later, so it is
    // set on each pass through here.
    g_current = &fallback;
  }
  return *g_current;
}
void Engine::SetFallbackAllowed(bool allowed) { g_fallbackAllowed = allowed; }
bool Engine::FallbackAllowed() { return g_fallbackAllowed; }

void Engine::RunFrame(float realSeconds) {
  MakeCurrent();
  ++frameCount_;
  // A paused frame still counts and still samples input, but no step, routine or deferred
  // destruction runs until the engine resumes.
  if (paused_) {
    deltaTime_ = unscaledDeltaTime_ = 0;
    stepsLastFrame_ = 0;
    input_.Sample();
    return;
  }
  // Negative time counts as 0 and a stall is cut: with the default settings 2 s counts as 1/3 s,
  // which at time scale 1 gives 16 physics steps of 0.02 s and carries about 0.013 s over.
  float real = std::clamp(realSeconds, 0.0f, settings_.maximumDeltaTime);
  unscaledDeltaTime_ = real;
  deltaTime_ = real * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += real;

  input_.Sample();
  for (EnginePart* part : frameStartParts_) part->OnFrameStart();
  // Set only after the frame-start hooks, so an UnloadScene called from one of them may compact at
  // once; from here on the step lists must keep their places.
  inSteps_ = true;
  RunStarts();

  accumulator_ += deltaTime_;
  stepsLastFrame_ = 0;
  if (fixedDeltaTime_ <= 0 || timeScale_ <= 0) {
    accumulator_ = 0;  // nothing can step; do not bank time for later
  } else {
    // The small tolerance lets a sum that rounding left just under a full step still count; the
    // tiny negative rest is set to 0 after the loop. With 0.05 s banked and steps of 0.02 s, two
    // run and 0.01 s stays.
    while (accumulator_ + 1e-7 >= fixedDeltaTime_) {
      // At the cap the remaining time is dropped, not carried over, so a slow frame does not
      // burden the next. With the defaults at time scale 4, a 1/3 s frame would need 66 steps and
      // stops at 64.
      if (stepsLastFrame_ >= settings_.maxPhysicsStepsPerFrame) {
        accumulator_ = 0;
        break;
      }
      accumulator_ -= fixedDeltaTime_;
      ++stepsLastFrame_;
      PhysicsStep();
    }
    if (accumulator_ < 0) accumulator_ = 0;
  }

  // The due flags sit apart from the behaviours: most listed ones wait inactive (the racers'
  // other figures, hidden screens), and telling so touches no behaviour.
  for (size_t k = 0, n = frameSteps_.size(); k < n; ++k) {
    // The count is fixed before the walk, so behaviours added by a step wait for the next frame.
    // The due flag is read afresh for each one, and DetachComponent clears it along with the
    // pointer, so a destroyed behaviour is skipped.
    const uint32_t i = frameSteps_[k];
    if (stepsDue_[i]) behaviours_[i]->OnFrame();
  }
  scheduler_->ResumeRoutines(false);
  scheduler_->RunInvokes();
  // Walked by index with the size read each time, because a hook may make a part on first use and
  // IndexParts then refills these lists.
  for (size_t i = 0; i < frameParts_.size(); ++i) frameParts_[i]->OnFrame();
  for (size_t i = 0; i < renderParts_.size(); ++i) renderParts_[i]->OnRender(*this);
  scheduler_->ResumeRoutines(true);
  // Comes after rendering and the last routines, so an object asked to go this frame takes part in
  // it to the end.
  FlushDestroyed();
  inSteps_ = false;
  if (needsCompaction_) Compact();
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
    Behaviour* b = behaviours_[i];
    // Only behaviours whose enable step has run are told; slots blanked by a destruction are null
    // until the next Compact.
    if (b && (b->stepMask_ & StepMask::Pause) && b->enableCalled_) b->OnApplicationPause(paused);
  }
}

// ---- Objects ----

SceneObject* Engine::CreateObject(std::string name, Transform* parent) {
  auto obj = std::make_unique<SceneObject>(*this, std::move(name), false);
  SceneChanged();
  SceneObject* o = obj.get();
  // The transform arrives with the object, so its record is noted here; otherwise a type query
  // could keep candidates that lack it.
  NoteComponent(o->transform());
  // The object's place in objects_, by which DestroyObjectNow frees it; Compact renumbers it.
  o->storageIndex_ = int32_t(objects_.size());
  objects_.push_back(std::move(obj));
  roots_.push_back(&o->transform());
  if (parent) o->transform().SetParent(parent, false);
  return o;
}

// Listed in templateRoots_ and not in roots_, so RootObjects and UnloadScene never reach it.
SceneObject* Engine::CreateTemplate(std::string name) {
  auto obj = std::make_unique<SceneObject>(*this, std::move(name), true);
  SceneChanged();
  SceneObject* o = obj.get();
  NoteComponent(o->transform());
  o->storageIndex_ = int32_t(objects_.size());
  objects_.push_back(std::move(obj));
  templateRoots_.push_back(&o->transform());
  return o;
}

std::vector<SceneObject*> Engine::RootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (Transform* t : roots_)
    if (!t->sceneObject().IsInternal()) out.push_back(&t->sceneObject());
  return out;
}

size_t Engine::ObjectCount() const {
  size_t n = 0;
  // Inactive and internal objects count too; empty slots and templates do not.
  for (const auto& o : objects_)
    if (o && !o->IsTemplate()) ++n;
  return n;
}

std::vector<Handle<SceneObject>> Engine::AcquireObjectList() {
  if (listPool_.empty()) return {};
  std::vector<Handle<SceneObject>> list = std::move(listPool_.back());
  listPool_.pop_back();
  return list;
}

void Engine::ReleaseObjectList(std::vector<Handle<SceneObject>> list) {
  // Clearing keeps the capacity, so the next AcquireObjectList gets a list that is already warm.
  list.clear();
  listPool_.push_back(std::move(list));
}

// Walks the scene on every call, without the kept answers of the type queries. Object order comes
// first: a component added late to an older object is found before one on a newer object.
Component* Engine::FindFirstComponent(const TypeInfo& type) const {
  for (const auto& o : objects_) {
    if (!o || o->IsTemplate() || o->IsInternal() || !o->activeInHierarchy()) continue;
    for (const auto& c : o->Components())
      if (c->Type().IsA(type)) return c.get();
  }
  return nullptr;
}

SceneObject* Engine::FindObject(std::string_view name) const {
  for (const auto& o : objects_)
    if (o && !o->IsTemplate() && !o->IsInternal() && o->activeInHierarchy() && o->Name() == name) return o.get();
  return nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o && !o->IsTemplate() && !o->IsInternal() && o->activeInHierarchy() && o->Tag() == tag) return o.get();
  return nullptr;
}

// Behaviours of templates are listed too but get no creation or enable step. Inside a creation
// batch both steps wait for EndCreation; on an inactive object neither runs here.
void Engine::AdoptComponent(Component* c) {
  SceneChanged();
  NoteComponent(*c);
  for (EnginePart* part : componentParts_) part->OnComponentAdded(*c);
  auto* b = TypeCast<Behaviour>(c);
  if (!b) return;
  b->stepMask_ = b->Type().stepMask;
  b->listIndex_ = int32_t(behaviours_.size());
  // stepsDue_ must grow together with behaviours_, as both are indexed by the same place.
  stepsDue_.push_back(0);  // neither started nor enabled yet
  if (b->stepMask_ & StepMask::Frame) frameSteps_.push_back(uint32_t(behaviours_.size()));
  if (b->stepMask_ & StepMask::Physics) physicsSteps_.push_back(uint32_t(behaviours_.size()));
  behaviours_.push_back(b);
  SceneObject& o = c->sceneObject();
  if (o.IsTemplate()) return;
  if (creationDepth_ > 0) {
    creationBatch_.emplace_back(b);
    return;
  }
  if (!o.activeInHierarchy()) return;
  Handle<Behaviour> h(b);
  RunCreation(b);
  // OnCreate may destroy the behaviour or its whole object, so the handle is tested before b or o
  // is touched.
  if (h && b->enabled_ && o.activeInHierarchy()) RunEnable(b);
}

void Engine::BeginCreation() { ++creationDepth_; }

// Only the outermost call runs the batch. For behaviours A and B the order is create A, create B,
// enable A, enable B, so an enable step can rely on its batch mates being created.
void Engine::EndCreation() {
  if (--creationDepth_ > 0) return;
  std::vector<Handle<Behaviour>> batch;
  // Swapped out first, so a step that opens a creation batch of its own fills a fresh list.
  batch.swap(creationBatch_);
  for (auto& h : batch)
    if (Behaviour* b = h.Get(); b && !b->created_ && b->sceneObject().activeInHierarchy()) RunCreation(b);
  for (auto& h : batch)
    if (Behaviour* b = h.Get(); b && b->created_ && b->enabled_ && b->sceneObject().activeInHierarchy()) RunEnable(b);
}

void Engine::RunCreation(Behaviour* b) {
  // Set before the call, so a behaviour destroyed from within its own OnCreate still gets its
  // OnDestroy.
  b->created_ = true;
  b->OnCreate();
}

// The flags change before OnEnable runs, so a step that disables its own behaviour is paired with
// a proper OnDisable. startQueued_ keeps one queue entry through enable, disable, enable.
void Engine::RunEnable(Behaviour* b) {
  if (b->enableCalled_) return;
  b->enableCalled_ = true;
  NoteStepsDue(*b);
  if (!b->started_ && !b->startQueued_) {
    b->startQueued_ = true;
    startQueue_.emplace_back(b);
  }
  b->OnEnable();
}

void Engine::RunDisable(Behaviour* b) {
  if (!b->enableCalled_) return;
  b->enableCalled_ = false;
  NoteStepsDue(*b);
  b->OnDisable();
}

void Engine::RunStarts() {
  // The size is read each time: a behaviour enabled by another's OnStart joins the queue and
  // starts in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i].Get();
    if (!b) continue;
    // Cleared even when the start is skipped, so a behaviour disabled in the meantime is queued
    // again by its next RunEnable.
    b->startQueued_ = false;
    if (b->started_ || !b->enableCalled_) continue;
    b->started_ = true;
    NoteStepsDue(*b);
    b->OnStart();
  }
  startQueue_.clear();
}

void Engine::MarkSurvivesLoad(SceneObject* o) {
  if (!o) return;
  // UnloadScene reads the mark on roots only; a child goes with its root whatever its own mark
  // says.
  if (o->transform().parent()) {
    Log::Warning("Only root objects survive scene loads: " + o->Name(), o);
    return;
  }
  o->survivesLoad_ = true;
}

// ---- Destruction ----

void Engine::Destroy(Object* object) {
  if (!object) return;
  if (auto* o = TypeCast<SceneObject>(object)) {
    if (o->destroyRequested_) return;
    // Makes repeated requests harmless: the object is queued once.
    o->destroyRequested_ = true;
  } else if (auto* c = TypeCast<Component>(object)) {
    if (IsTransform(c) || c->destroyRequested_) return;
    c->destroyRequested_ = true;
  } else {
    Log::Error("Destroy: not a scene object or component: " + object->Name());
    return;
  }
  // What the scene's lookups list may change with it (a layout leaves out its children asked
  // to go): the version moves at the request as well as at the destruction.
  SceneChanged();
  destroyQueue_.emplace_back(object);
}

void Engine::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* o = TypeCast<SceneObject>(object)) DestroyObjectNow(o);
  else if (auto* c = TypeCast<Component>(object); c && !IsTransform(c)) DestroyComponentNow(c);
}

void Engine::FlushDestroyed() {
  // The handles skip entries whose object died earlier (with a parent, or immediately).
  std::vector<HandleBase> pending;
  while (!destroyQueue_.empty()) {
    pending.clear();
    // Destruction steps may ask for more destructions; those land in the emptied queue and are
    // handled by the next round of this same call.
    pending.swap(destroyQueue_);
    for (auto& h : pending) {
      Object* o = h.GetObject();
      if (!o) continue;
      if (auto* so = TypeCast<SceneObject>(o)) DestroyObjectNow(so);
      else DestroyComponentNow(static_cast<Component*>(o));
    }
  }
}

// Runs in phases: collect the hierarchy, disable all, call OnDestroy on all that were created,
// unlink the root, then detach and free. Every object is still in place while the disable steps
// start.
void Engine::DestroyObjectNow(SceneObject* root) {
  // Children before parents, all disable steps before any destruction step.
  std::vector<Handle<SceneObject>> order;
  // Each entry holds an object and the index of its next child to visit. A root with children A
  // (holding A1) and B gives the order A1, A, B, root.
  std::vector<std::pair<SceneObject*, size_t>> stack{{root, 0}};
  while (!stack.empty()) {
    auto& [o, next] = stack.back();
    const auto& kids = o->transform().children();
    if (next < kids.size()) {
      SceneObject* child = &kids[next++]->sceneObject();
      // May move the stack's storage, so o and next must not be used after it in this pass.
      stack.push_back({child, 0});
    } else {
      order.emplace_back(o);
      stack.pop_back();
    }
  }
  // A step may destroy this object (or an ancestor) at once, so the handle is checked each time.
  for (auto& h : order)
    for (size_t i = 0; h && i < h->components_.size(); ++i)
      if (auto* b = TypeCast<Behaviour>(h->components_[i].get())) RunDisable(b);
  for (auto& h : order)
    for (size_t i = 0; h && i < h->components_.size(); ++i)
      if (auto* b = TypeCast<Behaviour>(h->components_[i].get()); b && b->created_) {
        b->created_ = false;  // runs once even if a step destroys the object again
        b->OnDestroy();
      }
  SceneObject* top = order.back().Get();  // the root comes last
  if (!top) return;                       // a destruction step already took it
  // Only the root has to leave its sibling list; the lists below it vanish with their parents.
  auto& siblings = top->transform().Siblings();
  siblings.erase(std::find(siblings.begin(), siblings.end(), &top->transform()));
  top->transform().parent_ = nullptr;
  top->transform().Changed(true);
  for (auto& h : order) {
    SceneObject* o = h.Get();
    if (!o) continue;
    o->transform().children_.clear();  // freed already: children come first
    for (auto& c : o->components_) DetachComponent(c.get());
    // Frees the object but keeps the slot, so the storage indices of the others stay right.
    objects_[size_t(o->storageIndex_)].reset();
  }
  SceneChanged();
  needsCompaction_ = true;
}

void Engine::DestroyComponentNow(Component* c) {
  SceneObject& o = c->sceneObject();
  if (auto* b = TypeCast<Behaviour>(c)) {
    Handle<Behaviour> h(b);
    RunDisable(b);
    if (h && b->created_) {
      b->created_ = false;
      b->OnDestroy();
    }
    // OnDisable or OnDestroy already removed the component, perhaps with its object, so neither c
    // nor o may be used any more.
    if (!h) return;
  }
  DetachComponent(c);
  auto it = std::find_if(o.components_.begin(), o.components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != o.components_.end()) o.components_.erase(it);
  SceneChanged();
  needsCompaction_ = true;
}

void Engine::DetachComponent(Component* c) {
  NoteComponent(*c);
  if (auto* b = TypeCast<Behaviour>(c)) {
    scheduler_->StopAllRoutines(*b);
    scheduler_->CancelInvokes(*b, nullptr);
    if (b->listIndex_ >= 0) {
      // Blanked and not erased: a step walk may be under way, and the places of later behaviours
      // must not shift.
      behaviours_[size_t(b->listIndex_)] = nullptr;
      stepsDue_[size_t(b->listIndex_)] = 0;
    }
  }
  for (EnginePart* part : componentParts_) part->OnComponentRemoved(*c);
}

void Engine::UnloadScene() {
  // Gathered first because DestroyObjectNow changes roots_, and as handles because one root's
  // steps may destroy another.
  std::vector<Handle<SceneObject>> doomed;
  for (Transform* t : roots_)
    if (!t->sceneObject().survivesLoad_) doomed.emplace_back(&t->sceneObject());
  for (auto& h : doomed)
    if (SceneObject* o = h.Get()) DestroyObjectNow(o);
  // The lists lose the old scene's entries before the new scene's join them, so they never
  // hold both (a level load at a frame start); during the frame's steps they wait for its end.
  if (needsCompaction_ && !inSteps_) Compact();
}

void Engine::PhysicsStep() {
  // While this is set, deltaTime() returns the fixed step length to behaviours and parts alike.
  inPhysicsStep_ = true;
  for (size_t k = 0, n = physicsSteps_.size(); k < n; ++k) {
    const uint32_t i = physicsSteps_[k];
    if (stepsDue_[i]) behaviours_[i]->OnPhysicsStep();
  }
  for (EnginePart* part : physicsParts_) part->OnPhysicsStep();
  inPhysicsStep_ = false;
}

void Engine::Compact() {
  needsCompaction_ = false;
  // Keeps the creation order of the survivors; every stored place is then rebuilt from the new
  // positions, so this must not run during a step walk.
  std::erase(behaviours_, nullptr);
  stepsDue_.assign(behaviours_.size(), 0);
  frameSteps_.clear();
  physicsSteps_.clear();
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    behaviours_[i]->listIndex_ = int32_t(i);
    stepsDue_[i] = StepsDue(*behaviours_[i]);
    if (behaviours_[i]->stepMask_ & StepMask::Frame) frameSteps_.push_back(uint32_t(i));
    if (behaviours_[i]->stepMask_ & StepMask::Physics) physicsSteps_.push_back(uint32_t(i));
  }
  for (EnginePart* part : compactParts_) part->OnCompact();
  std::erase_if(objects_, [](const auto& p) { return !p; });
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->storageIndex_ = int32_t(i);
  scheduler_->Compact();
  // The notes are dropped once there are many: a query that has not read them walks again.
  if (notes_.size() > 4096) {
    // Moving the base keeps positions comparable. After 5000 notes are dropped from base 0, a
    // query that had read 4990 lies below the base and walks again, while one that had read all
    // 5000 still holds.
    notesBase_ += notes_.size();
    notes_.clear();
  }
}

// Two slots hang on each number, active only and including inactive: index 3 uses slots 6 and 7 in
// every engine.
size_t Engine::NextQueryIndex() {
  static std::atomic<size_t> next{0};  // sessions may run on several threads
  return next++;
}

// With a record, only unread notes of that type or one derived from it spoil the candidates;
// without one, any unread note does.
bool Engine::CandidatesHold(const TypeQuery& q, const TypeInfo* record) const {
  if (!q.walked || q.notesSeen < notesBase_) return false;
  const size_t from = size_t(q.notesSeen - notesBase_);
  if (from == notes_.size()) return true;
  if (!record) return false;
  for (size_t i = from; i < notes_.size(); ++i)
    if (notes_[i]->IsA(*record)) return false;
  return true;
}

// Stores the type record and not the component, so the note stays valid after the component is
// freed.
void Engine::NoteComponent(const Component& c) { notes_.push_back(&c.Type()); }

Engine::TypeQuery& Engine::MakeQuery(size_t slot) const {
  // Slots skipped over stay null until their own type is asked for.
  if (slot >= queries_.size()) queries_.resize(slot + 1);
  queries_[slot] = std::make_unique<TypeQuery>();
  return *queries_[slot];
}

void Engine::CollectImageSteps(std::vector<Behaviour*>& out) const {
  out.clear();
  // Asks for both the enable step having run and the present state, since the two can differ while
  // an activation change is in progress.
  for (Behaviour* b : behaviours_)
    if (b && (b->stepMask_ & StepMask::ImageRendered) && b->enableCalled_ && b->isActiveAndEnabled()) out.push_back(b);
}
