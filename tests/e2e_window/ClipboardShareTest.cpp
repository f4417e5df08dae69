// The daily card's Share in the desktop window: the share line goes through SDL onto the X
// clipboard, where another program reads it while the game runs. It needs an X display of its
// own, never the developer's: ctest starts an Xvfb for it (the xvfb fixture, which names its
// display in MR_XVFB_DIR) and requires it there (MR_REQUIRE_CLIPBOARD); run alone, without that
// display, it skips.
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "app/ClipboardShare.h"
#include "game/core/DailyChallenge.h"
#include "game/level/Ground.h"
#include "game/ui/DailyCard.h"
#include "platform/backends/sdl/Window.h"
#include "platform/data/EngineScenes.h"
#include "platform/sdk/ShareSheet.h"
#include "tests/e2e/DailySession.h"

namespace {
constexpr int kSceneFrames = 30;

/// The display of the fixture's Xvfb (":N"), or "" without one.
std::string FixtureDisplay() {
  const char* dir = std::getenv("MR_XVFB_DIR");
  if (!dir || !*dir) return "";
  std::ifstream in(std::filesystem::path(dir) / "display");
  std::string number;
  return in >> number ? ":" + number : "";
}

struct Read {
  bool done = false;
  int status = -1;
  std::string text;
};

/// Runs the clipboard reader and answers its request for the text meanwhile: the owner of an X
/// selection hands it over in its own event loop.
Read ReadClipboardAside() {
  Read out;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return out;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execl(MR_CLIPBOARD_READ, MR_CLIPBOARD_READ, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  char buffer[512];
  while (child > 0 && std::chrono::steady_clock::now() < until) {
    SDL_PumpEvents();
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.text.append(buffer, size_t(n));
    if (waitpid(child, &status, WNOHANG) == child) {
      out.done = true;
      out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.text.append(buffer, size_t(n));
  close(pipeFds[0]);
  if (!out.done && child > 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  return out;
}
}  // namespace

class ClipboardShare : public DailySession {
 protected:
  void SetUp() override {
    const std::string display = FixtureDisplay();
    const bool required = std::getenv("MR_REQUIRE_CLIPBOARD") != nullptr;
    if (display.empty()) {
      if (required) FAIL() << "MR_XVFB_DIR names no display: the xvfb fixture did not start";
      GTEST_SKIP() << "no X display of its own: ctest's test_e2e_window_clipboard runs this under Xvfb";
    }
    ::setenv("DISPLAY", display.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(window.Open({.hidden = true})) << "no window on the fixture's display " << display;
    ASSERT_EQ(window.driver(), "x11");
    DailySession::SetUp();
  }
  Window window;
};

TEST_F(ClipboardShare, TheDailyCardsShareLeavesItsLineOnTheClipboardForOtherPrograms) {
  ASSERT_TRUE(window.SetClipboardText("left by someone else"));
  ShareToClipboard();  // as the window's game does
  ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
  ASSERT_TRUE(RunUntil([&] { return engine.Get<EngineScenes>().activeSceneIndex() == 1 && Manager(); }, kSceneFrames));
  Frames(3);
  ASSERT_TRUE(Click("Daily"));
  ASSERT_TRUE(RunUntil([&] { return Playing(); }, kSceneFrames));
  ASSERT_TRUE(RaceMatching());
  Frames(5);
  ASSERT_TRUE(Shown("DailyCard"));
  ASSERT_TRUE(DailyCard::LastOutcome());
  const std::string line = DailyChallenge::ShareText(DailyCard::LastOutcome()->result);

  ASSERT_TRUE(Click("Share"));
  EXPECT_EQ(TextOf("ShareLabel"), "Copied!");
  const Read read = ReadClipboardAside();
  ASSERT_TRUE(read.done) << "the reader never ended";
  EXPECT_EQ(read.status, 0);
  EXPECT_EQ(read.text, line);
  EXPECT_EQ(read.text.rfind("Monster Race daily 2027-01-03: ", 0), 0u) << read.text;
}
