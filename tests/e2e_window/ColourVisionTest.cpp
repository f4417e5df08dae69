// The track's colours as the window draws them, seen with normal vision and under simulated
// protanopia, deuteranopia and tritanopia: every block stands apart from the ground of every
// scenery, the neutral block and the fire gate, and two monster types that the unlock table
// lets meet on one track stand apart by colour or show unlike symbols.
#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "game/level/Ground.h"
#include "game/progression/ProgressManager.h"
#include "game/race/RacerSupport.h"
#include "platform/graphics/MeshAsset.h"
#include "tests/e2e_window/ColourVision.h"
#include "tests/e2e_window/WindowSession.h"

using vision::Sample;
using vision::Sight;
using vision::TypeSamples;
using vision::Vec;

namespace {

// ---- The computation against the palette tool's own figures (tools/colour_vision.py) ----

struct DistanceCase {
  Vec a, b;
  double normal, protan, deutan, tritan;
};

class ColourVisionMaths : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(ColourVisionMaths, DistancesMatchThePaletteTool) {
  const DistanceCase c = GetParam();
  EXPECT_NEAR(vision::DeltaE(c.a, c.b, Sight::Normal), c.normal, 0.01);
  EXPECT_NEAR(vision::DeltaE(c.a, c.b, Sight::Protanopia), c.protan, 0.01);
  EXPECT_NEAR(vision::DeltaE(c.a, c.b, Sight::Deuteranopia), c.deutan, 0.01);
  EXPECT_NEAR(vision::DeltaE(c.a, c.b, Sight::Tritanopia), c.tritan, 0.01);
  EXPECT_NEAR(vision::Worst(c.a, c.b).distance, std::min({c.normal, c.protan, c.deutan, c.tritan}), 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ColourVisionMaths,
    ::testing::Values(DistanceCase{{0.85, 0.2, 0.1}, {0.4, 0.25, 0.1}, 57.480, 16.311, 34.233, 65.208},
                      DistanceCase{{0.16, 0.45, 0.95}, {0.85, 0.3, 1.0}, 54.774, 3.061, 20.446, 72.372},
                      DistanceCase{{0.35, 0.62, 0.30}, {0.62, 0.46, 0.28}, 49.305, 15.970, 4.281, 52.240},
                      DistanceCase{{0.45, 1.0, 0.3}, {0.98, 0.84, 0.2}, 66.222, 8.243, 11.861, 66.247}));

TEST(ColourVisionMaths, SimulationAndLabMatchThePaletteTool) {
  const Vec fire = {0.85, 0.2, 0.1};
  const Vec lab = vision::Lab(fire);
  EXPECT_NEAR(lab[0], 48.4589, 1e-3);
  EXPECT_NEAR(lab[1], 62.2498, 1e-3);
  EXPECT_NEAR(lab[2], 52.9217, 1e-3);
  const struct {
    Sight sight;
    Vec seen;
  } cases[] = {{Sight::Protanopia, {0.407499, 0.359560, 0.072435}},
               {Sight::Deuteranopia, {0.566116, 0.502730, 0.038142}},
               {Sight::Tritanopia, {0.937937, 0.0, 0.187039}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(vision::Name(c.sight));
    const Vec got = vision::Simulate(fire, c.sight);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[size_t(i)], c.seen[size_t(i)], 1e-5);
  }
}

// ---- The rule, on small made-up palettes ----

struct RuleCase {
  const char* what;
  Vec first, second, ground;
  bool symbolsDiffer;
  size_t problems;
};

class SeparationRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SeparationRule, FindsTheColoursThatRunTogether) {
  const RuleCase c = GetParam();
  const std::vector<TypeSamples> types = {{"A", {{"A block", c.first}}}, {"B", {{"B block", c.second}}}};
  const auto problems = vision::SeparationProblems(types, {{"ground", c.ground}}, {{0, 1}},
                                                   [&](size_t, size_t) { return c.symbolsDiffer; });
  EXPECT_EQ(problems.size(), c.problems) << ::testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, SeparationRule,
    ::testing::Values(
        RuleCase{"apart", {0.85, 0.2, 0.1}, {0.16, 0.45, 0.95}, {0.92, 0.94, 0.97}, false, 0},
        // Water and ghost run together for a protanope: the symbol must tell them apart.
        RuleCase{"near, symbols alike", {0.16, 0.45, 0.95}, {0.85, 0.3, 1.0}, {0.92, 0.94, 0.97}, false, 1},
        RuleCase{"near, symbols unlike", {0.16, 0.45, 0.95}, {0.85, 0.3, 1.0}, {0.92, 0.94, 0.97}, true, 0},
        RuleCase{"nearly one colour", {0.5, 0.2, 0.2}, {0.52, 0.2, 0.2}, {0.92, 0.94, 0.97}, false, 1},
        // Grass and sand for a deuteranope: a block on the other's ground is lost, whatever its symbol.
        RuleCase{"block like the ground", {0.35, 0.62, 0.30}, {0.16, 0.45, 0.95}, {0.62, 0.46, 0.28}, true, 1},
        RuleCase{"both like the ground", {0.35, 0.62, 0.30}, {0.36, 0.62, 0.30}, {0.35, 0.62, 0.31}, false, 3}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// ---- The shipped content, drawn ----

/// Per channel median: a stray particle or edge pixel among the samples does not count.
Vec Median(std::vector<Color> pixels) {
  Vec out{};
  for (int channel = 0; channel < 3; ++channel) {
    std::vector<float> v;
    for (const Color& c : pixels) v.push_back(channel == 0 ? c.r : channel == 1 ? c.g : c.b);
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    out[size_t(channel)] = v[v.size() / 2];
  }
  return out;
}

/// The slabs a block is made of: its direct children drawn as boxes thicker than a painted
/// line (the symbol's ink and the start stripe are thin, trees and gates are groups).
std::vector<const MeshRenderer*> Slabs(const SceneObject& block) {
  std::vector<const MeshRenderer*> out;
  for (Transform* child : block.transform().children())
    if (const auto* r = child->GetComponent<MeshRenderer>(); r && child->localScale().y >= 0.1f) out.push_back(r);
  return out;
}

const Transform* FindTagged(const Transform& t, const char* tag) {
  if (t.sceneObject().Tag() == tag) return &t;
  for (const Transform* child : t.children())
    if (const Transform* found = FindTagged(*child, tag)) return found;
  return nullptr;
}

const Transform* ChildNamed(const Transform& t, const char* name) {
  for (const Transform* child : t.children())
    if (child->sceneObject().Name() == name) return child;
  return nullptr;
}

}  // namespace

class RenderedColours : public WindowSession {
 protected:
  void SetUp() override {
    WindowSession::SetUp();
    if (IsSkipped()) return;
    StartGame();
    Frames(5);
    // The 3D view only, through a camera of the test's own, far from the track.
    engine.FindObject("Canvas")->SetActive(false);
    for (Camera* c : engine.FindObjectsOfType<Camera>()) c->SetEnabled(false);
    eye = engine.CreateObject("TestEye");
    eye->AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), eye->GetComponent<Camera>());
  }

