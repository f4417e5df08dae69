// Operations whose value has no room beyond its ends clamp the eased weight: an ease that
// overshoots (out-back) holds them at the end value instead of passing it, and an ease that
// never lands exactly still leaves the exact end value written before the callbacks run (Interp,
// which writes nothing, excepted).
#include <functional>
#include <string>

#include "library/core/Easing.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "tests/library/core/OpsFixture.h"

namespace {

using namespace ops_test;
using OrvaneLibrary::Core::OrvaneTools;
using OrvaneLibrary::Core::EasingTools::Easing;
using Ease = std::function<float(float)>;

using Overshoot = OpsTest;

/// Starts one operation on a fresh object with the ease and callback; returns a reader of the
/// value it moves.
using Starter = std::function<std::function<float()>(const Ease&, std::function<void()>)>;

struct Case {
  const char* name;
  Starter start;
  float low, high, end;  // every value shown lies in [low, high]; the last one is end
};

Transform* Named(const char* name) { return &Engine::Current().CreateObject(name)->transform(); }

const Case kCases[] = {
    {"Scale",
     [](const Ease& e, std::function<void()> done) {
       Transform* t = Named("scaled");
       OrvaneTools::Scale(t, Vector3{2, 2, 2}, 1.0f, 0.0f, e, done);
       return std::function<float()>([t] { return t->localScale().x; });
     },
     1, 2, 2},
    {"Bounce",
     [](const Ease& e, std::function<void()> done) {
       Transform* t = Named("bounced");
       OrvaneTools::Bounce(t, Vector3{2, 2, 2}, Vector3{1, 1, 1}, 0.5f, 0.5f, 0.0f, e, done);
       return std::function<float()>([t] { return t->localScale().x; });
     },
     1, 2, 1},
    {"PositionUI",
     [](const Ease& e, std::function<void()> done) {
       RectTransform* rect = Named("moved")->sceneObject().AddComponent<RectTransform>();
       OrvaneTools::PositionUI(&rect->transform(), Vector2{100, 0}, 1.0f, 0.0f, e, done);
       return std::function<float()>([rect] { return rect->anchoredPosition.x; });
     },
     0, 100, 100},
    {"ColorImageUI",
     [](const Ease& e, std::function<void()> done) {
       Image* image = Named("tinted")->sceneObject().AddComponent<Image>();
       OrvaneTools::ColorImageUI(&image->transform(), Color{0.2f, 0, 0, 1}, Color{0.6f, 0, 0, 1}, 1.0f, 0.0f, e, done);
       return std::function<float()>([image] { return image->color.r; });
     },
     0.2f, 0.6f, 0.6f},
    {"FillImageUI",
     [](const Ease& e, std::function<void()> done) {
       Image* image = Named("filled")->sceneObject().AddComponent<Image>();
       OrvaneTools::FillImageUI(&image->transform(), 0.2f, 0.6f, 1.0f, 0.0f, e, done);
       return std::function<float()>([image] { return image->fillAmount(); });
     },
     0.2f, 0.6f, 0.6f},
    {"Interp",
     [](const Ease& e, std::function<void()> done) {
       auto last = std::make_shared<float>(-1.0f);
       OrvaneTools::Interp([last](float v) { *last = v; }, 0.0f, 10.0f, 1.0f, 0.0f, e, done);
       return std::function<float()>([last] { return *last; });
     },
     0, 10, 10},
};

TEST_F(Overshoot, AnOvershootingEaseHoldsTheValueAtItsEnd) {
  ASSERT_GT(Easing::EaseOutBack(0.7f), 1.05f);  // the ease does overshoot
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    int done = 0;
    std::function<float()> read = c.start(&Easing::EaseOutBack, [&] { ++done; });
    bool heldAtAnEnd = false;
    for (int i = 0; i < 20 && done == 0; ++i) {
      const float v = read();
      EXPECT_GE(v, c.low - 1e-5f) << "frame " << i;
      EXPECT_LE(v, c.high + 1e-5f) << "frame " << i;
      heldAtAnEnd = heldAtAnEnd || std::fabs(v - c.high) < 1e-6f;
      Frame();
    }
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(heldAtAnEnd);
    EXPECT_EQ(read(), c.end);
  }
}

TEST_F(Overshoot, CallbacksSeeTheExactEndValueWhenTheEaseFallsShort) {
  const Ease shortOfOne = [](float x) { return 0.9f * x; };
  for (const Case& c : kCases) {
    // Interp has no value to write at the end: its last report is its last interpolated one.
    if (std::string(c.name) == "Interp") continue;
    SCOPED_TRACE(c.name);
    float atCallback = -99;
    std::function<float()> read;
    read = c.start(shortOfOne, [&] { atCallback = read(); });
    Frames(20);
    EXPECT_EQ(atCallback, c.end);
  }
}

}  // namespace
