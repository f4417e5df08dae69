#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/camera/CameraManager.h"
#include "game/effects/Juice.h"
#include "game/flow/GameManager.h"
#include "game/race/PlayerBehavior.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

const CameraData kStartPose{Vector3(0, 5, -10), Vector3(30, 0, 0), 1.0f};
const CameraData kWinPose{Vector3(0, 2, -4), Vector3(10, 90, 0), 0.5f};

void ExpectVec(Vector3 got, Vector3 want, float tolerance = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

/// The rig holder -> rotator -> hand -> zoom -> camera, with poses for Start and WinLevel only.
struct Rig : ::testing::Test {
  Engine engine;
  CameraManager* camera = nullptr;
  Transform* holder = nullptr;
  Transform* rotator = nullptr;
  Transform* hand = nullptr;
  Transform* zoom = nullptr;
  Camera* lens = nullptr;

  void SetUp() override {
    holder = &engine.CreateObject("Holder")->transform();
    rotator = &engine.CreateObject("Rotator", holder)->transform();
    hand = &engine.CreateObject("Hand", rotator)->transform();
    zoom = &engine.CreateObject("Zoom", hand)->transform();
    lens = engine.CreateObject("GameCamera", zoom)->AddComponent<Camera>();
    SceneObject* host = engine.CreateObject("CameraManager");
    host->SetActive(false);
    camera = host->AddComponent<CameraManager>();
    camera->SetRig(holder, rotator, hand, zoom, lens);
    camera->CameraPositions.Add(CameraStates::Start, kStartPose);
    camera->CameraPositions.Add(CameraStates::WinLevel, kWinPose);
  }
  void Enable() {
    camera->sceneObject().SetActive(true);
    engine.RunFrame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  Vector3 LensPosition() const { return lens->transform().localPosition(); }
};

TEST_F(Rig, SecondStateStopsTheFirstTransitionWhereItIs) {
  Enable();
  camera->SetCameraState(CameraStates::Start);
  Frames(30);
  const Vector3 middle = hand->localPosition();
  ASSERT_GT(middle.y, 0.5f);
  ASSERT_LT(middle.y, 4.5f);
  camera->SetCameraState(CameraStates::WinLevel);
  ExpectVec(hand->localPosition(), middle);  // stopped, not completed
  Frames(1);
  const Vector3 step = hand->localPosition();
  // Moving from where it was towards the win pose: along the straight segment between them.
  EXPECT_LT((step - kWinPose.Position).Magnitude(), (middle - kWinPose.Position).Magnitude());
  const Vector3 along = (kWinPose.Position - middle).Normalized();
  ExpectVec(middle + along * Vector3::Dot(step - middle, along), step);
  Frames(22);  // 0.4 s: the win pose's own duration is not yet over
  EXPECT_GT((hand->localPosition() - kWinPose.Position).Magnitude(), 1e-3f);
  Frames(8);
  ExpectVec(hand->localPosition(), kWinPose.Position);
  ExpectVec(rotator->localRotation() * Vector3::Forward(), Quaternion::Euler(kWinPose.Rotation) * Vector3::Forward());
  EXPECT_FALSE(Tweens::IsTweening(hand));
  EXPECT_FALSE(Tweens::IsTweening(rotator));
}

// With motion reduced the race starts on its pose at once, and a running swoop stops where the
// cut lands; the other poses still tween (the win's is no swoop into the race).
TEST_F(Rig, WithMotionReducedTheRaceStartCutsToItsPoseInsteadOfSwooping) {
  struct Case {
    bool allowed;
    bool cut;
  } cases[] = {{true, false}, {false, true}};
  Enable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allowed);
    Juice::SetMotionAllowed(c.allowed);
    camera->SetCameraState(CameraStates::WinLevel);
    Frames(40);
    ASSERT_FALSE(Tweens::IsTweening(hand));
    ExpectVec(hand->localPosition(), kWinPose.Position);
    camera->SetCameraState(CameraStates::Start);
    EXPECT_EQ(Tweens::IsTweening(hand), !c.cut);
    EXPECT_EQ(Tweens::IsTweening(rotator), !c.cut);
    Frames(1);
    if (c.cut) {
      ExpectVec(hand->localPosition(), kStartPose.Position);
      ExpectVec(rotator->localRotation() * Vector3::Forward(),
                Quaternion::Euler(kStartPose.Rotation) * Vector3::Forward());
    } else {
      EXPECT_GT((hand->localPosition() - kStartPose.Position).Magnitude(), 1.0f) << "still on its way";
    }
    camera->SetCameraState(CameraStates::WinLevel);
    EXPECT_TRUE(Tweens::IsTweening(hand)) << "the win pose tweens either way";
  }
  Juice::SetMotionAllowed(true);
}