  /// Looks straight down on a point from above.
  void LookDownAt(Vector3 p) {
    eye->transform().SetPositionAndRotation(p + Vector3{0, 26, 0}, Quaternion::Euler(90, 0, 0));
  }

  /// The median colour drawn at the given world points.
  Vec SampleAt(const RenderImage& img, const std::vector<Vector3>& points) const {
    std::vector<Color> pixels;
    for (const Vector3& p : points) {
      const Vector2 at = Project(p);
      const bool inView = at.x >= 0 && at.y >= 0 && at.x < float(img.width) && at.y < float(img.height);
      EXPECT_TRUE(inView) << "out of view: " << p.x << ", " << p.y << ", " << p.z;
      if (inView) pixels.push_back(img.At(int(at.x), int(at.y)));
    }
    return pixels.empty() ? Vec{-1, -1, -1} : Median(pixels);
  }

  /// Points of a box's face: `normal` picks the face (local axis, +-1), (u, w) spread across it.
  static std::vector<Vector3> FacePoints(const Transform& box, Vector3 normal, float from, float to) {
    std::vector<Vector3> out;
    for (float u : {-0.3f, 0.0f, 0.3f})
      for (float w = from; w <= to + 1e-4f; w += (to - from) / 2) {
        Vector3 local = normal * 0.5f;
        if (normal.y != 0) local = local + Vector3{u, 0, w};
        else if (normal.z != 0) local = local + Vector3{u, w, 0};
        else local = local + Vector3{0, w, u};
        out.push_back(box.TransformPoint(local));
      }
    return out;
  }

  /// The top faces of a block's slabs, drawn with the block lying at `at`; the part near the
  /// block's far end, away from its symbol and bump.
  std::vector<Sample> BlockSurfaces(const SceneObject& original, Vector3 at, const std::string& name) {
    SceneObject* block = engine.Instantiate(original, at, Quaternion::Identity());
    LookDownAt(at + Vector3{0, 0, 6});
    Frame();
    const RenderImage img = Picture();
    std::vector<Sample> out;
    for (const MeshRenderer* slab : Slabs(*block))
      out.push_back({name + " " + slab->sceneObject().Name(),
                     SampleAt(img, FacePoints(slab->transform(), {0, 1, 0}, 0.3f, 0.4f))});
    engine.DestroyImmediate(block);
    EXPECT_FALSE(out.empty()) << name << " shows no surface";
    return out;
  }

