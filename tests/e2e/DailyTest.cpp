// The daily race through the title screen: Daily lays the day's track at the daily level
// whatever the stored counter, its end shows the result card, Share hands on the share line,
// Home returns to the title with today's result shown, and a second race that day is practice.
// The title's buttons stay apart on the phone sizes.
#include "game/core/DailyChallenge.h"
#include "game/core/Texts.h"
#include "game/race/EnemyBehavior.h"
#include "game/ui/DailyCard.h"
#include "platform/sdk/ShareSheet.h"
#include "tests/e2e/DailySession.h"

namespace {
constexpr int kSceneFrames = 30;
constexpr int kRaceFrames = 20000;
}  // namespace

class DailyTest : public DailySession {
 protected:
  bool Idle() const { return Manager() && Manager()->GameState() == GameStates::Idle; }
  int Children(const char* name) const {
    SceneObject* o = engine.FindObject(name);
    int n = 0;
    if (o)
      for (Transform* c : o->transform().children()) n += c->sceneObject().IsDestroyRequested() ? 0 : 1;
    return n;
  }
};

TEST_F(DailyTest, DailyRacesTheDaysTrackOutsideTheCampaignAndTheCardSharesItsLine) {
  LogCapture cap;
  engine.Get<PreferencesStore>().SetInt("LevelIndex", 2);
  StartGame();
  EXPECT_FALSE(Shown("DailyStatus")) << "no result yet today";
  const std::vector<MonsterType> campaignOffer = Generator()->AvailabeType;
  ASSERT_TRUE(Click("Daily"));
  ASSERT_TRUE(RunUntil([&] { return Playing(); }, kSceneFrames));
  Frames(3);
  EXPECT_EQ(TextOf("InGameLevelText"), "Daily 2027-01-03");
  // Level 25's offer and block count, not those of the stored level 3.
  EXPECT_EQ(Generator()->AvailabeType.size(), 5u);
  EXPECT_EQ(campaignOffer.size(), 3u);
  const uint32_t track = Generator()->TrackFingerprint();
  const size_t blocks = size_t(Generator()->LevelBlocksNumber());

  ASSERT_TRUE(RaceMatching());
  ASSERT_EQ(Manager()->GameState(), GameStates::GameComplete);
  Frames(5);
  EXPECT_EQ(GameManager::LevelIndex(), 2) << "a daily win does not advance the campaign";
  ASSERT_TRUE(Shown("DailyCard"));
  EXPECT_EQ(TextOf("DailyTitle"), "Daily 2027-01-03");
  ASSERT_TRUE(DailyCard::LastOutcome());
  const DailyOutcome outcome = *DailyCard::LastOutcome();
  EXPECT_TRUE(outcome.recorded);
  EXPECT_EQ(outcome.result.place, 1);
  EXPECT_EQ(outcome.result.squares.size(), blocks);
  EXPECT_EQ(std::count(outcome.result.squares.begin(), outcome.result.squares.end(), DailySquare::Wrong), 0)
      << "every block was entered as its own monster or is neutral";
  EXPECT_NE(TextOf("DailyLine").find("1st of 3"), std::string::npos) << TextOf("DailyLine");
  EXPECT_EQ(Children("DailySquares"), int(blocks));

  // A clipboard that refuses the text is said so; one that takes it, "Copied!".
  std::string handed;
  bool accepts = false;
  ShareSheet::SetHandler([&](const std::string& text) {
    handed = text;
    return accepts;
  });
  ASSERT_TRUE(Click("Share"));
  EXPECT_EQ(TextOf("ShareLabel"), "Not copied");
  accepts = true;
  ASSERT_TRUE(Click("Share"));
  EXPECT_EQ(TextOf("ShareLabel"), "Copied!");
  EXPECT_EQ(ShareSheet::Count(), 2);
  EXPECT_EQ(handed, DailyChallenge::ShareText(outcome.result));
  EXPECT_EQ(ShareSheet::LastText(), handed);
  EXPECT_EQ(handed.rfind("Monster Race daily 2027-01-03: ", 0), 0u);

  // Home leads back to the campaign's title, which shows today's result.
  ASSERT_TRUE(Click("DailyHome"));
  ASSERT_TRUE(RunUntil([&] { return Idle() && Shown("IdleScreen"); }, kSceneFrames));
  Frames(3);
  EXPECT_FALSE(DailyChallenge::Active());
  EXPECT_EQ(Generator()->AvailabeType.size(), 3u) << "the title lays the stored level's track again";
  ASSERT_TRUE(Shown("DailyStatus"));
  EXPECT_NE(TextOf("DailyStatusText").find("1st of 3"), std::string::npos) << TextOf("DailyStatusText");
  EXPECT_EQ(engine.Get<PreferencesStore>().GetInt("LevelIndex", -1), 2);

  // The same day again: the same track, and practice that leaves the day's result alone.
  const std::string kept = engine.Get<PreferencesStore>().GetString(DailyChallenge::kResultKey);
  ASSERT_TRUE(Click("Daily"));
  ASSERT_TRUE(RunUntil([&] { return Playing(); }, kSceneFrames));
  EXPECT_EQ(Generator()->TrackFingerprint(), track);
  ASSERT_TRUE(RaceMatching());
  Frames(5);
  EXPECT_EQ(TextOf("DailyTitle"), "Practice 2027-01-03");
  EXPECT_FALSE(DailyCard::LastOutcome()->recorded);
  EXPECT_EQ(engine.Get<PreferencesStore>().GetString(DailyChallenge::kResultKey), kept);
  EXPECT_EQ(UnexpectedErrors(cap), std::vector<std::string>{});
}