// A long transition cut short by a short one: once the short one has landed, nothing pulls the
// rig back towards the first pose.
TEST_F(Rig, AnInterruptedLongTransitionDoesNotResumeAfterTheShortOne) {
  Enable();
  camera->SetCameraState(CameraStates::Start);  // 1 s
  Frames(10);
  camera->SetCameraState(CameraStates::WinLevel);  // 0.5 s, over well before the first would be
  Frames(32);
  ExpectVec(hand->localPosition(), kWinPose.Position);
  const Vector3 facing = Quaternion::Euler(kWinPose.Rotation) * Vector3::Forward();
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    SCOPED_TRACE(i);
    ExpectVec(hand->localPosition(), kWinPose.Position);
    ExpectVec(rotator->localRotation() * Vector3::Forward(), facing);
  }
  EXPECT_FALSE(Tweens::IsTweening(hand));
  EXPECT_FALSE(Tweens::IsTweening(rotator));
}

TEST_F(Rig, SameStateKeepsTheRunningTransition) {
  Enable();
  camera->SetCameraState(CameraStates::Start);
  Frames(30);
  camera->SetCameraState(CameraStates::Start);
  EXPECT_TRUE(Tweens::IsTweening(hand));
  Frames(31);  // 1 s after the first change: a restarted tween would still be running
  ExpectVec(hand->localPosition(), kStartPose.Position);
  EXPECT_FALSE(Tweens::IsTweening(hand));
}

TEST_F(Rig, StateWithoutPoseLetsTheTransitionRunOn) {
  Enable();
  camera->SetCameraState(CameraStates::Start);
  Frames(20);
  camera->SetCameraState(CameraStates::FailLevel);
  EXPECT_EQ(camera->CameraState(), CameraStates::FailLevel);
  EXPECT_TRUE(Tweens::IsTweening(hand));
  Frames(45);
  ExpectVec(hand->localPosition(), kStartPose.Position);
}

TEST_F(Rig, EnableZoomsToStepZeroAndLevelLoadToOneStep) {
  zoom->SetLocalPosition(Vector3(0, 0, 7));
  camera->LevelZoomCoeffiecient = 3;
  Enable();
  Frames(60);
  ExpectVec(zoom->localPosition(), Vector3::Zero());
  GameManager::OnLevelLoaded.Raise();
  Frames(61);
  ExpectVec(zoom->localPosition(), Vector3(0, 0, 3));
  // A second enable must not subscribe the handlers twice.
  const size_t handlers = GameManager::OnLevelLoaded.Count();
  camera->sceneObject().SetActive(false);
  camera->sceneObject().SetActive(true);
  EXPECT_EQ(GameManager::OnLevelLoaded.Count(), handlers);
  camera->sceneObject().SetActive(false);
  EXPECT_EQ(GameManager::OnLevelLoaded.Count(), handlers - 2);
}

// ---- follow ----

TEST_F(Rig, LevelLoadPlacesTheHolderOnTheTrackAxisAndPlayFollows) {
  SceneObject* levelObject = engine.CreateObject("Level");
  Level* level = levelObject->AddComponent<Level>();
  SceneObject* racer = engine.CreateObject("Racer", &levelObject->transform());
  PlayerBehavior* player = racer->AddComponent<PlayerBehavior>();
  SceneObject* model = engine.CreateObject("Model", &racer->transform());
  level->Player = player;
  GameManager* game = engine.CreateObject("Game")->AddComponent<GameManager>();
  game->CurrentLevel = level;
  camera->m_FollowOffset = Vector3(2, -5, 10);
  Enable();  // the game manager's first frame loads the level
  player->ActivatedMonster = model;
  model->transform().SetPosition(Vector3(7, 3, 12));
  holder->SetPosition(Vector3(-1, 9, 9));
  GameManager::OnLevelLoaded.Raise();
  ExpectVec(holder->position(), Vector3(5, 0, 0));
  Frames(3);
  ExpectVec(holder->position(), Vector3(5, 0, 0));  // no follow outside play
  game->SetGameState(GameStates::Playing);
  Frames(2);
  ExpectVec(holder->position(), Vector3(5, 8, 2));
  model->transform().SetPosition(Vector3(20, 1, 4));
  Frames(2);
  ExpectVec(holder->position(), Vector3(18, 6, -6));
  game->SetGameState(GameStates::GameOver);
  model->transform().SetPosition(Vector3(40, 1, 4));
  Frames(2);
  ExpectVec(holder->position(), Vector3(18, 6, -6));
}

