// Shared test entry point: engine log lines stay off stderr unless MR_TEST_LOG is set, so
// test output shows only what GoogleTest reports; tests read the log through LogCapture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!std::getenv("MR_TEST_LOG")) Log::SetStderrEnabled(false);
  return RUN_ALL_TESTS();
}
