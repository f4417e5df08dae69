// Gradient materials: the properties written, the shader by type, the frames the built-over-
// frames form takes, which element receives the material and how long the material lives.
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteRenderer.h"
#include "tests/library/core/OpsFixture.h"

namespace {

using namespace ops_test;
using OrvaneLibrary::Core::Gradient;
using OrvaneLibrary::Core::GradientColorKey;
using OrvaneLibrary::Core::OrvaneTools;
using CreatorType = OrvaneLibrary::Core::Actions::GradientCreator::GradientType;
using UiType = OrvaneLibrary::Core::Actions::GradientUI::GradientType;

/// `n` keys of distinct colours at uneven times; alpha keys fading to 0.
Gradient MakeGradient(int n) {
  Gradient g;
  for (int k = 0; k < n; ++k) g.colorKeys.push_back({Color{0.1f * float(k + 1), 0, 1, 1}, float(k * k) / 9.0f});
  g.alphaKeys = {{1, 0}, {0, 1}};
  return g;
}

std::vector<Color> ColorsOf(const Gradient& g) {
  std::vector<Color> out;
  for (const GradientColorKey& k : g.colorKeys) out.push_back(k.color);
  return out;
}

void ExpectFixedAlphaRamp(const Material& m) {
  EXPECT_EQ(m.GetFloatArray("_Alphas"), (std::vector<float>{1, 1, 1, 1, 1}));
  EXPECT_EQ(m.GetFloatArray("_AlphaAnchors"), (std::vector<float>{0, 0.3f, 0.5f, 0.7f, 1}));
  EXPECT_EQ(m.GetInt("_AlphaCount"), 5);
}

TEST(GradientCreator, AnchorsAreEvenlySpacedWhateverTheKeyTimes) {
  Engine engine;
  struct Case {
    const char* name;
    std::vector<float> times;
    std::vector<float> anchors;
  };
  const Case kCases[] = {
      {"three uneven keys", {0, 0.8f, 1}, {0, 0.5f, 1}},
      {"five keys", {0, 0.1f, 0.2f, 0.3f, 1}, {0, 0.25f, 0.5f, 0.75f, 1}},
      {"one key sits at 0", {0.6f}, {0}},
      {"no key", {}, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Gradient g;
    for (size_t k = 0; k < c.times.size(); ++k) g.colorKeys.push_back({Color{float(k) / 8, 0.5f, 0, 1}, c.times[k]});
    g.alphaKeys = {{1, 0}, {0, 0.5f}, {0, 1}};  // fades out; not used
    auto m = OrvaneTools::GradientMaterialCreator(g);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetFloatArray("_ColorAnchors"), c.anchors);
    EXPECT_EQ(m->GetColorArray("_Colors"), ColorsOf(g));
    EXPECT_EQ(m->GetInt("_ColorCount"), int32_t(c.times.size()));
    ExpectFixedAlphaRamp(*m);
  }
}

TEST(GradientCreator, TheTypeChoosesTheShader) {
  Engine engine;
  struct Case {
    int32_t type;
    const char* shader;  // null: none found
  };
  static constexpr Case kCases[] = {
      {0, "Quillo/Sprites/LinearAlphaGradient"},
      {1, "Quillo/Sprites/LinearGradient"},
      {2, "Quillo/Sprites/RadialAlphaGradient"},
      {3, nullptr},
      {-1, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.type);
    LogCapture cap;
    auto m = OrvaneTools::GradientMaterialCreator(MakeGradient(3), CreatorType(c.type));
    if (c.shader) {
      ASSERT_TRUE(m);
      ASSERT_TRUE(m->shader());
      EXPECT_EQ(m->shader()->shaderName(), c.shader);
      EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
    } else {
      // No material over no shader, rather than one that draws nothing.
      EXPECT_FALSE(m);
      EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
    }
  }
}

using GradientOps = OpsTest;

// With n keys and no delay, the first key is taken inside the call and one more each frame;
// the material is given (and the callback run) in the n-th frame after the call, not earlier.
TEST_F(GradientOps, TheElementGetsTheMaterialAfterOneFramePerKey) {
  struct Case {
    const char* name;
    bool sprite;
    int keys;
  };
  static constexpr Case kCases[] = {
      {"image, three keys", false, 3},
      {"sprite, four keys", true, 4},
      {"image, one key", false, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = Make(c.name)->sceneObject();
    Handle<Material>* slot =
        c.sprite ? &o.AddComponent<SpriteRenderer>()->material : &o.AddComponent<Image>()->material;
    int done = 0;
    bool assignedAtCallback = false;
    const Gradient g = MakeGradient(c.keys);
    ASSERT_TRUE(OrvaneTools::GradientImageUI(
        &o.transform(), g, 0.0f,
        [&] {
          ++done;
          assignedAtCallback = bool(*slot);
        },
        UiType::Linear));
    for (int frame = 1; frame < c.keys; ++frame) {
      Frame();
      EXPECT_FALSE(*slot) << frame;
    }
    Frame();
    ASSERT_TRUE(*slot);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(assignedAtCallback);
    const Material& m = **slot;
    EXPECT_EQ(m.shader()->shaderName(), "Quillo/Sprites/LinearGradient");
    EXPECT_EQ(m.GetColorArray("_Colors"), ColorsOf(g));
    EXPECT_EQ(m.GetInt("_ColorCount"), c.keys);
    ExpectFixedAlphaRamp(m);
  }
}

TEST_F(GradientOps, TheDelayComesBeforeTheFramesOfTheKeys) {
  // The same four-key gradient with and without a delay of 1 s (ten frames).
  auto framesUntilAssigned = [this](float delay) {
    Image* image = Make("delayed")->sceneObject().AddComponent<Image>();
    OrvaneTools::GradientImageUI(&image->transform(), MakeGradient(4), delay);
    int frames = 0;
    while (!image->material && frames < 100) {
      Frame();
      ++frames;
    }
    return frames;
  };
  const int undelayed = framesUntilAssigned(0.0f);
  const int delayed = framesUntilAssigned(1.0f);
  EXPECT_EQ(undelayed, 4);
  EXPECT_GE(delayed, 10 + 4);
  EXPECT_LE(delayed, 10 + 4 + 1);  // one frame of slack for the sum of ten float frame times
}

TEST_F(GradientOps, TheMaterialLivesAsLongAsItsElement) {
  Image* image = Make("owner")->sceneObject().AddComponent<Image>();
  OrvaneTools::GradientImageUI(&image->transform(), MakeGradient(1));
  Frame();
  Handle<Material> first = image->material;
  ASSERT_TRUE(first);

  // A second gradient replaces the first material, which is released.
  OrvaneTools::GradientImageUI(&image->transform(), MakeGradient(2));
  Frames(2);
  ASSERT_TRUE(image->material);
  EXPECT_NE(image->material.Get(), first.Get());
  EXPECT_FALSE(first);

  Handle<Material> second = image->material;
  engine.Destroy(&image->sceneObject());
  Frame();
  EXPECT_FALSE(second);
}

TEST_F(GradientOps, WithoutAShaderNothingIsAssignedAndNoCallbackRuns) {
  Image* image = Make("unshaded")->sceneObject().AddComponent<Image>();
  int done = 0;
  LogCapture cap;
  OrvaneTools::GradientImageUI(
      &image->transform(), MakeGradient(2), 0.0f, [&] { ++done; }, UiType(7));
  Frames(4);
  EXPECT_FALSE(image->material);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(cap.Texts(LogLevel::Error).size(), 1u);
}

}  // namespace
