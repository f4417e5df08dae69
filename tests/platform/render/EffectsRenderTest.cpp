// Post-processing, particle billboards and the run cycle on the 3D test scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/data/DataFolder.h"
#include "platform/graphics/Effects.h"
#include "stb_image_write.h"
#include "tests/platform/render/RenderFixture.h"

namespace fs = std::filesystem;

namespace {

// Not a grey blend: swaps red and blue.
class TestSwapRedBlue : public Behaviour {
  MR_OBJECT(TestSwapRedBlue, Behaviour)
 public:
  void OnImageRendered(RenderImage& source, RenderImage& destination) override {
    destination = source;
    for (Color& c : destination.pixels) std::swap(c.r, c.b);
  }
};

// Mean chroma (largest minus smallest channel): a grey blend b scales it by 1 - b.
float MeanSaturation(const RenderImage& img) {
  double sum = 0;
  for (const Color& c : img.pixels) sum += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
  return float(sum / double(img.pixels.size()));
}

TEST_F(RenderScene, GreyBlendOfHalfIsMeasurablyGreyerOnTheGpu) {
  const RenderImage before = Frame();
  auto* bw = camera->sceneObject().AddComponent<TestBlackAndWhite>();
  const RenderImage after = Frame();
  const float s0 = MeanSaturation(before), s1 = MeanSaturation(after);
  EXPECT_GT(s0, 0.02f);
  EXPECT_NEAR(s1, s0 * 0.5f, s0 * 0.05f) << "half as colourful";
  EXPECT_EQ(renderer->gpuImageSteps(), 1);
  EXPECT_EQ(renderer->cpuImageSteps(), 0);
  // The shader pass gives what the CPU form of the shader gives.
  const Color red = PixelAt(before, -kBoxX), grey = PixelAt(after, -kBoxX);
  const float luma = 0.299f * red.r + 0.587f * red.g + 0.114f * red.b;
  EXPECT_NEAR(grey.r, red.r + (luma - red.r) * 0.5f, 0.01f);
  EXPECT_NEAR(grey.b, red.b + (luma - red.b) * 0.5f, 0.01f);

  bw->intensity = 0;  // a plain copy: the picture as drawn
  EXPECT_NEAR(MeanSaturation(Frame()), s0, 1e-3f);
}

// Slow motion eased back stops a float step short of its end: a blend too small to move any
// 8-bit channel draws the picture without the grey program, pixel for pixel; any blend that can
// show is still drawn.
TEST_F(RenderScene, BlendsTooSmallToShowDrawThePlainPicture) {
  camera->backgroundColor = {0.1f, 0.3f, 0.6f, 1};
  const RenderImage plain = Frame();
  auto* bw = camera->sceneObject().AddComponent<TestBlackAndWhite>();
  struct BlendCase {
    float blend;
    bool greyed;
  };
  constexpr BlendCase kCases[] = {{0, false},      {5.96e-8f, false}, {4e-7f, false}, {5e-6f, true},
                                  {3.8e-5f, true}, {0.01f, true},     {0.5f, true}};
  for (const BlendCase& c : kCases) {
    SCOPED_TRACE(c.blend);
    bw->intensity = c.blend;
    const int greyed0 = renderer->framesGreyed();
    const RenderImage img = Frame();
    EXPECT_EQ(renderer->framesGreyed() - greyed0, c.greyed ? 1 : 0);
    if (!c.greyed) {
      ASSERT_EQ(img.pixels.size(), plain.pixels.size());
      size_t off = 0;
      for (size_t i = 0; i < img.pixels.size(); ++i) {
        const Color &a = img.pixels[i], &b = plain.pixels[i];
        off += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
      }
      EXPECT_EQ(off, 0u) << "pixels unlike the picture without the step";
    }
  }
  EXPECT_LT(MeanSaturation(Frame()), MeanSaturation(plain) * 0.6f) << "the last case, half grey, still shows";
}

int CountNear(const RenderImage& img, const Color& c) {
  return int(std::count_if(img.pixels.begin(), img.pixels.end(), [&](const Color& p) {
    return std::abs(p.r - c.r) < 0.15f && std::abs(p.g - c.g) < 0.15f && std::abs(p.b - c.b) < 0.15f;
  }));
}

// The grey is drawn with the picture, not over it: every pixel, the background's and the
// translucent sparks' too, is what the blend of the picture as drawn gives, within the two
// roundings to 8-bit channels that each way takes.
TEST_F(RenderScene, GreyDrawnWithThePictureIsTheBlendOfThePictureAsDrawn) {
  camera->backgroundColor = {0.1f, 0.3f, 0.6f, 1};
  SceneObject* fx = engine.CreateObject("Sparks");
  fx->transform().SetPosition({0, 2.5f, 0});
  auto* effect = fx->AddComponent<ParticleEffect>();
  effect->startColor = {1, 1, 0, 0.8f};
  effect->emissionRate = 60;
  effect->startSize = 1;
  for (int i = 0; i < 20; ++i) engine.RunFrame(1.0f / 60);
  engine.SetTimeScale(0);  // the sparks hold still from one picture to the next
  const RenderImage before = Frame();
  ASSERT_GT(CountNear(before, {1, 1, 0, 1}), 20) << "sparks in the picture";
  auto* bw = camera->sceneObject().AddComponent<TestBlackAndWhite>();
  for (const float blend : {0.5f, 1.0f}) {
    SCOPED_TRACE(blend);
    bw->intensity = blend;
    const RenderImage after = Frame();
    ASSERT_EQ(after.pixels.size(), before.pixels.size());
    size_t off = 0;
    for (size_t i = 0; i < before.pixels.size(); ++i) {
      const Color& c = before.pixels[i];
      const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
      const Color want{c.r + (luma - c.r) * blend, c.g + (luma - c.g) * blend, c.b + (luma - c.b) * blend, c.a};
      const Color& got = after.pixels[i];
      off += std::abs(got.r - want.r) > 2.5f / 255 || std::abs(got.g - want.g) > 2.5f / 255 ||
             std::abs(got.b - want.b) > 2.5f / 255;
    }
    EXPECT_EQ(off, 0u) << "pixels unlike the blend of the picture as drawn";
  }
}

TEST_F(RenderScene, OtherStepsStillRunOnTheReadBackPicture) {
  camera->sceneObject().AddComponent<TestSwapRedBlue>();
  const RenderImage img = Frame();
  const Color left = PixelAt(img, -kBoxX);
  EXPECT_GT(left.b, left.r + 0.2f) << "the red box shows blue";
  EXPECT_EQ(renderer->cpuImageSteps(), 1);
  Frame();
  EXPECT_EQ(renderer->cpuImageSteps(), 2);
}

// A frame goes straight to the window unless a step reads it back; read back from the window
// (before the swap) it must be the very picture the offscreen target holds.
struct PathCase {
  const char* name;
  float blend;     // < 0: no grey step
  bool swap;       // a CPU step after it
  bool offscreen;  // the shown frame must go through the offscreen target
};
constexpr PathCase kPaths[] = {{"no step", -1, false, false},        {"grey at rest", 0, false, false},
                               {"grey at half", 0.5f, false, false}, {"grey at full", 1, false, false},
                               {"cpu step", -1, true, true},         {"grey then cpu step", 0.5f, true, true}};

TEST_F(RenderScene, ShownFramesReadBackAsTheOffscreenFrame) {
  auto* bw = camera->sceneObject().AddComponent<TestBlackAndWhite>();
  auto* swap = camera->sceneObject().AddComponent<TestSwapRedBlue>();
  bw->SetEnabled(false);
  swap->SetEnabled(false);
  const float colourful = MeanSaturation(Frame());
  for (const PathCase& c : kPaths) {
    SCOPED_TRACE(c.name);
    bw->SetEnabled(c.blend >= 0);
    bw->intensity = std::max(c.blend, 0.0f);
    swap->SetEnabled(c.swap);
    renderer->SetPresent(false);
    const RenderImage hidden = Frame();
    renderer->SetPresent(true);
    const int offscreenBefore = renderer->framesOffscreen();
    const RenderImage shown = Frame();
    EXPECT_EQ(renderer->framesOffscreen() - offscreenBefore, c.offscreen ? 1 : 0);
    ASSERT_EQ(shown.width, hidden.width);
    ASSERT_EQ(shown.height, hidden.height);
    // Pixels where an edge between two triangles passes through the pixel centre may go to
    // either triangle (the window's surface may be stored upside down, and the fill rule
    // follows the storage); such a pixel must show the colour of a neighbour. All others match.
    size_t differ = 0, edges = 0;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        const Color &a = shown.At(x, y), &b = hidden.At(x, y);
        if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
        bool neighbour = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = std::clamp(x + dx, 0, shown.width - 1), ny = std::clamp(y + dy, 0, shown.height - 1);
            const Color& n = hidden.At(nx, ny);
            neighbour = neighbour || (n.r == a.r && n.g == a.g && n.b == a.b);
          }
        ++(neighbour ? edges : differ);
      }
    EXPECT_EQ(differ, 0u) << "pixels unlike the offscreen frame and its neighbours";
    EXPECT_LE(edges, size_t(shown.width)) << "edge pixels that went to the other triangle";
    // The passes still show: greyer by the blend, red and blue swapped.
    const float expected = colourful * (1 - std::max(c.blend, 0.0f));
    EXPECT_NEAR(MeanSaturation(shown), expected, colourful * 0.05f + 1e-3f);
    const Color left = PixelAt(shown, -kBoxX);
    if (c.swap && c.blend < 1) {
      EXPECT_GT(left.b, left.r + 0.1f) << "the red box shows blue";
    } else if (c.blend <= 0) {
      EXPECT_GT(left.r, left.b + 0.2f) << "the red box shows red";
    }
  }
}

