/*
 * Collects reported events in one process-wide buffer and hands them to the event log as a batch,
 * while the recorder's memory sees each event when it is reported.
 */
#include "platform/sdk/MetricsSdk.h"

#include "platform/sdk/SdkRecorder.h"

namespace {
std::vector<SdkEntry>& Buffer() {
  static std::vector<SdkEntry> buffer;
  return buffer;
}

void Report(SdkEntry entry) {
  // The buffer takes a copy, so the entry can then be moved to the recorder.
  Buffer().push_back(entry);
  SdkRecorder::Observe(std::move(entry));
}
}  // namespace

MetricsSdk& MetricsSdk::SharedInstance() {
  static MetricsSdk instance;
  SdkRecorder::Observe({"metrics", "SharedInstance", nlohmann::ordered_json::object(), false});
  return instance;
}

void MetricsSdk::ReportEvent(std::string_view eventName) {
  Report({"metrics", "ReportEvent", {{"name", eventName}}, false});
}

void MetricsSdk::ReportEvent(std::string_view eventName, const Parameters& parameters) {
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  // For a=1, b=2, a=3 the map holds a=3, then b=2: a repeated key keeps its first place.
  for (const auto& [key, value] : parameters) map[key] = value;
  Report({"metrics", "ReportEvent", {{"name", eventName}, {"parameters", std::move(map)}}, false});
}

void MetricsSdk::SendEventsBuffer() {
  std::vector<SdkEntry> events = std::move(Buffer());
  // A moved-from vector has unspecified contents; clearing it makes the buffer surely empty.
  Buffer().clear();
  SdkRecorder::Observe({"metrics", "SendEventsBuffer", {{"events", events.size()}}, false});
  SdkRecorder::WriteToLog(events);
}

std::size_t MetricsSdk::BufferedEvents() const { return Buffer().size(); }

void MetricsSdk::Reset() { Buffer().clear(); }
