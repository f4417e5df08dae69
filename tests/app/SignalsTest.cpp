// SIGINT, SIGTERM and SIGHUP end a headless run after its frame: the summary is printed, the
// recording gets its end line and replays, and the status is 128 + the signal.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/RunHelpers.h"

namespace fs = std::filesystem;

TEST(Signals, AStopSignalEndsTheRunAfterItsFrameWithItsSummaryAndAReplayableRecording) {
  struct Case {
    const char* name;
    int signal;
  };
  for (const Case c : {Case{"TERM", SIGTERM}, Case{"INT", SIGINT}, Case{"HUP", SIGHUP}}) {
    SCOPED_TRACE(c.name);
    run::TempDir dir(std::string("signal-") + c.name);
    const fs::path file = dir.path / "run.jsonl";
    // Without --levels the bot plays on until stopped; the signal comes mid-run.
    const run::Result r =
        run::Command("--headless --autoplay smart --seed 4 --data-dir '" + (dir.path / "data").string() +
                         "' --record '" + file.string() + "'",
                     std::string("MR_CONTENT_DIR='" MR_CONTENT "' timeout --preserve-status -s ") + c.name + " 1");
    EXPECT_EQ(r.status, 128 + c.signal) << r.output;
    EXPECT_EQ(run::Lines(r.output, {"Summary: "}).size(), 1u) << r.output;
    // The event lines asked before the end are all in the log, whole: a level's end line for
    // every level the summary counts (the end drains the writer's queue).
    int levels = -1;
    for (const std::string& s : run::Lines(r.output, {"Summary: "})) std::sscanf(s.c_str(), "Summary: %d", &levels);
    std::ifstream events(dir.path / "data" / "analytics" / "events.jsonl");
    int ends = 0;
    for (std::string event; std::getline(events, event);) {
      ASSERT_FALSE(event.empty());
      EXPECT_EQ(event.front(), '{');
      EXPECT_EQ(event.back(), '}') << "a whole line";
      if (event.find("\"level_finished :") != std::string::npos) ++ends;
    }
    EXPECT_EQ(ends, levels) << r.output;
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    EXPECT_EQ(last.find("{\"end\":true"), 0u) << last;
    const run::Result replay =
        run::Command("--replay '" + file.string() + "' --data-dir '" + (dir.path / "replayed").string() + "'");
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_NE(replay.output.find("Replay matched: "), std::string::npos) << replay.output;
  }
}

TEST(Signals, ASignalIgnoredByWhoeverStartedTheGameStaysIgnored) {
  run::TempDir dir("signal-ignored");
  // The game is sent a hangup a moment after its start, as a closed terminal would; under nohup
  // (the hangup ignored) it plays on to its last level, otherwise it stops.
  const std::string args =
      "--headless --autoplay smart --levels 60 --seed 4 --data-dir '" + (dir.path / "data").string() + "'";
  const std::string hangupSoon = "sh -c '(sleep 0.1; kill -HUP $$) & exec \"$0\" \"$@\"'";
  const run::Result ignored = run::Command(args, "trap '' HUP; MR_CONTENT_DIR='" MR_CONTENT "' " + hangupSoon);
  EXPECT_EQ(ignored.status, 0) << ignored.output;
  EXPECT_EQ(run::Lines(ignored.output, {"Level "}).size(), 60u) << ignored.output;
  fs::remove_all(dir.path / "data");
  const run::Result heard = run::Command(args, "MR_CONTENT_DIR='" MR_CONTENT "' " + hangupSoon);
  EXPECT_EQ(heard.status, 128 + SIGHUP) << heard.output;
  EXPECT_LT(run::Lines(heard.output, {"Level "}).size(), 60u) << heard.output;
}
