/*
 * Keeps a table of scene builders by build index and switches between them. LoadScene and
 * LoadSceneAsync only record a request; ApplyPendingLoad carries the requests out, async
 * operations first and then the one pending index, both through LoadSceneNow. That step destroys
 * the roots not marked to survive and runs the new scene's builder between BeginCreation and
 * EndCreation.
 */
#include <algorithm>

#include "platform/core/EngineInternal.h"
#include "platform/core/Log.h"

void Engine::SetSceneSource(int buildIndex, std::string name, SceneBuilder builder) {
  if (buildIndex < 0) return;
  // Registering index 3 in an empty table makes four entries; 0 to 2 have no builder, so loading
  // them is refused.
  if (size_t(buildIndex) >= sceneSources_.size()) sceneSources_.resize(size_t(buildIndex) + 1);
  sceneSources_[size_t(buildIndex)] = {std::move(name), std::move(builder)};
}

const std::string& Engine::activeSceneName() const {
  static const std::string none;
  return activeScene_ >= 0 && size_t(activeScene_) < sceneSources_.size() ? sceneSources_[size_t(activeScene_)].name : none;
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount() || !sceneSources_[size_t(buildIndex)].builder) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it has not been added to the build settings");
    return;
  }
  // One slot only: a second request before ApplyPendingLoad replaces the first.
  pendingLoad_ = buildIndex;
}

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->buildIndex = buildIndex;
  if (buildIndex < 0 || buildIndex >= SceneCount() || !sceneSources_[size_t(buildIndex)].builder) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it has not been added to the build settings");
    op->isDone = true;
    return op;
  }
  asyncLoads_.push_back(op);
  return op;
}

void Engine::ApplyPendingLoad() {
  for (size_t i = 0; i < asyncLoads_.size(); ++i) {
    auto op = asyncLoads_[i];
    // Loading is instant here; the operation parks at 0.9 until activation is allowed.
    op->progress = op->allowSceneActivation ? 1.0f : 0.9f;
    if (!op->allowSceneActivation) continue;
    asyncLoads_.erase(asyncLoads_.begin() + long(i));
    // Steps back because the erase moved the next operation into this slot. At i = 0 the unsigned
    // value wraps and ++i brings it back to 0.
    --i;
    LoadSceneNow(op->buildIndex);
    op->isDone = true;
  }
  if (pendingLoad_ >= 0) {
    int index = pendingLoad_;
    // Cleared before loading, so a LoadScene call made by the builder stays pending for the next
    // ApplyPendingLoad.
    pendingLoad_ = -1;
    LoadSceneNow(index);
  }
}

void Engine::UnloadScene() {
  // Handles are gathered first so that destroying objects can't disturb the walk over roots_; one
  // whose object is already gone gives null and is skipped.
  std::vector<Handle<SceneObject>> doomed;
  for (Transform* t : roots_)
    if (!t->sceneObject().survivesLoad_) doomed.emplace_back(&t->sceneObject());
  for (auto& h : doomed)
    if (SceneObject* o = h.Get()) DestroyObjectNow(o);
}

bool Engine::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount() || !sceneSources_[size_t(buildIndex)].builder) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it has not been added to the build settings");
    return false;
  }
  MakeCurrent();
  UnloadScene();
  // Set before the builder runs, so activeSceneName already gives the new scene's name inside it.
  activeScene_ = buildIndex;
  BeginCreation();
  bool ok = sceneSources_[size_t(buildIndex)].builder(*this);
  EndCreation();
  lastLoadFailed_ = !ok;
  return ok;
}