TEST_F(RenderScene, AShownFrameIsNotReadableWithoutReadBack) {
  renderer->SetReadBack(false);
  engine.RunFrame(1.0f / 60);
  RenderImage img;
  EXPECT_FALSE(renderer->ReadFrame(img)) << "the window's frame is gone after the swap";
  renderer->SetPresent(false);
  engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(renderer->ReadFrame(img)) << "a frame not shown stays in the offscreen target";
  EXPECT_EQ(img.width, 540);
}

TEST_F(RenderScene, PlayingParticlesShowAsBillboards) {
  SceneObject* fx = engine.CreateObject("Sparks");
  fx->transform().SetPosition({0, 2.5f, 0});  // above the boxes
  auto* effect = fx->AddComponent<ParticleEffect>();
  effect->startColor = {1, 1, 0, 1};
  effect->emissionRate = 60;
  effect->startSize = 1;
  const Color yellow{1, 1, 0, 1};
  EXPECT_EQ(CountNear(Frame(), yellow), 0) << "nothing emitted in the first frame";
  for (int i = 0; i < 20; ++i) engine.RunFrame(1.0f / 60);
  ASSERT_GT(effect->particleCount(), 0);
  EXPECT_GT(CountNear(Frame(), yellow), 20);
  effect->Stop();
  effect->Clear();
  EXPECT_EQ(CountNear(Frame(), yellow), 0) << "gone once cleared";
}

