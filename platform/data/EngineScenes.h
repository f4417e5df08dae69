#pragma once
// The engine's scene loader (Engine::scenes()): scenes by build index, the requested and
// background loads the frame applies at its start, the asset registry and the stored
// preferences. Engine keeps thin forwarding members for the scene calls, which many callers use.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class EngineScenes : public EnginePart {
 public:
  explicit EngineScenes(Engine& engine);
  ~EngineScenes() override;

  void SetSceneSource(int buildIndex, std::string name, Engine::SceneBuilder builder);
  void LoadScene(int buildIndex);
  bool LoadSceneNow(int buildIndex);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  bool lastSceneLoadFailed() const { return lastLoadFailed_; }
  const std::string& activeSceneName() const;

  AssetRegistry& assets() { return *assets_; }
  PreferencesStore& prefs() { return *prefs_; }

  /// Applies a background load allowed to activate, then a requested load.
  void OnFrameStart() override;

 private:
  struct SceneSource {
    std::string name;
    Engine::SceneBuilder builder;
  };
  /// Whether a builder exists for the index; else writes the error line.
  bool IsLoadable(int buildIndex) const;

  Engine& engine_;
  std::vector<SceneSource> sceneSources_;
  int activeScene_ = -1;
  int pendingLoad_ = -1;
  bool lastLoadFailed_ = false;
  std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;
  std::unique_ptr<AssetRegistry> assets_;
  std::unique_ptr<PreferencesStore> prefs_;
};
