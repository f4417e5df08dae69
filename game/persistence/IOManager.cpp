#include "game/persistence/IOManager.h"

#include "game/persistence/SaveFileStore.h"
#include "platform/data/SceneFile.h"

bool IOManager::SaveObject(const std::string& saveName, const Object& scriptable) {
  return SaveFileStore::InDataFolder().Save(saveName, JsonForm::ToJson(scriptable));
}

bool IOManager::LoadObject(const std::string& saveName, Object& scriptable) {
  std::optional<std::string> text = SaveFileStore::InDataFolder().Load(saveName);
  if (!text) return false;
  return JsonForm::FromJsonOverwrite(*text, scriptable, "save " + saveName);
}

bool IOManager::Delete(const std::string& saveName) { return SaveFileStore::InDataFolder().Delete(saveName); }