// ---- shake ----

/// Camera positions, one per frame, from the shake's start until it has ended.
std::vector<Vector3> RunShake(Rig& rig, float magnitude) {
  std::vector<Vector3> positions;
  rig.camera->Shake(magnitude);
  for (int frame = 0; frame < 120 && rig.camera->IsShaking(); ++frame) {
    positions.push_back(rig.LensPosition());
    EXPECT_EQ(rig.lens->transform().localRotation().w, 1.0f) << "the default shake leaves the angles alone";
    rig.engine.RunFrame(kFrame);
  }
  EXPECT_FALSE(rig.camera->IsShaking());
  return positions;
}

TEST_F(Rig, ShakeMagnitudeIsStoredOnlyWhenNonZero) {
  Enable();
  Juice::Reseed(7);
  const std::vector<Vector3> stored = RunShake(*this, 0.0f);
  EXPECT_FLOAT_EQ(camera->ShakeData.PositionMagnitude, 0.1f);
  Juice::Reseed(7);
  const std::vector<Vector3> bigger = RunShake(*this, 0.5f);
  EXPECT_FLOAT_EQ(camera->ShakeData.PositionMagnitude, 0.5f);
  Juice::Reseed(7);
  const std::vector<Vector3> later = RunShake(*this, 0.0f);
  ASSERT_EQ(stored.size(), bigger.size());
  ASSERT_EQ(later.size(), bigger.size());
  // About 0.2 s at 60 frames per second.
  EXPECT_GE(stored.size(), 12u);
  EXPECT_LE(stored.size(), 14u);
  bool moved = false;
  for (size_t i = 0; i < stored.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectVec(bigger[i], stored[i] * 5.0f, 1e-5f);
    ExpectVec(later[i], bigger[i], 0);
    EXPECT_EQ(stored[i].z, 0.0f);
    EXPECT_LE(std::fabs(stored[i].x), 0.1f);
    EXPECT_LE(std::fabs(stored[i].y), 0.1f);
    moved = moved || stored[i].x != 0 || stored[i].y != 0;
  }
  EXPECT_TRUE(moved);
}

TEST_F(Rig, ShakeDuringAShakeIsDropped) {
  Enable();
  const size_t alone = RunShake(*this, 0).size();
  camera->Shake(0);
  Frames(3);
  camera->Shake(0.3f);
  EXPECT_FLOAT_EQ(camera->ShakeData.PositionMagnitude, 0.3f);
  int frames = 3;
  while (camera->IsShaking() && frames < 120) {
    engine.RunFrame(kFrame);
    ++frames;
  }
  EXPECT_EQ(size_t(frames), alone);
}

TEST_F(Rig, CameraIsExactlyAtRestAfterAnyShake) {
  struct Case {
    const char* name;
    float delay, duration;
    bool rotation, position, disallowMidway;
  };
  static constexpr Case kCases[] = {
      {"default", 0, 0.2f, false, true, false},     {"angles too", 0, 0.3f, true, true, false},
      {"angles only", 0, 0.2f, true, false, false}, {"zero length", 0, 0, true, true, false},
      {"delayed", 0.1f, 0.2f, true, true, false},   {"switched off midway", 0, 1.0f, true, true, true},
  };
  Enable();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    camera->IsShakeAllowed = true;
    camera->ShakeData.Delay = c.delay;
    camera->ShakeData.Durration = c.duration;
    camera->ShakeData.ShakeRotation = c.rotation;
    camera->ShakeData.ShakePosition = c.position;
    camera->ShakeData.EaseCurve = KeyframeCurve({{0, 1}, {1, 1}});  // full strength to the end
    lens->transform().SetLocalPosition(Vector3(0.3f, 0.2f, 0.1f));
    camera->Shake(0);
    ASSERT_TRUE(camera->IsShaking());
    for (int frame = 0; frame < 200 && camera->IsShaking(); ++frame) {
      if (c.disallowMidway && frame == 5) camera->IsShakeAllowed = false;
      engine.RunFrame(kFrame);
    }
    ASSERT_FALSE(camera->IsShaking());
    EXPECT_EQ(LensPosition().x, 0.0f);
    EXPECT_EQ(LensPosition().y, 0.0f);
    EXPECT_EQ(LensPosition().z, 0.0f);
    const Vector3 angles = lens->transform().localEulerAngles();
    EXPECT_EQ(angles.x, 0.0f);
    EXPECT_EQ(angles.y, 0.0f);
    EXPECT_EQ(angles.z, 0.0f);
  }
}

