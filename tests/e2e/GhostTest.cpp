// The ghost of the best run on the shipped game: a win keeps it, a later race of the level runs
// it beside the racer at the recorded distances, and the winning screen says how the win
// compares. The pause panel's two settings flip and store the ghost and the motion.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "game/effects/Juice.h"
#include "game/level/Ground.h"
#include "game/persistence/GhostFile.h"
#include "game/race/GhostRacer.h"
#include "platform/core/FileWriter.h"
#include "platform/data/EngineScenes.h"
#include "platform/path/PathCreator.h"
#include "platform/physics/Physics.h"
#include "tests/e2e/GameSession.h"
#include "tests/common/Files.h"

namespace fs = std::filesystem;

namespace {
// Upper bounds, so a stuck load or race ends as a failed check rather than a hang. At 1/60 s a
// frame they allow half a second and about 333 seconds.
constexpr int kSceneFrames = 30;
constexpr int kRaceFrames = 20000;

// Returns the first block whose far edge lies beyond z, so it depends on the generator listing its
// blocks in track order. Blocks without a collider are skipped, and past the last block the result
// is null.
const Ground* BlockAhead(const LevelGenerator& generator, float z) {
  for (const Handle<Ground>& h : generator.InstantiatedBlocks()) {
    const Ground* g = h.Get();
    if (g && g->Collider && g->Collider->bounds().Max().z > z) return g;
  }
  return nullptr;
}

// A kept run of level 1 that no race could have made: steady pace, water then fire.
GhostRun Prepared(float seconds, std::size_t samples = 100, float pace = 0.8f) {
  // The seconds are stored as given and not derived from the samples, so a run can claim 59 s
  // while holding only 100 samples.
  GhostRun run;
  run.level = 0;
  run.seconds = seconds;
  for (std::size_t k = 0; k < samples; ++k) {
    run.distances.push_back(pace * float(k));
    // With the default 100 samples, indices 0 to 49 are water and 50 to 99 are fire. The figure
    // check in the race-beside test relies on that change at 50.
    run.types.push_back(k < samples / 2 ? int32_t(MonsterType::Water) : int32_t(MonsterType::Fire));
  }
  return run;
}

// Drops the sign, because the words after the number say faster or slower. Rounding comes before
// formatting so that halves go up: 2.25 becomes 22.5, then 23, and prints as 2.3.
std::string Tenths(float value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f", double(std::round(std::fabs(value) * 10) / 10));
  return buf;
}
}  // namespace

class GhostTest : public GameSession {
 protected:
  // Pending writes are drained while the temporary folder still exists, since the folder goes only
  // when the fixture's members are destroyed. Motion is a static setting that would otherwise stay
  // off for the next test.
  void TearDown() override {
    FileWriter::Shared().Drain();
    Juice::SetMotionAllowed(true);
    GameSession::TearDown();
  }
  fs::path GhostPath() const { return GhostFile::PathFor(data.path, 0); }
  // Writes the file directly rather than through the shared writer. The temporary stream closes at
  // the end of the statement, so the file is complete on return. Call it before StartRace, so the
  // run is there when the level loads.
  void Keep(const GhostRun& run) {
    fs::create_directories(GhostPath().parent_path());
    std::ofstream(GhostPath(), std::ios::binary) << GhostFile::Encode(run);
  }
  void StartRace() {
    ASSERT_TRUE(engine.Get<EngineScenes>().LoadSceneNow(0));
    ASSERT_TRUE(
        RunUntil([&] { return engine.Get<EngineScenes>().activeSceneIndex() == 1 && Manager(); }, kSceneFrames));
    Frames(3);
    ASSERT_TRUE(Click("Play"));
  }
  /// One frame of racing: taps the monster of the block ahead when the racer is not it yet.
  void RaceFrame(MonsterType& asked) {
    // The caller holds `asked` across frames: it is the last type tapped, and stops the same
    // button being tapped again while the racer has not changed yet.
    PlayerBehavior* player = Player();
    const Ground* ahead = BlockAhead(*Generator(), player->transform().position().z + 1.0f);
    if (ahead && ahead->BlockMonsterType != MonsterType::None) {
      const MonsterType want = ahead->BlockMonsterType;
      if (want != player->MonsterType && want != asked) {
        asked = want;
        // A successful click has already run a frame, so returning here keeps each call to exactly
        // one frame.
        if (ClickMonster(want)) return;
      }
    }
    Frame();
  }
  // True only for a win; a lost race and one still running after the last frame both give false.
  bool Race() {
    MonsterType asked = MonsterType::None;
    for (int i = 0; i < kRaceFrames && Manager()->GameState() == GameStates::Playing; ++i) RaceFrame(asked);
    return Manager()->GameState() == GameStates::GameComplete;
  }
};