// A particle with a picture shows the picture's shape in its colour: a disc covers about
// pi / 4 of the square a plain particle fills, and the picture's clear corners stay clear.
TEST_F(RenderScene, ParticlesWithAPictureShowItsShape) {
  const fs::path content = DataFolder::Path() / "particle-picture";
  fs::create_directories(content / "sprites");
  constexpr int kSize = 32;
  std::vector<uint8_t> disc;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = float(x) + 0.5f - kSize / 2.0f, dy = float(y) + 0.5f - kSize / 2.0f;
      const uint8_t inside = dx * dx + dy * dy < kSize * kSize / 4.0f ? 255 : 0;
      disc.insert(disc.end(), {255, 255, 255, inside});
    }
  ASSERT_NE(
      stbi_write_png((content / "sprites" / "disc.png").string().c_str(), kSize, kSize, 4, disc.data(), kSize * 4), 0);
  const fs::path shipped = ContentFolder::Path();  // the fonts of the tests after this one
  ContentFolder::SetPath(content);
  const RenderImage empty = Frame();
  SceneObject* fx = engine.CreateObject("Puff");
  fx->SetActive(false);  // configured before its enable step, which plays on awake
  fx->transform().SetPosition({0, 0.5f, 0});
  auto* effect = fx->AddComponent<ParticleEffect>();
  effect->startColor = {1, 1, 0, 1};
  effect->emissionRate = 0;
  effect->burstCount = 1;  // one particle, so no two overlap
  effect->loop = false;
  effect->startLifetime = 100;
  effect->startSize = 3;
  fx->SetActive(true);
  engine.RunFrame(1.0f / 60);
  engine.SetTimeScale(0);
  ASSERT_EQ(effect->particleCount(), 1);
  // Pixels the particle changed, whatever its fade.
  auto covered = [&](const RenderImage& img) {
    int n = 0;
    for (size_t i = 0; i < img.pixels.size() && i < empty.pixels.size(); ++i) {
      const Color &a = img.pixels[i], &b = empty.pixels[i];
      n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.03f;
    }
    return n;
  };
  const int square = covered(Frame());
  effect->texture = "sprites/disc.png";
  const int round = covered(Frame());
  ContentFolder::SetPath(shipped);
  ASSERT_GT(square, 400);
  EXPECT_NEAR(double(round) / square, Mathf::PI / 4, 0.08) << round << " of " << square;
}

