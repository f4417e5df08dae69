/*
 * Checks the entrance animations of an interface element: slide, grow and colour fade, alone and
 * together. Make builds an inactive element with no animation selected; a test sets the fields,
 * activates it, which starts the entrance, and steps time with Run. Read and ExpectNear bring the
 * three kinds of value into one form, so the same table of cases can serve them all. Timings rest
 * on frames of 0.05 s and an entrance of one second, which is why the checks sit just before and
 * just after whole seconds.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/ui/UITween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"
#include "tests/game/ui/UiElements.h"

namespace {
using Values = std::array<float, 4>;
enum class Kind { Position, Scale, Color };

// The z of 5 is not zero, so a slide that lost the depth of the rest position would be noticed.
constexpr Vector3 kRest{30, 40, 5};
constexpr Color kStartColor{1, 0, 0, 1};
constexpr Color kEndColor{0, 0, 1, 0.5f};

class UITweenTest : public UiElementsTest {
 protected:
  /// An inactive element at kRest with an image and a UITween that selects nothing yet.
  UITween* Make(bool withImage = true) {
    element = Element("Panel");
    rect = element->GetComponent<RectTransform>();
    rect->SetAnchoredPosition3D(kRest);
    image = withImage ? element->AddComponent<Image>() : nullptr;
    tween = element->AddComponent<UITween>();
    // The slide is on by default, so it has to be switched off here for a test to select its own
    // animations.
    tween->DoPosition = false;
    tween->StartPosition = {1, -0.5f, 0};
    tween->StartColor = kStartColor;
    tween->EndColor = kEndColor;
    return tween;
  }
  // Position and scale fill three components and leave the fourth at 0, which is why the expected
  // values for them end in 0. Reading the colour needs the image, so it must not be asked for
  // after Make(false).
  Values Read(Kind kind) const {
    switch (kind) {
      case Kind::Position: {
        const Vector3 p = rect->anchoredPosition3D();
        return {p.x, p.y, p.z, 0};
      }
      case Kind::Scale: {
        const Vector3 s = element->transform().localScale();
        return {s.x, s.y, s.z, 0};
      }
      case Kind::Color: return {image->color.r, image->color.g, image->color.b, image->color.a};
    }
    return {};
  }
  static void ExpectNear(const Values& got, const Values& want) {
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << "component " << i;
  }

  SceneObject* element = nullptr;
  RectTransform* rect = nullptr;
  Image* image = nullptr;
  UITween* tween = nullptr;
};

struct KindCase {
  const char* name;
  Kind kind;
  Ease ease;
  Values start, end;
};
// Screen 540 x 960: an offset of (1, -0.5) screens is (+540, -480) pixels from the rest position.
constexpr KindCase kKinds[] = {
    {"slide-in", Kind::Position, Ease::OutQuad, {30 + 540, 40 - 480, 5, 0}, {30, 40, 5, 0}},
    {"slide-in, linear", Kind::Position, Ease::Linear, {30 + 540, 40 - 480, 5, 0}, {30, 40, 5, 0}},
    {"grow", Kind::Scale, Ease::OutQuad, {0.1f, 0.1f, 0.1f, 0}, {1, 1, 1, 0}},
    {"fade", Kind::Color, Ease::OutQuad, {1, 0, 0, 1}, {0, 0, 1, 0.5f}},
};

// Plain linear mix; the easing is already in t. For the slide, t = 0.5 gives x = 570 - 270 = 300,
// while OutQuad at half time gives t = 0.75 and x = 570 - 405 = 165.
Values Mix(const Values& a, const Values& b, float t) {
  Values out;
  for (size_t i = 0; i < a.size(); ++i) out[i] = a[i] + (b[i] - a[i]) * t;
  return out;
}
}  // namespace

TEST_F(UITweenTest, EachEntranceStartsAtItsStartValueAndEasesToItsEnd) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.name);
    Make();
    tween->DoPosition = c.kind == Kind::Position;
    tween->DoScale = c.kind == Kind::Scale;
    tween->DoColor = c.kind == Kind::Color;
    tween->EaseType = c.ease;
    // White differs from both the start and the end colour, so a fade that ran without being
    // selected would show in the last check of the loop.
    image->color = Color::White();
    element->SetActive(true);
    // Checked before any frame has run: activation itself must set the start value, or the element
    // would flash at its rest state.
    ExpectNear(Read(c.kind), c.start);
    Run(0.5f);
    ExpectNear(Read(c.kind), Mix(c.start, c.end, Evaluate(c.ease, 0.5f)));
    // Ten frames before and eleven now make 1.05 s, one frame past the end.
    Run(0.55f);
    ExpectNear(Read(c.kind), c.end);
    // The animations not selected leave their values alone.
    if (c.kind != Kind::Position) ExpectNear(Read(Kind::Position), {30, 40, 5, 0});
    if (c.kind != Kind::Scale) ExpectNear(Read(Kind::Scale), {1, 1, 1, 0});
    if (c.kind != Kind::Color) ExpectNear(Read(Kind::Color), {1, 1, 1, 1});
    // Removed at once, so the next case builds its own "Panel" with nothing left of this one.
    engine.DestroyImmediate(element);
  }
}

TEST_F(UITweenTest, DefaultsRunAOneSecondSlideFromTheRestPosition) {
  element = Element("Panel");
  rect = element->GetComponent<RectTransform>();
  rect->SetAnchoredPosition3D(kRest);
  tween = element->AddComponent<UITween>();
  element->SetActive(true);
  EXPECT_EQ(tween->InitialPosition(), kRest);
  EXPECT_TRUE(Tweens::IsTweening(rect));
  // 19 frames reach 0.95 s with the slide still running; two more reach 1.05 s, where it must be
  // over.
  Run(0.95f);
  EXPECT_TRUE(Tweens::IsTweening(rect));
  Run(0.1f);
  EXPECT_FALSE(Tweens::IsTweening(rect));
  EXPECT_EQ(rect->anchoredPosition3D(), kRest);
}

TEST_F(UITweenTest, TheStartValueShowsDuringTheDelay) {
  Make()->DoScale = true;
  tween->Delay = 0.5f;
  element->SetActive(true);
  // 0.45 s is still inside the delay of 0.5 s. The 1.1 s that follow lead to 1.55 s, just past
  // delay plus duration.
  Run(0.45f);
  ExpectNear(Read(Kind::Scale), {0.1f, 0.1f, 0.1f, 0});
  Run(1.1f);
  ExpectNear(Read(Kind::Scale), {1, 1, 1, 0});
}

TEST_F(UITweenTest, YoyoLoopsRunBackToTheStart) {
  Make()->DoPosition = true;
  tween->Loop = 2;
  tween->LoopType = LoopType::Yoyo;
  element->SetActive(true);
  // Two loops are one pass forward and one back: at 1 s the element is at rest, at 2.05 s it is
  // back at 30 + 540 = 570 and 40 - 480 = -440.
  Run(1.0f);
  ExpectNear(Read(Kind::Position), {30, 40, 5, 0});
  Run(1.05f);
  ExpectNear(Read(Kind::Position), {570, -440, 5, 0});
}

TEST_F(UITweenTest, DisableOnCompleteSwitchesOffAtTheFirstCompletionAndStopsTheOther) {
  Make()->DoPosition = true;
  tween->DoScale = true;
  tween->DisableOnComplete = true;
  element->SetActive(true);
  Run(0.95f);
  ASSERT_TRUE(element->activeSelf());
  // Taken one frame short of the first second, so the grow is nearly done but not complete when
  // the slide ends and switches the element off.
  const float scaleBefore = element->transform().localScale().x;
  Run(0.1f);
  EXPECT_FALSE(element->activeSelf());
  EXPECT_EQ(rect->anchoredPosition3D(), kRest);                 // the slide-in completed first...
  EXPECT_EQ(element->transform().localScale().x, scaleBefore);  // ...and the grow stopped short
  EXPECT_LT(scaleBefore, 1.0f);
  EXPECT_FALSE(Tweens::IsTweening(&element->transform()));
}

TEST_F(UITweenTest, EndlessLoopsNeverComplete) {
  Make()->DoScale = true;
  tween->Loop = -1;
  tween->DisableOnComplete = true;
  element->SetActive(true);
  // 3.5 s covers three full passes. Were the end of a pass taken for completion, DisableOnComplete
  // would have switched the element off.
  Run(3.5f);
  EXPECT_TRUE(element->activeSelf());
  EXPECT_TRUE(Tweens::IsTweening(&element->transform()));
}

TEST_F(UITweenTest, DeactivationStopsTheEntranceAndTheNextActivationStartsOver) {
  Make()->DoPosition = true;
  tween->DoScale = true;
  element->SetActive(true);
  Run(0.5f);
  element->SetActive(false);
  const Values position = Read(Kind::Position), scale = Read(Kind::Scale);
  Run(1.0f);
  ExpectNear(Read(Kind::Position), position);
  ExpectNear(Read(Kind::Scale), scale);
  element->SetActive(true);
  ExpectNear(Read(Kind::Position), {570, -440, 5, 0});
  ExpectNear(Read(Kind::Scale), {0.1f, 0.1f, 0.1f, 0});
}

TEST_F(UITweenTest, AFadeLeftFromAnEarlierActivationCannotEndTheNextEntrance) {
  Make()->DoColor = true;
  tween->DisableOnComplete = true;
  element->SetActive(true);
  Run(0.5f);
  element->SetActive(false);
  const Values atDisable = Read(Kind::Color);
  // Red falls from 1 to 0, so a lower red than at the switch-off proves the old fade is still
  // running.
  Run(0.25f);  // the fade runs on the image and goes on while the element is off
  EXPECT_LT(Read(Kind::Color)[0], atDisable[0] - 0.01f);
  element->SetActive(true);
  ExpectNear(Read(Kind::Color), {1, 0, 0, 1});
  // The first fade's clock would now stand at 0.5 + 0.25 + 0.5 = 1.25 s, past its end, while the
  // new one is at 0.5 s. An old fade left alive would have switched the element off here.
  Run(0.5f);  // the first fade would have completed by now
  EXPECT_TRUE(element->activeSelf());
  Run(0.55f);
  EXPECT_FALSE(element->activeSelf());
  ExpectNear(Read(Kind::Color), {0, 0, 1, 0.5f});
}

TEST_F(UITweenTest, ColorFadeWithoutAnImageDoesNothing) {
  Make(/*withImage=*/false)->DoColor = true;
  element->SetActive(true);
  EXPECT_EQ(Tweens::Current().ActiveCount(), 0);
  // Called directly as well, so the missing image is handled in TweenColor itself and not just on
  // activation.
  tween->TweenColor();
  EXPECT_EQ(Tweens::Current().ActiveCount(), 0);
}

