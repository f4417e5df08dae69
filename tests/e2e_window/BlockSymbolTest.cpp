// Every block template as the window draws it: the symbol of its monster type on its top face,
// in ink that stands out from the block's own colour.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/level/Ground.h"
#include "platform/data/Assets.h"
#include "platform/graphics/MeshAsset.h"
#include "platform/render/Meshes.h"
#include "tests/e2e_window/WindowSession.h"

namespace {
// The block templates of every type, one of each shape the types use (tools/content_monsters.py).
constexpr const char* kBlocks[] = {
    "BlockFireGate",        "BlockFireSmallLeft", "BlockEarthHill",     "BlockEarth",           "BlockWaterBigRight",
    "BlockWaterZCurve",     "BlockIce",           "BlockIceSmallRight", "BlockPoisonUpAndDown", "BlockPoison",
    "BlockVoidBigLeft",     "BlockVoid",          "BlockGhost",         "BlockGhostZCurve",     "BlockFlyingUpAndDown",
    "BlockFlyingSmallLeft", "BlockStairsHill",    "BlockStairs",        "BlockSpider",          "BlockSpiderBigRight"};

float Distance(const Color& a, const Color& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
}  // namespace

class BlockSymbols : public WindowSession {};

TEST_F(BlockSymbols, EachTypesBlockShowsItsSymbolInInkUnlikeTheBlock) {
  StartGame();
  Frames(5);
  // Only the 3D view: the interface would cover parts of the block.
  engine.FindObject("Canvas")->SetActive(false);
  // A camera of the test's own, away from the track and looking down at the block as a racer's
  // camera looks down the track, with nothing in between.
  for (Camera* c : engine.FindObjectsOfType<Camera>()) c->SetEnabled(false);
  SceneObject* eyeObject = engine.CreateObject("TestEye");
  eyeObject->AddComponent<Camera>();
  Transform& eye = eyeObject->transform();
  eye.SetPositionAndRotation({200, 12, 0}, Quaternion::Euler(50, 0, 0));
  ASSERT_EQ(Camera::main(), eyeObject->GetComponent<Camera>());
  const Quaternion yaw = Quaternion::Identity();
  for (const char* name : kBlocks) {
    SCOPED_TRACE(name);
    auto* original = dynamic_cast<SceneObject*>(engine.Get<AssetRegistry>().Find(name));
    ASSERT_NE(original, nullptr);
    // The block floats in front of the camera, turned like it, its symbol in the middle of the view.
    SceneObject* block = engine.Instantiate(*original, Vector3{}, yaw);
    SceneObject* symbol = nullptr;
    for (Transform* child : block->transform().children())
      if (child->sceneObject().Name() == "Symbol") symbol = &child->sceneObject();
    ASSERT_NE(symbol, nullptr) << "no symbol on the block";
    const MeshRenderer* ink = symbol->GetComponent<MeshRenderer>();
    ASSERT_NE(ink, nullptr);
    const MeshAsset* glyph = ink->sharedMesh.Get();
    ASSERT_NE(glyph, nullptr) << "the symbol draws no mesh";
    // The ink's top faces, in the symbol's own space: the triangles at the glyph's top height.
    float top = -1e9f;
    for (const Vector3& v : glyph->vertices) top = std::max(top, v.y);
    std::vector<Vector3> faces;  // the middle of each top triangle
    Vector3 local;
    for (size_t i = 0; i + 2 < glyph->triangles.size(); i += 3) {
      const Vector3 a = glyph->vertices[size_t(glyph->triangles[i])],
                    b = glyph->vertices[size_t(glyph->triangles[i + 1])],
                    c = glyph->vertices[size_t(glyph->triangles[i + 2])];
      if (a.y != top || b.y != top || c.y != top) continue;
      faces.push_back((a + b + c) * (1.0f / 3));
      local = local + faces.back();
    }
    ASSERT_GE(faces.size(), 4u);  // two strokes of ink at least (V, X)
    local = local * (1.0f / float(faces.size()));
    const Vector3 centre = symbol->transform().TransformPoint(local);
    block->transform().SetPosition(eye.position() + eye.forward() * 12.0f - (centre - block->transform().position()));
    Frame();
    const RenderImage img = Picture();
    const Ground* ground = block->GetComponent<Ground>();
    ASSERT_NE(ground, nullptr);
    const MeshRenderer* surface = nullptr;
    for (Transform* child : block->transform().children())
      if (auto* r = child->GetComponent<MeshRenderer>();
          r && (child->sceneObject().Name() == "Surface" || child->sceneObject().Name() == "Ramp"))
        surface = r;
    ASSERT_NE(surface, nullptr);

    // Each top face of the ink: the middle of it is drawn in the ink's colour, far from the block's.
    int inked = 0;
    for (const Vector3& face : faces) {
      const Vector2 at = Project(symbol->transform().TransformPoint(face));
      ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < float(img.width) && at.y < float(img.height));
      const Color got = img.At(int(at.x), int(at.y));
      if (Distance(got, surface->color) > 0.3f && Distance(got, ink->color) < 0.35f) ++inked;
    }
    EXPECT_EQ(inked, int(faces.size())) << "ink faces drawn in ink";
    // Beside the symbol, on the same face, the block shows its own colour.
    const Vector2 beside = Project(symbol->transform().TransformPoint(local + Vector3{2.6f, 0, 0}));
    EXPECT_TRUE(picture::SameChroma(img.At(int(beside.x), int(beside.y)), surface->color, 0.2f))
        << "no block colour beside the symbol";
    EXPECT_GT(Distance(ink->color, surface->color), 0.3f);
    engine.DestroyImmediate(block);
  }
}

