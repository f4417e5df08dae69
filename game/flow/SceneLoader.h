#pragma once
// The start-up scene's plain loader, and the managers that have no behaviour at run time.
#include "foundation/Singleton.h"

/// Survives scene loads and, at its first frame, replaces the start-up scene with the game
/// scene (build index 1). It stays alive afterwards, doing nothing.
class SceneLoader : public Behaviour {
  MR_OBJECT(SceneLoader, Behaviour)
 public:
  static constexpr int kGameSceneIndex = 1;
  void OnCreate() override;
  void OnStart() override;
};

class UIManager : public OrvaneLibrary::Core::MonoSingleton<UIManager> {
  MR_OBJECT(UIManager, OrvaneLibrary::Core::MonoSingleton<UIManager>)
 public:
  void Init() override {}
};

class DebugManager : public OrvaneLibrary::Core::MonoSingleton<DebugManager> {
  MR_OBJECT(DebugManager, OrvaneLibrary::Core::MonoSingleton<DebugManager>)
};

class StorageManager : public Behaviour {
  MR_OBJECT(StorageManager, Behaviour)
};
