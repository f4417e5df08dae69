#pragma once
// Stored preferences: integer, float and text values by key, kept in one JSON file in the data
// folder. Every change hands a snapshot of the whole file to the file writer (FileWriter.h),
// whose thread rewrites it atomically (temporary file, flush, rename) off the frame, in order,
// so a crash never half-writes it and loses at most the latest frame's changes. Reads are
// answered from memory; a load of the file waits for its pending writes. A write that fails is
// reported at the next frame start or call of the store. A corrupt file is moved aside and the
// game starts from defaults.
// An engine part of its own (`engine.Get<PreferencesStore>()`), made with every engine once
// RegisterPlatformPrefsTypes() has run.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "platform/core/EnginePart.h"

class PreferencesStore : public EnginePart {
 public:
  PreferencesStore() = default;
  explicit PreferencesStore(Engine&) {}
  PreferencesStore(PreferencesStore&&) = default;
  PreferencesStore& operator=(PreferencesStore&&) = default;
  /// Waits for the writes of its file: what the store was told is on the disk when it goes.
  ~PreferencesStore() override;
  /// Each frame starts a batch of writes and reports the writes finished since the last one.
  unsigned hooks() const override { return FrameStart; }
  void OnFrameStart() override;

  /// A larger file is kept aside at load like a corrupt one: every write rewrites it whole.
  static constexpr size_t kMaxFileBytes = 1 << 20;

  /// File used when none is set: <data folder>/prefs.json, resolved at first access.
  void SetFile(std::filesystem::path file);
  const std::filesystem::path& File();

  /// A value of another kind gives `fallback` with one warning, except a stored number with an
  /// integral value within range (5.0), which is read as that integer, with one warning.
  int GetInt(const std::string& key, int fallback = 0);
  float GetFloat(const std::string& key, float fallback = 0.0f);
  std::string GetString(const std::string& key, const std::string& fallback = "");
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  /// False when the last change could not be written: what the run changed is not stored.
  /// Waits for the pending writes of the file first.
  bool saved();
  /// Waits until every change asked so far is on the disk (or has failed, with its error line).
  void Flush();
  /// Reads the file again (what another run wrote).
  void Reload();
  /// Test hook: the next write stops after writing the temporary file, before the rename.
  static void FailNextWriteBeforeRename();

 private:
  using Value = std::variant<int, float, std::string>;
  void EnsureLoaded();
  void Write();
  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  bool loaded_ = false;
  // What the writer's done calls report, shared with them: a store may move while they wait.
  struct WriteStatus {
    bool saved = true;  // the last finished write reached the file (or none was needed)
    std::string lastError;
  };
  std::shared_ptr<WriteStatus> status_ = std::make_shared<WriteStatus>();
  std::shared_ptr<const std::filesystem::path> donePath_;  // the file, as the done calls name it
  bool readOnly_ = false;                                  // the file exists but could not be read: never written over
  std::set<std::string> warnedKinds_;                      // keys read as an integer that hold another kind
  // Float keys as the file held them, until written again: the float may not hold the number
  // exactly, so warnings show it and writes keep it as it was. Integral and within int range, it
  // reads as that integer.
  struct FileNumber {
    double stored = 0;
    bool integral = false;
    int value = 0;
  };
  std::map<std::string, FileNumber> fileNumbers_;
};

/// Facade over the current engine's stored preferences.
namespace StoredPreferences {
int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0.0f);
std::string GetString(const std::string& key, const std::string& fallback = "");
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
}  // namespace StoredPreferences
