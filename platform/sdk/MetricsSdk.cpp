/*
 * Collects reported events in one process-wide buffer and hands them to the event log as a batch.
 * Report() puts an event both there and in the recorder's memory; SendEventsBuffer() later moves
 * the batch out.
 */
#include "platform/sdk/MetricsSdk.h"

#include "platform/sdk/SdkRecorder.h"

namespace {
std::vector<SdkEntry>& Buffer() {
  static std::vector<SdkEntry> buffer;
  return buffer;
}

void Report(SdkEntry entry) {
  // Copied before the move below; the other order would buffer a moved-from entry.
  Buffer().push_back(entry);
  SdkRecorder::Observe(std::move(entry));
}
}  // namespace

MetricsSdk& MetricsSdk::SharedInstance() {
  static MetricsSdk instance;
  SdkRecorder::Observe({"metrics", "SharedInstance", nlohmann::ordered_json::object(), false});
  return instance;
}

// Payloads are built key by key: an initializer list copies every value once more.
void MetricsSdk::ReportEvent(std::string_view eventName) {
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  payload.emplace("name", eventName);
  Report({"metrics", "ReportEvent", std::move(payload), false});
}

void MetricsSdk::ReportEvent(std::string_view eventName, const Parameters& parameters) {
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  // Assigning by key overwrites in place: a=1, b=2, a=3 gives a=3, b=2.
  for (const auto& [key, value] : parameters) map[key] = value;
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  payload.emplace("name", eventName);
  payload.emplace("parameters", std::move(map));
  Report({"metrics", "ReportEvent", std::move(payload), false});
}

void MetricsSdk::SendEventsBuffer() {
  std::vector<SdkEntry> events = std::move(Buffer());
  // A moved-from vector's content is unspecified, so it is emptied explicitly.
  Buffer().clear();
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  // Counted before the events are moved on; an empty buffer is still observed, as 0, but writes no
  // log line.
  payload.emplace("events", events.size());
  SdkRecorder::Observe({"metrics", "SendEventsBuffer", std::move(payload), false});
  SdkRecorder::WriteToLog(std::move(events));
}

std::size_t MetricsSdk::BufferedEvents() const { return Buffer().size(); }

void MetricsSdk::Reset() { Buffer().clear(); }