// One starting situation and the verdict expected from it. The words follow the difference in
// seconds, so they begin with a space.
struct BestCase {
  const char* name;
  float keptSeconds;  // 0: nothing kept
  bool newBest;
  const char* words;  // after the seconds; "" for none
};

class GhostBestTest : public GhostTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(GhostBestTest, AWinIsKeptOnlyWhenItBeatsTheBestAndTheWinningScreenSaysByHowMuch) {
  const BestCase& c = GetParam();
  if (c.keptSeconds > 0) Keep(Prepared(c.keptSeconds));
  // The file's exact bytes before the race, to show later that a slower win leaves them untouched.
  const std::string before = c.keptSeconds > 0 ? ReadAll(GhostPath()) : "";
  LogCapture cap;
  StartRace();
  // Taken once Play has been tapped, so loading does not count. The later tolerance of 0.1 s is
  // six frames.
  const float started = float(engine.time());
  ASSERT_TRUE(Race());
  const float raced = float(engine.time()) - started;
  Frames(3);
  // The run is saved through the shared writer, so its pending work must finish before the file is
  // read below.
  FileWriter::Shared().Drain();

  const GhostRacer* ghost = GhostRacer::Active();
  ASSERT_NE(ghost, nullptr);
  const GhostRacer::Verdict& verdict = ghost->LastVerdict();
  ASSERT_TRUE(verdict.judged);
  EXPECT_NEAR(verdict.seconds, raced, 0.1f);
  EXPECT_EQ(verdict.hadBest, c.keptSeconds > 0);
  EXPECT_EQ(verdict.newBest, c.newBest);
  // The difference is signed, new time minus kept time: a 40 s win against 59 s gives -19, shown
  // as "19.0 s faster than your best". With nothing kept it must be 0.
  EXPECT_NEAR(verdict.delta, c.keptSeconds > 0 ? verdict.seconds - c.keptSeconds : 0.0f, 1e-3f);
  const std::string words = c.keptSeconds > 0 ? Tenths(verdict.delta) + c.words : "";
  EXPECT_EQ(TextOf("BestRunText"), words);

