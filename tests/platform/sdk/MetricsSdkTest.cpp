/*
 * Checks when metrics events become visible: the recorder sees a report at once, while the event
 * log gets it when SendEventsBuffer runs. The tests report through the shared MetricsSdk instance,
 * then send or reset its buffer and read back recorder entries or parsed log lines. Log lines are
 * written off the calling thread, so reads go through a flush first.
 */
#include "platform/sdk/MetricsSdk.h"

#include <gtest/gtest.h>

#include "tests/platform/sdk/SdkFixture.h"

namespace {
using Json = nlohmann::ordered_json;

TEST_F(SdkTest, MetricsEventsReachTheLogOnlyWhenTheBufferIsSent) {
  MetricsSdk& metrics = MetricsSdk::SharedInstance();
  metrics.ReportEvent("level_finish", {{"level", "1"}, {"result", "win"}, {"time", "12"}, {"progress", "100%"}});
  metrics.ReportEvent("Reward_Show");

  // Observed at once, but nothing written yet.
  EXPECT_EQ(SdkRecorder::EntriesOf("metrics").size(), 3u);
  EXPECT_EQ(metrics.BufferedEvents(), 2u);
  EXPECT_TRUE(EventLog().empty());

  metrics.SendEventsBuffer();
  EXPECT_EQ(metrics.BufferedEvents(), 0u);
  const auto lines = EventLog();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            (Json{{"sdk", "metrics"},
                  {"op", "ReportEvent"},
                  {"payload",
                   {{"name", "level_finish"},
                    {"parameters", {{"level", "1"}, {"result", "win"}, {"time", "12"}, {"progress", "100%"}}}}}}));
  EXPECT_EQ(lines[1], (Json{{"sdk", "metrics"}, {"op", "ReportEvent"}, {"payload", {{"name", "Reward_Show"}}}}));
  // The parameters keep the order they were given in, also in the file's text.
  const std::string text = EventLogText();
  EXPECT_LT(text.find("\"level\""), text.find("\"result\""));
  EXPECT_LT(text.find("\"time\""), text.find("\"progress\""));

  // The send is itself recorded, with the number of events it passed on, yet it adds no line of
  // its own: the log held exactly two lines above.
  EXPECT_EQ(SdkRecorder::Entries().back().payload, (Json{{"events", 2}}));
  metrics.SendEventsBuffer();
  EXPECT_EQ(EventLog().size(), 2u) << "a second send must not write the events again";
}

TEST_F(SdkTest, MetricsLinesFollowTheImmediateEventsWrittenBeforeTheSend) {
  MetricsSdk& metrics = MetricsSdk::SharedInstance();
  AnalyticsSdk::AddDesignEvent("a");
  metrics.ReportEvent("b");
  AnalyticsSdk::AddDesignEvent("c");
  metrics.SendEventsBuffer();

  std::vector<std::string> order;
  for (const auto& line : EventLog()) {
    const auto& payload = line["payload"];
    // Analytics payloads name their event under "eventId" and metrics payloads under "name", so
    // the key present tells which one to read.
    order.push_back(payload.contains("eventId") ? payload["eventId"].get<std::string>()
                                                : payload["name"].get<std::string>());
  }
  // "a" and "c" are logged as they happen; "b" waits for the send and so lands last although it
  // was reported second.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(SdkTest, ResetDropsAnUnsentBuffer) {
  MetricsSdk::SharedInstance().ReportEvent("lost");
  MetricsSdk::Reset();
  MetricsSdk::SharedInstance().SendEventsBuffer();
  EXPECT_TRUE(EventLog().empty());
  // Sending an empty buffer is still recorded, with a count of 0, which shows that Reset dropped
  // the event.
  EXPECT_EQ(SdkRecorder::Entries().back().payload, (Json{{"events", 0}}));
}

TEST_F(SdkTest, EventLogLivesInTheCurrentDataFolder) {
  AnalyticsSdk::Initialize();
  EXPECT_EQ(SdkRecorder::EventLogPath(), folder_ / "analytics" / "events.jsonl");
  SdkRecorder::FlushLog();  // the line is written off the calling thread
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "analytics" / "events.jsonl"));
}
}  // namespace
