// The light cycler, the magnet and the gravity modifier, stepped frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/core/OrvaneTools.h"
#include "library/core/RoutineHost.h"
#include "library/utilities/GravityModifier.h"
#include "library/utilities/LightParameter.h"
#include "library/utilities/Magnet.h"
#include "library/utilities/SceneObjectExtensions.h"
#include "platform/physics/ConstantForce.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/graphics/Rendering.h"
#include "platform/core/SceneObject.h"

namespace {

using OrvaneLibrary::Tools::Lights::LightParameter;
using OrvaneLibrary::Tools::Physics::GravityModifier;
using OrvaneLibrary::Tools::Physics::Magnet;

// Steps an Engine by hand in frames of 0.1 s and checks what the light, magnet and gravity
// components leave on lights, transforms, forces and the error log. Tests add components and set
// their fields before the first RunFrame, because start runs in that frame and reads them: colour
// lists are completed, the magnet lists its items, the upward force is set. The two fixtures hold
// an engine that is new for each test, while most table-driven tests build one per row. A
// LogCapture has to exist before the frame whose errors it should collect.
constexpr float kFrame = 0.1f;

// Both pointers are null until Build runs, so a test calls Build first and then sets the fields of
// params before its first frame.
struct LightFixture : ::testing::Test {
  Engine engine;
  Light* light = nullptr;
  LightParameter* params = nullptr;
  void Build(const std::string& name) {
    SceneObject* o = engine.CreateObject(name);
    light = o->AddComponent<Light>();
    params = o->AddComponent<LightParameter>();
  }
};

// Red to blue in 1 s then back: A shows with a full countdown, B exactly when it runs out,
// and the next transition starts from there without a jump.
TEST_F(LightFixture, ColoursCycleThroughTheListAndWrap) {
  Build("lamp");
  params->modifyColor = true;
  params->colors = {Color::Red(), Color::Blue()};
  params->timeColor = 1;
  std::vector<float> blue;
  for (int i = 0; i < 30; ++i) {
    engine.RunFrame(kFrame);
    blue.push_back(light->color.b);
    // A linear blend from red to blue takes from r what it gives to b, for example 0.7 + 0.3, so
    // the sum stays 1 in both directions.
    EXPECT_NEAR(light->color.r + light->color.b, 1.0f, 1e-5f) << i;
  }
  EXPECT_EQ(blue[0], 0.0f);  // red at the first frame
  // Returns blue.size() when the value never occurs, so the asserts below stop the test before
  // that result is used as an index. The comparison is exact: the ends of a transition must be
  // reached precisely, not nearly.
  auto firstAt = [&](float value, size_t from) {
    for (size_t i = from; i < blue.size(); ++i)
      if (blue[i] == value) return i;
    return blue.size();
  };
  const size_t firstBlue = firstAt(1.0f, 0);
  // Ten frames of 0.1 s make 1 s; one frame either way allows for float rounding in the countdown.
  // The upper bound also keeps blue[firstBlue + 1] inside the 30 samples.
  ASSERT_GE(firstBlue, 9u);
  ASSERT_LE(firstBlue, 11u);  // about 1 s in
  const size_t redAgain = firstAt(0.0f, firstBlue);
  ASSERT_LT(redAgain, blue.size());
  // The way back is one frame longer, since blue shows twice: as the end of one transition and as
  // the start of the next. With red at index 0 and blue at 10, blue shows again at 11 and red
  // returns near 21.
  EXPECT_GE(redAgain - firstBlue, 10u);
  EXPECT_LE(redAgain - firstBlue, 12u);  // about 1 s more
  for (size_t i = 1; i <= firstBlue; ++i) EXPECT_GE(blue[i], blue[i - 1]) << i;
  EXPECT_EQ(blue[firstBlue + 1], 1.0f);  // the next transition starts at its A, blue: no jump
  for (size_t i = firstBlue + 1; i <= redAgain; ++i) EXPECT_LE(blue[i], blue[i - 1]) << i;
}

TEST_F(LightFixture, TheLightsOwnValueLeadsTheListWhenSelectedIsFirst) {
  Build("lamp");
  light->intensity = 1;
  params->selectedIsFirst = true;
  params->modifyIntensity = true;
  params->intensities = {2};
  params->timeIntensity = 0.5f;
  // Both start outside the range 1 to 2, so the first frame replaces them. The 4 s run spans
  // several transitions of 0.5 s, which would expose a value inserted again at each wrap.
  float low = 10, high = 0;
  for (int i = 0; i < 40; ++i) {
    engine.RunFrame(kFrame);
    low = std::min(low, light->intensity);
    high = std::max(high, light->intensity);
  }
  EXPECT_EQ(low, 1.0f);
  EXPECT_EQ(high, 2.0f);
  EXPECT_EQ(params->intensities, (std::vector<float>{1, 2}));  // inserted once, at start
}

TEST_F(LightFixture, TooFewEntriesStopOnlyThatProperty) {
  struct Case {
    const char* name;
    bool selectedIsFirst;
    int entries;
    const char* message;  // null: no error
  };
  // The light's own colour counts as an entry: with it, no listed colour makes one in total and
  // gives the "one colour" message, while one listed colour makes two and is enough to cycle.
  static constexpr Case kCases[] = {
      {"one colour", false, 1, "Lampe (lamp) : Une seule couleur est sélectionnée"},
      {"no colour", false, 0, "Lampe (lamp) : Aucune couleur sélectionnée"},
      {"no colour, own first", true, 0, "Lampe (lamp) : Une seule couleur est sélectionnée"},
      {"one colour, own first", true, 1, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Engine local;
    SceneObject* o = local.CreateObject("lamp");
    Light* l = o->AddComponent<Light>();
    // Green is not in the list, which holds only red, so a light that is still green was never
    // written to.
    l->color = Color::Green();
    l->range = 2;
    auto* p = o->AddComponent<LightParameter>();
    p->selectedIsFirst = c.selectedIsFirst;
    p->modifyColor = true;
    p->colors.assign(size_t(c.entries), Color::Red());
    p->modifyRange = true;
    p->ranges = {4, 8};
    p->timeRange = 0.2f;
    LogCapture cap;
    local.RunFrame(kFrame);
    // The first frame shows the first range, 4. A transition to 8 takes two frames, so three
    // frames later the range has left 4 and has not had time to return; running more frames could
    // land on 4 again.
    const float firstRange = l->range;
    for (int i = 0; i < 3; ++i) local.RunFrame(kFrame);
    if (c.message) {
      // Exactly one message after four frames: the failing property is switched off when it is
      // reported, so the error does not repeat.
      EXPECT_EQ(cap.Texts(LogLevel::Error), std::vector<std::string>{c.message});
      EXPECT_FALSE(p->modifyColor);
      EXPECT_EQ(l->color, Color::Green());
    } else {
      EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
      EXPECT_NE(l->color, Color::Green());
    }
    EXPECT_NE(l->range, firstRange);  // the range still animates
  }
}

TEST(LightMessages, IntensityAndRangeHaveTheirOwnWords) {
  Engine engine;
  SceneObject* o = engine.CreateObject("spot");
  o->AddComponent<Light>();
  auto* p = o->AddComponent<LightParameter>();
  p->modifyIntensity = true;
  p->intensities = {3};
  // The range list stays empty, giving the "none" wording next to the "only one" wording of
  // intensity. The expected vector also fixes their order: intensity first, then range.
  p->modifyRange = true;
  LogCapture cap;
  engine.RunFrame(kFrame);
  EXPECT_EQ(cap.Texts(LogLevel::Error), (std::vector<std::string>{"Lampe (spot) : Une seule intensité est sélectionnée",
                                                                  "Lampe (spot) : Aucune range sélectionnée"}));
}

struct MagnetFixture : ::testing::Test {
  Engine engine;
  Magnet* magnet = nullptr;
  void SetUp() override {
    magnet = engine.CreateObject("magnet")->AddComponent<Magnet>();
    magnet->SetEnableMagnet(true);
  }
  // Items have to be made before the first frame to be listed by the magnet's start; one made
  // later is ignored unless OnStart is called again.
  SceneObject* Item(const std::string& name, Vector3 at) {
    SceneObject* o = engine.CreateObject(name);
    o->transform().SetPosition(at);
    return o;
  }
};

TEST_F(MagnetFixture, PullsItemsInReachFasterEachFrameAndDestroysThemOnArrival) {
  // Handles turn false once their object is destroyed, where a raw pointer would dangle. At
  // distance 6 this item lies beyond the default reach of 5.
  Handle<SceneObject> far = Item("far", {6, 0, 0});
  Handle<SceneObject> near = Item("near", {0, 0, 4});
  std::vector<float> distances;
  int destroyedAt = -1;
  for (int i = 0; i < 60 && destroyedAt < 0; ++i) {
    engine.RunFrame(kFrame);
    if (!near) {
      destroyedAt = i;
      break;
    }
    distances.push_back(near->transform().position().z);
  }
  // Two recorded distances, plus the starting 4 added below, are the least needed to compare one
  // share of the gap with the next.
  ASSERT_GE(destroyedAt, 2);
  EXPECT_EQ(far->transform().position(), (Vector3{6, 0, 0}));
  // Each frame closes a larger share of the remaining gap; the last seen distance was under 0.1.
  distances.insert(distances.begin(), 4.0f);
  for (size_t i = 1; i + 1 < distances.size(); ++i) {
    EXPECT_LT(distances[i], distances[i - 1]);
    const float share = (distances[i] - distances[i + 1]) / distances[i];
    const float shareBefore = (distances[i - 1] - distances[i]) / distances[i - 1];
    EXPECT_GT(share, shareBefore) << i;
  }
  EXPECT_LT(distances.back(), 0.1f);
  EXPECT_GE(distances[distances.size() - 2], 0.1f);  // destroyed in the first frame under 0.1
  // The destroyed item's entry is gone from the list, while the far one stays listed although it
  // is out of reach.
  EXPECT_TRUE(magnet->items().size() == 1u && magnet->items()[0].itemObject.Get() == far.Get());
}

TEST_F(MagnetFixture, OnlyObjectsActiveAtStartInChosenLayersAndOutsideItsHierarchy) {
  SceneObject* child = engine.CreateObject("child", &magnet->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  SceneObject* inactive = Item("inactive", {2, 0, 0});
  inactive->SetActive(false);
  SceneObject* otherLayer = Item("otherLayer", {2, 0, 0});
  // Layer 35 falls on mask bit 35 - 32 = 3, the one bit cleared in the mask below.
  otherLayer->SetLayer(35);  // bit 3
  SceneObject* chosen = Item("chosen", {2, 0, 0});
  chosen->SetLayer(1);
  magnet->SetLayerMask(~(1 << 3));
  engine.RunFrame(kFrame);  // start: the list is made
  // Both this object and the late one are now active, in an accepted layer and at distance 2, well
  // in reach. They stay put only because the list was made at start.
  inactive->SetActive(true);
  SceneObject* late = Item("late", {2, 0, 0});
  for (int i = 0; i < 5; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(magnet->items().size(), 1u);
  EXPECT_LT(chosen->transform().position().x, 2.0f);
  for (SceneObject* still : {inactive, otherLayer, late}) EXPECT_EQ(still->transform().position().x, 2.0f);
  EXPECT_EQ(child->transform().localPosition().x, 1.0f);
  EXPECT_EQ(magnet->transform().position(), Vector3{});
}

// Items closer than the destroy radius are destroyed where they are; farther ones (inside the
// reach) are only pulled.
TEST_F(MagnetFixture, TheDestroyRadiusDecidesWhatIsDestroyedAtOnce) {
  struct Case {
    float radius, distance;
    bool destroyed;
  };
  static constexpr Case kCases[] = {{1, 0.9f, true},     {1, 1.2f, false}, {0.1f, 0.09f, true},
                                    {0.1f, 0.5f, false}, {3, 2.5f, true},  {3, 3.5f, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.radius) + " / " + std::to_string(c.distance));
    magnet->distanceToDestroy = c.radius;
    // One frame closes 0.01 x 0.1 = 0.001 of the gap: 1.2 becomes 1.1988, still outside radius 1.
    magnet->speedMagnet = 0.01f;  // pulls too slowly to bring anything inside the radius
    magnet->speedIncreaseMagnet = 0;
    Handle<SceneObject> item = Item("item", {0, c.distance, 0});
    // The same magnet serves all rows, and its start does not run again by itself for later ones.
    // The speed is set beforehand because listed items take theirs from it.
    magnet->OnStart();  // lists the new item
    engine.RunFrame(kFrame);
    EXPECT_EQ(!item, c.destroyed);
    if (item) {
      EXPECT_LT(item->transform().position().y, c.distance);
      // Removes the survivor at once, so the next row's list does not pick it up.
      engine.DestroyImmediate(item.Get());
    }
  }
}

// The operation host sits at the origin, on the magnet, in a layer of its all-layers mask; it is
// the engine's own and is neither listed, pulled nor destroyed, so running tweens finish.
TEST_F(MagnetFixture, LeavesTheOperationHostAndItsTweensAlone) {
  using OrvaneLibrary::Core::OrvaneTools;
  using OrvaneLibrary::Core::RoutineHost;
  // Out of the magnet's reach, so only the tween can move it; it is still listed.
  SceneObject* far = Item("far", {100, 0, 0});
  int done = 0;
  OrvaneTools::LocalPosition(&far->transform(), Vector3{110, 0, 0}, 1.0f, 0.0f, std::nullopt, nullptr, [&] { ++done; });
  Handle<RoutineHost> host(RoutineHost::Instance());
  ASSERT_TRUE(host);
  // Without this precondition the test would prove nothing: a listed host this close would be
  // destroyed in the first frame.
  ASSERT_LT(Vector3::Distance(host->transform().position(), magnet->transform().position()), magnet->distanceToDestroy);
  // 1.5 s of frames leave room for the 1 s tween to end and call its callback once.
  for (int i = 0; i < 15; ++i) engine.RunFrame(kFrame);
  EXPECT_TRUE(host);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(far->transform().position(), (Vector3{110, 0, 0}));
  EXPECT_TRUE(magnet->items().size() == 1u && magnet->items()[0].itemObject.Get() == far);
}

TEST_F(MagnetFixture, ADisabledMagnetPullsNothingAndTheStartSpeedIsAuthored) {
  SceneObject* item = Item("item", {0, 3, 0});
  magnet->SetEnableMagnet(false);
  magnet->speedMagnet = 5;
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  EXPECT_EQ(item->transform().position().y, 3.0f);
  // A disabled magnet still lists its items at start, and their speed does not grow while it is
  // off.
  ASSERT_EQ(magnet->items().size(), 1u);
  EXPECT_EQ(magnet->items()[0].speed, 5.0f);
  magnet->SetEnableMagnet(true);
  engine.RunFrame(kFrame);
  // The pull uses the speed before its increase: 3 x (1 - 0.1 x 5) = 1.5. Only then does the
  // item's speed rise to 5.1.
  EXPECT_NEAR(item->transform().position().y, 3.0f * (1 - kFrame * 5), 1e-5f);
  EXPECT_NEAR(magnet->items()[0].speed, 5.1f, 1e-6f);
}

// The layer mask and the switch are the magnet's private authored values: a component copy
// carries them, while its public tuning fields stay at their defaults.
TEST_F(MagnetFixture, ACopyCarriesTheMaskAndTheSwitchButNotThePublicTuning) {
  magnet->SetLayerMask(1 << 4);
  // Differs from the default of 5, so the check at the end can tell a copied value from an
  // untouched one.
  magnet->distanceToMagnet = 9;
  SceneObject* other = engine.CreateObject("other");
  Magnet* copy = SceneObjectExtensions::CopyComponent(*other, *magnet);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->layerMask(), 1 << 4);
  EXPECT_TRUE(copy->enableMagnet());
  EXPECT_EQ(copy->distanceToMagnet, 5.0f);
}

TEST(GravityModifierTest, SetsTheRelativeUpwardForce) {
  struct Case {
    const char* name;
    bool isFloating;
    float factor;
    float expected;
  };
  static constexpr Case kCases[] = {
      {"floating cancels gravity", true, 0.0f, 9.81f},
      {"floating ignores the authored factor", true, 4.0f, 9.81f},
      {"authored factor", false, 2.5f, 2.5f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    // Set before the first frame, since the floating force is the opposite of the world's gravity:
    // -9.81 gives +9.81.
    engine.Get<PhysicsWorld>().SetGravity({0, -9.81f, 0});
    SceneObject* o = engine.CreateObject("floater");
    auto* force = o->AddComponent<ConstantForce>();
    auto* g = o->AddComponent<GravityModifier>();
    g->isFloating = c.isFloating;
    g->gravityFactor = c.factor;
    engine.RunFrame(kFrame);
    EXPECT_EQ(force->relativeForce, (Vector3{0, c.expected, 0}));
    // The value applied is also written back, so floating replaces an authored factor of 4 with
    // 9.81.
    EXPECT_EQ(g->gravityFactor, c.expected);
  }
}

TEST(GravityModifierTest, AFloatingBodyStaysPutAndTheForceTurnsWithTheObject) {
  Engine engine;
  SceneObject* o = engine.CreateObject("floater");
  auto* body = o->AddComponent<Body>();
  body->isKinematic = false;
  body->useGravity = true;
  o->AddComponent<ConstantForce>();
  o->AddComponent<GravityModifier>()->isFloating = true;
  // Over these 2 s an unsupported body would reach about 9.81 x 2 = 19.6 downwards.
  for (int i = 0; i < 20; ++i) engine.RunFrame(kFrame);
  EXPECT_NEAR(body->velocity.y, 0.0f, 1e-4f);
  EXPECT_NEAR(o->transform().position().y, 0.0f, 1e-3f);

  // A quarter turn about z takes the object's up axis to world -x, so the relative force (0, 9.81,
  // 0) points to (-9.81, 0, 0).
  o->transform().SetRotation(Quaternion::Euler(0, 0, 90));
  EXPECT_NEAR(o->GetComponent<ConstantForce>()->WorldForce().x, -9.81f, 1e-4f);
}

TEST(GravityModifierTest, WithoutAConstantForceNothingIsSet) {
  Engine engine;
  auto* g = engine.CreateObject("plain")->AddComponent<GravityModifier>();
  g->isFloating = true;
  LogCapture cap;
  engine.RunFrame(kFrame);
  EXPECT_EQ(cap.Texts(LogLevel::Error), std::vector<std::string>{"Aucun ConstantForce sur l'objet plain"});
  // The factor keeps its 0 although isFloating is set: without a ConstantForce the component
  // reports the error and stops before computing one.
  EXPECT_EQ(g->gravityFactor, 0.0f);
}

}  // namespace
