// Shared test entry point: engine log lines stay off stderr unless MR_TEST_LOG is set, so
// test output shows only what GoogleTest reports; tests read the log through LogCapture.
//
// Every test binary runs with a data folder of its own, made here and removed at the end: the
// explicit path covers the code under test, and XDG_DATA_HOME covers tests that reset the path
// and the programs they start, so nothing reaches the player's own folder. The cache and
// config homes follow, for the libraries under the window tests (the GL shader cache).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/DataFolder.h"

/// The registration functions of the libraries this binary links (generated per test binary).
void RegisterTestedTypes();

namespace {
std::filesystem::path MakeDataFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/mr-test-data-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("test data folder");
    std::exit(1);
  }
  return pattern;
}
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  RegisterTestedTypes();
  // A test that reaches the engine facades without an engine of its own must fail, not share one.
  Engine::SetFallbackAllowed(false);
  if (!std::getenv("MR_TEST_LOG")) Log::SetStderrEnabled(false);
  const std::filesystem::path data = MakeDataFolder();
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_CACHE_HOME", (data / "cache").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (data / "config").c_str(), 1);
  DataFolder::SetPath(data / "monster-race");
  const int status = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return status;
}
