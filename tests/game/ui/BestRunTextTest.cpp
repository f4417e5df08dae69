// The winning screen's words on the race against the best run: seconds to one decimal, the sign
// choosing the words, nothing on a level's first win.
#include "game/ui/BestRunText.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

TEST(BestRunText, TheWordsSayByHowMuchTheWinBeatOrMissedTheBest) {
  struct Case {
    bool judged, hadBest;
    float delta;
    const char* words;
  } cases[] = {
      {true, true, -2.08f, "2.1 s faster than your best"},
      {true, true, 0.8f, "0.8 s slower than your best"},
      {true, true, 12.349f, "12.3 s slower than your best"},
      {true, true, -0.06f, "0.1 s faster than your best"},
      {true, true, 0.04f, "As fast as your best"},
      {true, true, -0.04f, "As fast as your best"},
      {true, true, 0.0f, "As fast as your best"},
      {true, false, 0.0f, ""},   // the level's first win
      {false, true, -3.0f, ""},  // not a win
  };
  Engine engine;
  BestRunText* text = engine.CreateObject("Words")->AddComponent<BestRunText>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    GhostRacer::Verdict v;
    v.judged = c.judged;
    v.hadBest = c.hadBest;
    v.delta = c.delta;
    EXPECT_EQ(text->Words(v), c.words);
  }
  // The authored words, with the seconds where "{s}" stands.
  text->FasterText = "Best beaten by {s} s";
  GhostRacer::Verdict v;
  v.judged = v.hadBest = true;
  v.delta = -1.25f;
  EXPECT_EQ(text->Words(v), "Best beaten by 1.3 s");
}
