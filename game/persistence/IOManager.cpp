#include "game/persistence/IOManager.h"

#include "game/persistence/SaveFileStore.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"

bool IOManager::SaveObject(const std::string& saveName, const Object& scriptable) {
  // A value JSON cannot hold would write a save that never loads again: refused, old save kept.
  std::string text, why;
  if (!JsonForm::ToJsonChecked(scriptable, text, why)) {
    Log::Error("Sauvegarde refusée : " + saveName + " (" + why + ")");
    return false;
  }
  return SaveFileStore::InDataFolder().Save(saveName, text);
}

bool IOManager::LoadObject(const std::string& saveName, Object& scriptable) {
  std::optional<std::string> text = SaveFileStore::InDataFolder().Load(saveName);
  if (!text) return false;
  return JsonForm::FromJsonOverwrite(*text, scriptable, "save " + saveName);
}

bool IOManager::Delete(const std::string& saveName) { return SaveFileStore::InDataFolder().Delete(saveName); }
