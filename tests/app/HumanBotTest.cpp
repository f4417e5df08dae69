// The human-like bot: between the smart and the random bot in skill, with reaction times and
// misses that follow its parameters, measured from the taps it made.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/Session.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Rendering.h"
#include "platform/data/DataFolder.h"
#include "tests/app/RunHelpers.h"

namespace {
int Won(const run::Result& r) {
  std::vector<std::string> s = run::Lines(r.output, {"Summary:"});
  if (s.empty()) return -1;
  size_t at = s.back().find("played, ");
  return at == std::string::npos ? -1 : std::atoi(s.back().c_str() + at + 8);
}
}  // namespace

// The game forgives a slow reaction, so at one seed the human-like bot may lose a level or none
// more than the smart bot; over several fixed seeds the totals tell the skills apart. The runs
// start at level 41, where the computer racers are good enough to beat a slow reaction.
TEST(HumanBot, WinsFewerLevelsThanSmartAndMoreThanRandom) {
  run::TempDir dir("human-skill");
  const char* bots[] = {"smart", "human", "random"};
  constexpr int kSeeds = 8;
  int won[3] = {}, failed[3] = {};
  std::string outputs[3];
  {
    std::vector<std::thread> runs;
    for (int i = 0; i < 3; ++i)
      runs.emplace_back([&, i] {
        for (int seed = 1; seed <= kSeeds; ++seed) {
          const std::string tag = std::string(bots[i]) + "-" + std::to_string(seed);
          std::filesystem::create_directories(dir.path / tag);
          std::ofstream(dir.path / tag / "prefs.json") << R"({"LevelIndex": 40, "GuidedSwitches": 3})";
          run::Result r = run::Command(std::string("--headless --autoplay ") + bots[i] + " --levels 10 --seed " +
                                       std::to_string(seed) + " --data-dir '" + (dir.path / tag).string() + "'");
          const int w = r.status == 0 ? Won(r) : -1;
          if (w >= 0) {
            won[i] += w;
          } else {
            ++failed[i];
            outputs[i] += tag + ":\n" + r.output;
          }
        }
      });
    for (std::thread& t : runs) t.join();
  }
  for (int i = 0; i < 3; ++i) ASSERT_EQ(failed[i], 0) << outputs[i];
  const std::string totals = "won of " + std::to_string(10 * kSeeds) + ": smart " + std::to_string(won[0]) +
                             ", human " + std::to_string(won[1]) + ", random " + std::to_string(won[2]);
  EXPECT_LT(won[1], won[0]) << totals;
  EXPECT_GT(won[1], won[2]) << totals;
}

TEST(HumanBot, ReactionTimesAndMissesFollowItsParameters) {
  ContentFolder::SetPath(MR_CONTENT);
  struct Case {
    double meanMs, spreadMs, missRate;
  };
  for (Case c : {Case{250, 80, 0.05}, Case{450, 40, 0.3}}) {
    SCOPED_TRACE(c.meanMs);
    Options o;
    o.headless = true;
    o.autoplay = "human";
    o.levels = 20;
    o.seed = 21;
    o.reactionMs = c.meanMs;
    o.reactionSpreadMs = c.spreadMs;
    o.missRate = c.missRate;
    Random::InitState(*o.seed);
    Session session(o);
    ASSERT_TRUE(session.Start());
    for (int frame = 0; frame < 60 * 60 * 20 && session.Frame(1.0f / 60); ++frame) {
    }
    const std::vector<Reaction>& reactions = session.bot()->reactions();
    ASSERT_GT(reactions.size(), 80u);
    double sum = 0, squares = 0;
    int missed = 0;
    for (const Reaction& r : reactions) {
      const double ms = (r.tapped - r.seen) * 1000;
      sum += ms;
      squares += ms * ms;
      missed += r.missed;
    }
    const double n = double(reactions.size()), mean = sum / n, spread = std::sqrt(squares / n - mean * mean);
    // A tap lands on the first frame at or after its time: half a frame late on average.
    EXPECT_NEAR(mean, c.meanMs + 8.3, 20);
    EXPECT_NEAR(spread, c.spreadMs, 0.25 * c.spreadMs + 5);
    EXPECT_NEAR(missed / n, c.missRate, 0.08);
  }
}

TEST(HumanBot, SeesNoFurtherThanTheScreenShows) {
  ContentFolder::SetPath(MR_CONTENT);
  for (bool blind : {false, true}) {
    SCOPED_TRACE(blind ? "no camera" : "camera");
    Options o;
    o.headless = true;
    o.autoplay = "human";
    o.levels = 3;
    o.seed = 4;
    Random::InitState(*o.seed);
    Session session(o);
    ASSERT_TRUE(session.Start());
    for (int frame = 0; frame < 60 * 60 * 3; ++frame) {
      // Without a camera the screen shows no track.
      if (blind)
        for (Camera* c : session.engine().FindObjectsOfType<Camera>()) c->SetEnabled(false);
      if (!session.Frame(1.0f / 60)) break;
    }
    const std::vector<Reaction>& reactions = session.bot()->reactions();
    EXPECT_GT(session.bot()->taps(), 0) << "it still taps Play";
    if (blind) {
      EXPECT_TRUE(reactions.empty()) << "it reacted to a block it could not see";
    } else {
      ASSERT_GT(reactions.size(), 5u);
      size_t again = 0;
      for (const Reaction& r : reactions) again += r.again;
      EXPECT_LT(again, reactions.size() / 4) << "second reactions follow misses only";
    }
  }
}