TEST_F(BlockSymbols, EveryRacerCastsABlobShadowOnTheTrack) {
  StartGame();
  Frames(5);
  Manager()->StartLevel();
  Frames(90);
  engine.FindObject("Canvas")->SetActive(false);
  Frame();
  const RenderImage img = Picture();
  int racers = 0;
  for (const char* name : {"Shadow", "RivalLeftShadow", "RivalRightShadow"}) {
    SCOPED_TRACE(name);
    SceneObject* shadow = engine.FindObject(name);
    ASSERT_NE(shadow, nullptr);
    const MeshRenderer* disc = shadow->GetComponent<MeshRenderer>();
    ASSERT_NE(disc, nullptr);
    // The rim is clear of the racer's body: some point of it, in view, is drawn in the shadow's colour.
    int inView = 0, dark = 0;
    for (int i = 0; i < 12; ++i) {
      const float a = 2 * Mathf::PI * float(i) / 12;
      const Vector2 p = Project(shadow->transform().TransformPoint({0.45f * std::cos(a), 0.5f, 0.45f * std::sin(a)}));
      if (p.x < 0 || p.y < 0 || p.x >= float(img.width) || p.y >= float(img.height)) continue;
      ++inView;
      if (picture::Near(img.At(int(p.x), int(p.y)), disc->color, 0.08f)) ++dark;
    }
    if (inView == 0) continue;  // a rival off the side of the picture
    ++racers;
    EXPECT_GT(dark, 0);
  }
  EXPECT_GE(racers, 1);
}

TEST_F(BlockSymbols, EachTypesFigureIsDrawnWithItsOwnSilhouette) {
  StartGame();
  Frames(5);
  engine.FindObject("Canvas")->SetActive(false);
  for (Camera* c : engine.FindObjectsOfType<Camera>()) c->SetEnabled(false);
  // Away from the track, looking at the figure from the front and a little above.
  SceneObject* eyeObject = engine.CreateObject("TestEye");
  eyeObject->AddComponent<Camera>();
  eyeObject->transform().SetPositionAndRotation({300, 1.2f, 5}, Quaternion::Euler(8, 180, 0));
  const char* types[] = {"Fire", "Earth", "Water", "Ice", "Poison", "Void", "Ghost", "Flying", "Stairs", "Spider"};
  Frame();
  const RenderImage empty = Picture();  // the view without a figure
  std::vector<std::vector<bool>> masks;
  for (const char* type : types) {
    SCOPED_TRACE(type);
    auto* mesh = engine.Get<AssetRegistry>().Find<MeshAsset>(std::string("Mesh") + type);
    ASSERT_NE(mesh, nullptr);
    SceneObject* figure = engine.CreateObject("Figure");
    figure->transform().SetPosition({300, 0, 0});
    auto* body = figure->AddComponent<MeshRenderer>();
    body->sharedMesh = mesh;
    body->color = Color{1, 1, 1, 1};
    Frame();
    const RenderImage img = Picture();
    ASSERT_EQ(img.pixels.size(), empty.pixels.size());
    std::vector<bool> mask(img.pixels.size());
    size_t covered = 0;
    for (size_t i = 0; i < img.pixels.size(); ++i) {
      mask[i] = !picture::Near(img.pixels[i], empty.pixels[i], 0.05f);
      covered += mask[i];
    }
    // The figure fills a fair part of the view, and not all of it.
    EXPECT_GT(covered, img.pixels.size() / 50);
    EXPECT_LT(covered, img.pixels.size() / 2);
    masks.push_back(std::move(mask));
    engine.DestroyImmediate(figure);
  }
  // Any two silhouettes overlap by well under their union.
  for (size_t a = 0; a < masks.size(); ++a)
    for (size_t b = a + 1; b < masks.size(); ++b) {
      size_t both = 0, either = 0;
      for (size_t i = 0; i < masks[a].size(); ++i) {
        both += masks[a][i] && masks[b][i];
        either += masks[a][i] || masks[b][i];
      }
      EXPECT_LT(double(both) / double(either), 0.8) << types[a] << " and " << types[b];
    }
}

TEST_F(BlockSymbols, EveryFigureAndSymbolIsClosedSoTheRendererCullsItsHiddenFaces) {
  StartGame();
  for (const char* type : {"Fire", "Earth", "Water", "Ice", "Poison", "Void", "Ghost", "Flying", "Stairs", "Spider"})
    for (const std::string& name : {std::string("Mesh") + type, std::string("Symbol") + type}) {
      SCOPED_TRACE(name);
      const auto* mesh = engine.Get<AssetRegistry>().Find<MeshAsset>(name);
      ASSERT_NE(mesh, nullptr);
      ASSERT_EQ(mesh->Problem(), "");
      EXPECT_TRUE(HidesItsBackFaces(*mesh));
    }
}