  ASSERT_TRUE(fs::is_regular_file(GhostPath()));
  EXPECT_LE(fs::file_size(GhostPath()), GhostRun::kMaxFileBytes);
  if (!c.newBest) {
    EXPECT_EQ(ReadAll(GhostPath()), before);
  } else {
    std::string why;
    const std::optional<GhostRun> kept = GhostFile::Decode(ReadAll(GhostPath()), 0, why);
    ASSERT_TRUE(kept) << why;
    EXPECT_NEAR(kept->seconds, verdict.seconds, 0.005f);
    // Ten samples a second, from the start line to the finish.
    EXPECT_NEAR(float(kept->distances.size()), verdict.seconds * 10 + 1, 1.5f);
    EXPECT_NEAR(kept->distances.front(), 0.0f, 0.01f);
    // Samples fall at fixed times, not exactly at the finish, so the last distance may lie a
    // little short of the line or past it.
    const float length = Manager()->CurrentLevel->LevelDistanceLength;
    EXPECT_GT(kept->distances.back(), length - 2.0f);
    EXPECT_LT(kept->distances.back(), length + 3.0f);
    // The racer ran as a monster of the level for most of the race.
    std::size_t asMonster = 0;
    for (const int32_t t : kept->types) asMonster += t != int32_t(MonsterType::None);
    EXPECT_GT(asMonster, kept->types.size() / 2);
  }
  EXPECT_EQ(UnexpectedErrors(cap), std::vector<std::string>{});
  EXPECT_EQ(cap.Texts(LogLevel::Warning), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kept, GhostBestTest,
                         ::testing::Values(BestCase{"nothing", 0, true, ""},
                                           BestCase{"faster", 59.0f, true, " s faster than your best"},
                                           BestCase{"slower", 1.0f, false, " s slower than your best"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GhostTest, TheKeptRunRacesBesideTheRacerAtItsRecordedDistancesAsATranslucentFigure) {
  const GhostRun kept = Prepared(40.0f);
  Keep(kept);
  StartRace();
  GhostRacer* ghost = GhostRacer::Active();
  ASSERT_NE(ghost, nullptr);
  ASSERT_TRUE(ghost->Best());
  const PathCreator* path = Player()->Follower()->pathCreator.Get();
  ASSERT_NE(path, nullptr);

  int onSample = 0, checked = 0;
  MonsterType asked = MonsterType::None;
  // Stopping at 9 s keeps the sample lookups below inside the 100 prepared samples: at about 9.02
  // s the index is 90 and its successor 91.
  while (Manager()->GameState() == GameStates::Playing && ghost->RaceTime() < 9.0f) {
    RaceFrame(asked);
    const float t = ghost->RaceTime();
    if (t <= 0) continue;
    // The file's samples, read here on their own: linear between two of them.
    const float at = t / GhostRun::kSampleSeconds;
    const std::size_t k = std::size_t(at);
    // For example, t = 1.25 gives at = 12.5 and k = 12, so the expected distance is 9.6 + 0.8 *
    // 0.5 = 10.0.
    const float expected = kept.distances[k] + (kept.distances[k + 1] - kept.distances[k]) * (at - float(k));
    ASSERT_NEAR(ghost->GhostDistance(), expected, 1e-3f) << t;
    const std::size_t nearest = std::size_t(std::lround(at));
    // Six frames of 1/60 s make one sample interval, so some frames land on a sample's time, give
    // or take rounding. There the recorded distance must show without interpolation.
    if (std::fabs(t - float(nearest) * GhostRun::kSampleSeconds) < 1e-3f) {
      EXPECT_NEAR(ghost->GhostDistance(), kept.distances[nearest], 2e-3f) << t;
      ++onSample;
    }
    SceneObject* figure = ghost->ShownFigure();
    ASSERT_NE(figure, nullptr) << t;
    EXPECT_TRUE(figure->activeInHierarchy());
    const Vector3 where = path->path().PointAtDistance(ghost->GhostDistance(), EndOfPathInstruction::Stop);
    // The figure's parent is what gets compared with the path, so an offset of the figure within
    // its parent does not matter.
    const Vector3 placed = figure->transform().parent()->position();
    EXPECT_NEAR((placed - where).Magnitude(), 0.0f, 1e-3f) << t;
    // A step a hair before a sample's time already shows that sample's type.
    const char* form = at + 1e-3f < 50 ? "GhostWaterForm0" : "GhostFireForm0";
    EXPECT_EQ(figure->Name(), form) << t;
    for (const MeshRenderer* part : figure->GetComponentsInChildren<MeshRenderer>(true))
      EXPECT_FLOAT_EQ(part->color.a, 0.4f);
    // Without colliders the figure cannot touch the racers or set off triggers.
    EXPECT_TRUE(figure->GetComponentsInChildren<Collider>(true).empty());
    ++checked;
  }
  // Guards against a loop that passes by checking almost nothing: nine seconds is 540 frames if
  // the race clock keeps pace with them.
  EXPECT_GT(checked, 400);
  EXPECT_GE(onSample, 50);

  // Turned off, no figure shows; on again, it runs on where it is.
  GhostRacer::SetGhostsShown(false);
  Frame();
  EXPECT_EQ(ghost->ShownFigure(), nullptr);
  for (const MeshRenderer* part : engine.FindObjectsOfType<MeshRenderer>())
    EXPECT_EQ(part->sceneObject().Name().rfind("Ghost", 0) == 0 && part->color.a < 1, false);
  GhostRacer::SetGhostsShown(true);
  Frame();
  EXPECT_NE(ghost->ShownFigure(), nullptr);
}

TEST_F(GhostTest, ThePausePanelsTwoSettingsFlipStoreAndSayTheirState) {
  Keep(Prepared(40.0f));
  StartRace();
  // Half a second of racing before the pause.
  Frames(30);
  ASSERT_TRUE(Click("Pause"));
  EXPECT_EQ(TextOf("PauseGhostLabel"), "Ghost on");
  EXPECT_EQ(TextOf("PauseMotionLabel"), "Motion on");

  ASSERT_TRUE(Click("PauseGhost"));
  EXPECT_EQ(TextOf("PauseGhostLabel"), "Ghost off");
  // The stored value is 1 for off. The fallback passed is the opposite of what is expected, here
  // and in the checks below, so a key that was never stored fails the test.
  EXPECT_EQ(engine.Get<PreferencesStore>().GetInt("Ghost", 0), 1);
  // The figure must go while the game is still paused, not only after Resume.
  EXPECT_EQ(GhostRacer::Active()->ShownFigure(), nullptr);
  ASSERT_TRUE(Click("PauseMotion"));
  EXPECT_EQ(TextOf("PauseMotionLabel"), "Motion off");
  EXPECT_EQ(engine.Get<PreferencesStore>().GetInt(Juice::kReducedMotionKey, 0), 1);
  EXPECT_FALSE(Juice::MotionAllowed());

  ASSERT_TRUE(Click("PauseGhost"));
  ASSERT_TRUE(Click("PauseMotion"));
  EXPECT_EQ(TextOf("PauseGhostLabel"), "Ghost on");
  EXPECT_EQ(TextOf("PauseMotionLabel"), "Motion on");
  EXPECT_EQ(engine.Get<PreferencesStore>().GetInt("Ghost", 1), 0);
  EXPECT_EQ(engine.Get<PreferencesStore>().GetInt(Juice::kReducedMotionKey, 1), 0);
  EXPECT_TRUE(Juice::MotionAllowed());
  ASSERT_TRUE(Click("Resume"));
  Frames(2);
  EXPECT_NE(GhostRacer::Active()->ShownFigure(), nullptr);
}

TEST_F(GhostTest, ADamagedKeptRunIsIgnoredWithOneWarningAndTheWinReplacesIt) {
  fs::create_directories(GhostPath().parent_path());
  // The text breaks off inside the distances array, so it cannot be decoded although its first
  // fields look valid.
  std::ofstream(GhostPath(), std::ios::binary) << R"({"ghost":1,"level":0,"seconds":9.5,"distances":[0,1,)";
  // Capturing starts before the level loads, so a warning given while the file is read is counted
  // too.
  LogCapture cap;
  StartRace();
  EXPECT_EQ(GhostRacer::Active()->Best(), std::nullopt);
  ASSERT_TRUE(Race());
  Frames(3);
  FileWriter::Shared().Drain();
  const std::vector<std::string> warnings = cap.Texts(LogLevel::Warning);
  // An assertion rather than an expectation, because the next line indexes the first warning.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("Ghost file " + GhostPath().string() + " ignored: ", 0), 0u) << warnings[0];
  EXPECT_FALSE(GhostRacer::Active()->LastVerdict().hadBest);
  EXPECT_EQ(TextOf("BestRunText"), "");
  std::string why;
  // Decoding succeeds only if the win has replaced the broken text.
  EXPECT_TRUE(GhostFile::Decode(ReadAll(GhostPath()), 0, why)) << why;
  EXPECT_EQ(UnexpectedErrors(cap), std::vector<std::string>{});
}
