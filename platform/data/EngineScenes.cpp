#include "platform/data/EngineScenes.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {
// A phone counts the pages a game keeps. The old scene's objects leave free blocks all through
// the heap, which the allocator keeps resident; once the new scene has taken what it needs,
// the whole free pages among them go back to the system (some tens of microseconds a load).
void ReturnFreePages() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}
}  // namespace

EngineScenes& Scenes(Engine& engine) { return engine.Get<EngineScenes>(); }

EngineScenes::EngineScenes(Engine& engine) : engine_(engine) {}

EngineScenes::~EngineScenes() = default;

void EngineScenes::SetSceneSource(int buildIndex, std::string name, SceneBuilder builder) {
  if (buildIndex < 0) return;
  if (size_t(buildIndex) >= sceneSources_.size()) sceneSources_.resize(size_t(buildIndex) + 1);
  sceneSources_[size_t(buildIndex)] = {std::move(name), std::move(builder)};
}

const std::string& EngineScenes::activeSceneName() const {
  static const std::string none;
  return activeScene_ >= 0 && size_t(activeScene_) < sceneSources_.size() ? sceneSources_[size_t(activeScene_)].name
                                                                          : none;
}

bool EngineScenes::IsLoadable(int buildIndex) const {
  if (buildIndex >= 0 && size_t(buildIndex) < sceneSources_.size() && sceneSources_[size_t(buildIndex)].builder)
    return true;
  Log::Error("Scene with build index " + std::to_string(buildIndex) +
             " couldn't be loaded because it has not been added to the build settings");
  return false;
}

void EngineScenes::LoadScene(int buildIndex) {
  // One slot holds the request, so a later valid call in the same frame replaces an earlier one.
  if (IsLoadable(buildIndex)) pendingLoad_ = buildIndex;
}

std::shared_ptr<SceneLoadOperation> EngineScenes::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->buildIndex = buildIndex;
  if (!IsLoadable(buildIndex)) {
    // A refused index still returns an operation, already done, so a caller waiting on it does not
    // hang.
    op->isDone = true;
    return op;
  }
  asyncLoads_.push_back(op);
  return op;
}

void EngineScenes::OnFrameStart() {
  for (size_t i = 0; i < asyncLoads_.size(); ++i) {
    // This copy of the shared pointer keeps the operation alive after its list entry is erased.
    auto op = asyncLoads_[i];
    // Loading is instant here; the operation parks at 0.9 until activation is allowed.
    op->progress = op->allowSceneActivation ? 1.0f : 0.9f;
    if (!op->allowSceneActivation) continue;
    asyncLoads_.erase(asyncLoads_.begin() + long(i));
    // At index 0 this wraps around, and the loop's increment brings it back to 0, the next
    // operation.
    --i;
    LoadSceneNow(op->buildIndex);
    op->isDone = true;
  }
  // Runs after the async loads, so a plain LoadScene decides the final scene when both are due.
  if (pendingLoad_ >= 0) {
    int index = pendingLoad_;
    // Cleared before loading, so a LoadScene call made by the builder is kept for the next frame.
    pendingLoad_ = -1;
    LoadSceneNow(index);
  }
}

bool EngineScenes::LoadSceneNow(int buildIndex) {
  if (!IsLoadable(buildIndex)) return false;
  engine_.MakeCurrent();
  engine_.UnloadScene();
  activeScene_ = buildIndex;
  engine_.BeginCreation();
  bool ok = sceneSources_[size_t(buildIndex)].builder(engine_);
  engine_.EndCreation();
  lastLoadFailed_ = !ok;
  ReturnFreePages();
  return ok;
}
