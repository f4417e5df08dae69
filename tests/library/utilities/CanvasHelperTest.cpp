// The canvas helper: safe-area anchors, screen-change events on mobile and desktop, the single
// watching helper, and the size queries.
#include <gtest/gtest.h>

#include <string>

#include "library/utilities/CanvasHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

using OrvaneLibrary::Helpers::CanvasHelper;

constexpr float kFrame = 1.0f / 60;

struct CanvasFixture : ::testing::Test {
  Engine engine;
  int orientationEvents = 0, resolutionEvents = 0;

  void SetUp() override {
    Screen& s = engine.screen();
    s.width = 1080;
    s.height = 2340;
    s.safeArea = {0, 100, 1080, 2140};
    s.isMobile = true;
    CanvasHelper::onOrientationChange().Add(Event::Handler([this] { ++orientationEvents; }));
    CanvasHelper::onResolutionChange().Add(Event::Handler([this] { ++resolutionEvents; }));
  }
  /// A canvas with (optionally) a "SafeArea" child, the helper added last so it finds the child.
  CanvasHelper* MakeCanvas(const std::string& name, bool withSafeArea, RectTransform** safe = nullptr) {
    SceneObject* o = engine.CreateObject(name);
    o->AddComponent<Canvas>();
    if (withSafeArea) {
      SceneObject* child = engine.CreateObject(CanvasHelper::kSafeAreaName, &o->transform());
      RectTransform* rect = child->AddComponent<RectTransform>();
      if (safe) *safe = rect;
    }
    return o->AddComponent<CanvasHelper>();
  }
};

TEST_F(CanvasFixture, TheSafeAreaChildIsAnchoredToTheScreensSafeArea) {
  RectTransform* safe = nullptr;
  CanvasHelper* helper = MakeCanvas("canvas", true, &safe);
  ASSERT_EQ(helper->safeAreaTransform(), safe);
  engine.RunFrame(kFrame);
  EXPECT_NEAR(safe->anchorMin.x, 0.0f, 1e-6f);
  EXPECT_NEAR(safe->anchorMin.y, 0.0427f, 1e-4f);
  EXPECT_NEAR(safe->anchorMax.x, 1.0f, 1e-6f);
  EXPECT_NEAR(safe->anchorMax.y, 0.9573f, 1e-4f);
}

// A canvas that keeps to the safe area itself leaves its SafeArea child covering it whole,
// not inset a second time.
TEST_F(CanvasFixture, ACanvasKeptToTheSafeAreaLeavesItsChildWhole) {
  RectTransform* safe = nullptr;
  CanvasHelper* helper = MakeCanvas("canvas", true, &safe);
  helper->GetComponent<Canvas>()->keepToSafeArea = true;
  engine.RunFrame(kFrame);
  engine.screen().safeArea = {0, 120, 1080, 2100};
  engine.RunFrame(kFrame);
  EXPECT_EQ(safe->anchorMin, (Vector2{0, 0}));
  EXPECT_EQ(safe->anchorMax, (Vector2{1, 1}));
}

