#include "game/flow/SceneLoader.h"

MR_REGISTER(SceneLoader);
MR_REGISTER(UIManager);
MR_REGISTER(DebugManager);
MR_REGISTER(StorageManager);

void SceneLoader::OnCreate() { engine().MarkSurvivesLoad(&sceneObject()); }

void SceneLoader::OnStart() { engine().LoadScene(kGameSceneIndex); }
