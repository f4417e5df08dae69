#pragma once
// Save files of data assets: an object's reflected fields as JSON text in a binary stream file
// under <data folder>/Scriptables/<save name>.
#include <string>

#include "foundation/Singleton.h"

class IOManager : public OrvaneLibrary::Core::MonoSingleton<IOManager> {
  MR_OBJECT(IOManager, OrvaneLibrary::Core::MonoSingleton<IOManager>)
 public:
  /// Writes the file, replacing any file of that name; false (with an error line) on failure.
  template <class T>
  bool Save(const std::string& saveName, const T& scriptable) {
    return SaveObject(saveName, scriptable);
  }
  /// Overwrites the fields the file names; the object keeps its values on any failure.
  template <class T>
  bool Load(const std::string& saveName, T& scriptable) {
    return LoadObject(saveName, scriptable);
  }
  bool Delete(const std::string& saveName);

  static bool SaveObject(const std::string& saveName, const Object& scriptable);
  static bool LoadObject(const std::string& saveName, Object& scriptable);
};