TEST_F(UITweenTest, EnableStepsOrderSiblingsAndStopEarlierTweens) {
  Make()->DoOnEnable = false;
  tween->KillOnEnable = true;
  tween->OnEnableSetAsLastSibling = true;
  SceneObject* later = Element("Later", nullptr, true);
  // These two run on the rect and the transform, the same targets the slide and the grow use. No
  // frame runs before the activation, so a stop leaves the element at kRest, whereas completing
  // the move would put it at (0, 0, 0).
  Tweens::AnchorPos3D(rect, {0, 0, 0}, 5);
  Tweens::Scale(&element->transform(), {3, 3, 3}, 5);
  ASSERT_LT(element->transform().GetSiblingIndex(), later->transform().GetSiblingIndex());
  element->SetActive(true);
  EXPECT_GT(element->transform().GetSiblingIndex(), later->transform().GetSiblingIndex());
  EXPECT_FALSE(Tweens::IsTweening(rect));
  EXPECT_FALSE(Tweens::IsTweening(&element->transform()));
  EXPECT_EQ(rect->anchoredPosition3D(), kRest);  // stopped, not completed; DoOnEnable off plays nothing
}

// Only DisableOnComplete switches an element off: an ordinary entrance leaves it showing.
TEST_F(UITweenTest, AnElementStaysActiveAfterItsEntrance) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.name);
    Make();
    tween->DoPosition = c.kind == Kind::Position;
    tween->DoScale = c.kind == Kind::Scale;
    tween->DoColor = c.kind == Kind::Color;
    element->SetActive(true);
    // 24 frames, 1.2 s, go clearly past the end of the entrance.
    Run(1.2f);
    EXPECT_EQ(Tweens::Current().ActiveCount(), 0);  // the entrance has completed
    EXPECT_TRUE(element->activeSelf());
    ExpectNear(Read(c.kind), c.end);
    engine.DestroyImmediate(element);
  }
}

TEST_F(UITweenTest, WithoutDoOnEnableAnActivationPlaysNothing) {
  Make()->DoOnEnable = false;
  tween->DoPosition = tween->DoScale = tween->DoColor = true;
  image->color = Color::White();
  element->SetActive(true);
  EXPECT_EQ(Tweens::Current().ActiveCount(), 0);
  // The count above covers the moment of activation; these frames also rule out an animation that
  // would begin later.
  Run(0.5f);
  ExpectNear(Read(Kind::Position), {30, 40, 5, 0});
  ExpectNear(Read(Kind::Scale), {1, 1, 1, 0});
  ExpectNear(Read(Kind::Color), {1, 1, 1, 1});
  EXPECT_TRUE(element->activeSelf());
}