// Deactivating the manager ends its routines without their last steps; the cut-off shake must
// neither block every later shake nor leave the camera off its rest placement.
TEST_F(Rig, ShakeCutOffByDeactivationFreesTheNextShake) {
  Enable();
  const size_t alone = RunShake(*this, 0).size();
  camera->Shake(0);
  Frames(3);
  ASSERT_TRUE(camera->IsShaking());
  ASSERT_NE(LensPosition().x, 0.0f);
  camera->sceneObject().SetActive(false);
  EXPECT_FALSE(camera->IsShaking());
  camera->sceneObject().SetActive(true);
  EXPECT_EQ(LensPosition().x, 0.0f);
  EXPECT_EQ(LensPosition().y, 0.0f);
  EXPECT_EQ(LensPosition().z, 0.0f);
  EXPECT_EQ(RunShake(*this, 0).size(), alone);
}

// The shake's length is game time: slow motion makes it last more frames, fast motion fewer.
TEST_F(Rig, AShakeCountsScaledTime) {
  Enable();
  for (float scale : {1.0f, 0.5f, 0.25f, 2.0f}) {
    SCOPED_TRACE(scale);
    engine.SetTimeScale(scale);
    // 0.2 s of game time, and up to three frames of start and rest steps.
    const double swinging = camera->ShakeData.Durration / (kFrame * scale);
    const double frames = double(RunShake(*this, 0).size());
    EXPECT_GE(frames, swinging - 0.5);
    EXPECT_LE(frames, swinging + 3);
  }
}

// The ease curve scales the swing over the shake's course: a curve of 0 never moves the
// camera, a curve of 0 in its first half (time left over the length above 0.5) only late.
TEST_F(Rig, TheShakeFollowsItsEaseCurve) {
  Enable();
  camera->ShakeData.Durration = 0.5f;
  camera->ShakeData.EaseCurve = KeyframeCurve({{0, 0}, {1, 0}});
  for (const Vector3& p : RunShake(*this, 0)) ExpectVec(p, Vector3::Zero(), 0);

  camera->ShakeData.EaseCurve = KeyframeCurve({{0, 1}, {0.5f, 1}, {0.5001f, 0}, {1, 0}});
  const std::vector<Vector3> late = RunShake(*this, 0);
  ASSERT_GE(late.size(), 28u);
  bool movedLate = false;
  for (size_t i = 0; i < late.size(); ++i) {
    SCOPED_TRACE(i);
    // Positions are read before each frame: entry i shows the swing written in frame i - 1.
    if (i >= 1 && i <= 13) ExpectVec(late[i], Vector3::Zero(), 0);
    if (i >= 17) movedLate = movedLate || late[i].x != 0 || late[i].y != 0;
  }
  EXPECT_TRUE(movedLate);
}

TEST_F(Rig, DisallowedShakeStartsNothingButKeepsTheMagnitude) {
  Enable();
  camera->IsShakeAllowed = false;
  lens->transform().SetLocalPosition(Vector3(0.3f, 0, 0));
  camera->Shake(0.7f);
  EXPECT_FALSE(camera->IsShaking());
  EXPECT_FLOAT_EQ(camera->ShakeData.PositionMagnitude, 0.7f);
  Frames(3);
  EXPECT_EQ(LensPosition().x, 0.3f);
}

TEST(KeyframeCurveEvaluate, InterpolatesBetweenKeysAndHoldsBeyondThem) {
  const KeyframeCurve curve({{0, 0}, {0.5f, 1}, {1, 0.5f}});
  struct Case {
    float time, value;
  };
  static constexpr Case kCases[] = {{-1, 0}, {0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {0.75f, 0.75f}, {1, 0.5f}, {2, 0.5f}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f);
  }
  EXPECT_EQ(KeyframeCurve().Evaluate(0.3f), 1.0f);
  EXPECT_NEAR(KeyframeCurve({{1, 0.5f}, {0, 0}}).Evaluate(0.5f), 0.25f, 1e-6f);
}
}  // namespace