TEST_F(CanvasFixture, AMobileSafeAreaChangeReanchorsEveryHelper) {
  RectTransform* first = nullptr;
  RectTransform* second = nullptr;
  MakeCanvas("first", true, &first);
  MakeCanvas("none", false);
  MakeCanvas("second", true, &second);
  engine.RunFrame(kFrame);
  engine.screen().safeArea = {0, 0, 1080, 2340};
  engine.RunFrame(kFrame);
  for (RectTransform* r : {first, second}) {
    EXPECT_EQ(r->anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(r->anchorMax, (Vector2{1, 1}));
  }
  EXPECT_EQ(orientationEvents, 0);
}

// Only the oldest live helper watches, so each change is announced once however many canvases.
TEST_F(CanvasFixture, ScreenChangesAreAnnouncedOncePerPlatformKind) {
  struct Case {
    const char* name;
    bool mobile;
    bool turn;  // turn to landscape (and swap the size), else only resize
    int orientation, resolution;
    bool landscape;
  };
  static constexpr Case kCases[] = {
      {"phone turned", true, true, 1, 0, true},
      {"phone resized only", true, false, 0, 0, false},
      {"desktop resized wider", false, false, 0, 1, true},
      {"desktop turned", false, true, 0, 1, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Engine local;
    Screen& s = local.screen();
    s.width = 1080;
    s.height = 1920;
    s.isMobile = c.mobile;
    int orientation = 0, resolution = 0;
    CanvasHelper::onOrientationChange().Add(Event::Handler([&] { ++orientation; }));
    CanvasHelper::onResolutionChange().Add(Event::Handler([&] { ++resolution; }));
    for (const char* name : {"a", "b"}) {
      SceneObject* o = local.CreateObject(name);
      o->AddComponent<Canvas>();
      o->AddComponent<CanvasHelper>();
    }
    local.RunFrame(kFrame);
    if (c.turn) s.orientation = ScreenOrientation::LandscapeLeft;
    s.width = c.turn ? 1920 : 2000;
    s.height = c.turn ? 1080 : 1200;
    for (int i = 0; i < 3; ++i) local.RunFrame(kFrame);
    EXPECT_EQ(orientation, c.orientation);
    EXPECT_EQ(resolution, c.resolution);
    EXPECT_EQ(CanvasHelper::isLandscape(), c.landscape);
  }
}

// The oldest live helper is the one that watches the screen: with the newest one switched off
// (no steps), the change is still announced, once.
TEST_F(CanvasFixture, TheOldestHelperWatchesTheScreen) {
  MakeCanvas("oldest", false);
  CanvasHelper* newest = MakeCanvas("newest", false);
  engine.RunFrame(kFrame);
  newest->sceneObject().SetActive(false);
  engine.screen().orientation = ScreenOrientation::LandscapeLeft;
  for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(orientationEvents, 1);
  EXPECT_TRUE(CanvasHelper::isLandscape());
}

// On a desktop the picture is landscape only when it is wider than high: a square is not.
TEST_F(CanvasFixture, ASquareDesktopScreenIsNotLandscape) {
  engine.screen().isMobile = false;
  MakeCanvas("desk", false);
  engine.RunFrame(kFrame);
  struct Step {
    int width, height;
    bool landscape;
  };
  static constexpr Step kSteps[] = {{2000, 1200, true}, {1500, 1500, false}, {1600, 1500, true}, {900, 900, false}};
  int events = 0;
  for (const Step& step : kSteps) {
    SCOPED_TRACE(std::to_string(step.width) + "x" + std::to_string(step.height));
    engine.screen().width = step.width;
    engine.screen().height = step.height;
    engine.RunFrame(kFrame);
    EXPECT_EQ(resolutionEvents, ++events);
    EXPECT_EQ(CanvasHelper::isLandscape(), step.landscape);
  }
}

TEST_F(CanvasFixture, TheNextOldestHelperTakesOverAndTheSizesFollowTheList) {
  CanvasHelper* plain = MakeCanvas("plain", false);
  RectTransform* safe = nullptr;
  CanvasHelper* fitted = MakeCanvas("fitted", true, &safe);
  safe->sizeDelta = {-40, -200};
  engine.RunFrame(kFrame);
  EXPECT_EQ(CanvasHelper::GetCanvasSize(), (Vector2{1080, 2340}));
  EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), (Vector2{-40, -200}));  // the first fitted one

  engine.Destroy(&plain->sceneObject());
  engine.RunFrame(kFrame);
  engine.screen().orientation = ScreenOrientation::LandscapeRight;
  engine.RunFrame(kFrame);
  EXPECT_EQ(orientationEvents, 1);  // the remaining helper watches now
  EXPECT_EQ(CanvasHelper::GetCanvasSize(), fitted->rectTransform()->sizeDelta);

  engine.Destroy(&fitted->sceneObject());
  engine.RunFrame(kFrame);
  LogCapture cap;
  EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), Vector2{});
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
}

}  // namespace
