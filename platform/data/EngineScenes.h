#pragma once
// The engine's scene loader (`engine.Get<EngineScenes>()`): scenes by build index, and the
// requested and background loads that the frame applies at its start.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EnginePart.h"

/// A background scene load; the scene becomes active once allowed and the frame applies it.
struct SceneLoadOperation {
  int buildIndex = -1;
  bool allowSceneActivation = true;
  bool isDone = false;
  float progress = 0.0f;
};

class EngineScenes;
/// The engine's scene loader, for files that need nothing else of the engine.
EngineScenes& Scenes(Engine& engine);

class EngineScenes : public EnginePart {
 public:
  using SceneBuilder = std::function<bool(Engine&)>;

  explicit EngineScenes(Engine& engine);
  ~EngineScenes() override;
  unsigned hooks() const override { return FrameStart; }

  /// Makes a scene loadable by build index; the builder creates its objects.
  void SetSceneSource(int buildIndex, std::string name, SceneBuilder builder);
  /// Replaces the loaded scene at the start of the next frame; survivors are kept.
  void LoadScene(int buildIndex);
  /// Loads now (used at start-up and by tests).
  bool LoadSceneNow(int buildIndex);
  /// Background load; applied at a frame start once allowSceneActivation is true.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  /// Whether the most recent scene load (now or requested) failed on bad content.
  bool lastSceneLoadFailed() const { return lastLoadFailed_; }
  const std::string& activeSceneName() const;

  /// Applies a background load allowed to activate, then a requested load.
  void OnFrameStart() override;

 private:
  struct SceneSource {
    std::string name;
    SceneBuilder builder;
  };
  /// Whether a builder exists for the index; else writes the error line.
  bool IsLoadable(int buildIndex) const;

  Engine& engine_;
  std::vector<SceneSource> sceneSources_;
  int activeScene_ = -1;
  int pendingLoad_ = -1;
  bool lastLoadFailed_ = false;
  std::vector<std::shared_ptr<SceneLoadOperation>> asyncLoads_;
};
