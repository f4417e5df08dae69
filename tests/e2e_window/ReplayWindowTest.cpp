// A window session recorded as a tester would make it: SDL's offscreen driver, clicks pushed as
// SDL mouse events, frame times that are not all 1/60 s. Its recording replays headless with the
// same result lines; a replay in a window gives the lines and hashes of the headless replay.
#include <gtest/gtest.h>

#if MR_HAVE_RENDER
#include <SDL.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/Session.h"
#include "game/flow/GameManager.h"
#include "game/race/MonsterButton.h"
#include "platform/core/Engine.h"
#include "platform/data/DataFolder.h"
#include "platform/render/GlRenderer.h"
#include "platform/backends/sdl/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/RunHelpers.h"

namespace fs = std::filesystem;

namespace {
// Takes a point in the engine's coordinates, where y grows upward, and turns it into SDL's, where
// y grows downward from the top. It also scales from the size `Window` reports to the size SDL
// reports. With both at 270x480, (135, 100) becomes (135, 380). The events are only queued here;
// they take effect at the next `PumpEvents`.
void Click(Window& window, Vector2 at) {
  SDL_Window* w = SDL_GL_GetCurrentWindow();
  int winW = window.width(), winH = window.height();
  if (w) SDL_GetWindowSize(w, &winW, &winH);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = w ? SDL_GetWindowID(w) : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = int(at.x * float(winW) / float(window.width()));
    e.button.y = int((float(window.height()) - at.y) * float(winH) / float(window.height()));
    SDL_PushEvent(&e);
  }
}

// True means that a click was queued, not that the button has reacted. Disabled or inactive
// buttons of that name are passed over, and false lets the caller try again on a later frame.
bool ClickButton(Engine& engine, Window& window, std::string_view name) {
  for (Button* b : engine.FindObjectsOfType<Button>())
    if (b->Name() == name && b->interactable && b->sceneObject().activeInHierarchy())
      if (auto* rect = b->sceneObject().GetComponent<RectTransform>()) {
        Click(window, rect->GetWorldRect().Center());
        return true;
      }
  return false;
}
}  // namespace

