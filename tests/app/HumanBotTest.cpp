// The human-like bot: between the smart and the random bot in skill, with reaction times and
// misses that follow its parameters, measured from the taps it made.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/Session.h"
#include "platform/core/Random.h"
#include "platform/core/Rendering.h"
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

TEST(HumanBot, WinsFewerLevelsThanSmartAndMoreThanRandom) {
  run::TempDir dir("human-skill");
  int won[3];
  const char* bots[] = {"smart", "human", "random"};
  for (int i = 0; i < 3; ++i) {
    run::Result r = run::Command(std::string("--headless --autoplay ") + bots[i] + " --levels 30 --seed 3 --data-dir '" +
                                 (dir.path / bots[i]).string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    won[i] = Won(r);
  }
  EXPECT_LT(won[1], won[0]);
  EXPECT_GT(won[1], won[2]);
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
