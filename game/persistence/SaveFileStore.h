#pragma once
// Named save files in one folder, each holding one text in a save stream (SaveStream.h).
// A save name comes from outside, so a name that could leave the folder (empty, ".", "..",
// absolute, with '/', '\\' or NUL) is refused with an error line before any file access.
// Saves go to a temporary file in the same folder that is flushed and renamed over the target,
// so a failed save leaves the previous file as it was.
// Every failure is one log line and a false / empty result; nothing throws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class SaveFileStore {
 public:
  /// The warning for a load or delete of a name that has no file.
  static constexpr std::string_view kMissingSaveWarning = "Le nom de sauvegarde n'existe pas";

  /// A store over `folder`; the folder is created on the first save or load, not here.
  explicit SaveFileStore(std::filesystem::path folder);
  /// The store of the game: the data folder followed by "/Scriptables".
  static SaveFileStore InDataFolder();

  const std::filesystem::path& Folder() const { return m_Folder; }

  /// Writes `text` under `saveName`, replacing any earlier save of that name. False, with an
  /// error line, for a refused name, text that is not UTF-8, or a file-system failure.
  bool Save(std::string_view saveName, std::string_view text) const;

  /// The text saved under `saveName`. Empty when there is none (warning; the folder is still
  /// created), the name is refused, or the file is not a complete save stream (error line).
  std::optional<std::string> Load(std::string_view saveName) const;

  /// Removes the save. False when the name is refused (error), unknown (warning) or the file
  /// cannot be removed (error). Never creates the folder.
  bool Delete(std::string_view saveName) const;

  /// Whether `saveName` names a file directly inside the folder.
  static bool IsValidSaveName(std::string_view saveName);

 private:
  bool CheckName(std::string_view saveName) const;
  bool CheckDirectory() const;
  bool WriteAtomically(const std::filesystem::path& target, std::string_view text) const;

  std::filesystem::path m_Folder;
};
