/*
 * Runs the demo behaviours inside a real Engine and checks what they do to preferences, haptics,
 * audio, transforms and images. The toggle tests store a setting, build the object, run a frame so
 * that the setting takes effect, then press and read the state back. The movement tests queue
 * pointer or key input before RunFrame and compare the result with positions worked out by hand.
 * Haptics, audio mute and the SDK recording are reached through static calls and outlive an
 * Engine, so the fixtures reset what they touch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/data/Assets.h"
#include "platform/core/Log.h"
#include "platform/physics/Raycast.h"
#include "platform/graphics/Rendering.h"
#include "platform/prefs/StoredPreferences.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/SdkRecorder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/physics/Physics.h"
#include "prototypes/DemoBehaviours.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Compares component by component, so a failure names the axis. Callers pass a looser tolerance
// where the distances are larger or many frames add up.
void ExpectNear(Vector3 got, Vector3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// A private preferences file and a fresh haptics switch and recording for each test.
class TogVibTest : public ::testing::Test {
 protected:
  TogVibTest() {
    // The process id keeps test processes running at the same time out of each other's file. Any
    // leftover under that name is removed before the store is pointed at it, so a test starts with
    // no stored keys.
    file = std::filesystem::temp_directory_path() / ("mr_togvib_" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(file);
    engine.Get<PreferencesStore>().SetFile(file);
    Haptics::Reset();
    SdkRecorder::Clear();
    // The registry takes ownership of the sprite; on and off are plain pointers for comparison and
    // must not be deleted here.
    on = engine.Get<AssetRegistry>().Add(std::make_unique<Sprite>(), "On");
    off = engine.Get<AssetRegistry>().Add(std::make_unique<Sprite>(), "Off");
  }
  ~TogVibTest() override {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor, and
    // the file may not exist if nothing was stored.
    std::filesystem::remove(file, ec);
    Haptics::Reset();
  }
  // The image and both sprites are assigned before the frame runs, because that frame is when the
  // stored setting is shown on the image. Callers must therefore write the preference before
  // calling this.
  TogVib* MakeToggle() {
    SceneObject* o = engine.CreateObject("VibButton");
    auto* t = o->AddComponent<TogVib>();
    t->IphoneImg = o->AddComponent<Image>();
    t->IphoneVib = on;
    t->IphoneNotVib = off;
    engine.RunFrame(kFrame);
    return t;
  }
  // Flattens the recording into short strings that keep order. SetEnabled shows its argument, as
  // in "SetEnabled off"; other operations show their name, with " muted" added when the call was
  // suppressed.
  static std::vector<std::string> HapticOps() {
    std::vector<std::string> out;
    for (const SdkEntry& e : SdkRecorder::EntriesOf("haptics"))
      out.push_back(e.operation + (e.operation == "SetEnabled" ? (e.payload["enabled"].get<bool>() ? " on" : " off")
                                                               : (e.suppressed ? " muted" : "")));
    return out;
  }
  Engine engine;
  std::filesystem::path file;
  Sprite* on;
  Sprite* off;
};

TEST_F(TogVibTest, StartsFromTheStoredSetting) {
  // The stored number is an off flag: no key or 0 means vibrating, and a nonzero value such as 1
  // or -3 means not.
  struct Case {
    std::optional<int> stored;
    bool vibrating;
  } cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {-3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
    StoredPreferences::DeleteAll();
    if (c.stored) StoredPreferences::SetInt("Vib", *c.stored);
    // Starts from the opposite state, so the expected one can only come from the toggle applying
    // its setting.
    Haptics::SetEnabled(!c.vibrating);
    TogVib* t = MakeToggle();
    EXPECT_EQ(Haptics::IsEnabled(), c.vibrating);
    EXPECT_EQ(t->IphoneImg->sprite.Get(), c.vibrating ? on : off);
  }
}

TEST_F(TogVibTest, PressesToggleOffThenOnWithTheWarningPattern) {
  TogVib* t = MakeToggle();
  // Starting up reads the setting without writing a default, so the key is absent until the first
  // press.
  ASSERT_FALSE(StoredPreferences::HasKey("Vib"));
  t->Vibration();
  EXPECT_FALSE(Haptics::IsEnabled());
  // The fallback -1 tells a missing key apart from a stored 0 or 1.
  EXPECT_EQ(StoredPreferences::GetInt("Vib", -1), 1);
  EXPECT_EQ(t->IphoneImg->sprite.Get(), off);
  t->Vibration();
  EXPECT_TRUE(Haptics::IsEnabled());
  EXPECT_EQ(StoredPreferences::GetInt("Vib", -1), 0);
  EXPECT_EQ(t->IphoneImg->sprite.Get(), on);
  // The first entry comes from start-up, the other three from the presses. Switching off plays
  // nothing; switching on enables haptics before playing Warning, since in the other order the
  // pattern would be listed as muted.
  EXPECT_EQ(HapticOps(), (std::vector<std::string>{"SetEnabled on", "SetEnabled off", "SetEnabled on", "Warning"}));
  // The setting outlives the run.
  engine.Get<PreferencesStore>().Reload();
  EXPECT_EQ(StoredPreferences::GetInt("Vib", -1), 0);
}

// The sound toggle shares the vibration toggle's preferences file and its sprites.
class TogSoundTest : public TogVibTest {
 protected:
  // The mute flag is static and the base fixture resets only haptics, so it is cleared here for
  // the tests that follow.
  ~TogSoundTest() override { Audio::SetMuted(false); }
  TogSound* MakeSoundToggle() {
    SceneObject* o = engine.CreateObject("SoundButton");
    o->AddComponent<Button>();  // first, so the toggle finds it when it is enabled
    auto* t = o->AddComponent<TogSound>();
    t->SoundImg = o->AddComponent<Image>();
    t->SoundOn = on;
    t->SoundOff = off;
    engine.RunFrame(kFrame);
    return t;
  }
};

TEST_F(TogSoundTest, StartsFromTheStoredSettingAndItsButtonFlipsAndStoresIt) {
  struct Case {
    std::optional<int> stored;
    bool heard;
  } cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {-3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
    StoredPreferences::DeleteAll();
    if (c.stored) StoredPreferences::SetInt("Sound", *c.stored);
    // Muted is set to the value of heard, the opposite of the expected result, so start-up has to
    // change it.
    Audio::SetMuted(c.heard);
    TogSound* t = MakeSoundToggle();
    EXPECT_EQ(Audio::IsMuted(), !c.heard);
    EXPECT_EQ(t->SoundImg->sprite.Get(), c.heard ? on : off);
    // Two presses through the button: flipped, stored, and back.
    for (bool heard : {!c.heard, c.heard}) {
      t->GetComponent<Button>()->onClick.Invoke();
      EXPECT_EQ(Audio::IsMuted(), !heard);
      EXPECT_EQ(StoredPreferences::GetInt("Sound", -1), heard ? 0 : 1);
      EXPECT_EQ(t->SoundImg->sprite.Get(), heard ? on : off);
    }
    EXPECT_FALSE(StoredPreferences::HasKey("Vib")) << "the vibration setting is its own";
    engine.Get<PreferencesStore>().Reload();
    // After two presses the state is back where it began but the number is normalised: a stored -3
    // starts silent, becomes 0 on the first press and 1 on the second.
    EXPECT_EQ(StoredPreferences::GetInt("Sound", -1), c.heard ? 0 : 1);
  }
}

TEST_F(TogVibTest, AButtonOnItsObjectPressesIt) {
  TogVib* t = MakeToggle();
  auto* button = t->sceneObject().AddComponent<Button>();
  // The button was added after the toggle had been enabled, so the toggle has to go off and on
  // again to find it and attach its listener.
  t->SetEnabled(false);
  t->SetEnabled(true);  // re-enabled: still one listener
  button->onClick.Invoke();
  EXPECT_EQ(StoredPreferences::GetInt("Vib", -1), 1);
  t->SetEnabled(false);
  button->onClick.Invoke();  // a disabled toggle is not pressed
  EXPECT_EQ(StoredPreferences::GetInt("Vib", -1), 1);
  t->SetEnabled(true);
  // One listener flips the stored 1 to 0. Had the second round of re-enabling left a duplicate,
  // the two flips would cancel out and leave 1.
  button->onClick.Invoke();
  EXPECT_EQ(StoredPreferences::GetInt("Vib", -1), 0);
}

TEST_F(TogVibTest, WithoutItsImageItStillTogglesAndSaysSo) {
  SceneObject* o = engine.CreateObject("VibButton");
  auto* t = o->AddComponent<TogVib>();
  LogCapture cap;
  engine.RunFrame(kFrame);
  t->Vibration();
  EXPECT_FALSE(Haptics::IsEnabled());
  EXPECT_EQ(StoredPreferences::GetInt("Vib", -1), 1);
  // The count covers the first frame and the press together. The missing image is logged, while
  // the haptics switch and the stored value still change.
  EXPECT_EQ(cap.Count(LogLevel::Error, "TogVib: IphoneImg is not set"), 2);
}

// A camera at (0, 0, -10) looking down +z over the default 540 x 960 screen, the pointer at
// (405, 720): half way to the right and top edges.
class MoveWithMouseTest : public ::testing::Test {
 protected:
  MoveWithMouseTest() {
    engine.CreateObject("Camera")->AddComponent<Camera>()->transform().SetPosition({0, 0, -10});
    engine.input().QueuePointerMove({405, 720});
    mover = engine.CreateObject("Mover")->AddComponent<MoveWithMouse>();
  }
  /// The pointer's world point at a depth from the camera, worked out from the field of view.
  static Vector3 PointerAt(float depth, float z) {
    // 30 degrees is half the vertical field of view. At depth 12 half the view height is about
    // 6.93, so the pointer, half way up, is at y 3.46; x is that times the aspect 540 / 960, about
    // 1.95.
    const float halfH = depth * std::tan(30 * Mathf::Deg2Rad);
    return {0.5f * halfH * 540.0f / 960.0f, 0.5f * halfH, z};
  }
  BoxCollider* Wall(float z, int32_t layer) {
    SceneObject* o = engine.CreateObject("Wall");
    o->transform().SetPosition({0, 0, z});
    o->SetLayer(layer);
    BoxCollider* box = o->AddComponent<BoxCollider>();
    // One unit thick, so the face towards the camera is at z - 0.5; wide enough for the pointer's
    // ray to hit it at the depths used here.
    box->size = {100, 100, 1};
    return box;
  }
  Engine engine;
  MoveWithMouse* mover;
};

TEST_F(MoveWithMouseTest, ReachesThePointersWorldPointAtItsOwnDepth) {
  mover->speedMove = 6;  // a tenth of the way each frame
  mover->transform().SetPosition({0, 0, 2});
  engine.RunFrame(kFrame);
  // The mover at z 2 is 12 units from the camera at z -10. One frame covers speedMove * dt = 6 /
  // 60 = 0.1 of the gap, giving a tenth of the goal plus nine tenths of the start; 300 more frames
  // leave a negligible remainder.
  const Vector3 goal = PointerAt(12, 2);
  ExpectNear(mover->transform().position(), goal * 0.1f + Vector3{0, 0, 2} * 0.9f);
  for (int i = 0; i < 300; ++i) engine.RunFrame(kFrame);
  ExpectNear(mover->transform().position(), goal, 1e-3f);

  mover->speedMove = 600;  // the factor is cut to 1: there in one frame
  mover->offset = {0.5f, -1, 0};
  engine.RunFrame(kFrame);
  ExpectNear(mover->transform().position(), goal + Vector3{0.5f, -1, 0});
}

TEST_F(MoveWithMouseTest, TakesItsDepthFromTheAuthoredValueOrTheRaysHitOnTheTargetsLayer) {
  // 60 / 60 gives a factor of 1, so the mover arrives within one frame and the position shows the
  // chosen depth directly.
  mover->speedMove = 60;
  mover->overrideZ = true;
  mover->overrideZValue = 5;
  engine.RunFrame(kFrame);
  ExpectNear(mover->transform().position(), PointerAt(15, 5));

  Wall(3, 0);  // nearer, on another layer: ignored
  BoxCollider* far = Wall(20, 9);
  mover->overrideTargetZ = true;
  // The target's transform supplies the layer that the ray is tested against, here 9.
  mover->overrideTargetZValue = &far->transform();
  engine.RunFrame(kFrame);
  // The hit on the near face, 20 - 0.5 = 19.5, is written back into overrideZValue, and the depth
  // from the camera becomes 29.5.
  EXPECT_NEAR(mover->overrideZValue, 19.5f, 1e-4f);
  ExpectNear(mover->transform().position(), PointerAt(29.5f, 19.5f), 1e-3f);

  // Off the wall the ray misses and the depth stays.
  far->sceneObject().SetActive(false);
  // 7 differs from both walls' near faces, 19.5 and 2.5, so its survival shows that neither the
  // disabled wall nor the one on layer 0 was used.
  mover->overrideZValue = 7;
  engine.RunFrame(kFrame);
  EXPECT_EQ(mover->overrideZValue, 7);
}

TEST(MoveWithMouse, WithoutACameraItReportsOnceAndStays) {
  Engine engine;
  auto* m = engine.CreateObject("Mover")->AddComponent<MoveWithMouse>();
  m->speedMove = 60;
  m->transform().SetPosition({1, 2, 3});
  LogCapture cap;
  for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
  // Three frames run without a camera, yet the error must appear once and not on each frame.
  EXPECT_EQ(cap.Count(LogLevel::Error, "MoveWithMouse: no main camera"), 1);
  EXPECT_EQ(m->transform().position(), (Vector3{1, 2, 3}));
}

constexpr Color kIdle{0.1f, 0.2f, 0.3f, 1}, kSpace{0.9f, 0.8f, 0.7f, 1};

// With no canvas, pointer pixels serve directly as world units: x is added and y subtracted, so
// (100, 200) becomes (110, 195). The rows run on one cursor, so the third also checks that the 40
// degree tilt is undone on release, and the last that pressing and space work together.
TEST(CursorMove, FollowsThePointerTiltsWhilePressedAndRecoloursWithSpace) {
  Engine engine;
  SceneObject* o = engine.CreateObject("Cursor");
  Image* image = o->AddComponent<Image>();
  auto* cursor = o->AddComponent<CursorMove>();
  cursor->x = 10;
  cursor->y = 5;
  cursor->c = {kIdle, kSpace};
  struct Case {
    bool pressed, space;
    float tilt;
    Color colour;
  } cases[] = {{false, false, 0, kIdle}, {true, false, 40, kIdle}, {false, true, 0, kSpace}, {true, true, 40, kSpace}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pressed << c.space);
    if (c.pressed) engine.input().QueuePointerDown({100, 200});
    else engine.input().QueuePointerUp({100, 200});
    engine.input().QueueKey(Key::Space, c.space);
    engine.RunFrame(kFrame);
    ExpectNear(o->transform().position(), {110, 195, 0});
    // Comparing the angle between the rotations avoids a false mismatch, since a quaternion and
    // its negation describe the same rotation.
    EXPECT_NEAR(Quaternion::Angle(o->transform().rotation(), Quaternion::Euler(0, 0, c.tilt)), 0, 1e-2f);
    EXPECT_EQ(image->color, c.colour);
  }
}

TEST(CursorMove, PlacesAnInterfaceElementsPivotOnThePointer) {
  Engine engine;
  SceneObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>()->scaleFactor = 2;
  SceneObject* o = engine.CreateObject("Cursor", &canvas->transform());
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 1};
  o->AddComponent<Image>();
  o->AddComponent<CursorMove>()->c = {kIdle, kSpace};
  engine.input().QueuePointerMove({300, 400});
  engine.RunFrame(kFrame);
  // Local (0, 0) is the pivot, here the element's top left corner. The canvas scale of 2 means
  // that screen x 300 must be stored as 150 canvas units from the lower left anchor.
  const Vector2 pivot = rt->LocalToScreen({0, 0});
  EXPECT_NEAR(pivot.x, 300, 1e-3f);
  EXPECT_NEAR(pivot.y, 400, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition.x, 150, 1e-3f);
}

TEST(CursorMove, TooFewColoursAreReportedAndLeaveTheColour) {
  Engine engine;
  SceneObject* o = engine.CreateObject("Cursor");
  Image* image = o->AddComponent<Image>();
  // One colour is enough while space is up, as the first frame shows; holding space asks for the
  // second entry, which is absent.
  o->AddComponent<CursorMove>()->c = {kIdle};
  engine.RunFrame(kFrame);
  EXPECT_EQ(image->color, kIdle);
  LogCapture cap;
  engine.input().QueueKey(Key::Space, true);
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  EXPECT_EQ(image->color, kIdle);
  // Space stays held over both frames, so a single count shows that the error is not repeated.
  EXPECT_EQ(cap.Count(LogLevel::Error, "CursorMove: c needs two colours"), 1);
}
}  // namespace
