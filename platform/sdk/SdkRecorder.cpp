#include "platform/sdk/SdkRecorder.h"

#include <fstream>
#include <system_error>

#include "platform/data/DataFolder.h"
#include "platform/core/Log.h"

namespace {
std::vector<SdkEntry>& Store() {
  static std::vector<SdkEntry> entries;
  return entries;
}
SdkRecorder::LogSink g_sink = nullptr;
}  // namespace

nlohmann::ordered_json SdkEntry::ToJson() const {
  nlohmann::ordered_json line;
  line["sdk"] = sdk;
  line["op"] = operation;
  line["payload"] = payload;
  if (suppressed) line["suppressed"] = true;
  return line;
}

const std::vector<SdkEntry>& SdkRecorder::Entries() { return Store(); }

std::vector<SdkEntry> SdkRecorder::EntriesOf(std::string_view sdk) {
  std::vector<SdkEntry> out;
  for (const auto& e : Store())
    if (e.sdk == sdk) out.push_back(e);
  return out;
}

std::vector<std::string> SdkRecorder::Calls() {
  std::vector<std::string> out;
  out.reserve(Store().size());
  for (const auto& e : Store()) out.push_back(e.sdk + "." + e.operation);
  return out;
}

void SdkRecorder::Clear() { Store().clear(); }

void SdkRecorder::Record(SdkEntry entry) {
  WriteToLog({entry});
  Observe(std::move(entry));
}

void SdkRecorder::Observe(SdkEntry entry) { Store().push_back(std::move(entry)); }

std::filesystem::path SdkRecorder::EventLogPath() { return DataFolder::Path() / "analytics" / "events.jsonl"; }

void SdkRecorder::SetEventLogSink(LogSink sink) { g_sink = sink; }

void SdkRecorder::WriteToLog(const std::vector<SdkEntry>& entries) {
  if (entries.empty()) return;
  if (g_sink) {
    std::string text;
    for (const auto& e : entries) text += e.ToJson().dump() + "\n";
    g_sink(text);
    return;
  }
  const std::filesystem::path path = EventLogPath();
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // Opened per write: the data folder may change between runs of a test binary.
  std::ofstream out(path, std::ios::app);
  if (!out) {
    Log::Error("Cannot write the analytics event log " + path.string());
    return;
  }
  std::string text;
  for (const auto& e : entries) text += e.ToJson().dump() + "\n";
  out << text;
  out.flush();
  if (!out) Log::Error("Cannot write the analytics event log " + path.string());
}
