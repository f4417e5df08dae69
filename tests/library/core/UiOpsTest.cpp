// Interface, colour and fill operations of the facade: the component each entry needs and its
// error line, which element of an object changes, added offsets and turns, material copies.
#include <functional>
#include <string>

#include "library/core/Easing.h"
#include "platform/core/Log.h"
#include "platform/graphics/Rendering.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "tests/library/core/OpsFixture.h"

namespace {

using namespace ops_test;
using OrvaneLibrary::Core::Gradient;
using OrvaneLibrary::Core::OrvaneTools;

// The tests compare these lines in full, so a change of wording in the library has to be made here
// as well.
constexpr const char* kNotUi = "Le composant n'est pas un élément d'UI";
constexpr const char* kNotImage = "Le composant n'est pas une image";

// For values part way through a tween, where float steps may round. End values are compared with
// == instead, because the operations write them exactly.
inline ::testing::AssertionResult SameColor(Color a, Color b, float tolerance = 1e-5f) {
  if (std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance &&
      std::fabs(a.a - b.a) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r
                                       << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

using UiOps = OpsTest;

// An object carrying only a text: no rect transform, no image, no renderer. Each entry that
// needs one of those logs its line, returns no handle and leaves the object as it was.
TEST_F(UiOps, MissingComponentsAreReportedAndNothingStarts) {
  struct Case {
    const char* name;
    // Wrapping each entry in a function of the transform alone lets overloads with different
    // arguments share one loop and one set of checks.
    std::function<RoutineHandle(Transform*)> call;
    const char* message;
  };
  const Case kCases[] = {
      {"PositionUI",
       [](Transform* t) {
         return OrvaneTools::PositionUI(t, Vector2{5, 5}, 1.0f);
       },
       kNotUi},
      {"PositionUI from",
       [](Transform* t) {
         return OrvaneTools::PositionUI(t, Vector2{1, 1}, Vector2{5, 5}, 1.0f);
       },
       kNotUi},
      {"PositionAddUI",
       [](Transform* t) {
         return OrvaneTools::PositionAddUI(t, Vector3{5, 5, 0}, 1.0f);
       },
       kNotUi},
      {"EulerUI", [](Transform* t) { return OrvaneTools::EulerUI(t, 45.0f, 1.0f); }, kNotUi},
      {"EulerUI from", [](Transform* t) { return OrvaneTools::EulerUI(t, 10.0f, 45.0f, 1.0f, 0.0f); }, kNotUi},
      {"EulerAddUI", [](Transform* t) { return OrvaneTools::EulerAddUI(t, 45.0f, 1.0f); }, kNotUi},
      {"FillImageUI", [](Transform* t) { return OrvaneTools::FillImageUI(t, 1.0f); }, kNotImage},
      {"FillImageUI from", [](Transform* t) { return OrvaneTools::FillImageUI(t, 0.2f, 0.8f, 1.0f); }, kNotImage},
      {"GradientImageUI",
       [](Transform* t) {
         return OrvaneTools::GradientImageUI(t, Gradient{{{Color::Red(), 0}}, {}});
       },
       kNotImage},
      {"ColorMaterial", [](Transform* t) { return OrvaneTools::ColorMaterial(t, Color::Red(), 1.0f); },
       "Aucun MeshRenderer sur l'objet bare"},
      {"OpacityMaterial", [](Transform* t) { return OrvaneTools::OpacityMaterial(t, 0.0f, 1.0f); },
       "Aucun MeshRenderer sur l'objet bare"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The name matters: the material entries put it into their error line, and the table expects
    // "bare" there.
    Transform* t = Make("bare");
    Text* text = t->sceneObject().AddComponent<Text>();
    LogCapture cap;
    RoutineHandle handle = c.call(t);
    EXPECT_FALSE(handle);
    // Comparing the whole list checks the count as well as the text: one error line per call, no
    // more.
    EXPECT_EQ(cap.Texts(LogLevel::Error), std::vector<std::string>{c.message});
    // A routine started by mistake gets three frames to change something before the object is
    // inspected.
    Frames(3);
    EXPECT_EQ(t->localRotation(), Quaternion::Identity());
    EXPECT_EQ(text->color, Color::White());
    // The two are the transform and the text. An entry that added the component it lacked would
    // raise the count.
    EXPECT_EQ(t->sceneObject().Components().size(), 2u);  // nothing added
  }
}

TEST_F(UiOps, ColourEntriesWithoutAnyElementReportThatItIsNoImage) {
  // This object carries no text either. OpacityImageUI accepts a text as its element, so the
  // object of the previous test would not make it fail.
  Transform* t = Make("plain");
  struct Case {
    const char* name;
    std::function<RoutineHandle()> call;
  };
  const Case kCases[] = {
      {"ColorImageUI", [&] { return OrvaneTools::ColorImageUI(t, Color::Red(), 1.0f); }},
      {"ColorImageUI from", [&] { return OrvaneTools::ColorImageUI(t, Color::Blue(), Color::Red(), 1.0f); }},
      {"OpacityImageUI", [&] { return OrvaneTools::OpacityImageUI(t, 0.0f, 1.0f); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    LogCapture cap;
    EXPECT_FALSE(c.call());
    EXPECT_EQ(cap.Texts(LogLevel::Error), std::vector<std::string>{kNotImage});
  }
}

// The image comes first, then the sprite renderer, then the text; only the first found fades.
TEST_F(UiOps, OpacityFadesOnlyTheFirstElementFound) {
  struct Case {
    const char* name;
    bool image, sprite, text;
    // The number is an index into the colors array below, so the two must keep the same order.
    int expectedFading;  // 0 image, 1 sprite, 2 text
  };
  static constexpr Case kCases[] = {
      {"image and text", true, false, true, 0},
      {"sprite and text", false, true, true, 1},
      {"all three", true, true, true, 0},
      {"text alone", false, false, true, 2},
  };
  const Color start{1, 0.5f, 0.25f, 1};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = Make(c.name)->sceneObject();
    // The pointers lead into the components and so show the live colours. An entry stays null when
    // the case leaves that element out, and the loops skip it.
    Color* colors[3] = {nullptr, nullptr, nullptr};
    if (c.image) colors[0] = &o.AddComponent<Image>()->color;
    if (c.sprite) colors[1] = &o.AddComponent<SpriteRenderer>()->color;
    if (c.text) colors[2] = &o.AddComponent<Text>()->color;
    for (Color* color : colors)
      if (color) *color = start;
    int done = 0;
    // At 0.1 s a frame, 0.4 s makes four steps. The first is taken in the call and brings alpha
    // from 1 to 0.75; three more frames reach 0, and the fourth is spare.
    EXPECT_TRUE(OrvaneTools::OpacityImageUI(&o.transform(), 0.0f, 0.4f, 0.0f, nullptr, [&] { ++done; }));
    EXPECT_TRUE(SameColor(*colors[c.expectedFading], {1, 0.5f, 0.25f, 0.75f}));  // first step: a quarter
    Frames(4);
    EXPECT_EQ(done, 1);
    for (int i = 0; i < 3; ++i) {
      if (!colors[i]) continue;
      // The faded element must keep its red, green and blue exactly, and the others must keep
      // alpha as well.
      EXPECT_EQ(*colors[i], (i == c.expectedFading ? Color{1, 0.5f, 0.25f, 0} : start)) << i;
    }
  }
}

TEST_F(UiOps, ColourFromAGivenStartMovesAllFourChannels) {
  Image* image = Make("tinted")->sceneObject().AddComponent<Image>();
  // Black and the given start differ only in alpha, so alpha is the channel that shows which of
  // them was used: 0.1 after the first step when starting from 0.
  image->color = Color::Black();
  OrvaneTools::ColorImageUI(&image->transform(), Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 1.0f);
  EXPECT_TRUE(SameColor(image->color, {0.1f, 0.1f, 0.1f, 0.1f}));  // the given start, not black
  Frames(10);
  EXPECT_EQ(image->color, Color::White());
}

TEST_F(UiOps, FillRunsFromZeroToOneWhateverThePresentFill) {
  Image* image = Make("bar")->sceneObject().AddComponent<Image>();
  image->SetFillAmount(0.8f);
  // The single number is the duration, not the fill to reach. Over 0.5 s each step adds 0.2,
  // starting inside the call.
  OrvaneTools::FillImageUI(&image->transform(), 0.5f);
  EXPECT_NEAR(image->fillAmount(), 0.2f, 1e-6f);  // first step from 0, not from 0.8
  Frame();
  EXPECT_NEAR(image->fillAmount(), 0.4f, 1e-6f);
  Frames(5);
  EXPECT_EQ(image->fillAmount(), 1.0f);

  // With three numbers before the delay, the order is start, end, duration: from 1 down to 0.5 in
  // 0.2 s. The overshooting ease must still leave exactly 0.5.
  OrvaneTools::FillImageUI(&image->transform(), 1.0f, 0.5f, 0.2f, 0.0f,
                           &OrvaneLibrary::Core::EasingTools::Easing::EaseOutBack);
  Frames(4);
  EXPECT_EQ(image->fillAmount(), 0.5f);
}

struct RectFixture : OpsTest {
  // The rect transform is a component added beside the plain transform. The facade takes the
  // latter, which is why the tests pass &rect->transform().
  RectTransform* MakeRect(const std::string& name) {
    Transform* t = Make(name);
    return t->sceneObject().AddComponent<RectTransform>();
  }
};
using UiRects = RectFixture;

TEST_F(UiRects, AddedMovesIgnoreDepthAndAddedTurnsCompose) {
  RectTransform* rect = MakeRect("moved");
  rect->anchoredPosition = {3, 4};
  // The depth of 7 is set so that a change to it would show. Of the offset (10, 20, 99) only x and
  // y may count, giving (3 + 10, 4 + 20) and leaving z alone.
  rect->transform().SetLocalPosition({0, 0, 7});
  OrvaneTools::PositionAddUI(&rect->transform(), Vector3{10, 20, 99}, 0.3f);
  Frames(4);
  EXPECT_EQ(rect->anchoredPosition, (Vector2{13, 24}));
  EXPECT_EQ(rect->anchoredPosition3D().z, 7.0f);

  RectTransform* turned = MakeRect("turned");
  // The added 90 degrees count from the present 30, so the turn ends at 120.
  turned->transform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
  OrvaneTools::EulerAddUI(&turned->transform(), 90.0f, 0.3f);
  Frames(4);
  EXPECT_LT(AngleBetween(turned->transform().localRotation(), Quaternion::Euler(0, 0, 120)), 1e-3f);
}

TEST_F(UiRects, StartOverloadsIgnoreThePresentValue) {
  RectTransform* rect = MakeRect("from");
  rect->anchoredPosition = {100, 100};
  OrvaneTools::PositionUI(&rect->transform(), Vector2{0, 0}, Vector2{10, 0}, 1.0f);
  // A tenth of the way from 0 to 10 is 1. Starting from the present (100, 100) would show (91,
  // 90).
  EXPECT_TRUE(Near({rect->anchoredPosition.x, rect->anchoredPosition.y, 0}, {1, 0, 0}));

  RectTransform* turned = MakeRect("turned");
  turned->transform().SetLocalRotation(Quaternion::Euler(0, 0, 80));
  // Three numbers: end angle, duration, delay; the two-angle form starts at its own angle.
  OrvaneTools::EulerUI(&turned->transform(), 10.0f, 40.0f, 1.0f, 0.0f);
  // A tenth of the way from 10 to 40 is 13, where a start at the present 80 would give 76. The
  // tight tolerance also requires the angle itself to be interpolated: normalised interpolation of
  // the rotations would show about 12.975.
  EXPECT_LT(AngleBetween(turned->transform().localRotation(), Quaternion::Euler(0, 0, 13)), 1e-3f);
  Frames(10);
  EXPECT_LT(AngleBetween(turned->transform().localRotation(), Quaternion::Euler(0, 0, 40)), 1e-3f);

  RectTransform* delayed = MakeRect("delayed");
  OrvaneTools::EulerUI(&delayed->transform(), 60.0f, 0.2f, 0.3f);
  // After two frames 0.2 s of the 0.3 s delay have passed, so the rotation must be untouched.
  // Delay and turn together take 0.5 s, and the four frames that follow bring the total to 0.6 s.
  Frames(2);
  EXPECT_EQ(delayed->transform().localRotation(), Quaternion::Identity());  // still waiting
  Frames(4);
  EXPECT_LT(AngleBetween(delayed->transform().localRotation(), Quaternion::Euler(0, 0, 60)), 1e-3f);
}

TEST_F(UiRects, ADestroyedElementEndsTheRoutineWithoutCallbacks) {
  RectTransform* rect = MakeRect("doomed");
  int done = 0;
  OrvaneTools::PositionUI(&rect->transform(), Vector2{10, 0}, 1.0f, 0.0f, nullptr, [&] { ++done; });
  LogCapture cap;
  // The object goes away after the move has begun, so the routine has to notice the loss while
  // running. From the next frame on rect must not be used, and the checks below read only the
  // counter and the log.
  engine.Destroy(&rect->sceneObject());  // gone at the end of this frame
  // Twelve frames exceed the ten the move would have needed, so a count of 0 means it ended early
  // and not that it is still under way.
  Frames(12);
  EXPECT_EQ(done, 0);
  // A single line is expected for the whole run, so the routine must stop at the first frame that
  // finds its target gone instead of reporting it again each frame.
  EXPECT_EQ(cap.Texts(LogLevel::Error),
            std::vector<std::string>{"La cible de l'opération a été détruite pendant l'animation"});
}

// The renderer's own copy changes; another renderer sharing the original keeps its colour.
TEST_F(UiOps, MaterialColourChangesOnlyTheRenderersOwnCopy) {
  Material shared(Shader::Find(Shader::kStandard));
  shared.SetColor(Color{0.2f, 0.4f, 0.6f, 1});
  MeshRenderer* faded = Make("faded")->sceneObject().AddComponent<MeshRenderer>();
  MeshRenderer* other = Make("other")->sceneObject().AddComponent<MeshRenderer>();
  // Both renderers begin with the same material object, so writing the colour to it directly would
  // fade both.
  faded->SetSharedMaterial(&shared);
  other->SetSharedMaterial(&shared);
  OrvaneTools::OpacityMaterial(&faded->transform(), 0.0f, 0.2f);
  Frames(3);
  // The fade takes two steps of 0.1 s and changes alpha only, keeping the red, green and blue of
  // the original.
  EXPECT_EQ(faded->activeMaterial()->color(), (Color{0.2f, 0.4f, 0.6f, 0}));
  EXPECT_EQ(shared.color(), (Color{0.2f, 0.4f, 0.6f, 1}));
  // Comparing addresses shows that the second renderer still uses the original itself and was not
  // given a copy with equal colours.
  EXPECT_EQ(other->activeMaterial(), &shared);
  EXPECT_EQ(other->DrawColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
}

}  // namespace
