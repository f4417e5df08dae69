#pragma once
// Shared set-up of the game tests: a private stored-preferences file per engine, and the
// fixture content folder with its scenes and templates.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/data/Assets.h"
#include "platform/data/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/StoredPreferences.h"

/// Points the engine's stored preferences at a fresh file removed again at the end.
class TempPreferences {
 public:
  explicit TempPreferences(Engine& engine) {
    static int counter = 0;
    m_File = std::filesystem::temp_directory_path() /
             ("mr_game_prefs_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + ".json");
    std::filesystem::remove(m_File);
    engine.Get<PreferencesStore>().SetFile(m_File);
  }
  ~TempPreferences() {
    std::error_code ec;
    std::filesystem::remove(m_File, ec);
  }
  TempPreferences(const TempPreferences&) = delete;
  TempPreferences& operator=(const TempPreferences&) = delete;

 private:
  std::filesystem::path m_File;
};

/// The fixture content folder (scenes/, templates/, resources/), made current for `engine`.
inline std::filesystem::path UseFixtureContent(Engine& engine) {
  const std::filesystem::path content = std::filesystem::path(MR_GAME_FIXTURES) / "content";
  ContentFolder::SetPath(content);
  engine.Get<AssetRegistry>().Reindex();
  return content;
}

/// Loads a scene file of the fixture content; false when it does not load.
inline bool LoadFixtureScene(Engine& engine, const std::string& name) {
  const std::filesystem::path content = UseFixtureContent(engine);
  return SceneFile::LoadScene(engine, content / "scenes" / name);
}

#include "foundation/Event.h"

/// Adds a handler to an event for the life of the object.
class ScopedHandler {
 public:
  ScopedHandler(Event& event, std::function<void()> fn) : m_Event(event), m_Handler(std::move(fn)) {
    m_Event.Add(m_Handler);
  }
  ~ScopedHandler() { m_Event.Remove(m_Handler); }
  ScopedHandler(const ScopedHandler&) = delete;
  ScopedHandler& operator=(const ScopedHandler&) = delete;

 private:
  Event& m_Event;
  Event::Handler m_Handler;
};
