#pragma once
// The observer of the SDK layers: every call into an SDK or the haptics plugin appends one entry,
// in call order, to an in-memory list that tests read. The SDKs also append their entries as JSON
// lines to <data folder>/analytics/events.jsonl: the analytics, social and attribution SDKs at
// once, the metrics SDK only when its buffer is flushed; haptics stay in memory only. The lines
// are written off the game thread, in order (see WriteToLog).
// Credentials never reach an entry: the SDKs write "<redacted>" in their place.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct SdkEntry {
  std::string sdk;        // "analytics", "metrics", "social", "attribution" or "haptics"
  std::string operation;  // the SDK operation, e.g. "AddDesignEvent"
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  bool suppressed = false;  // the call had no effect (SDK disabled, haptics off, not supported)

  /// One line of the event log: {"sdk":..,"op":..,"payload":{..}} plus "suppressed":true if set.
  nlohmann::ordered_json ToJson() const;
};

class SdkRecorder {
 public:
  /// The in-memory list keeps at least this many of the latest entries (at most twice as many).
  static constexpr size_t kKeptEntries = 1000;
  /// Sets how many of the latest entries the list keeps at least (at most twice as many; at
  /// least 1); older ones go at once if the list is over the new bound. A run of the game,
  /// which reads only the latest entries, keeps few so that its memory stays flat.
  static void SetKeptEntries(size_t kept);
  static size_t KeptEntries();
  /// The entries observed since the last Clear(), in call order (the latest ones, bounded).
  static const std::vector<SdkEntry>& Entries();
  /// How many entries were observed since the last Clear(), including those no longer kept:
  /// a reader that polls remembers this count and reads the entries after it.
  static size_t ObservedCount();
  /// The entries of one SDK, in call order.
  static std::vector<SdkEntry> EntriesOf(std::string_view sdk);
  /// "sdk.operation" of every entry, in order: a compact form for order checks.
  static std::vector<std::string> Calls();
  /// Forgets the in-memory entries (the event log file is left alone).
  static void Clear();

  /// Observes the entry and appends it to the event log.
  static void Record(SdkEntry entry);
  /// Observes the entry only.
  static void Observe(SdkEntry entry);
  /// Appends entries to the event log only, in order, in one write of whole lines. The file
  /// stays open for the run; a torn last line left by an earlier run is cut off when it opens.
  /// The lines are made and written on the file writer's thread (platform/core/FileWriter),
  /// in the order of the calls, so an event never waits on the disk; what goes wrong there is
  /// logged when the writer's outcomes are polled (each frame start, FlushLog, exit).
  static void WriteToLog(const std::vector<SdkEntry>& entries);
  static void WriteToLog(std::vector<SdkEntry>&& entries);
  /// Waits until every event line asked for so far is in the log (or has failed and said so).
  static void FlushLog();
  /// Closes the event log (reopened at the next write), in order with the writes.
  static void CloseLog();
  /// Sends the event log's lines (one or more, each ending in a newline) to `sink` instead of
  /// the file; nullptr goes back to the file. The browser build logs to the console this way.
  using LogSink = void (*)(const std::string& lines);
  static void SetEventLogSink(LogSink sink);
  /// Test hook: the disk under the event log, called on the file writer's thread with the log's
  /// path and the lines of one write (in place of the file); nullptr goes back to the file.
  /// Set while no line is pending (after FlushLog).
  using LogDisk = std::function<void(const std::filesystem::path& log, const std::string& lines)>;
  static void SetLogDisk(LogDisk disk);
  /// <data folder>/analytics/events.jsonl, for the data folder in effect now.
  static std::filesystem::path EventLogPath();

 private:
  static void AppendLater(std::vector<SdkEntry> entries);
};