TEST_F(DailyTest, ADailyLossIsAPlaceAndItsEndScreenLeadsToTheTitle) {
  StartGame();
  ASSERT_TRUE(Click("Daily"));
  ASSERT_TRUE(RunUntil([&] { return Playing(); }, kSceneFrames));
  // The racer never switches: the computer racers finish first.
  ASSERT_TRUE(RunUntil([&] { return !Playing(); }, kRaceFrames));
  ASSERT_EQ(Manager()->GameState(), GameStates::GameOver);
  Frames(5);
  ASSERT_TRUE(DailyCard::LastOutcome());
  EXPECT_GE(DailyCard::LastOutcome()->result.place, 2);
  EXPECT_EQ(DailyCard::LastOutcome()->result.racers, 1 + int(Manager()->CurrentLevel->Enemies.size()));
  EXPECT_NE(TextOf("DailyLine").find(Texts::Ordinal(DailyCard::LastOutcome()->result.place) + " of 3"),
            std::string::npos);
  // Retry under the card is the campaign's: after a daily it leads to the title, not a race.
  ASSERT_TRUE(Click("DailyHome"));
  ASSERT_TRUE(RunUntil([&] { return Idle() && Shown("IdleScreen"); }, kSceneFrames));
  Frames(40);
  EXPECT_TRUE(Idle());
  EXPECT_EQ(GameManager::LevelIndex(), 0);
}

TEST_F(DailyTest, TheTitlesButtonsStayApartAndOnScreenAtPhoneSizes) {
  // Today's result shown, so its band is laid out too.
  engine.Get<PreferencesStore>().SetString(DailyChallenge::kResultKey, "2027-01-03 12.41 3 3 NRW");
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{390, 844}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    engine.screen().width = w;
    engine.screen().height = h;
    StartGame();
    ASSERT_TRUE(Shown("DailyStatus"));
    std::vector<std::pair<std::string, Rect>> rects;
    for (const char* name : {"Play", "Daily", "DailyStatus", "Gallery", "Vibration", "Sound", "Hint"}) {
      SceneObject* o = engine.FindObject(name);
      if (!o || !o->activeInHierarchy()) continue;
      rects.emplace_back(name, o->GetComponent<RectTransform>()->GetWorldRect());
    }
    ASSERT_GE(rects.size(), 6u);
    for (size_t i = 0; i < rects.size(); ++i) {
      const Rect& a = rects[i].second;
      EXPECT_GE(a.x, 0.0f) << rects[i].first;
      EXPECT_LE(a.x + a.width, float(w)) << rects[i].first;
      EXPECT_GE(a.y, 0.0f) << rects[i].first;
      EXPECT_LE(a.y + a.height, float(h)) << rects[i].first;
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const Rect& b = rects[j].second;
        const bool apart =
            a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << rects[i].first << " and " << rects[j].first;
      }
    }
  }
}
