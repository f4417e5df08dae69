// Camera after-render chain, particle effect emission and animation parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/Effects.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Rendering.h"
#include "platform/data/SceneFile.h"

namespace {

// Points at the running fixture's `order` list. The steps are created through AddComponent and
// hold no link to the fixture, so they report through this global and test it for null first.
std::vector<std::string>* gOrder = nullptr;

// Adds `amount` to the red channel of every pixel and records its name.
class AddRed : public Behaviour {
  MR_OBJECT(AddRed, Behaviour)
 public:
  std::string label;
  float amount = 0;
  void OnImageRendered(RenderImage& source, RenderImage& destination) override {
    if (gOrder) gOrder->push_back(label);
    // The loop indexes `destination.pixels` by the source's pixel count, so the destination has to
    // take the source's size first.
    destination.Resize(source.width, source.height);
    for (size_t i = 0; i < source.pixels.size(); ++i) {
      destination.pixels[i] = source.pixels[i];
      destination.pixels[i].r += amount;
    }
  }
};

// Doubles the red channel: order matters against AddRed.
class DoubleRed : public Behaviour {
  MR_OBJECT(DoubleRed, Behaviour)
 public:
  void OnImageRendered(RenderImage& source, RenderImage& destination) override {
    if (gOrder) gOrder->push_back("double");
    // The copy has to come first: the loop then doubles what the previous step produced, not what
    // the destination happened to hold.
    Graphics::Blit(source, destination);
    for (Color& c : destination.pixels) c.r *= 2;
  }
};

// Forgets to write its destination.
class WritesNothing : public Behaviour {
  MR_OBJECT(WritesNothing, Behaviour)
 public:
  void OnImageRendered(RenderImage&, RenderImage&) override {}
};

// Has no OnImageRendered override, so a camera's step list is expected to leave it out.
class NotAStep : public Behaviour {
  MR_OBJECT(NotAStep, Behaviour)
};

// Publishes `order` for the length of one test. TearDown nulls the pointer before the members are
// destroyed, and `order` goes before `engine`, so a step that ran during engine shutdown would
// find null and not a dead vector.
class CameraChain : public ::testing::Test {
 protected:
  void SetUp() override { gOrder = &order; }
  void TearDown() override { gOrder = nullptr; }
  Engine engine;
  std::vector<std::string> order;
};

// The pixel value alone proves the order: (0.1 + 0.25) * 2 = 0.7, while doubling first would give
// 0.1 * 2 + 0.25 = 0.45. NotAStep sits between the two steps to show that it neither counts nor
// breaks the chain.
TEST_F(CameraChain, StepsRunInComponentOrderEachReadingThePrevious) {
  SceneObject* obj = engine.CreateObject("Cam");
  auto* cam = obj->AddComponent<Camera>();
  auto* first = obj->AddComponent<AddRed>();
  first->label = "add";
  first->amount = 0.25f;
  obj->AddComponent<NotAStep>();
  obj->AddComponent<DoubleRed>();
  ASSERT_EQ(cam->ImageSteps().size(), 2u);

  RenderImage image(3, 2, Color{0.1f, 0, 0, 1});
  cam->RunImageSteps(image);
  EXPECT_EQ(order, (std::vector<std::string>{"add", "double"}));
  ASSERT_EQ(image.pixels.size(), 6u);
  for (const Color& c : image.pixels) EXPECT_NEAR(c.r, (0.1f + 0.25f) * 2, 1e-5);
}

// Starting from black, red ends at 0.5 if just the enabled step on this camera's object runs; the
// disabled one would have lifted it to 1.5.
TEST_F(CameraChain, DisabledStepsAndOtherObjectsAreSkipped) {
  SceneObject* obj = engine.CreateObject("Cam");
  auto* cam = obj->AddComponent<Camera>();
  auto* off = obj->AddComponent<AddRed>();
  off->label = "off";
  off->amount = 1;
  off->SetEnabled(false);
  auto* on = obj->AddComponent<AddRed>();
  on->label = "on";
  on->amount = 0.5f;
  // `amount` stays 0 here, so running this step by mistake would not change the pixel; the
  // recorded order is what would expose it.
  auto* elsewhere = engine.CreateObject("Other")->AddComponent<AddRed>();
  elsewhere->label = "elsewhere";

  RenderImage image(1, 1, Color::Black());
  cam->RunImageSteps(image);
  EXPECT_EQ(order, std::vector<std::string>{"on"});
  EXPECT_NEAR(image.At(0, 0).r, 0.5f, 1e-6);

  // Unlike the camera's own list, the engine-wide collection spans objects. It still leaves out
  // the disabled step, and the expected order follows creation.
  std::vector<Behaviour*> all;
  engine.CollectImageSteps(all);
  EXPECT_EQ(all, (std::vector<Behaviour*>{on, elsewhere}));
}

// The input is white so that a leak of the old image would show. A step that ignores its
// destination must yield clear pixels at the unchanged 2 x 2 size.
TEST_F(CameraChain, StepThatWritesNothingYieldsAClearedImage) {
  SceneObject* obj = engine.CreateObject("Cam");
  auto* cam = obj->AddComponent<Camera>();
  obj->AddComponent<WritesNothing>();
  RenderImage image(2, 2, Color::White());
  cam->RunImageSteps(image);
  ASSERT_EQ(image.width, 2);
  ASSERT_EQ(image.pixels.size(), 4u);
  for (const Color& c : image.pixels) EXPECT_EQ(c, Color::Clear());
}

// Walks through the lookup's cases in turn: null without a camera, an untagged camera as fallback,
// the tagged one winning although it was created later, and the fallback again once the tagged one
// is disabled.
TEST_F(CameraChain, MainPrefersTheTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto* plain = engine.CreateObject("A")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), plain);
  SceneObject* tagged = engine.CreateObject("B");
  tagged->SetTag("MainCamera");
  auto* mainCam = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), mainCam);
  mainCam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), plain);
}