  /// The fire gate's parts as a racer coming up the track sees them: their near faces.
  std::vector<Sample> GateParts(const SceneObject& original, Vector3 at, const std::string& name) {
    SceneObject* block = engine.Instantiate(original, at, Quaternion::Identity());
    const Transform* gate = FindTagged(block->transform(), "Obstacle");
    std::vector<Sample> out;
    if (!gate) {
      engine.DestroyImmediate(block);
      return out;
    }
    eye->transform().SetPositionAndRotation(gate->position() + Vector3{0, 2.5f, -15}, Quaternion::Euler(8, 0, 0));
    Frame();
    const RenderImage img = Picture();
    for (const Transform* part : gate->children())
      if (const auto* r = part->GetComponent<MeshRenderer>())
        out.push_back(
            {name + " gate " + r->sceneObject().Name(), SampleAt(img, FacePoints(*part, {0, 0, -1}, -0.15f, 0.15f))});
    engine.DestroyImmediate(block);
    EXPECT_FALSE(out.empty()) << name << "'s gate has no drawn part";
    return out;
  }

  /// A scenery's ground beside the track, without a block on it.
  Sample GroundOf(const SceneObject& environment, Vector3 at) {
    SceneObject* copy = engine.Instantiate(environment, at, Quaternion::Identity());
    LookDownAt(at + Vector3{0, 0, 6});
    Frame();
    const RenderImage img = Picture();
    std::vector<Vector3> points;
    // Clear of the widest block and of its trees, short of the scenery's props.
    for (float side : {-1.0f, 1.0f})
      for (float z : {5.0f, 6.0f, 7.0f}) points.push_back(at + Vector3{side * 7.0f, -1.5f, z});
    Sample out{environment.Name() + " ground", SampleAt(img, points)};
    engine.DestroyImmediate(copy);
    return out;
  }

