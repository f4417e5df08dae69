/*
 * Queues pointer events, runs one frame after each and checks the input and handle position the
 * joystick reports. The fixture adds the EventSystem that takes the events to the joystick, and
 * puts an Image on the joystick's own object. Tests that loop release the pointer before the next
 * pass, so that a press does not carry over.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Joystick.h"
#include "tests/platform/ui/UiFixture.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// A 100 x 100 joystick in the middle of the 540 x 960 screen (centre at 270, 480) with a
// handle anchored at its centre.
class JoystickTest : public UiTest {
 protected:
  // The handle's anchors and pivot are all at 0.5, so an anchoredPosition of zero means it sits
  // centred on the background.
  JoystickTest() {
    engine.CreateObject("EventSystem")->AddComponent<EventSystem>();
    joystick = Add<Joystick>("Joystick", Placement{});
    joystick->sceneObject().AddComponent<Image>();
    joystick->handle =
        Add("Handle", Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {40, 40}}, &joystick->sceneObject());
  }
  void Press(Vector2 at) {
    engine.input().QueuePointerDown(at);
    engine.RunFrame(kFrame);
  }
  void MoveTo(Vector2 at) {
    engine.input().QueuePointerMove(at);
    engine.RunFrame(kFrame);
  }
  void Release(Vector2 at) {
    engine.input().QueuePointerUp(at);
    engine.RunFrame(kFrame);
  }
  void ExpectInput(Vector2 want) {
    EXPECT_NEAR(joystick->Horizontal(), want.x, 1e-5f);
    EXPECT_NEAR(joystick->Vertical(), want.y, 1e-5f);
    EXPECT_EQ(joystick->Direction(), (Vector2{joystick->Horizontal(), joystick->Vertical()}));
  }

  Joystick* joystick;
};

struct PointCase {
  Vector2 pointer;
  Vector2 input;
};
// A half size is 50 pixels, so {250, 510} gives (-20, 30) / 50 = (-0.4, 0.6), while {320, 530}
// gives (1, 1), whose length 1.414 is cut to 1 with its direction kept.
const float kDiag = 1.0f / std::sqrt(2.0f);
const PointCase kPointCases[] = {
    {{270, 480}, {0, 0}}, {{295, 480}, {0.5f, 0}},      {{270, 430}, {0, -1}},          {{250, 510}, {-0.4f, 0.6f}},
    {{370, 480}, {1, 0}}, {{320, 530}, {kDiag, kDiag}}, {{170, 380}, {-kDiag, -kDiag}},
};

TEST_F(JoystickTest, InputIsTheOffsetFromTheCentreInHalfSizesCutToTheUnitDisc) {
  for (const PointCase& c : kPointCases) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
    Press({270, 480});
    ASSERT_TRUE(joystick->IsPressed());
    MoveTo(c.pointer);
    ExpectInput(c.input);
    EXPECT_NEAR(joystick->handle->anchoredPosition.x, c.input.x * 50, 1e-3f);
    EXPECT_NEAR(joystick->handle->anchoredPosition.y, c.input.y * 50, 1e-3f);
    Release(c.pointer);
    EXPECT_FALSE(joystick->IsPressed());
    ExpectInput({0, 0});
    EXPECT_EQ(joystick->handle->anchoredPosition, Vector2::Zero());
  }
}

TEST_F(JoystickTest, ThePressItselfSetsTheInputAndTheHandleRangeScalesTheHandle) {
  joystick->handleRange = 0.5f;
  // No move follows, so the press alone must give (30, -20) / 50. The range of 0.5 halves the
  // handle's travel to (15, -10) and leaves the input alone.
  Press({300, 460});
  ExpectInput({0.6f, -0.4f});
  EXPECT_NEAR(joystick->handle->anchoredPosition.x, 0.6f * 50 * 0.5f, 1e-3f);
  EXPECT_NEAR(joystick->handle->anchoredPosition.y, -0.4f * 50 * 0.5f, 1e-3f);
}

TEST_F(JoystickTest, PressesOutsideTheBackgroundAndPointerMovesWithoutAPressAreIgnored) {
  Press({400, 480});
  EXPECT_FALSE(joystick->IsPressed());
  // This point is inside the background and would read 0.4 if the press at x 400, beyond the edge
  // at 320, had counted.
  MoveTo({290, 480});
  ExpectInput({0, 0});
  Release({290, 480});
  ExpectInput({0, 0});
}

TEST_F(JoystickTest, TheDeadZoneSwallowsLengthsUpToItsValue) {
  joystick->deadZone = 0.2f;
  // 10 / 50 is exactly the dead zone and still reads zero; above it the value is not rescaled, so
  // 10.5 / 50 stays 0.21.
  struct Case {
    float dx;
    float want;
  } cases[] = {{5, 0}, {10, 0}, {10.5f, 0.21f}, {30, 0.6f}, {-40, -0.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    Press({270, 480});
    MoveTo({270 + c.dx, 480});
    ExpectInput({c.want, 0});
    Release({270, 480});
  }
}

TEST_F(JoystickTest, MeasuresInItsOwnAxesUnderCanvasScaleAndRotation) {
  canvas->scaleFactor = 2;                                // the background now covers 200 x 200 pixels
  joystick->transform().SetLocalEulerAngles({0, 0, 90});  // its x axis points up the screen
  engine.RunFrame(kFrame);
  Press({270, 480});
  // Half a size is now 100 pixels, so 50 pixels up is 0.5 along x. The turned y axis points left,
  // which makes 50 pixels left 0.5 along y.
  MoveTo({270, 530});
  ExpectInput({0.5f, 0});
  MoveTo({220, 480});
  ExpectInput({0, 0.5f});
}

TEST_F(JoystickTest, DisablingOrLosingTheReleaseEndsThePress) {
  Press({295, 480});
  ExpectInput({0.5f, 0});
  joystick->SetEnabled(false);
  EXPECT_FALSE(joystick->IsPressed());
  ExpectInput({0, 0});
  EXPECT_EQ(joystick->handle->anchoredPosition, Vector2::Zero());

  Release({295, 480});
  joystick->SetEnabled(true);
  Press({295, 480});
  ASSERT_TRUE(joystick->IsPressed());
  // With the EventSystem gone there is nothing to hand the release to the joystick, yet the press
  // must still end.
  engine.Destroy(engine.FindObject("EventSystem"));
  engine.RunFrame(kFrame);
  Release({295, 480});
  EXPECT_FALSE(joystick->IsPressed());
  ExpectInput({0, 0});
}
}  // namespace