// ---- Particle effect ----

struct ParticleFixture : ::testing::Test {
  Engine engine;
  ParticleEffect* fx = nullptr;
  void SetUp() override {
    SceneObject* o = engine.CreateObject("Fx");
    // Keeps the object inactive while the fields are set. An effect added to an active object
    // starts playing at once, before playOnAwake could be switched off.
    o->SetActive(false);
    fx = o->AddComponent<ParticleEffect>();
    fx->playOnAwake = false;
    fx->emissionRate = 10;
    fx->startLifetime = 0.5f;
    fx->duration = 1;
    o->SetActive(true);
  }
};

TEST_F(ParticleFixture, PlayEmitsAtTheRateAndParticlesExpire) {
  EXPECT_FALSE(fx->isPlaying());
  fx->Simulate(0.3f);
  EXPECT_EQ(fx->particleCount(), 0) << "nothing before Play";
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  static constexpr int kCounts[] = {3, 6, 6, 6};  // from the third step on, three expire per step
  // At 10 per second a 0.3 s step emits 3. The counts fit ages that start at the end of the
  // emitting step: after step two the first three are 0.3 s old and alive, after step three 0.6 s,
  // past the 0.5 s lifetime, so 9 - 3 = 6.
  for (int expected : kCounts) {
    fx->Simulate(0.3f);
    EXPECT_EQ(fx->particleCount(), expected);
  }
}

TEST_F(ParticleFixture, StopLetsParticlesRunOutAndClearRemovesThem) {
  fx->Play();
  fx->Simulate(0.4f);
  ASSERT_EQ(fx->particleCount(), 4);
  // Stop ends emission, not the particles: isPlaying drops at once while IsAlive holds until the
  // last one expires. The four are still there 0.2 s later and gone after 0.6 s, beyond their 0.5
  // s lifetime.
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->IsAlive());
  fx->Simulate(0.2f);
  EXPECT_EQ(fx->particleCount(), 4) << "no emission after Stop, none expired yet";
  fx->Simulate(0.4f);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->IsAlive());

  fx->Play();
  fx->Simulate(0.2f);
  ASSERT_GT(fx->particleCount(), 0);
  fx->Clear();
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_TRUE(fx->isPlaying()) << "Clear leaves emission on";
}

TEST_F(ParticleFixture, NonLoopingCycleEndsAndLoopingOneBursts) {
  fx->loop = false;
  fx->burstCount = 2;
  fx->Play();
  // The opening burst comes from Play itself, before any time is simulated.
  EXPECT_EQ(fx->particleCount(), 2);
  fx->Simulate(1.5f);
  EXPECT_FALSE(fx->isPlaying());
  fx->Clear();
  fx->loop = true;
  // A lifetime longer than the 2 s run means nothing expires, so the particle count equals the
  // total emitted. The Clear above keeps the first run out of that total.
  fx->startLifetime = 10;
  fx->Play();
  fx->Simulate(2.0f);  // two cycles: 3 bursts (start, 1 s, 2 s) and 20 emitted
  EXPECT_EQ(fx->particleCount(), 2 * 3 + 20);
  // One more second would emit 10 and at least one burst of 2, well over the limit of 5. No new
  // Play is needed, since Clear does not stop emission.
  fx->maxParticles = 5;
  fx->Clear();
  fx->Simulate(1.0f);
  EXPECT_EQ(fx->particleCount(), 5) << "capped";
}