TEST_F(RenderScene, ParticlesOfEveryEffectTakeOneDrawAndKeepTheirColours) {
  const int before = (Frame(), renderer->lastFrameStats().draws);
  const Color colours[] = {{1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
  std::vector<ParticleEffect*> effects;
  float x = -2;
  for (const Color& c : colours) {
    SceneObject* fx = engine.CreateObject("Sparks");
    fx->transform().SetPosition({x, 2.5f, 0});
    x += 2;
    auto* effect = fx->AddComponent<ParticleEffect>();
    effect->startColor = c;
    effect->emissionRate = 60;
    effect->startSize = 1;
    effects.push_back(effect);
  }
  for (int i = 0; i < 20; ++i) engine.RunFrame(1.0f / 60);
  const RenderImage img = Frame();
  int particles = 0;
  for (const ParticleEffect* e : effects) particles += e->particleCount();
  ASSERT_GT(particles, 30);
  EXPECT_EQ(renderer->lastFrameStats().draws, before + 1) << particles << " particles";
  for (const Color& c : colours) EXPECT_GT(CountNear(img, c), 20) << c.r << " " << c.g << " " << c.b;
}

// Topmost row showing the green box, scanning the centre column.
int BoxTop(const RenderImage& img) {
  for (int y = img.height - 1; y >= 0; --y) {
    const Color& c = img.At(img.width / 2, y);
    if (c.g > 0.2f && c.r < 0.1f && c.b < 0.1f) return y;
  }
  return -1;
}

TEST_F(RenderScene, RunParameterBobsTheModelWithoutMovingIt) {
  SceneObject* green = engine.FindObject("green");
  ASSERT_NE(green, nullptr);
  auto* anim = green->AddComponent<AnimationController>();
  const int rest = BoxTop(Frame());
  ASSERT_GT(rest, 0);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(BoxTop(Frame()), rest) << "Run 0 stands still";

  anim->SetFloat("Run", 1);
  int highest = rest, lowest = rest;
  for (int i = 0; i < 40; ++i) {
    int top = BoxTop(Frame());
    highest = std::max(highest, top);
    lowest = std::min(lowest, top);
  }
  EXPECT_GE(highest - rest, 4) << "it bobs up";
  EXPECT_EQ(green->transform().position(), (Vector3{0, 0, 0})) << "only the drawing moves";
  anim->SetFloat("Run", 0);
  EXPECT_EQ(BoxTop(Frame()), rest) << "back at rest when it stops";
}

}  // namespace

MR_REGISTER(TestBlackAndWhite);
MR_REGISTER(TestSwapRedBlue);
