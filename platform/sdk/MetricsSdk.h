#pragma once
// The metrics SDK layer: named events with an optional parameter map, held in a buffer until
// SendEventsBuffer(). Every call is observed at once (SdkRecorder, sdk "metrics"); the buffered
// events reach the event log only when the buffer is sent, one "ReportEvent" line each, in
// report order. Reset() drops an unsent buffer, as a killed app would.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class MetricsSdk {
 public:
  /// Text keys and text values, kept in the caller's order. A repeated key keeps its last value.
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  /// The shared instance; the call is observed as "SharedInstance".
  static MetricsSdk& SharedInstance();

  void ReportEvent(std::string_view eventName);
  void ReportEvent(std::string_view eventName, const Parameters& parameters);
  /// Writes every buffered event to the event log and empties the buffer.
  void SendEventsBuffer();
  /// Number of events reported since the last send.
  std::size_t BufferedEvents() const;

  static void Reset();

 private:
  MetricsSdk() = default;
};