  /// The symbol's ink as drawn: which pixels of the glyph's box differ from the block's own
  /// colour, with the glyph's middle always laid at the same place under the camera.
  std::vector<bool> SymbolInk(const SceneObject& original, int& inked) {
    static const Vector3 kPlace{200, 0, 0};
    SceneObject* block = engine.Instantiate(original, Vector3{}, Quaternion::Identity());
    const Transform* symbol = ChildNamed(block->transform(), "Symbol");
    EXPECT_NE(symbol, nullptr);
    std::vector<bool> mask;
    inked = 0;
    const MeshRenderer* ink = symbol ? symbol->sceneObject().GetComponent<MeshRenderer>() : nullptr;
    const MeshAsset* glyph = ink ? ink->sharedMesh.Get() : nullptr;
    EXPECT_NE(glyph, nullptr) << "the symbol draws no mesh";
    if (glyph && !glyph->vertices.empty()) {
      // The glyph's box in the symbol's own space, from its ink.
      Vector3 low{1e9f, -1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
      for (const Vector3& p : glyph->vertices) {
        low = {std::min(low.x, p.x), std::max(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
      }
      const Vector3 middle = symbol->TransformPoint((low + high) * 0.5f);
      block->transform().SetPosition(kPlace - (middle - block->transform().position()));
      LookDownAt(kPlace);
      Frame();
      const RenderImage img = Picture();
      const Vec own = SampleAt(img, FacePoints(Slabs(*block).front()->transform(), {0, 1, 0}, 0.3f, 0.4f));
      const Vector3 margin{0.3f, 0, 0.3f};
      const Vector2 a = Project(kPlace - (high - low) * 0.5f - margin);
      const Vector2 b = Project(kPlace + (high - low) * 0.5f + margin);
      for (int y = int(std::min(a.y, b.y)); y < int(std::max(a.y, b.y)); ++y)
        for (int x = int(std::min(a.x, b.x)); x < int(std::max(a.x, b.x)); ++x) {
          const bool inside = x >= 0 && y >= 0 && x < img.width && y < img.height;
          const Color c = inside ? img.At(x, y) : Color{};
          const bool ink = inside && std::max({std::abs(c.r - float(own[0])), std::abs(c.g - float(own[1])),
                                               std::abs(c.b - float(own[2]))}) > 0.25f;
          mask.push_back(ink);
          inked += ink;
        }
    }
    engine.DestroyImmediate(block);
    return mask;
  }

  SceneObject* eye = nullptr;
};

TEST_F(RenderedColours, EveryBlockStandsApartFromItsSurroundingsAndFromTheTypesOnItsTrack) {
  LevelGenerator* generator = Generator();
  GameManager* manager = Manager();
  ASSERT_NE(generator, nullptr);
  ASSERT_NE(manager, nullptr);

  // The types that can meet: the generator offers at least two of the types open at a level,
  // drawn at random, so any two open at the same level may share its track.
  const std::vector<LevelProgressData>& table = ProgressManager::Instance()->LevelsProgress;
  ASSERT_FALSE(table.empty());
  int32_t lastUnlock = 0;
  for (const LevelProgressData& row : table) lastUnlock = std::max(lastUnlock, row.UnlockLevel);
  std::set<std::pair<MonsterType, MonsterType>> meet;
  for (int32_t level = 0; level <= lastUnlock + 1; ++level) {
    const std::vector<MonsterType> open = generator->CheckAvailable(level);
    for (MonsterType a : open)
      for (MonsterType b : open)
        if (a < b) meet.insert({a, b});
  }

  // Each type's blocks, every template of it, drawn over the first scenery.
  const std::vector<Handle<SceneObject>>& environments = manager->Environments();
  ASSERT_FALSE(environments.empty());
  std::vector<TypeSamples> types;
  std::vector<MonsterType> typeOf;
  std::vector<const SceneObject*> symbolBlock;
  std::vector<Sample> surroundings;
  const Vector3 stage{600, 0, 0};
  SceneObject* scenery = engine.Instantiate(*environments.front().Get(), stage, Quaternion::Identity());
  for (const Handle<Ground>& t : generator->BlockTemplates()) {
    ASSERT_TRUE(t);
    const MonsterType type = t->BlockMonsterType;
    auto at = std::find(typeOf.begin(), typeOf.end(), type);
    if (at == typeOf.end()) {
      typeOf.push_back(type);
      types.push_back({racer::TypeName(type), {}});
      symbolBlock.push_back(nullptr);
      at = typeOf.end() - 1;
    }
    const size_t i = size_t(at - typeOf.begin());
    // The symbol is compared where it lies flat: on a block that is not a hill.
    if (!symbolBlock[i] || t->BlockType != eBlocks::Hill) symbolBlock[i] = &t->sceneObject();
    for (Sample& s : BlockSurfaces(t->sceneObject(), stage + Vector3{0, 0, 40}, t->Name()))
      types[i].surfaces.push_back(std::move(s));
    for (Sample& s : GateParts(t->sceneObject(), stage + Vector3{0, 0, 40}, t->Name()))
      surroundings.push_back(std::move(s));
  }
  engine.DestroyImmediate(scenery);
  ASSERT_GE(types.size(), 2u);
  EXPECT_GE(surroundings.size(), 2u) << "no fire gate drawn";

  // What lies beside the blocks: the neutral block that opens every track, every scenery's ground.
  ASSERT_NE(generator->FirstBlockTemplate(), nullptr);
  for (Sample& s : BlockSurfaces(generator->FirstBlockTemplate()->sceneObject(), stage, "neutral block"))
    surroundings.push_back(std::move(s));
  for (size_t e = 0; e < environments.size(); ++e) {
    ASSERT_TRUE(environments[e]);
    surroundings.push_back(GroundOf(*environments[e].Get(), stage + Vector3{200.0f * float(e + 1), 0, 0}));
  }

  // Types of the generator that can meet, by index into `types`.
  std::vector<std::pair<size_t, size_t>> pairs;
  for (const auto& [a, b] : meet) {
    const auto ia = std::find(typeOf.begin(), typeOf.end(), a), ib = std::find(typeOf.begin(), typeOf.end(), b);
    ASSERT_TRUE(ia != typeOf.end() && ib != typeOf.end()) << "a type offered without blocks";
    pairs.emplace_back(size_t(ia - typeOf.begin()), size_t(ib - typeOf.begin()));
  }
  EXPECT_GE(pairs.size(), 1u);

  // The symbols as drawn; two are unlike when a tenth of the ink of either lies off the other's.
  std::vector<std::vector<bool>> ink(types.size());
  for (size_t i = 0; i < types.size(); ++i) {
    int inked = 0;
    ink[i] = SymbolInk(*symbolBlock[i], inked);
    EXPECT_GT(inked, 200) << types[i].type << "'s symbol is not drawn";
  }
  auto symbolsDiffer = [&](size_t a, size_t b) {
    size_t either = 0, one = 0;
    if (ink[a].size() != ink[b].size()) return true;  // glyph boxes of other shapes
    for (size_t k = 0; k < ink[a].size(); ++k) {
      either += ink[a][k] || ink[b][k];
      one += ink[a][k] != ink[b][k];
    }
    return either > 0 && double(one) > 0.1 * double(either);
  };
  // The same symbol drawn twice is alike: the comparison tells symbols, not noise.
  for (size_t i = 0; i < types.size(); ++i) {
    int inked = 0;
    ink.push_back(SymbolInk(*symbolBlock[i], inked));
    EXPECT_FALSE(symbolsDiffer(i, ink.size() - 1)) << types[i].type;
    ink.pop_back();
  }

  const std::vector<std::string> problems = vision::SeparationProblems(types, surroundings, pairs, symbolsDiffer);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}
