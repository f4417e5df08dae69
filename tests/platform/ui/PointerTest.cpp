/*
 * Checks how queued presses, moves, releases and wheel notches reach buttons, spies and scroll
 * views once a frame is run. Buttons report through listeners that append to a vector owned by the
 * test, while PointerSpy writes to the fixture's log through a global pointer. The scroll tests
 * build on the same fixture: they open a view at its top, drag or scroll it, and compare the
 * content's anchoredPosition with where it started. Events take effect when a frame runs, so each
 * expectation follows a RunFrame call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform/ui/UiFixture.h"

namespace {
// Points at the running fixture's log and is null between tests; the spies are made by the engine
// and have no other way to reach the fixture.
std::vector<std::string>* g_log = nullptr;

// Records every pointer event it receives, with the positions the event carried.
class PointerSpy : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
  MR_OBJECT(PointerSpy, Behaviour)
 public:
  void OnPointerDown(PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(PointerEventData& d) override { Note("click", d); }

 private:
  // Coordinates are cut to whole pixels, so a release at (310, 310) after a press at (120, 130) on
  // object A reads "A up at 310,310 from 120,130". The object's name comes first, which lets one
  // log serve several spies.
  void Note(const char* what, const PointerEventData& d) {
    if (!g_log) return;
    g_log->push_back(Name() + " " + what + " at " + std::to_string(int(d.position.x)) + "," +
                     std::to_string(int(d.position.y)) + " from " + std::to_string(int(d.pressPosition.x)) + "," +
                     std::to_string(int(d.pressPosition.y)));
  }
};

class PointerTest : public UiTest {
 protected:
  PointerTest() {
    g_log = &log;
    engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
  }
  // The log is destroyed before the base fixture and its engine, so the pointer is cleared here
  // and a spy notified during teardown finds null and writes nothing.
  ~PointerTest() override { g_log = nullptr; }

  // A button with its image, like authored buttons: the image is the hit target.
  Button* MakeButton(const char* name, const Placement& p, std::vector<std::string>& clicks) {
    auto* button = Add<Button>(name, p);
    button->targetGraphic = button->sceneObject().AddComponent<Image>();
    button->onClick.AddListener([&clicks, name] { clicks.push_back(name); });
    return button;
  }
  void Tap(Vector2 at) { Tap(at, at); }
  // Press and release get a frame of their own, so that a handler acting on the press has run
  // before the release is queued.
  void Tap(Vector2 down, Vector2 up) {
    engine.input().QueuePointerDown(down);
    engine.RunFrame(1.0f / 60);
    engine.input().QueuePointerUp(up);
    engine.RunFrame(1.0f / 60);
  }

  std::vector<std::string> log;
};

constexpr Placement kLeft{{0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 60}};     // covers x 100..200, y 100..160
constexpr Placement kOverlap{{0, 0}, {0, 0}, {0, 0}, {150, 120}, {100, 60}};  // covers x 150..250, y 120..180
}  // namespace

TEST_F(PointerTest, TapOnAButtonRunsItsListeners) {
  std::vector<std::string> clicks;
  Button* b = MakeButton("Play", kLeft, clicks);
  // Listeners run in the order they were added, and MakeButton has already added the one that logs
  // the name.
  b->onClick.AddListener([&clicks] { clicks.push_back("second listener"); });
  Tap({120, 130});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "second listener"}));
  Tap({300, 300});  // nothing there
  EXPECT_EQ(clicks.size(), 2u);
}

// A press-to-click button answers at the touch and not again at the release; a plain one at
// the release only; a press that slides off a press-to-click button has already clicked.
TEST_F(PointerTest, APressToClickButtonClicksWhenThePointerGoesDown) {
  // Both lists hold the clicks since the start of the case, so {"Play"} in each means one click at
  // the press and no second one at the release.
  struct Case {
    bool onPress;
    Vector2 up;
    std::vector<std::string> afterDown, afterUp;
  };
  const Case cases[] = {{true, {120, 130}, {"Play"}, {"Play"}},
                        {false, {120, 130}, {}, {"Play"}},
                        {true, {300, 300}, {"Play"}, {"Play"}},
                        {false, {300, 300}, {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.onPress) + " up at " + std::to_string(int(c.up.x)));
    std::vector<std::string> clicks;
    // The button is built anew with its own vector, since PressToClick is added for some cases and
    // must not linger into the next.
    Button* b = MakeButton("Play", kLeft, clicks);
    if (c.onPress) b->sceneObject().AddComponent<PressToClick>();
    engine.input().QueuePointerDown({120, 130});
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(clicks, c.afterDown);
    engine.input().QueuePointerUp(c.up);
    engine.RunFrame(1.0f / 60);
    EXPECT_EQ(clicks, c.afterUp);
    // The button stays in the scene after this pass, but the vector its listener refers to does
    // not. Deactivating the button keeps the next case's pointer events away from it.
    b->sceneObject().SetActive(false);
  }
}

TEST_F(PointerTest, TopmostOfOverlappingButtonsWins) {
  struct Case {
    Vector2 at;
    const char* expected;
  };
  // (175, 140) lies in both rectangles, (110, 110) in the lower one alone and (240, 170) in the
  // upper one alone, so the first case tests the order and the others show that neither button
  // takes presses outside its own rectangle.
  static constexpr Case kCases[] = {{{175, 140}, "Upper"}, {{110, 110}, "Lower"}, {{240, 170}, "Upper"}};
  std::vector<std::string> clicks;
  MakeButton("Lower", kLeft, clicks);
  MakeButton("Upper", kOverlap, clicks);  // the later sibling is drawn on top
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.expected);
    clicks.clear();
    Tap(c.at);
    EXPECT_EQ(clicks, (std::vector<std::string>{c.expected}));
  }
}

TEST_F(PointerTest, DeeperChildrenAndHigherCanvasesDrawOnTop) {
  std::vector<std::string> clicks;
  Button* parent = MakeButton("Parent", kLeft, clicks);
  Add<Image>("Label", kStretch, &parent->sceneObject());  // the child covers its parent
  Tap({120, 130});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Parent"})) << "a hit on a child bubbles up to the button";

  // The overlay is a second root canvas with a higher sortingOrder, 5 against 1, and its 2000 x
  // 2000 cover spans the whole screen. The same tap must now reach Cover and leave Parent silent.
  SceneObject* overlay = engine.CreateObject("Overlay");
  overlay->AddComponent<Canvas>()->sortingOrder = 5;
  SceneObject* cover = engine.CreateObject("Cover", &overlay->transform());
  cover->AddComponent<RectTransform>()->sizeDelta = {2000, 2000};
  auto* coverButton = cover->AddComponent<Button>();
  cover->AddComponent<Image>();
  coverButton->onClick.AddListener([&clicks] { clicks.push_back("Cover"); });
  canvas->sortingOrder = 1;
  clicks.clear();
  Tap({120, 130});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Cover"}));
}

TEST_F(PointerTest, ElementsThatAreNotTargetsLetThePointerThrough) {
  struct Case {
    const char* name;
    bool raycastTarget, enabled, active;
  };
  // Each case turns off one of the three switches and leaves the others on, so a failure names the
  // switch that was ignored.
  static constexpr Case kCases[] = {
      {"not a target", false, true, true}, {"disabled", true, false, true}, {"inactive", true, true, false}};
  std::vector<std::string> clicks;
  MakeButton("Lower", kLeft, clicks);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The cover is the later sibling and also contains (175, 140), so it would take the tap if it
    // still counted as a target. It has no click handler, which would leave the list empty.
    auto* cover = Add<Image>("Cover", kOverlap);
    cover->raycastTarget = c.raycastTarget;
    cover->SetEnabled(c.enabled);
    cover->sceneObject().SetActive(c.active);
    clicks.clear();
    Tap({175, 140});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Lower"}));
    // Removed at once rather than at a later frame, so that the next case has a single cover over
    // the button.
    engine.DestroyImmediate(&cover->sceneObject());
  }
}

TEST_F(PointerTest, ReleaseElsewhereGivesUpButNoClick) {
  Add<Image>("A", kLeft)->sceneObject().AddComponent<PointerSpy>();
  Add<Image>("B", {{0, 0}, {0, 0}, {0, 0}, {300, 300}, {50, 50}})->sceneObject().AddComponent<PointerSpy>();
  // The release lands on B, but the up event goes to A, where the press began. B logs nothing, and
  // A gets no click because the pointer is no longer over it.
  Tap({120, 130}, {310, 310});
  EXPECT_EQ(log, (std::vector<std::string>{"A down at 120,130 from 120,130", "A up at 310,310 from 120,130"}));
  log.clear();
  // A covers x 100..200, so the pointer is still on it after sliding 70 pixels. Sliding within the
  // element does not cancel the click, which comes after the up event.
  Tap({120, 130}, {190, 150});
  EXPECT_EQ(log, (std::vector<std::string>{"A down at 120,130 from 120,130", "A up at 190,150 from 120,130",
                                           "A click at 190,150 from 120,130"}));
}

TEST_F(PointerTest, PressAndReleaseInOneFrameStillClick) {
  std::vector<std::string> clicks;
  MakeButton("Quick", kLeft, clicks);
  // Both events wait in the queue for the same frame and must be handled in order; looking at the
  // final pointer state alone would miss the tap.
  engine.input().QueuePointerDown({150, 130});
  engine.input().QueuePointerUp({150, 130});
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Quick"}));
}

TEST_F(PointerTest, ButtonMadeNonInteractableBetweenPressAndReleaseDoesNotFire) {
  std::vector<std::string> clicks;
  Button* b = MakeButton("Play", kLeft, clicks);
  engine.input().QueuePointerDown({120, 130});
  engine.RunFrame(1.0f / 60);
  // The press was accepted while the button was interactable, so the flag has to be looked at
  // again when the click is due.
  b->interactable = false;
  engine.input().QueuePointerUp({120, 130});
  engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerTest, PressInTheSameFrameAsAMoveIsSentWhereItHappened) {
  std::vector<std::string> clicks;
  MakeButton("A", kLeft, clicks)->sceneObject().AddComponent<PointerSpy>();
  log.clear();
  // Pressed on the button, then the pointer left it before the frame sampled the input.
  engine.input().QueuePointerDown({120, 130});
  // The down event must carry the queued position (120, 130), not the pointer's last one (400,
  // 400), or the button would not be hit at all.
  engine.input().QueuePointerMove({400, 400});
  engine.RunFrame(1.0f / 60);
  engine.input().QueuePointerUp({400, 400});
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"A down at 120,130 from 120,130", "A up at 400,400 from 120,130"}));
  EXPECT_TRUE(clicks.empty());
}

namespace {
// A 200 x 300 viewport in the middle of the screen (x 170..370, y 330..630) over a 900 tall
// content, opened at its top; the canvas scale is 2 pixels per unit when `scale` is 2.
class ScrollTest : public PointerTest {
 protected:
  // The canvas is synced right after its scale changes, so the view is laid out in the new units.
  // The content is anchored along the viewport's top edge and takes its width; 900 units of height
  // in a 300 unit viewport leave 600 to scroll. Calling this again replaces both pointers without
  // destroying the old view, which is left to the caller.
  void Build(float scale) {
    canvas->scaleFactor = scale;
    canvas->SyncRect();
    scroll = Add<ScrollRect>("Scroll", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 300}});
    scroll->sceneObject().AddComponent<Image>();  // the viewport takes the presses
    content = Add("Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 900}}, &scroll->sceneObject());
    scroll->content = content;
    scroll->SetNormalizedPosition({0, 1});
    engine.RunFrame(1.0f / 60);
  }
  Vector2 Middle() const { return scroll->GetComponent<RectTransform>()->GetWorldRect().Center(); }
  // Spreads the way over `steps` frames. The last move lands on `to` exactly, because the fraction
  // is then 1, so the release adds no movement of its own.
  void Drag(Vector2 from, Vector2 to, int steps) {
    engine.input().QueuePointerDown(from);
    engine.RunFrame(1.0f / 60);
    for (int i = 1; i <= steps; ++i) {
      engine.input().QueuePointerMove(from + (to - from) * (float(i) / float(steps)));
      engine.RunFrame(1.0f / 60);
    }
    engine.input().QueuePointerUp(to);
    engine.RunFrame(1.0f / 60);
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};
}  // namespace

TEST_F(ScrollTest, DragMovesTheContentWithThePointerAndStopsAtItsEnds) {
  struct Case {
    float scale, dragPixels, wantUnits;
  };
  // Upwards by 120 pixels shows 120 units further down at scale 1, 60 at scale 2; a long drag
  // stops with the content's bottom on the viewport's (600 units hidden); downwards from the
  // top moves nothing.
  for (const Case c : {Case{1, 120, 120}, Case{2, 120, 60}, Case{1, 2000, 600}, Case{1, -150, 0}}) {
    SCOPED_TRACE(c.dragPixels);
    // Content is a child of the scroll object and goes with it. The old view has to go first, or
    // two views would lie over each other in the middle of the screen.
    if (scroll) engine.DestroyImmediate(&scroll->sceneObject());
    Build(c.scale);
    const float top = content->anchoredPosition.y;
    Drag(Middle(), Middle() + Vector2{0, c.dragPixels}, 4);
    EXPECT_NEAR(content->anchoredPosition.y - top, c.wantUnits, 1e-3f);
    EXPECT_FALSE(scroll->isDragging());
  }
}

TEST_F(ScrollTest, WheelScrollsOnlyWhileThePointerIsOverTheViewport) {
  Build(1);
  const float top = content->anchoredPosition.y;
  engine.input().QueuePointerMove(Middle());
  // The move is queued ahead of the wheel, so the pointer is over the viewport when the notches
  // are handled in that frame.
  engine.input().QueueScroll({0, -2});  // two notches towards the user: further down
  engine.RunFrame(1.0f / 60);
  EXPECT_NEAR(content->anchoredPosition.y - top, 2 * scroll->scrollSensitivity, 1e-3f);
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);

  engine.input().QueuePointerMove({20, 20});  // off the viewport
  engine.input().QueueScroll({0, -3});
  engine.RunFrame(1.0f / 60);
  // The expected offset is still that of the first two notches: the three queued off the viewport
  // must add nothing.
  EXPECT_NEAR(content->anchoredPosition.y - top, 2 * scroll->scrollSensitivity, 1e-3f);

  engine.input().QueuePointerMove(Middle());
  engine.input().QueueScroll({0, 50});  // far back up: stops at the top
  engine.RunFrame(1.0f / 60);
  EXPECT_NEAR(content->anchoredPosition.y, top, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
}

// Let go mid-drag, the content flies on the way it went, slower each frame, and stops, never
// past its ends; a drag that rests before the release, or a view without inertia, stops dead.
TEST_F(ScrollTest, ReleasedMidDragTheContentFliesOnSlowsAndStops) {
  // Positive dragPixels go up the screen, towards the content's end. holdFrames is how long the
  // pointer rests, still down, between the last move and the release.
  struct Case {
    const char* name;
    float dragPixels;
    int holdFrames;
    bool inertia;
    int flightFrames;  // at least; 0: none
  };
  static constexpr Case kCases[] = {{"fling", 120, 0, true, 20},
                                    {"fling into the end", 560, 0, true, 1},
                                    {"fling back at the top", -120, 0, true, 0},
                                    {"rested before the release", 120, 30, true, 0},
                                    {"no inertia", 120, 0, false, 0}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    if (scroll) engine.DestroyImmediate(&scroll->sceneObject());
    Build(1);
    scroll->inertia = c.inertia;
    // Further down the content means a larger anchoredPosition.y, so the end is 900 - 300 = 600
    // above the starting value.
    const float top = content->anchoredPosition.y, bottom = top + 600;
    const Vector2 from = Middle(), to = Middle() + Vector2{0, c.dragPixels};
    engine.input().QueuePointerDown(from);
    engine.RunFrame(1.0f / 60);
    for (int i = 1; i <= 4; ++i) {
      engine.input().QueuePointerMove(from + (to - from) * (float(i) / 4));
      engine.RunFrame(1.0f / 60);
    }
    // Thirty frames are half a second without movement, enough for the drag's speed to be
    // forgotten before the release.
    for (int i = 0; i < c.holdFrames; ++i) engine.RunFrame(1.0f / 60);
    engine.input().QueuePointerUp(to);
    engine.RunFrame(1.0f / 60);
    const float released = content->anchoredPosition.y;
    // The drag itself stops at the ends: 120 and 560 come through unchanged, while -120 from the
    // top gives 0.
    EXPECT_NEAR(released - top, std::clamp(c.dragPixels, 0.0f, 600.0f), 1e-3f) << "lands where the finger let go";

    // The huge first value lets the first flying frame pass the "slower" check, as there is no
    // earlier step to compare it with.
    float last = released, lastStep = 1e9f;
    int moving = 0;
    // Six hundred frames are ten seconds, by which time the flight has to be over and the velocity
    // exactly zero.
    for (int frame = 0; frame < 600; ++frame) {
      engine.RunFrame(1.0f / 60);
      const float y = content->anchoredPosition.y, step = y - last;
      ASSERT_GE(y, top - 1e-3f);
      ASSERT_LE(y, bottom + 1e-3f);
      // Frames at rest are skipped, so `moving` counts the frames of flight. The product with
      // dragPixels is positive when the step has the drag's sign.
      if (step != 0) {
        ++moving;
        EXPECT_GT(step * c.dragPixels, 0.0f) << "the way the drag went";
        EXPECT_LT(std::fabs(step), lastStep + 1e-3f) << "slower each frame";
        lastStep = std::fabs(step);
      }
      last = y;
    }
    EXPECT_EQ(scroll->velocity(), Vector2{}) << "stopped";
    if (c.flightFrames > 0) {
      EXPECT_GE(moving, c.flightFrames);
      EXPECT_GT(last - released, 20.0f);
    } else {
      EXPECT_EQ(moving, 0);
      EXPECT_EQ(last, released);
    }
    // This fling is let go 40 units short of the end at 600, and must run into it and stop there.
    if (c.dragPixels == 560) {
      EXPECT_NEAR(last, bottom, 1e-3f) << "stops on the end";
    }
  }
}

TEST_F(ScrollTest, APressCatchesTheFlyingContent) {
  Build(1);
  const Vector2 from = Middle();
  engine.input().QueuePointerDown(from);
  engine.RunFrame(1.0f / 60);
  engine.input().QueuePointerMove(from + Vector2{0, 60});
  engine.RunFrame(1.0f / 60);
  engine.input().QueuePointerUp(from + Vector2{0, 60});
  engine.RunFrame(1.0f / 60);
  // One more frame of flight after the release, so that the second press meets content that is
  // already moving.
  engine.RunFrame(1.0f / 60);
  ASSERT_NE(scroll->velocity(), Vector2{});
  engine.input().QueuePointerDown(from + Vector2{0, 60});
  engine.RunFrame(1.0f / 60);
  const float caught = content->anchoredPosition.y;
  // The pointer stays down and still for half a second; velocity left over from the fling would
  // show as a change in position.
  for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60);
  EXPECT_EQ(content->anchoredPosition.y, caught);
}
