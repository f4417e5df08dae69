// The winning screen's showers: confetti falls from above the top edge and is gone after its
// lifetime, stars fly out from the centre, slow down and fade; each activation plays it again,
// and no piece takes a pointer hit.
#include <gtest/gtest.h>

#include "game/effects/Celebration.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// `shower` points at a component that its scene object owns. It stays null until a test calls
// Make, so Make has to come before At.
struct Shower : ::testing::Test {
  Engine engine;
  Celebration* shower = nullptr;

  // The area's anchors span the whole canvas with no size offset, so the area fills it. The fields
  // are set before the first frame runs, in time for the pieces built from them.
  void Make(CelebrationStyle i_Style) {
    SceneObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    SceneObject* area = engine.CreateObject("Area", &canvas->transform());
    RectTransform* rect = area->AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    shower = area->AddComponent<Celebration>();
    shower->Style = i_Style;
    shower->Pieces = 12;
    shower->Lifetime = 1.0f;
    shower->Colors = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kFrame);
  }
  Vector2 At(size_t i) const { return shower->PieceImages()[i]->rectTransform()->anchoredPosition; }
};

TEST_F(Shower, ConfettiFallsFromAboveAndIsGoneAfterItsLifetime) {
  Make(CelebrationStyle::Confetti);
  Frames(1);
  ASSERT_EQ(shower->PieceImages().size(), 12u);
  const float top = shower->GetComponent<RectTransform>()->rect().Max().y;
  std::vector<Vector2> start;
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_GT(At(i).y, top) << "starts above the top edge";
    EXPECT_FALSE(shower->PieceImages()[i]->raycastTarget);
    start.push_back(At(i));
  }
  // Pieces take the two colours in turn: piece 0 is red, piece 1 blue.
  EXPECT_EQ(shower->PieceImages()[0]->color.r, 1.0f);
  EXPECT_EQ(shower->PieceImages()[1]->color.b, 1.0f);
  // Frame 31 is about 0.52 s in, so the one-second shower still plays; the 32 frames after it
  // reach 1.05 s, past the lifetime.
  Frames(30);
  for (size_t i = 0; i < 12; ++i) EXPECT_LT(At(i).y, start[i].y - 50) << "falls";
  EXPECT_TRUE(shower->IsPlaying());
  Frames(32);
  EXPECT_FALSE(shower->IsPlaying());
  for (const Handle<Image>& piece : shower->PieceImages()) EXPECT_FALSE(piece->sceneObject().activeSelf());
}

TEST_F(Shower, StarsFlyOutSlowDownAndFade) {
  Make(CelebrationStyle::StarBurst);
  Frames(2);
  std::vector<float> step(12);
  Vector2 before[12];
  for (size_t i = 0; i < 12; ++i) before[i] = At(i);
  Frames(6);
  std::vector<float> early(12);
  for (size_t i = 0; i < 12; ++i) {
    // Distance covered over six frames. The later step spans a single frame and is multiplied by
    // six to compare equal stretches of time.
    step[i] = (At(i) - before[i]).Magnitude();
    early[i] = At(i).Magnitude();
  }
  Frames(20);
  for (size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const Vector2 was = At(i);
    // The frame runs once per piece, so piece 0 is measured at frame 29 and piece 11 at frame 40,
    // about 0.67 s in and still within the lifetime.
    engine.RunFrame(kFrame);
    const float late = (At(i) - was).Magnitude();
    EXPECT_GT(At(i).Magnitude(), std::max(20.0f, early[i])) << "out from the centre";
    EXPECT_LT(late * 6, step[i]) << "slower than at the start";
    EXPECT_LT(shower->PieceImages()[i]->color.a, 1.0f) << "fading";
  }
}

TEST_F(Shower, EachActivationPlaysItAgain) {
  Make(CelebrationStyle::Confetti);
  Frames(70);
  ASSERT_FALSE(shower->IsPlaying());
  shower->sceneObject().SetActive(false);
  shower->sceneObject().SetActive(true);
  Frames(2);
  EXPECT_TRUE(shower->IsPlaying());
  EXPECT_EQ(shower->PieceImages().size(), 12u) << "the same pieces, not new ones";
  // Two frames make 0.033 s; a clock carried over from the first run would read more than a
  // second.
  EXPECT_LT(shower->Elapsed(), 0.05f);
}
}  // namespace