TEST(ParticleEffectFrames, PlayOnAwakeStartsAndFramesAdvanceIt) {
  Engine engine;
  auto* fx = engine.CreateObject("Fx")->AddComponent<ParticleEffect>();
  EXPECT_TRUE(fx->isPlaying());
  // Six frames of 0.05 s make 0.3 s, and the three particles expected correspond to ten per second
  // with the fields left at their defaults.
  for (int i = 0; i < 6; ++i) engine.RunFrame(0.05f);
  EXPECT_EQ(fx->particleCount(), 3);
  engine.SetTimeScale(0);
  engine.RunFrame(0.05f);
  EXPECT_EQ(fx->particleCount(), 3) << "scaled time";
}

// ---- Animation controller ----

TEST(AnimationParameters, RoundTripAndDefaults) {
  Engine engine;
  auto* anim = engine.CreateObject("Model")->AddComponent<AnimationController>();
  EXPECT_FALSE(anim->HasParameter("Run"));
  EXPECT_FLOAT_EQ(anim->GetFloat("Run"), 0.0f);
  EXPECT_FALSE(anim->GetBool("Jump"));
  anim->SetFloat("Run", 0.75f);
  anim->SetBool("Jump", true);
  anim->SetFloat("Run", 1.5f);
  EXPECT_FLOAT_EQ(anim->GetFloat("Run"), 1.5f);
  EXPECT_TRUE(anim->GetBool("Jump"));
  EXPECT_FALSE(anim->GetBool("Run")) << "floats and bools are separate";
  anim->SetBool("Jump", false);
  EXPECT_FALSE(anim->GetBool("Jump"));
  // HasParameter separates a bool set to false from one that was never set; GetBool returns false
  // for both.
  EXPECT_TRUE(anim->HasParameter("Jump"));
  anim->SetEnabled(false);
  EXPECT_FALSE(anim->enabled());
}

// ---- Scene files ----

TEST(RenderComponentsInScenes, AuthoredFieldsLoad) {
  Engine engine;
  // The light has "type" at two levels: the outer one picks the component class, the one inside
  // "fields" sets the light's own kind.
  const char* text = R"({"name": "T", "objects": [
    {"id": 1, "name": "Cam", "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "backgroundColor": "#FF0000"}}]},
    {"id": 2, "name": "Sun", "components": [{"type": "Light", "fields": {"type": "Point", "intensity": 2, "range": 7}}]},
    {"id": 3, "name": "Box", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Capsule", "color": "#00FF00"}},
      {"type": "AnimationController", "fields": {"floats": [{"name": "Run", "value": 0.5}]}},
      {"type": "ParticleEffect", "fields": {"playOnAwake": false, "emissionRate": 3}}]}]})";
  ASSERT_TRUE(SceneFile::LoadSceneText(engine, text, "render.json"));
  auto* cam = engine.FindObject("Cam")->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
  EXPECT_EQ(cam->backgroundColor, Color::Red());
  auto* light = engine.FindObject("Sun")->GetComponent<Light>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->type, LightType::Point);
  EXPECT_FLOAT_EQ(light->range, 7);
  // The scene's one light is a Point, so a search for a directional light has to come back empty.
  EXPECT_EQ(Light::FirstDirectional(), nullptr);
  SceneObject* box = engine.FindObject("Box");
  EXPECT_EQ(box->GetComponent<MeshRenderer>()->mesh, PrimitiveMesh::Capsule);
  EXPECT_FLOAT_EQ(box->GetComponent<AnimationController>()->GetFloat("Run"), 0.5f);
  // An effect left at its defaults would already be playing, so this shows that the authored false
  // was in place before the effect could start.
  EXPECT_FALSE(box->GetComponent<ParticleEffect>()->isPlaying());
}

}  // namespace

MR_REGISTER(AddRed);
MR_REGISTER(DoubleRed);
MR_REGISTER(NotAStep);
MR_REGISTER(WritesNothing);