TEST(ReplayWindow, AWindowRecordingReplaysHeadlessWithTheSameResultLines) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ContentFolder::SetPath(MR_CONTENT);
  run::TempDir dir("replay-window");
  Options o;
  o.width = 270;
  o.height = 480;
  o.levels = 1;
  o.record = (dir.path / "window.jsonl").string();
  {
    // Declared in this order so that destruction runs session, renderer, window. The recording is
    // read only after this block, when the session is gone.
    Window window;
    if (!window.Open({.width = o.width, .height = o.height, .vsync = false, .hidden = true}))
      GTEST_SKIP() << "no window";
    GlRenderer renderer(window);
    if (!renderer.Init()) GTEST_SKIP() << "no GL";
    renderer.SetPresent(false);
    Session session(o);
    ASSERT_TRUE(session.Start());
    Engine& engine = session.engine();
    engine.Attach(&renderer);
    // -100 lets the very first frame click, since 0 - (-100) is more than 50.
    int lastClick = -100, buttonTurn = 0;
    bool running = true;
    // At most 5400 frames. Three frames last 1/60 + 1/60 + 1/45 = 1/18 s, so the limit is 100 s of
    // frame time.
    for (int frame = 0; running && frame < 60 * 90; ++frame) {
      GameManager* gm = engine.FindFirstObjectOfType<GameManager>();
      // Clicks lie at least 51 frames apart, which gives a screen time to react before it is
      // clicked again.
      if (gm && frame - lastClick > 50) {
        const GameStates state = gm->GameState();
        bool clicked = false;
        if (state == GameStates::Idle) clicked = ClickButton(engine, window, "Play");
        else if (state == GameStates::GameComplete) clicked = ClickButton(engine, window, "Next");
        else if (state == GameStates::GameOver) clicked = ClickButton(engine, window, "Retry");
        else if (state == GameStates::Playing) {
          // A tester tapping the monster buttons in turn.
          std::vector<MonsterButton*> buttons = engine.FindObjectsOfType<MonsterButton>();
          if (!buttons.empty()) {
            // With four buttons the turns go 0, 1, 2, 3, 0. The turn advances even when the target
            // turns out to be inactive, so the next frame tries the next button instead of
            // sticking to this one.
            MonsterButton* mb = buttons[size_t(buttonTurn++) % buttons.size()];
            const SceneObject& target = mb->Button ? mb->Button->sceneObject() : mb->sceneObject();
            if (auto* rect = target.GetComponent<RectTransform>(); rect && target.activeInHierarchy()) {
              Click(window, rect->GetWorldRect().Center());
              clicked = true;
            }
          }
        }
        // Only a queued click restarts the wait; a miss is tried again on the next frame.
        if (clicked) lastClick = frame;
      }
      // Pumped before the frame runs, so a click queued above reaches the engine ahead of this
      // frame's update.
      ASSERT_TRUE(window.PumpEvents(engine));
      running = session.Frame(frame % 3 == 2 ? 1.0f / 45 : 1.0f / 60);
    }
    // The type is spelled out because `nullptr` gives the template nothing to deduce it from.
    engine.Attach<GlRenderer>(nullptr);
    ASSERT_FALSE(running) << "a level end within 90 s";
  }
  std::vector<std::string> recorded;
  int downs = 0, frameTimes = 0;
  for (const std::string& line : run::FileLines(o.record)) {
    nlohmann::json j = nlohmann::json::parse(line);
    if (j.contains("result")) recorded.push_back(j["result"]);
    if (j.contains("event") && j["event"] == "down") ++downs;
    if (j.contains("dt")) ++frameTimes;
  }
  ASSERT_EQ(recorded.size(), 1u);
  // The Play click alone would give one, so monster buttons must have been tapped too.
  EXPECT_GT(downs, 3) << "the clicks went through the window into the recording";
  EXPECT_GT(frameTimes, 10);

  run::Result replay = run::Command("--replay '" + o.record + "'");
  EXPECT_EQ(replay.status, 0) << replay.output;
  EXPECT_EQ(run::Lines(replay.output, {"Level "}), recorded) << replay.output;
  EXPECT_NE(replay.output.find("Replay matched: 1 level ends"), std::string::npos) << replay.output;
}

TEST(ReplayWindow, AReplayInAWindowGivesTheLinesAndHashesOfTheHeadlessReplay) {
  run::TempDir dir("replay-in-window");
  const fs::path file = dir.path / "run.jsonl";
  // A small window: the replay paces itself at 60 frames a second, as a tester watches it.
  run::Result rec = run::Command("--headless --autoplay smart --levels 1 --seed 2 --size 270x480 --data-dir '" +
                                 (dir.path / "rec").string() + "' --record '" + file.string() + "'");
  ASSERT_EQ(rec.status, 0) << rec.output;
  const std::vector<std::string> compared = {"Level ", "State after level ", "Replay matched", "Summary:"};
  run::Result headless =
      run::Command("--replay '" + file.string() + "' --data-dir '" + (dir.path / "headless").string() + "'");
  ASSERT_EQ(headless.status, 0) << headless.output;
  // Without this, two outputs that both lack the hash line would compare as equal below.
  ASSERT_EQ(run::Lines(headless.output, {"State after level "}).size(), 1u) << headless.output;

  const fs::path data = dir.path / "window";
  // The second argument sets the child's environment. Leak detection is off because a leak report
  // would change the exit status checked below.
  run::Result window =
      run::Command("--replay '" + file.string() + "' --window --data-dir '" + data.string() + "'",
                   "MR_CONTENT_DIR='" MR_CONTENT "' SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
  if (window.output.find("No window could be opened") != std::string::npos)
    GTEST_SKIP() << "no window: " << window.output;
  EXPECT_EQ(window.status, 0) << window.output;
  EXPECT_EQ(run::Lines(window.output, compared), run::Lines(headless.output, compared)) << window.output;
  // Equal lines alone would not show that a window was used, as a headless run prints them too;
  // the log line does.
  EXPECT_NE(ReadAll(data / "logs" / "monster-race.log").find("Playing in a window of 270x480"), std::string::npos)
      << "the replay did not play in the window";
}
#endif
